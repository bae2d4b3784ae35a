// The purchase mode between days: when the level enters it, the markers and the
// recommendation, the hover preview with its pop-up, buying, the dependency pop-up, the
// end of the mode and the day after a purchase.

#include "game/spa/purchase/UpgradeActivity.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/xml/TStringTable.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "engine/script/TScript.h"
#include "engine/ui/widgets/TText.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/activity/ActivityManager.h"
#include "game/core/data/GameUserData.h"
#include "game/core/data/UpgradeRegistry.h"
#include "game/core/data/UserManager.h"
#include "game/core/display/FindBelowRoot.h"
#include "game/core/entity/Entity.h"
#include "game/core/game/BaseGame.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/stations/Station.h"
#include "game/spa/workers/Jade.h"
#include "tests/game/spa/purchase/PurchaseScene.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace YOLT::Velmora {
namespace {

using Testing::PurchaseScene;

// Everything the shop level offers on its first day: the chair's two better states (the
// second not recommended), the new chair, the table (which needs the new chair first),
// Jade's sandals and the Janitor.
constexpr const char* kUpgradeCatalogue = R"(
RegisterUpgrade { EntityName = "Chair", UpgradeState = "2", Title = "upgrade_waitingchair_2",
                  Level = 3, SubLevel = 1, Cost = 100, Priority = 2 }
RegisterUpgrade { EntityName = "Chair", UpgradeState = "3", Title = "upgrade_waitingchair_3",
                  Level = 3, SubLevel = 1, Cost = 200 }
RegisterUpgrade { EntityName = "NewChair", UpgradeState = "1", Title = "buy_waitingchair",
                  Level = 3, SubLevel = 1, Cost = 50, Priority = 1 }
RegisterUpgrade { EntityName = "Table", UpgradeState = "2", Title = "upgrade_massagetable_2",
                  Level = 3, SubLevel = 1, Cost = 150, Priority = 3, DependentOn = "NewChair",
                  DependentMsg = "buy_waitingchair_desc" }
RegisterUpgrade { EntityName = "Jade", UpgradeState = "1", Title = "upgrade_jade_1",
                  Level = 3, SubLevel = 1, Cost = 80 }
RegisterUpgrade { EntityName = "Janitor", UpgradeState = "1", Title = "hire_janitor",
                  Level = 3, SubLevel = 1, Cost = 120 }
)";

// A pointer position that the tests move to when they want to leave whatever is hovered; after a
// move here, selection, preview and pop-up are all expected to be cleared, so no offer's entity
// may cover this point.
constexpr TPoint kNowhere{790, 590};

// Each test starts the purchase scene from a catalogue and a sum of money, then drives the running
// UpgradeActivity through mMode with pointer moves, direct calls and Lua strings run in the window
// script.
class UpgradeActivityTest : public EngineStateTest
{
protected:
    // The defaults are the full catalogue and 500 of money. A scene that fails to start returns
    // false without a failure of its own. A scene that starts without entering the mode records a
    // failure and returns false, so a caller's ASSERT_TRUE stops the test.
    bool Start(const std::string& catalogue = kUpgradeCatalogue, float money = 500.0f)
    {
        if (!mScene.Start(catalogue, money))
            return false;
        // Set only here; tests read mMode only after Start returned true.
        mMode = PurchaseScene::Mode();
        EXPECT_NE(mMode, nullptr) << "the level did not enter the purchase mode";
        return mMode != nullptr;
    }

    // The name in the failure message shows which entity the scene lacked.
    Core::Entity& Entity(const char* name)
    {
        Core::Entity* entity = mScene.Find(name);
        EXPECT_NE(entity, nullptr) << name;
        return *entity;
    }

    void Hover(const char* name)
    {
        // PurchaseScene::Inside gives a point within the entity. The mode's selection, preview and
        // pop-up follow from this mouse move alone.
        mScene.Harness().MouseMove(PurchaseScene::Inside(Entity(name)));
    }

