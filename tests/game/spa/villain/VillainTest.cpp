/*
 * Tests Villain in a CustomerScene. A generated animation sheet (VillainXml) is registered under
 * Villain::kAnimation. Send places a villain at one navigation node, queues a destination at
 * another, starts VillainWalking and hands the villain to the level. The tests then step the
 * harness and check state, position, animation name and the harness trace of navigation events,
 * with its times stripped.
 */
#include "game/spa/villain/Villain.h"

#include "engine/foundation/assets/TAssetMap.h"
#include "engine/graphics/sprite/TAnimatedSprite.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/villain/VillainStates.h"
#include "tests/game/spa/customers/CustomerScene.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace YOLT::Velmora {
namespace {

// The villain's animation on the test body's sheet: walks of one frame, a spying
// animation of three frames (48 ms) that ends, or none at all (it ends at once).
std::string VillainXml(bool emptySpy)
{
    // Side, Front and Back are one frame each. Spy1 and Spy2 are three frames each, or empty
    // bodies when emptySpy is set.
    std::string script = "function Side() frames{1} end function Front() frames{1} end "
                         "function Back() frames{1} end ";
    script += emptySpy ? "function Spy1() end function Spy2() end"
                       : "function Spy1() frames{2, 2, 2} end function Spy2() frames{3, 3, 3} end";
    // A 120 by 100 image cut into three 40 by 90 frames side by side, each registered at its
    // centre (20, 45).
    return "<sequence name=\"villain\">\n"
           "  <img w=\"120\" h=\"100\" name=\"user:testkind.png\"/>\n"
           "  <framelist>"
           "<frame x=\"0\" y=\"0\" w=\"40\" h=\"90\" regx=\"20\" regy=\"45\"/>"
           "<frame x=\"40\" y=\"0\" w=\"40\" h=\"90\" regx=\"20\" regy=\"45\"/>"
           "<frame x=\"80\" y=\"0\" w=\"40\" h=\"90\" regx=\"20\" regy=\"45\"/>"
           "</framelist>\n"
           "  <script>" +
           script + "</script>\n</sequence>\n";
}

class VillainTest : public EngineStateTest
{
protected:
    void Start(bool emptySpy)
    {
        SpaHarness::Options options;
        // The XML goes into the harness content before Start. AddAsset then registers the name in
        // the started level's asset map.
        options.content.emplace_back(std::string(Villain::kAnimation) + ".xml",
                                     VillainXml(emptySpy));
        ASSERT_TRUE(mScene.Start(options));
        mScene.Level().GetAssetMap()->AddAsset(Villain::kAnimation);
    }

    // A villain at node from, sent to node spy, walking and in the level.
    Villain& Send(int32_t from, int32_t spy)
    {
        // The reference is taken before the move, because the unique_ptr is empty once the level
        // holds the villain.
        auto villain = std::make_unique<Villain>(&mScene.Level());
        Villain& sent = *villain;
        const auto& graph = mScene.Level().GetNavigationGraph();
        sent.SetPosition(graph.GetNode(from).position);
        // A default GameValue: the destination is a plain place, tied to no entity.
        sent.AddDestination(Core::GameValue(), graph.GetNode(spy).position);
        sent.GetStateMachine().ChangeState(&VillainWalking::Instance());
        mScene.Level().AddEntity(std::move(villain));
        return sent;
    }

    bool IsInLevel(const Villain& villain)
    {
        return villain.GetParent() == &mScene.Level().GetMainLayer();
    }

    // Updates until the villain has left the level (at most limit); how many it took.
    int RunUntilGone(const Villain& villain, int limit)
    {
        int updates = 0;
        // The limit stops the loop if the villain never leaves.
        while (IsInLevel(villain) && updates < limit) {
            mScene.Harness().RunUpdates(1);
            ++updates;
        }
        return updates;
    }

    std::vector<std::string> TraceWithoutTimes()
    {
        std::vector<std::string> lines;
        for (const std::string& line : mScene.Harness().GetTrace())
            lines.push_back(line.substr(line.find(' ') + 1));
        return lines;
    }

