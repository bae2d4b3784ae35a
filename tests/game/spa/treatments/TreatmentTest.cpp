/*
 * Tests treatment jars on the shelf. It covers which types and enhanced jars the creator accepts,
 * the per-type registries behind GetTypePrice, GetPlainJar and GetEnhancedJars, and how an
 * enhanced jar uses up the player's stock. It also checks the colour read from a jar's picture and
 * how a click offers the jar to the level's stations. The fixture registers six jar pictures, the
 * quantity overlay and the bin animation, starts the scene and then adds the assets. The shelf
 * registries are static, so Treatment::ClearShelf runs in both SetUp and TearDown to keep one
 * test's jars out of the next.
 */
#include "game/spa/treatments/Treatment.h"

#include "game/core/data/GameUserData.h"
#include "game/core/game/BaseGame.h"
#include "game/spa/decorations/Marker.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/stations/states/StateStationWorking.h"
#include "game/spa/treatments/TreatmentBin.h"
#include "tests/game/spa/ambient/FurnishingScene.h"
#include "tests/game/spa/stations/StationTestDoubles.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace YOLT::Velmora {
namespace {

using namespace Testing;

// Also records the events of pieces that are no station.
class PieceEventRecorder : public EventRecorder
{
public:
    void OnPieceTutorialEvent(TutorialEvent event, Core::Entity&) override
    {
        // Events are stored as their integer values, so tests compare against strings such as
        // "reminder 20".
        events.push_back("tutorial " + std::to_string(static_cast<int32_t>(event)));
    }
    void OnPieceReminderEvent(ReminderEvent event, Core::Entity&) override
    {
        events.push_back("reminder " + std::to_string(static_cast<int32_t>(event)));
    }
};

// The jar pictures, each 20 x 30 of one colour (type 1's plain one is (200, 100, 50)).
class TreatmentTest : public EngineStateTest
{
protected:
    void SetUp() override
    {
        const char* const pictures[] = {"mud", "citric", "seaweed", "chocolate", "aloe", "butter"};
        for (const char* name : pictures) {
            const std::string path = std::string("common/stations/treatments/") + name + ".png";
            // Only citric gets a colour; every other picture uses a default Rgba. The colour test
            // creates type 1 and expects this exact colour.
            const Rgba colour = std::string(name) == "citric" ? Rgba{200, 100, 50, 255} : Rgba{};
            mScene.AddContent(path, FurnishingScene::PicturePng(20, 30, colour));
            mPaths.push_back(path);
        }
        mScene.AddContent("common/stations/overlays/quantity.png",
                          FurnishingScene::PicturePng(16, 16));
        mScene.AddContent("shelf/bin.png", FurnishingScene::PicturePng(60, 40));
        mScene.AddContent("shelf/bin.xml",
                          FurnishingScene::AnimationXml("bin.png", 2, 30, 40,
                                                        "function Idle() frames{1} end "
                                                        "function Glowing() frames{2} end"));
        // A fatal failure here makes gtest skip the test body, so no test runs on a scene that
        // failed to start.
        ASSERT_TRUE(mScene.Start());
        for (const std::string& path : mPaths)
            mScene.AddAsset(path);
        mScene.AddAsset("shelf/bin.xml");
        // This runs after the assets are added and before the test creates any jar, so the
        // registries start empty.
        Treatment::ClearShelf();
    }

    void TearDown() override { Treatment::ClearShelf(); }

    // The stock is read from the game singleton, the same store the creator and Consume use.
    static Core::GameUserData& UserData() { return Core::BaseGame::Instance()->GetUserData(); }

    Treatment* Jar(const char* name) const
    {
        // KindCast yields null both for a missing name and for an entity that is not a Treatment;
        // the tests' ASSERT_NE catches either case.
        return Core::KindCast<Treatment>(mScene.FindEntity(name));
    }