    // Searches the top modal as a whole, not just the pop-up. An absent or non-text child reads as
    // "(missing)", so an expectation fails with a readable value.
    TString Text(const char* name)
    {
        auto* text = KindCast<TText>(mScene.FindOnTop(name));
        return text != nullptr ? text->GetText() : TString("(missing)");
    }

    // Expected texts go through the same string table as the game's, so the tests compare against
    // localised strings, not literal wording.
    static TString Local(const char* key)
    {
        return TPlatform::GetInstance()->GetStringTable().GetString(key);
    }

    // A Finish button that cannot be found counts as hidden, the same as one without the kShown
    // flag.
    bool IsFinishShown()
    {
        TWindow* finish = mMode->GetHudWindow()->FindChild(UpgradeActivity::kFinishButton);
        return finish != nullptr && (finish->GetFlags() & TWindow::kShown) != 0;
    }

    PurchaseScene mScene;
    UpgradeActivity* mMode = nullptr;
};

// PlacePopUp is called directly here, with no engine. Worked example: entity 100..160 leaves 640
// on the right and 100 on the left, so the pop-up opens at its right edge (160) and at its top
// (200).
TEST(UpgradeActivityPlacementTest, APopUpOpensBesideItsEntityAndStaysOnTheScreen)
{
    struct Case
    {
        const char* name;
        TRect entity;
        TPoint expected;
    };
    // A 240 x 150 pop-up on an 800 x 600 screen.
    const Case cases[] = {
        {"more room on the right: right of it", TRect(100, 200, 160, 260), TPoint{160, 200}},
        {"as much room on both sides: right", TRect(370, 200, 430, 260), TPoint{430, 200}},
        {"near the right edge: left of it", TRect(700, 200, 760, 260), TPoint{460, 200}},
        {"no room on the left either: at the left edge", TRect(150, 0, 790, 60), TPoint{0, 0}},
        {"exactly its width on the left: at the left edge", TRect(240, 0, 790, 60), TPoint{0, 0}},
        {"too wide on the right: kept inside", TRect(10, 100, 700, 160), TPoint{560, 100}},
        {"near the bottom: pushed up", TRect(100, 500, 160, 560), TPoint{160, 450}},
        {"just fitting at the bottom: its top", TRect(100, 450, 160, 520), TPoint{160, 450}},
    };
    // Case by case: 370..430 has 370 on each side, and a tie goes right. 700..760 has 40 right and
    // 700 left, so x = 700 - 240 = 460. 150..790 leaves under 240 on either side, so x = 0. With
    // exactly 240 on the left, 240 - 240 is 0 as well. 10..700 goes right to 700, but 700 + 240 >
    // 800, so it is clamped to 800 - 240 = 560. Top 500 + 150 = 650 > 600, so y = 600 - 150 = 450.
    // Top 450 fits exactly and stays.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The arguments are the entity's screen rectangle, the pop-up's width and height, then the
        // screen's width and height.
        const TPoint place = UpgradeActivity::PlacePopUp(test.entity, 240, 150, 800, 600);
        EXPECT_EQ(place.x, test.expected.x);
        EXPECT_EQ(place.y, test.expected.y);
    }
}

// Near the top a pop-up opens at its entity's top like anywhere else, over the shop's bar
// (56 high) if need be: Finish is put away while it is open; lower down nothing changes.
TEST(UpgradeActivityPlacementTest, APopUpByTheTopOpensAtItsEntitysTop)
{
    const struct
    {
        const char* name;
        TRect entity;
        TPoint expected;
    } cases[] = {
        {"tall by the top right: left of it, at its top", TRect(660, 20, 740, 220),
         TPoint{420, 20}},
        {"at the top left: right of it, at the screen's top", TRect(20, 0, 80, 120), TPoint{80, 0}},
        {"lower down: at its top", TRect(100, 200, 160, 260), TPoint{160, 200}},
        {"near the bottom: pushed up", TRect(100, 500, 160, 560), TPoint{160, 450}},
    };
    // The tall entity by the top right has 60 on the right and 660 on the left, so x = 660 - 240 =
    // 420. Its y stays at its top, 20, and is not pushed below the bar.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const TPoint place = UpgradeActivity::PlacePopUp(test.entity, 240, 150, 800, 600);
        EXPECT_EQ(place.x, test.expected.x);
        EXPECT_EQ(place.y, test.expected.y);
    }
}

