/*
 * Drives the mother, the pregnant woman and the businessman through the customer scene harness and
 * checks what their stress does to them and to the customers around them. BuildMotherScene seats
 * two ordinary customers on waiting chairs either side of a stressed kind and attaches a
 * CustomerSceneLog, whose lines are compared with stored golden traces. BusinessScene feeds small
 * test sheets for the businessman's body and head, plus a fade script, into the harness so that a
 * breakdown picture can be built from them; Start must run before SeatBusinessman. The last test
 * starts a scene without those sheets to cover a breakdown with no figure.
 */
#include "engine/foundation/assets/TAssetMap.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "game/spa/customers/kinds/CustomerBusinessman.h"
#include "game/spa/customers/kinds/CustomerMother.h"
#include "game/spa/customers/kinds/CustomerPregnantWoman.h"
#include "game/spa/level/BaseLevel.h"
#include "tests/game/spa/customers/CustomerScene.h"
#include "tests/game/spa/customers/CustomerSceneLog.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace YOLT::Velmora {
namespace {

using SpecialKindsTest = EngineStateTest;

// The businessman's figure on the test sheets: a body of one 40 x 80 frame and a head
// whose "Stress" shows two frames (32 ms) and ends.
std::string BodyXml()
{
    return "<sequence name=\"businessman\">\n"
           "  <img w=\"120\" h=\"100\" name=\"user:testkind.png\"/>\n"
           "  <framelist><frame x=\"0\" y=\"0\" w=\"40\" h=\"80\" regx=\"20\" regy=\"40\"/>"
           "</framelist>\n"
           "  <script>function Front() frames{1} end function Static() frames{1} end "
           "function Sitting() frames{1} end</script>\n</sequence>\n";
}

std::string HeadXml()
{
    return "<sequence name=\"businessman_head\">\n"
           "  <img w=\"30\" h=\"20\" name=\"user:testkind_head.png\"/>\n"
           "  <framelist><frame x=\"0\" y=\"0\" w=\"30\" h=\"20\" regx=\"15\" regy=\"10\"/>"
           "</framelist>\n"
           "  <script>function Normal() frames{1} end function Mad() frames{1} end "
           "function Neutral() frames{1} end function Stress() frames{1, 1} end</script>\n"
           "</sequence>\n";
}

// A breakdown of five key frames: it moves and fades the picture of her figure.
const char* kAnimations = "CustomerDie = { { frame = 0, alpha = 1 }, { frame = 4, alpha = 0 } }\n";

// The stressed kind and both chair customers belong to the scene's level, and the struct only
// points at them. The log has to be made after all three exist, because it watches each of them.
struct MotherScene
{
    CustomerScene scene;
    Customer* neighbour = nullptr;
    Customer* farAway = nullptr;
    StressedCustomer* stressed = nullptr;
    // Watches the three: "stressed", "neighbour" and "far away".
    std::unique_ptr<CustomerSceneLog> log;
};

// A stressed kind at (300, 400) with a customer at a waiting chair 30 px to her right and
// another at a chair 40 px to her left.
template <class Kind> void BuildMotherScene(MotherScene& built)
{
    ASSERT_TRUE(built.scene.Start());
    BaseLevel& level = built.scene.Level();
    // Each chair customer is attached to its chair and set on it directly, with no walking, so its
    // distance to the stressed kind is exact from the start: 330 is 30 px to the right of 300, and
    // 260 is 40 px to the left.
    auto place = [&](const TVec3& where) {
        Station& chair = built.scene.AddStation(StationKind::WaitingChair, where);
        Customer& customer = built.scene.AddCustomer();
        customer.SetStation(&chair);
        customer.SetPosition(where);
        return &customer;
    };
    built.neighbour = place(TVec3(330.0f, 400.0f, 0.0f));
    built.farAway = place(TVec3(260.0f, 400.0f, 0.0f));
    Customer* kind = level.AddCustomer(std::make_unique<Kind>(&level));
    kind->SetPosition(TVec3(300.0f, 400.0f, 0.0f));
    built.stressed = static_cast<StressedCustomer*>(kind);
    built.log = std::make_unique<CustomerSceneLog>(built.scene);
    built.log->Watch(*kind, "stressed", [](Customer& customer) {
        return static_cast<StressedCustomer&>(customer).IsStressed() ? "stressed" : "calm";
    });
    built.log->Watch(*built.neighbour, "neighbour");
    built.log->Watch(*built.farAway, "far away");
}

// One lost heart is enough to stress the mother. That stress is expected to raise the 30 px
// neighbour's disturber count to 1 and leave the 40 px customer at 0. Food is expected to undo
// both the stress and the count.
TEST_F(SpecialKindsTest, AStressedMotherDisturbsHerNeighbourUntilSheIsFed)
{
    MotherScene built;
    BuildMotherScene<CustomerMother>(built);
    StressedCustomer& mother = *built.stressed;
    EXPECT_FALSE(mother.IsStressed());
    built.log->Note("the mother loses a heart");
    mother.LoseHearts(1);
    EXPECT_TRUE(mother.IsStressed());
    EXPECT_EQ(mother.GetFigure().GetHeadAnimation(), StressedCustomer::kStressHead);
    EXPECT_EQ(built.neighbour->GetDisturberCount(), 1);
    EXPECT_EQ(built.farAway->GetDisturberCount(), 0) << "40 px is beyond the radius";
    // Patience drains twice as fast beside her.
    built.neighbour->UpdatePatience();
    EXPECT_FLOAT_EQ(built.neighbour->GetPatience(), 998.0f);

    built.log->Note("the mother is fed");
    mother.OnFoodServed();
    EXPECT_FALSE(mother.IsStressed());
    EXPECT_EQ(built.neighbour->GetDisturberCount(), 0);
    EXPECT_EQ(mother.GetHearts(), 3);
    EXPECT_TRUE(mother.GetNeighbours().empty());
    CustomerScene::ExpectGoldenTrace(built.log->Lines(), "customers/kinds", "mother-fed");
}

// Two separate scenes are built. The pregnant woman's covers stress that lasts down to zero
// hearts, and the mother's covers a neighbour who leaves the radius.
TEST_F(SpecialKindsTest, ANeighbourWhoMovesAwayIsNoLongerDisturbed)
{
    MotherScene built;
    BuildMotherScene<CustomerPregnantWoman>(built);
    StressedCustomer& woman = *built.stressed;
    built.log->Note("the pregnant woman loses a heart");
    woman.LoseHearts(1);
    ASSERT_EQ(built.neighbour->GetDisturberCount(), 1);
    // Her second heart is her last: she stays stressed, out of hearts, and her neighbour
    // is still counted once.
    built.log->Note("the pregnant woman loses another heart");
    woman.LoseHearts(1);
    EXPECT_TRUE(woman.IsStressed());
    EXPECT_TRUE(woman.IsOutOfHearts());
    EXPECT_EQ(built.neighbour->GetDisturberCount(), 1);
    CustomerScene::ExpectGoldenTrace(built.log->Lines(), "customers/kinds", "pregnant-stress");

    MotherScene second;
    BuildMotherScene<CustomerMother>(second);
    StressedCustomer& mother = *second.stressed;
    second.log->Note("the mother loses a heart");
    mother.LoseHearts(1);
    ASSERT_EQ(second.neighbour->GetDisturberCount(), 1);
    // Each move is followed by an explicit UpdateNeighbour call, which checks the distance again.
    // At 34 px the count stays at 1 and at 35 px it falls to 0, so the radius lies between the
    // two.
    second.log->Note("the neighbour moves to 34 px from her");
    second.neighbour->SetPosition(TVec3(334.0f, 400.0f, 0.0f));
    mother.UpdateNeighbour(*second.neighbour);
    EXPECT_EQ(second.neighbour->GetDisturberCount(), 1) << "34 px is still near";
    second.log->Note("the neighbour moves to 35 px from her");
    second.neighbour->SetPosition(TVec3(335.0f, 400.0f, 0.0f));
    mother.UpdateNeighbour(*second.neighbour);
    EXPECT_EQ(second.neighbour->GetDisturberCount(), 0);
    second.log->Note("the mother's patience starts again");
    // Resetting patience after the neighbour has already been taken off must not take the count
    // off a second time.
    mother.ResetPatience();
    EXPECT_EQ(second.neighbour->GetDisturberCount(), 0) << "never below 0";
    CustomerScene::ExpectGoldenTrace(second.log->Lines(), "customers/kinds",
                                     "mother-neighbour-moves");
}

TEST_F(SpecialKindsTest, AnUnstressedMotherLeavesMovingNeighboursAlone)
{
    // The neighbour is disturbed by a stressed pregnant woman standing where the mother
    // stands; when she moves away, the calm mother takes nothing off her count.
    MotherScene built;
    BuildMotherScene<CustomerMother>(built);
    Customer* woman = built.scene.Level().AddCustomer(
        std::make_unique<CustomerPregnantWoman>(&built.scene.Level()));
    woman->SetPosition(TVec3(300.0f, 400.0f, 0.0f));
    woman->LoseHearts(1);
    ASSERT_EQ(built.neighbour->GetDisturberCount(), 1);
    // Here the count of 1 belongs to the pregnant woman standing on the mother's spot. Moving the
    // neighbour 100 px away and updating through the calm mother is expected to leave that count
    // as it is.
    built.neighbour->SetPosition(TVec3(400.0f, 400.0f, 0.0f));
    built.stressed->UpdateNeighbour(*built.neighbour);
    EXPECT_FALSE(built.stressed->IsStressed());
    EXPECT_EQ(built.neighbour->GetDisturberCount(), 1);
}

class BusinessScene
{
public:
    // Registers the two sheets under the businessman's character folder and the fade script under
    // Customer::kAnimationScript. Once the scene has started, it adds the profile's base path to
    // the level's asset map. It returns false if the harness fails to start.
    bool Start()
    {
        SpaHarness::Options options;
        const std::string folder = "common/characters/businessman/";
        options.content.emplace_back(folder + "businessman.xml", BodyXml());
        options.content.emplace_back(folder + "businessman_head.xml", HeadXml());
        options.content.emplace_back(Customer::kAnimationScript, kAnimations);
        if (!scene.Start(options))
            return false;
        scene.Level().GetAssetMap()->AddAsset(
            GetCustomerProfile(CustomerKind::Businessman).basePath);
        return true;
    }