    CustomerScene mScene;
};

TEST_F(VillainTest, HeWalksToHisSpyingPlaceSpiesOnceAndLeavesByNodeZero)
{
    Start(false);
    // From the far door (3) to the terrace (5) and out by the door (0).
    Villain& villain = Send(3, 5);
    // From node 3 to node 5 he starts facing away, "Back".
    EXPECT_EQ(villain.GetAnimationName(), "Back");
    bool spied = false;
    std::string spyAnimation;
    // Checks position only at the first update spent in VillainSpying: node 5 sits at (400, 300),
    // with 2 units allowed.
    for (int i = 0; i < 2000 && !spied; ++i) {
        mScene.Harness().RunUpdates(1);
        if (villain.GetStateMachine().IsInState(VillainSpying::Instance())) {
            spied = true;
            spyAnimation = villain.GetAnimationName().CStr();
            const TVec3 at = villain.GetPosition();
            EXPECT_NEAR(at.x, 400.0f, 2.0f);
            EXPECT_NEAR(at.y, 300.0f, 2.0f);
        }
    }
    ASSERT_TRUE(spied);
    // Either spying animation is accepted.
    EXPECT_TRUE(spyAnimation == "Spy1" || spyAnimation == "Spy2") << spyAnimation;
    EXPECT_TRUE(villain.HasSpied());
    const int updates = RunUntilGone(villain, 2000);
    EXPECT_FALSE(IsInLevel(villain)) << "still there after " << updates << " updates";
    const std::vector<std::string> golden = {
        "NextWaypoint Villain Villain",       // the far door (3) passed
        "NextWaypoint Villain Villain",       // node 2
        "DestinationReached Villain Villain", // the terrace (5): spying
        "NextWaypoint Villain Villain",       // the terrace passed on the way out
        "NextWaypoint Villain Villain",       // node 4
        "NextWaypoint Villain Villain",       // node 1
        "DestinationReached Villain Villain", // the door (0): gone
    };
    EXPECT_EQ(TraceWithoutTimes(), golden);
}

TEST_F(VillainTest, AnEmptySpyingAnimationSendsHimBackAtOnce)
{
    Start(true);
    // With an empty spying animation, HasSpied turns true while he is still in VillainSpying. One
    // update later he walks with a single destination queued.
    Villain& villain = Send(2, 5);
    for (int i = 0; i < 2000 && !villain.HasSpied(); ++i)
        mScene.Harness().RunUpdates(1);
    ASSERT_TRUE(villain.HasSpied());
    EXPECT_TRUE(villain.GetStateMachine().IsInState(VillainSpying::Instance()));
    mScene.Harness().RunUpdates(1);
    EXPECT_TRUE(villain.GetStateMachine().IsInState(VillainWalking::Instance()));
    EXPECT_EQ(villain.GetDestinationQueue().GetDestinationCount(), 1);
}

TEST_F(VillainTest, TheSecondArrivalRemovesHimEvenAtHisStartNode)
{
    Start(true);
    // He starts at the door, which is where he leaves.
    Villain& villain = Send(0, 1);
    RunUntilGone(villain, 3000);
    EXPECT_FALSE(IsInLevel(villain));
}

TEST_F(VillainTest, HeFacesWhereHeGoes)
{
    Start(false);
    Villain& villain = Send(0, 1);
    // Facing is worked out from this point: x grows to the right and y grows toward the front.
    villain.SetPosition(TVec3(100.0f, 100.0f, 0.0f));
    struct Case
    {
        TVec3 point;
        int32_t facing;
        const char* animation;
        bool mirrored;
    };
    // (200, 150) is to the right: "Side", drawn mirrored (negative x scale). (0, 150) is "Side"
    // unmirrored. (150, 200) has dy 100 over dx 50 and gives "Front". (100, 0) gives "Back". At
    // (150, 150), dx and dy are both 50 and "Front" wins the tie.
    const Case cases[] = {
        {TVec3(200.0f, 150.0f, 0.0f), Villain::FacingRight, "Side", true},
        {TVec3(0.0f, 150.0f, 0.0f), Villain::FacingLeft, "Side", false},
        {TVec3(150.0f, 200.0f, 0.0f), Villain::FacingFront, "Front", false},
        {TVec3(100.0f, 0.0f, 0.0f), Villain::FacingBack, "Back", false},
        {TVec3(150.0f, 150.0f, 0.0f), Villain::FacingFront, "Front", false},
    };
    for (const Case& row : cases) {
        villain.FaceTowards(&row.point);
        EXPECT_EQ(villain.GetFacing(), row.facing);
        EXPECT_EQ(villain.GetAnimationName(), row.animation);
        EXPECT_EQ(villain.GetFigure().GetDrawState().matrix.At(0, 0) < 0.0f, row.mirrored);
    }
    // No target gives FacingNone, yet the animation is "Front".
    villain.FaceTowards(nullptr);
    EXPECT_EQ(villain.GetFacing(), Villain::FacingNone);
    EXPECT_EQ(villain.GetAnimationName(), "Front");
}

TEST_F(VillainTest, HisClassIdsAreHisAndAMovingEntitys)
{
    Start(false);
    // Built on the stack and never added to the level; only its type ids are checked.
    Villain villain(&mScene.Level());
    EXPECT_STREQ(villain.GetClassName(), "Villain");
    EXPECT_TRUE(villain.IsKindOf(&Core::MovableEntity::TypeId));
    EXPECT_TRUE(villain.IsKindOf(&Core::Entity::TypeId));
    EXPECT_FALSE(villain.IsKindOf(&Core::DraggableEntity::TypeId));
}

} // namespace
} // namespace YOLT::Velmora