// The default catalogue offers five entities.
TEST_F(UpgradeActivityTest, TheModeMarksEveryOfferAndRecommendsTheLowestPriority)
{
    ASSERT_TRUE(Start());
    // While the mode runs, no level is current, yet the mode still holds the level it came from.
    EXPECT_EQ(BaseLevel::GetCurrent(), nullptr) << "the mode runs in front of the level";
    EXPECT_EQ(&mMode->GetLevel(), mScene.Level());
    // The names are compared as a set, so order does not matter. Chair appears once although it
    // has two offers.
    std::set<std::string> names;
    for (const Core::Entity* candidate : mMode->GetCandidates())
        names.insert(candidate->GetName().CStr());
    EXPECT_EQ(names, (std::set<std::string>{"Chair", "NewChair", "Table", "Jade", "Janitor"}));

    struct Case
    {
        const char* entity;
        const char* image;
    };
    // The sale image marks a station not yet owned (NewChair) and the hire image a helper
    // (Janitor). Every other offer, Jade's included, gets the upgrade arrow.
    for (const Case& test : {Case{"Chair", UpgradeActivity::kUpgradeArrowImage},
                             Case{"NewChair", UpgradeActivity::kSaleImage},
                             Case{"Table", UpgradeActivity::kUpgradeArrowImage},
                             Case{"Jade", UpgradeActivity::kUpgradeArrowImage},
                             Case{"Janitor", UpgradeActivity::kHireImage}}) {
        SCOPED_TRACE(test.entity);
        TSprite* marker = mMode->FindMarker(&Entity(test.entity));
        ASSERT_NE(marker, nullptr);
        // The marker's texture is compared with the one TTexture::Get returns for the image name.
        EXPECT_EQ(marker->GetTexture(), TTexture::Get(test.image));
        EXPECT_TRUE(marker->IsVisible());
    }
    // A station for sale: its sign a little higher than the arrows over owned ones.
    const Core::Entity& newChair = Entity("NewChair");
    // With a height of 100, the sale sign stands 30 above the entity's y and the recommendation 40
    // above, so the recommendation sits over the sign.
    const float height = static_cast<float>(newChair.GetHeight());
    EXPECT_FLOAT_EQ(mMode->FindMarker(&newChair)->GetPosition().y,
                    newChair.GetPosition().y - 0.3f * height);

    // The new chair (priority 1) is recommended, not the chair (2) or the table (3).
    EXPECT_EQ(mMode->GetLowestPriority(), 1);
    EXPECT_TRUE(mMode->GetRecommendationSprite().IsVisible());
    EXPECT_FLOAT_EQ(mMode->GetRecommendationSprite().GetPosition().x, newChair.GetPosition().x);
    EXPECT_FLOAT_EQ(mMode->GetRecommendationSprite().GetPosition().y,
                    newChair.GetPosition().y - 0.4f * height);

    // The HUD shows the cash.
    ASSERT_NE(mMode->GetHudWindow(), nullptr);
    // The HUD writes the money as dollars with two decimals: 500 gives "$500.00".
    auto* cash = KindCast<TText>(mMode->GetHudWindow()->FindChild(UpgradeActivity::kCashText));
    ASSERT_NE(cash, nullptr);
    EXPECT_EQ(cash->GetText(), TString("$500.00"));
}