    std::vector<std::string> mPaths;
    FurnishingScene mScene;
};

TEST_F(TreatmentTest, TheCreatorMakesJarsOnlyForTypesZeroToTwoAndEnhancedOnesFromStock)
{
    // Type 1 has no stock, so its enhanced jar below is refused, while type 2's stock of 2 becomes
    // butter's quantity.
    UserData().SetTreatmentStock(1, 0);
    UserData().SetTreatmentStock(2, 2);
    const size_t before = mScene.GetMainLayerCount();
    // A missing type, types 3, 4 and -2, and an enhanced jar without stock each leave the main
    // layer unchanged.
    for (const char* nothing :
         {"Treatment{EntityName = 'none', cost = 3}", "Treatment{EntityName = 'three', type = 3}",
          "Treatment{EntityName = 'four', type = 4}", "Treatment{EntityName = 'minus', type = -2}",
          "Treatment{EntityName = 'empty', type = 1, enhanced = true, cost = 9}"}) {
        SCOPED_TRACE(nothing);
        mScene.RunScript(nothing);
    }
    EXPECT_EQ(mScene.GetMainLayerCount(), before);
    EXPECT_FALSE(Treatment::HasEnhanced(1)) << "no stock, no enhanced jar";

    mScene.RunScript("Treatment{EntityName = 'mud1', type = 0, cost = 2, x = 100, y = 300}");
    // A fractional 0.9 still makes a type-0 jar, since GetPlainJar(0) returns this one.
    mScene.RunScript("Treatment{EntityName = 'mud2', type = 0.9, cost = 7, x = 130, y = 300}");
    mScene.RunScript("Treatment{EntityName = 'butter', type = 2, enhanced = true, cost = 4, "
                     "x = 200, y = 300}");
    Treatment* first = Jar("mud1");
    Treatment* second = Jar("mud2");
    Treatment* butter = Jar("butter");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(butter, nullptr);
    EXPECT_EQ(Treatment::GetTypePrice(0), 7.0f) << "the jar created last sets the price";
    EXPECT_EQ(Treatment::GetTypePrice(2), 4.0f);
    EXPECT_EQ(Treatment::GetPlainJar(0), second);
    // A plain jar reports quantity -1 and has no marker, unlike the enhanced jar below.
    EXPECT_EQ(first->GetQuantity(), -1);
    EXPECT_EQ(first->GetMarker(), nullptr);

    EXPECT_TRUE(Treatment::HasEnhanced(2));
    EXPECT_EQ(Treatment::GetEnhancedJars(2), std::vector<Treatment*>{butter});
    EXPECT_TRUE(butter->IsEnhanced());
    EXPECT_EQ(butter->GetQuantity(), 2);
    ASSERT_NE(butter->GetMarker(), nullptr);
    EXPECT_EQ(butter->GetMarker()->GetNumber(), 2);
    // Placed at (200, 300), the jar reports (196, 308), which is 4 left and 8 down. Its z-order
    // takes the shifted y, 308.
    EXPECT_EQ(butter->GetPosition().x, 196.0f);
    EXPECT_EQ(butter->GetPosition().y, 308.0f);
    EXPECT_EQ(butter->GetZOrder(), 308) << "its depth is fixed where it stands";
    // Only the three valid scripts added entities.
    EXPECT_EQ(mScene.GetMainLayerCount(), before + 3);
}

TEST_F(TreatmentTest, AnEnhancedJarServesItsQuantityAndGoesAPlainOneStays)
{
    PieceEventRecorder events;
    UserData().SetTreatmentStock(0, 2);
    mScene.RunScript(
        "Treatment{EntityName = 'chocolate', type = 0, enhanced = true, x = 50, y = 50}");
    mScene.RunScript("Treatment{EntityName = 'mud', type = 0, x = 80, y = 50}");
    Treatment* chocolate = Jar("chocolate");
    Treatment* mud = Jar("mud");
    ASSERT_NE(chocolate, nullptr);
    ASSERT_NE(mud, nullptr);

    // Each Consume lowers both the jar's quantity and the user's stock: 2 becomes 1 for each, and
    // the marker follows. RemoveIfUsedUp keeps a jar that still has some left, and raises no
    // event.
    chocolate->Consume();
    chocolate->RemoveIfUsedUp();
    EXPECT_EQ(chocolate->GetQuantity(), 1);
    EXPECT_EQ(chocolate->GetMarker()->GetNumber(), 1);
    EXPECT_EQ(UserData().GetTreatmentStock(0), 1);
    EXPECT_TRUE(Treatment::HasEnhanced(0));
    EXPECT_TRUE(events.events.empty());

    chocolate->Consume();
    chocolate->RemoveIfUsedUp();
    // The second Consume reaches 0 for the stock. The jar leaves the enhanced registry and one
    // reminder event is raised.
    EXPECT_EQ(UserData().GetTreatmentStock(0), 0);
    EXPECT_FALSE(Treatment::HasEnhanced(0));
    EXPECT_EQ(events.events, std::vector<std::string>{"reminder 20"});
    // The removal takes effect on the next update, so the entity can still be found until that
    // update runs.
    mScene.Harness().RunUpdates(1);
    EXPECT_EQ(mScene.FindEntity("chocolate"), nullptr) << "removed from the level";

    // A plain jar is never used up: its quantity stays -1 and it remains the type's plain jar.
    for (int i = 0; i < 5; ++i)
        mud->Consume();
    mud->RemoveIfUsedUp();
    EXPECT_EQ(mud->GetQuantity(), -1);
    EXPECT_EQ(mScene.FindEntity("mud"), mud);
    EXPECT_EQ(Treatment::GetPlainJar(0), mud);
}

TEST_F(TreatmentTest, ThePictureCentreGivesTheColour)
{
    mScene.RunScript("Treatment{EntityName = 'citric', type = 1, x = 50, y = 50}");
    Treatment* citric = Jar("citric");
    ASSERT_NE(citric, nullptr);
    const TColor colour = citric->GetCentreColour();
    // Channels are normalised by 255, so 200 becomes about 0.784.
    EXPECT_FLOAT_EQ(colour.r, 200.0f / 255.0f);
    EXPECT_FLOAT_EQ(colour.g, 100.0f / 255.0f);
    EXPECT_FLOAT_EQ(colour.b, 50.0f / 255.0f);
    EXPECT_FLOAT_EQ(colour.a, 1.0f);
}

TEST_F(TreatmentTest, AClickOffersTheJarToEveryStationAndStopsTheBinGlowing)
{
    mScene.RunScript("TreatmentBin{textureName = 'shelf/bin.xml', x = 400, y = 400}");
    mScene.RunScript("Treatment{EntityName = 'seaweed', type = 2, x = 100, y = 200}");
    Treatment* jar = Jar("seaweed");
    TreatmentBin* bin = mScene.Level().GetTreatmentBin();
    ASSERT_NE(jar, nullptr);
    ASSERT_NE(bin, nullptr);
    auto table = std::make_unique<TraitStationDouble>(StationKind::TreatmentTable);
    // The raw pointer is taken before the move, because the level owns the station afterwards.
    TraitStationDouble* busy = table.get();
    mScene.Level().AddStation(std::move(table));
    auto shower = std::make_unique<TraitStationDouble>(StationKind::Shower);
    mScene.Level().AddStation(std::move(shower));

    // No table waits: nobody takes it, and the jar does not glow.
    bin->Glow();
    // Only trace lines added after this point are collected, so earlier setup traffic is ignored.
    const size_t traced = mScene.Harness().GetTrace().size();
    mScene.Harness().MouseMove(SpaHarness::ScreenPoint(*jar));
    EXPECT_FALSE(jar->IsHighlightShown());
    mScene.Harness().Click(*jar);
    std::vector<std::string> sent;
    for (size_t i = traced; i < mScene.Harness().GetTrace().size(); ++i) {
        const std::string& line = mScene.Harness().GetTrace()[i];
        // Everything up to the first space is dropped, and the rest of the line is compared.
        sent.push_back(line.substr(line.find(' ') + 1));
    }
    // Both stations are offered the jar, even though neither accepts it.
    EXPECT_EQ(sent, (std::vector<std::string>{"SupplyDelivered Treatment TraitStation",
                                              "SupplyDelivered Treatment TraitStation"}));
    EXPECT_EQ(busy->GetSupplyItem(), nullptr);
    // The click stops the bin glowing even though no station took the jar.
    EXPECT_FALSE(bin->IsGlowing());

    // A table with its customer and its worker there waits for a jar and takes this one.
    auto* customer = AddDouble<TestCustomerDouble>(mScene.Level());
    auto* worker = AddDouble<TestWorkerDouble>(mScene.Level());
    // A table takes the jar only when it needs supply and has both its customer and worker
    // present. Only then does hovering show the highlight.
    busy->needsSupply = true;
    busy->SetCustomer(customer, true);
    busy->SetWorker(worker, true);
    mScene.Harness().MouseMove(SpaHarness::ScreenPoint(*jar));
    EXPECT_TRUE(jar->IsHighlightShown());
    mScene.Harness().Click(*jar);
    EXPECT_EQ(busy->GetSupplyItem(), jar);
    EXPECT_TRUE(busy->GetStateMachine().IsInState(StateStationWorking::Instance()));
    EXPECT_EQ(customer->received.front(), 4) << "the jar applies the treatment";
}

} // namespace
} // namespace YOLT::Velmora