    // A businessman seated at a waiting chair (which chair names).
    BusinessCustomer* SeatBusinessman(Station*& chair)
    {
        // The chair is created first and handed back through the reference, so callers can compare
        // stations later; it is set even when seating fails. The businessman walks to it alone,
        // and nullptr comes back if RunUntil gives up before he is seated.
        chair = &scene.AddStation(StationKind::WaitingChair, TVec3(300.0f, 400.0f, 0.0f));
        auto* man = static_cast<BusinessCustomer*>(
            scene.Level().AddCustomer(std::make_unique<CustomerBusinessman>(&scene.Level())));
        return scene.RunUntil([&] { return man->GetStation() == chair; }) ? man : nullptr;
    }

    CustomerScene scene;
};

TEST_F(SpecialKindsTest, ABusinessmanOutOfHeartsBreaksDownAndLeavesAngry)
{
    BusinessScene business;
    ASSERT_TRUE(business.Start());
    CustomerScene& scene = business.scene;
    Station* chair = nullptr;
    BusinessCustomer* man = business.SeatBusinessman(chair);
    ASSERT_NE(man, nullptr);
    // Remembering the trace size here skips the entries recorded while seating, so TraceSince
    // compares only what the breakdown adds.
    const size_t traced = scene.Harness().GetTrace().size();
    EXPECT_TRUE(man->CanBeServed());
    // Two hearts take the seated businessman to 0. From then on he cannot be served or dragged and
    // his head shows the stress animation, but the angry count stays at 0 until the breakdown
    // finishes.
    man->LoseHearts(2);
    EXPECT_EQ(man->GetHearts(), 0);
    EXPECT_FALSE(man->CanBeServed());
    EXPECT_FALSE(man->IsDraggable());
    EXPECT_EQ(man->GetFigure().GetHeadAnimation(), BusinessCustomer::kStressHead);
    EXPECT_EQ(scene.Level().GetAngryCustomers(), 0);

    ASSERT_TRUE(scene.RunUntil([&] { return man->GetBreakdownSprite() != nullptr; }, 100));
    TSprite& picture = *man->GetBreakdownSprite();
    ASSERT_NE(picture.GetTexture(), nullptr);
    // The body's 40 x 80 frame (from -40 to 40 about its centre) with the head's 30 x 20
    // frame at -34 (from -44 to -24) over it.
    EXPECT_EQ(picture.GetTexture()->GetWidth(), 40);
    // The body spans -40 to 40 and the head spans -44 to -24, so together they span -44 to 40.
    // That gives the 84 px height, while the width stays the body's 40.
    EXPECT_EQ(picture.GetTexture()->GetHeight(), 84);
    EXPECT_FALSE(man->GetFigure().IsHeadVisible());
    // The angry count reaches 1 only once the breakdown has run. One more update is then needed
    // before the level drops him, leaving no parent and no money earned.
    ASSERT_TRUE(scene.RunUntil([&] { return man->HasBrokenDown(); }, 100));
    EXPECT_EQ(scene.Level().GetAngryCustomers(), 1);
    scene.Harness().RunUpdates(1);
    EXPECT_EQ(man->GetParent(), nullptr) << "the level removed her";
    EXPECT_FLOAT_EQ(scene.Level().GetMoneyTotal(), 0.0f);
    // Her chair hears she walked out.
    const std::vector<std::string> golden = {
        "2936 CustomerWalkedOut CustomerBusinessman StationDouble"};
    EXPECT_EQ(scene.TraceSince(traced), golden);
}

TEST_F(SpecialKindsTest, ABusinessmanWithoutHeartsCannotBeDroppedElsewhere)
{
    BusinessScene business;
    ASSERT_TRUE(business.Start());
    Station* chair = nullptr;
    BusinessCustomer* man = business.SeatBusinessman(chair);
    ASSERT_NE(man, nullptr);
    // Hearts run out while she hangs on the pointer: the drop puts her back.
    ASSERT_TRUE(man->IsDraggable());
    const TVec3 at = man->GetPosition();
    ASSERT_TRUE(man->BeginDrag(TVec2(at.x, at.y)));
    man->LoseHearts(2);
    EXPECT_TRUE(man->IsDraggable()) << "no stress while dragged";
    man->SetPosition(TVec3(500.0f, 200.0f, 0.0f));
    // EndDrag still reports true, but the drop lands back at the start position on the same chair.
    // Only now, with the drag over, does the stress make him undraggable.
    EXPECT_TRUE(man->EndDrag(TVec2(500.0f, 200.0f)));
    EXPECT_EQ(man->GetPosition().x, at.x);
    EXPECT_EQ(man->GetPosition().y, at.y);
    EXPECT_FALSE(man->IsDraggable());
    EXPECT_EQ(man->GetFigure().GetHeadAnimation(), BusinessCustomer::kStressHead);
    EXPECT_EQ(man->GetStation(), chair);
}

TEST_F(SpecialKindsTest, WithoutAFigureTheBreakdownRemovesHerAtOnce)
{
    CustomerScene scene;
    ASSERT_TRUE(scene.Start());
    // This scene starts without the businessman's sheets, so no breakdown picture can be built.
    // Losing 5 hearts and two updates are enough to finish the breakdown, with no sprite and one
    // angry customer.
    auto* man = static_cast<BusinessCustomer*>(
        scene.Level().AddCustomer(std::make_unique<CustomerBusinessman>(&scene.Level())));
    man->LoseHearts(5);
    scene.Harness().RunUpdates(2);
    EXPECT_TRUE(man->HasBrokenDown());
    EXPECT_EQ(man->GetBreakdownSprite(), nullptr);
    EXPECT_EQ(scene.Level().GetAngryCustomers(), 1);
}

} // namespace
} // namespace YOLT::Velmora