// An unset Priority and an explicit 0 both count as none, so nothing is recommended.
TEST_F(UpgradeActivityTest, WithEveryPriorityZeroNothingIsRecommended)
{
    ASSERT_TRUE(Start(R"(
RegisterUpgrade { EntityName = "Chair", UpgradeState = "2", Title = "upgrade_waitingchair_2",
                  Level = 3, SubLevel = 1, Cost = 100 }
RegisterUpgrade { EntityName = "NewChair", UpgradeState = "1", Title = "buy_waitingchair",
                  Level = 3, SubLevel = 1, Cost = 50, Priority = 0 }
)"));
    // Both offers stay candidates and keep their markers' role even without a recommendation.
    EXPECT_EQ(mMode->GetCandidates().size(), 2u);
    EXPECT_EQ(mMode->GetLowestPriority(), UpgradeActivity::kNoRecommendation);
    EXPECT_FALSE(mMode->GetRecommendationSprite().IsVisible());
}

// Only offers for the scene's own level 3, sub-level 1 open the shop. Another level or another day
// leaves the mode unentered.
TEST_F(UpgradeActivityTest, WithoutAnOfferForItsDayTheLevelGoesStraightToTheDay)
{
    struct Case
    {
        const char* name;
        const char* catalogue;
    };
    const Case cases[] = {
        {"an empty catalogue", ""},
        {"only a later level's offers",
         "RegisterUpgrade { EntityName = 'Chair', UpgradeState = '2', Title = 'x',"
         " Level = 4, SubLevel = 1, Cost = 100 }"},
        {"only a later day's offers",
         "RegisterUpgrade { EntityName = 'Chair', UpgradeState = '2', Title = 'x',"
         " Level = 3, SubLevel = 2, Cost = 100 }"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case uses its own scene, not the fixture's, and stops its harness at the end so the
        // next case starts fresh.
        PurchaseScene scene;
        ASSERT_TRUE(scene.Start(test.catalogue, 500.0f));
        EXPECT_EQ(PurchaseScene::Mode(), nullptr);
        EXPECT_EQ(BaseLevel::GetCurrent(), scene.Level());
        scene.Harness().Stop();
    }
}

// A day with an entry story opens its shop first; the story comes with the day's start,
// once the shop has closed, and the day begins after it.
TEST_F(UpgradeActivityTest, TheShopComesBeforeTheDayAndItsEntryStory)
{
    // The fixture's activity initialisation script is read and bareProps is appended after its own
    // text, giving sub-level 1 an entry story.
    const std::string fixture =
        std::string(VELMORA_SOURCE_DIR) +
        "/tests/game/spa/fixtures/content/scripts/activities/activityinitialization.lua";
    std::ifstream in(fixture);
    std::ostringstream properties;
    properties << in.rdbuf()
               << "\nbareProps = { sub1 = { entryStory = 'scripts/stories/entry.lua' } }\n";
    // Three scripts are replaced: the properties, a story window that counts down by itself, and
    // the story itself, which counts its runs in a Lua global.
    const std::vector<std::pair<std::string, std::string>> story = {
        {"scripts/activities/activityinitialization.lua", properties.str()},
        {"scripts/windows/wndstoryactivity.lua",
         "MakeDialog { WndMessage { name = 'story', x = 0, y = 0, w = 100, h = 100,"
         " countDown = 100, resetTimer = 0 } }"},
        {"scripts/stories/entry.lua", "gEntryStoryRuns = (gEntryStoryRuns or 0) + 1"},
    };
    ASSERT_TRUE(mScene.Start(kUpgradeCatalogue, 500.0f, 0, story));
    ASSERT_NE(PurchaseScene::Mode(), nullptr) << "the shop opens as the level starts";
    TScript& script = mScene.Harness().Engine().WindowScript();
    // Runs Lua that returns the global, or 0 if it was never set, and pops the number off the
    // script's stack.
    const auto storyRuns = [&script] {
        script.DoLuaString("return gEntryStoryRuns or 0", -1, 1);
        return script.PopNumber();
    };
    // Two updates with the shop open: no story window has appeared and the story has not run.
    mScene.Harness().RunUpdates(2);
    EXPECT_EQ(mScene.TopModal()->FindChild("story"), nullptr) << "no story over the shop";
    EXPECT_EQ(storyRuns(), 0.0);

    script.DoLuaString("DestroyUpgradeWindow()");
    bool storyOpen = false;
    // Polls for at most ten updates for the story window after the shop is closed from script.
    for (int i = 0; i < 10 && !storyOpen; ++i) {
        mScene.Harness().RunUpdates(1);
        storyOpen = mScene.TopModal()->FindChild("story") != nullptr;
    }
    ASSERT_TRUE(storyOpen) << "the story opens once the shop closed";
    EXPECT_EQ(PurchaseScene::Mode(), nullptr);
    // The level is not running while the story window stands.
    EXPECT_FALSE(mScene.Level()->IsRunning()) << "the day waits for the story";
    bool running = false;
    // Allows up to 400 updates for the story window's countdown to close it and the day to start.
    for (int i = 0; i < 400 && !running; ++i) {
        mScene.Harness().RunUpdates(1);
        running = mScene.Level()->IsRunning();
    }
    EXPECT_TRUE(running) << "the day starts once the story closed";
    // The story ran exactly once, not again when the day began.
    EXPECT_EQ(storyRuns(), 1.0);
}

TEST_F(UpgradeActivityTest, HoveringPreviewsTheOfferBesideTheEntityAndLeavingRestoresIt)
{
    ASSERT_TRUE(Start());
    Core::Entity& chair = Entity("Chair");
    // The chair's own look before hovering is state 0.
    EXPECT_EQ(chair.GetUpgradeState(), 0);
    EXPECT_TRUE(IsFinishShown());

    // Hovering selects the chair and applies its offer's state, 2, as a preview, which also loads
    // the picture for that state.
    Hover("Chair");
    EXPECT_EQ(mMode->GetSelectedEntity(), &chair);
    EXPECT_EQ(chair.GetUpgradeState(), 2) << "the offered look";
    EXPECT_EQ(static_cast<Station&>(chair).GetLoadedPictureName(),
              TString("common/stations/waitingchair/2"));
    TWindow* popUp = mMode->GetPopUp();
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->GetName(), TString(UpgradeActivity::kItemName));
    EXPECT_EQ(Text("txtTitle"), Local("upgrade_waitingchair_2"));
    EXPECT_EQ(Text("txtDescription"), Local("upgrade_waitingchair_2_desc"));
    EXPECT_EQ(Text("txtDisposablaCash"), TString("Cash: $500.00"));
    EXPECT_EQ(Text("txtCost"), TString("Price: $100.00"));
    // Beside the chair, as PlacePopUp places it on the screen.
    TRect bounds;
    chair.GetBounds(bounds, chair.GetParentWorldMatrix());
    const TPoint expected =
        UpgradeActivity::PlacePopUp(bounds, popUp->GetWidth(), popUp->GetHeight(), 800, 600);
    EXPECT_EQ(popUp->GetScreenRect().left, expected.x);
    EXPECT_EQ(popUp->GetScreenRect().top, expected.y);
    // Finish is hidden while the pop-up is open.
    EXPECT_FALSE(IsFinishShown());

    // Moving within the chair keeps it all.
    TPoint inside = PurchaseScene::Inside(chair);
    // A 3-pixel move that stays within the chair must keep the same pop-up window, not create a
    // new one.
    inside.x += 3;
    mScene.Harness().MouseMove(inside);
    EXPECT_EQ(mMode->GetPopUp(), popUp);

    // On leaving, selection, preview and the mode's pop-up pointer are all cleared at once. The
    // window itself is checked gone from the top only after two updates.
    mScene.Harness().MouseMove(kNowhere);
    EXPECT_EQ(mMode->GetSelectedEntity(), nullptr);
    EXPECT_EQ(chair.GetUpgradeState(), 0) << "its own look again";
    EXPECT_EQ(mMode->GetPopUp(), nullptr);
    mScene.Harness().RunUpdates(2);
    EXPECT_EQ(mScene.FindOnTop(UpgradeActivity::kItemName), nullptr);
    EXPECT_TRUE(IsFinishShown());
}

TEST_F(UpgradeActivityTest, BuyingPaysAppliesRecordsAndMarksTheNextOffer)
{
    ASSERT_TRUE(Start());
    Core::GameUserData& progress = Core::BaseGame::Instance()->GetUserData();
    const Core::UpgradeRegistry& registry = Core::UpgradeRegistry::Instance();
    Core::Entity& chair = Entity("Chair");

    // With nothing selected, a purchase returns false and takes no money.
    EXPECT_FALSE(mMode->PurchaseSelectedItem()) << "nothing selected";
    EXPECT_FLOAT_EQ(mScene.Money(), 500.0f);

    Hover("Chair");
    // Buying the chair's state 2 costs 100 (500 to 400), applies the state, records it in the
    // registry and clears both selection and pop-up.
    ASSERT_TRUE(mMode->PurchaseSelectedItem());
    EXPECT_FLOAT_EQ(mScene.Money(), 400.0f);
    EXPECT_EQ(chair.GetUpgradeState(), 2);
    int bought = 0;
    EXPECT_TRUE(registry.GetBoughtState(progress, "Chair", bought));
    EXPECT_EQ(bought, 2);
    EXPECT_EQ(mMode->GetSelectedEntity(), nullptr);
    EXPECT_EQ(mMode->GetPopUp(), nullptr);
    // Its next offer, from its new look.
    const UpgradeActivity::PendingPurchase* next = mMode->FindPendingPurchase(&chair);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->savedState, 2);
    EXPECT_EQ(next->offer->state, 3);
    ASSERT_NE(mMode->FindMarker(&chair), nullptr);
    EXPECT_EQ(mMode->FindMarker(&chair)->GetTexture(),
              TTexture::Get(UpgradeActivity::kUpgradeArrowImage));
    auto* cash = KindCast<TText>(mMode->GetHudWindow()->FindChild(UpgradeActivity::kCashText));
    // The HUD's cash follows the purchase.
    EXPECT_EQ(cash->GetText(), TString("$400.00"));

    // The pointer leaves after buying: the bought look stays.
    mScene.Harness().MouseMove(kNowhere);
    EXPECT_EQ(chair.GetUpgradeState(), 2);

    // The new chair's only offer: once bought it has no marker and is no candidate.
    Core::Entity& newChair = Entity("NewChair");
    Hover("NewChair");
    // 400 - 50 = 350. The new chair had one offer, so it loses its marker, its pending purchase
    // and its place among the candidates.
    ASSERT_TRUE(mMode->PurchaseSelectedItem());
    EXPECT_FLOAT_EQ(mScene.Money(), 350.0f);
    EXPECT_EQ(newChair.GetUpgradeState(), 1);
    EXPECT_EQ(mMode->FindMarker(&newChair), nullptr);
    EXPECT_EQ(mMode->FindPendingPurchase(&newChair), nullptr);
    for (const Core::Entity* candidate : mMode->GetCandidates())
        EXPECT_NE(candidate, &newChair);
    // The recommendation moves on to the table (3); the chair's next offer has none.
    EXPECT_EQ(mMode->GetLowestPriority(), 3);
    EXPECT_FLOAT_EQ(mMode->GetRecommendationSprite().GetPosition().x,
                    Entity("Table").GetPosition().x);
    // Leave first so the next hover is a fresh entry into NewChair.
    mScene.Harness().MouseMove(kNowhere);
    Hover("NewChair");
    EXPECT_EQ(mMode->GetSelectedEntity(), nullptr) << "nothing more to buy there";
}

TEST_F(UpgradeActivityTest, APurchaseBeyondTheMoneyIsRefusedAndChangesNothing)
{
    // 99.99 is a cent under the chair's 100.
    ASSERT_TRUE(Start(kUpgradeCatalogue, 99.99f));
    Core::Entity& chair = Entity("Chair");
    Hover("Chair");
    // The refusal leaves the money, the registry record and the marker unchanged, and writes "not
    // bought" to the log.
    EXPECT_FALSE(mMode->PurchaseSelectedItem());
    EXPECT_FLOAT_EQ(mScene.Money(), 99.99f);
    int bought = 0;
    EXPECT_FALSE(Core::UpgradeRegistry::Instance().GetBoughtState(
        Core::BaseGame::Instance()->GetUserData(), "Chair", bought));
    EXPECT_NE(mMode->FindMarker(&chair), nullptr);
    mScene.Harness().MouseMove(kNowhere);
    // The preview state was never made permanent.
    EXPECT_EQ(chair.GetUpgradeState(), 0) << "only the preview was shown";
    EXPECT_NE(mScene.Harness().Engine().Log().find("not bought"), std::string::npos);
}

TEST_F(UpgradeActivityTest, AMissingPrerequisiteShowsWhatComesFirstAndCannotBeBought)
{
    ASSERT_TRUE(Start());
    // The table depends on NewChair, which is not yet owned.
    Hover("Table");
    TWindow* popUp = mMode->GetPopUp();
    ASSERT_NE(popUp, nullptr);
    // The pop-up is the dependency window. Its title comes from the offer and its description from
    // the offer's DependentMsg.
    EXPECT_EQ(popUp->GetName(), TString(UpgradeActivity::kDependsName));
    EXPECT_EQ(Text("txtTitle"), Local("upgrade_massagetable_2"));
    EXPECT_EQ(Text("txtDescription"), Local("buy_waitingchair_desc"))
        << "the table's own dependency message";
    TModalWindow* top = mScene.TopModal();
    // A click on the blocked table opens no confirmation: the top modal is unchanged after three
    // updates.
    mScene.Harness().MouseDown(PurchaseScene::Inside(Entity("Table")));
    mScene.Harness().RunUpdates(3);
    EXPECT_EQ(mScene.TopModal(), top) << "no confirmation";

    // Once the new chair is bought the table can be bought.
    mScene.Harness().MouseMove(kNowhere);
    Hover("NewChair");
    ASSERT_TRUE(mMode->PurchaseSelectedItem());
    // With NewChair bought, the table shows the ordinary item pop-up.
    Hover("Table");
    ASSERT_NE(mMode->GetPopUp(), nullptr);
    EXPECT_EQ(mMode->GetPopUp()->GetName(), TString(UpgradeActivity::kItemName));
}

TEST_F(UpgradeActivityTest, AClickOnAnOfferAsksAndYesBuysIt)
{
    ASSERT_TRUE(Start());
    TModalWindow* root = mScene.TopModal();
    Hover("Chair");
    // A click on the hovered offer opens the confirmation on a new modal above the root; StepUntil
    // waits for it.
    mScene.Harness().MouseDown(PurchaseScene::Inside(Entity("Chair")));
    ASSERT_TRUE(mScene.Harness().Engine().StepUntil(
        [this] { return mScene.FindOnTop("WndPurchaseConfirm") != nullptr; }));
    EXPECT_NE(mScene.TopModal(), root);
    // Yes: as its button does.
    mScene.Harness().Engine().WindowScript().DoLuaString("PurchaseSelectedItem()");
    EXPECT_EQ(Entity("Chair").GetUpgradeState(), 2);
    EXPECT_FLOAT_EQ(mScene.Money(), 400.0f);
}

TEST_F(UpgradeActivityTest, FinishingTakesAwayWhatWasNotBoughtAndHandsTheRoomBack)
{
    ASSERT_TRUE(Start());
    BaseLevel* level = mScene.Level();
    // Jade is selected directly, without a hover, and bought.
    mMode->Select(&Entity("Jade"));
    ASSERT_TRUE(mMode->PurchaseSelectedItem());
    // The chair stays hovered, so its preview must be undone when the mode ends.
    Hover("Chair"); // left selected when the mode ends

    // The shop hides the day's menu button alone: the day's score texts stay shown, but
    // read nothing before the day, so that no money of the day stands beside the cash.
    constexpr const char* kDayTexts[] = {BaseLevel::kScoreText, BaseLevel::kScoreCentsText,
                                         BaseLevel::kTargetScoreText, BaseLevel::kExpertScoreText};
    // Before the day, each score text is shown but empty.
    for (const char* name : kDayTexts) {
        auto* text = Core::FindBelowRoot<TText>(name);
        ASSERT_NE(text, nullptr) << name;
        EXPECT_TRUE(text->IsShown()) << name;
        EXPECT_EQ(text->GetText(), TString()) << name;
    }

    // Closing the shop from script makes the level current again after two updates.
    mScene.Harness().Engine().WindowScript().DoLuaString("DestroyUpgradeWindow()");
    mScene.Harness().RunUpdates(2);
    EXPECT_EQ(PurchaseScene::Mode(), nullptr);
    ASSERT_EQ(BaseLevel::GetCurrent(), level);
    EXPECT_TRUE(Core::FindBelowRoot<TWindow>(BaseLevel::kScoreText)->IsShown());
    // Offers not bought, NewChair and the Janitor, are removed, and the level has no janitor.
    EXPECT_EQ(mScene.Find("NewChair"), nullptr) << "not bought: gone for the day";
    EXPECT_EQ(mScene.Find("Janitor"), nullptr);
    EXPECT_EQ(level->GetJanitor(), nullptr);
    ASSERT_NE(mScene.Find("Chair"), nullptr);
    // The chair stays with its own state 0; the table stays as a station it already owned. That
    // leaves exactly two stations.
    EXPECT_EQ(mScene.Find("Chair")->GetUpgradeState(), 0) << "the preview was undone";
    ASSERT_NE(mScene.Find("Table"), nullptr);
    EXPECT_EQ(level->GetStations().size(), 2u);
    // Jade's sandals make her faster at once.
    ASSERT_NE(level->GetJade(), nullptr);
    // The bought state is 1, so Jade's velocity is her base velocity times 1 plus the speed factor
    // for 1.
    EXPECT_FLOAT_EQ(level->GetJade()->GetVelocity().x,
                    level->GetJade()->GetBaseVelocity().x * (1.0f + level->GetJadeSpeedFactor(1)));
    // The day goes on, with its money and targets.
    mScene.Harness().RunUpdates(2);
    // After two more updates the day runs and every score text has a value.
    EXPECT_TRUE(level->IsRunning());
    for (const char* name : kDayTexts)
        EXPECT_NE(Core::FindBelowRoot<TText>(name)->GetText(), TString()) << name;
}

TEST_F(UpgradeActivityTest, ABoughtUpgradeIsSavedAndShowsInTheNextDay)
{
    ASSERT_TRUE(Start());
    Hover("Chair");
    ASSERT_TRUE(mMode->PurchaseSelectedItem());
    mScene.Harness().Engine().WindowScript().DoLuaString("DestroyUpgradeWindow()");
    mScene.Harness().RunUpdates(2);
    BaseLevel* level = mScene.Level();
    ASSERT_EQ(BaseLevel::GetCurrent(), level);

    // The day's end saves the record with the purchase.
    float previousBest = 0.0f;
    // The day's result is stored, which writes the user data with the purchase in it.
    level->StoreResult(2, previousBest);
    Core::GameUserData stored;
    Core::UserManager& users = Core::UserManager::Instance();
    // Loads into a fresh local GameUserData, then detaches it so the local object is not left
    // attached after the test.
    users.AttachUserData(&stored);
    users.LoadUserData();
    users.AttachUserData(nullptr);
    int bought = 0;
    // The saved record holds the chair's state 2 and the money after the purchase, 400.
    EXPECT_TRUE(Core::UpgradeRegistry::Instance().GetBoughtState(stored, "Chair", bought));
    EXPECT_EQ(bought, 2);
    EXPECT_FLOAT_EQ(stored.GetMoney(), 400.0f);

    // The next day the chair stands there upgraded.
    Core::BaseGame::Instance()->GetActivityManager()->PopActivity();
    ASSERT_TRUE(mScene.StartDay(1));
    Core::Entity* chair = mScene.Find("Chair");
    ASSERT_NE(chair, nullptr);
    // The next day loads the chair in its bought state, with that state's picture.
    EXPECT_EQ(chair->GetUpgradeState(), 2);
    EXPECT_EQ(static_cast<Station*>(chair)->GetLoadedPictureName(),
              TString("common/stations/waitingchair/2"));
}

} // namespace
} // namespace YOLT::Velmora
