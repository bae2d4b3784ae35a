// The worker's walk, work and idle states on the spa harness: the garden's floor (nodes
// 0 (20,500), 1 (200,500), 2 (400,500), 3 (780,500), 4 (200,300), 5 (400,300)), the
// heroine made by the level script, and station doubles that answer her arrival.

#include "game/spa/workers/Worker.h"

#include "engine/graphics/sprite/TAnimatedSprite.h"
#include "engine/graphics/sprite/TSprite.h"
#include "game/core/ai/MessageDispatcher.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/rules/WorkerMessages.h"
#include "game/spa/workers/Jade.h"
#include "game/spa/workers/WorkerIdle.h"
#include "game/spa/workers/WorkerWaitingToWork.h"
#include "game/spa/workers/WorkerWalking.h"
#include "game/spa/workers/WorkerWorking.h"
#include "tests/game/spa/workers/WorkerFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace YOLT::Velmora {
namespace {

using Testing::kNode2;
using Testing::kNode5;
using Testing::kWork;
using Testing::kWorkDone;
using Testing::WorkerStationDouble;

// Answers a station double can give to her arrival, besides the kWork and kWorkDone numbers from
// the fixture.
constexpr int32_t kRelease = ToNumber(WorkerMessage::Released);
constexpr int32_t kWait = ToNumber(WorkerMessage::WaitForStation);
constexpr int32_t kNotNeeded = ToNumber(WorkerMessage::NotNeeded);

using WorkerTest = Testing::WorkerFixture;

TEST_F(WorkerTest, SheWalksToEachCalledStationInOrderAndWorksThere)
{
    Jade* jade = StartWith("Jade { restNode = 0 }", &BaseLevel::GetJade);
    ASSERT_NE(jade, nullptr);
    WorkerStationDouble& first = AddStation(kWork, kNode2);
    WorkerStationDouble& second = AddStation(kWork, kNode5);
    // The first Queue finds her idle and sets her walking. The second Queue only adds to the
    // queue.
    Queue(*jade, first, kNode2);
    Queue(*jade, second, kNode5);
    EXPECT_EQ(jade->GetDestinationQueue().GetDestinationCount(), 2);

    // RunUntil polls for at most 2000 updates, which is 16 s at 8 ms each.
    ASSERT_TRUE(RunUntil([&] { return IsIn(*jade, WorkerWorking::Instance()); }));
    EXPECT_TRUE(Near(jade->GetPosition(), kNode2));
    EXPECT_EQ(jade->GetStation(), &first);
    EXPECT_EQ(jade->GetBodyAnimation(), "Working");
    // Arriving removes the first destination from her queue, leaving only the second.
    EXPECT_EQ(jade->GetDestinationQueue().GetDestinationCount(), 1);

    // Send dispatches with delay 0, so her state changes before Send returns. That is why it is
    // checked without running any updates.
    first.Send(*jade, kWorkDone);
    EXPECT_TRUE(IsIn(*jade, WorkerWalking::Instance()));
    ASSERT_TRUE(RunUntil([&] { return IsIn(*jade, WorkerWorking::Instance()); }));
    EXPECT_TRUE(Near(jade->GetPosition(), kNode5));
    EXPECT_EQ(jade->GetStation(), &second);

    second.Send(*jade, kWorkDone);
    EXPECT_TRUE(IsIn(*jade, WorkerIdle::Instance()));
    EXPECT_EQ(jade->GetBodyAnimation(), "Static");
    // The first station gets 1 (arrival) and then 3 (her word of leaving, WorkerGone in the
    // trace). The second gets only 1: with nothing queued after it, WorkDone leaves her idle
    // without leaving word.
    EXPECT_EQ(first.received, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(second.received, (std::vector<int32_t>{1}));
    // The golden trace: arrival, work, work done, leaving, and the same at the second.
    // The golden trace: she passes node 0 at once and node 1 at 350 px/s; arrives, works,
    // is done, leaves word, passes node 2 and walks up at 250 px/s to the second.
    EXPECT_EQ(mHarness.GetTrace(), (std::vector<std::string>{
                                       "16 NextPathPoint Jade Jade",
                                       "528 NextPathPoint Jade Jade",
                                       "1096 DestinationReached Jade Jade",
                                       "1096 WorkerArrived Jade WorkerStationDouble",
                                       "1096 StartWorking WorkerStationDouble Jade",
                                       "1096 PathStarted Jade Jade",
                                       "1096 WorkDone WorkerStationDouble Jade",
                                       "1096 WorkerGone Jade WorkerStationDouble",
                                       "1104 NextPathPoint Jade Jade",
                                       "1904 DestinationReached Jade Jade",
                                       "1904 WorkerArrived Jade WorkerStationDouble",
                                       "1904 StartWorking WorkerStationDouble Jade",
                                       "1904 WorkDone WorkerStationDouble Jade",
                                   }));
}

// Each case checks her state, the first station's telegrams and her queue length after the first
// station answers her arrival.
TEST_F(WorkerTest, TheStationsAnswerToHerArrivalDecidesWhatSheDoes)
{
    struct Case
    {
        const char* name;
        int32_t answer;                   // the first station's answer to her arrival
        bool secondQueued;                // a second station is queued behind it
        const Core::State<Worker>* state; // her state after the answer
        std::vector<int32_t> firstReceived;
    };
    const Case cases[] = {
        {"work", kWork, false, &WorkerWorking::Instance(), {1}},
        {"wait", kWait, false, &WorkerWaitingToWork::Instance(), {1}},
        {"released, nothing else queued: idle at once without leaving word",
         kRelease,
         false,
         &WorkerIdle::Instance(),
         {1}},
        {"released with another station queued: she leaves word and walks on",
         kRelease,
         true,
         &WorkerWalking::Instance(),
         {1, 3}},
        {"no answer: she stays walking until it comes", -1, false, &WorkerWalking::Instance(), {1}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case starts a fresh day and ends it with Stop, so no case sees another's Jade or
        // stations. Rest node 2 is kNode2 (400,500), so she stands at the first station from the
        // start.
        ASSERT_NE(StartDay("Jade { restNode = 2 }"), nullptr);
        Jade* jade = mLevel->GetJade();
        ASSERT_NE(jade, nullptr);
        WorkerStationDouble& first = AddStation(test.answer, kNode2);
        // The second station is always added but is queued only when the case asks for it.
        WorkerStationDouble& second = AddStation(-1, kNode5);
        Queue(*jade, first, kNode2);
        if (test.secondQueued)
            Queue(*jade, second, kNode5);
        // Waits for her arrival telegram. The double answers inside HandleMessage at delay 0, so
        // the answer has already reached her when this returns.
        ASSERT_TRUE(RunUntil([&] { return !first.received.empty(); }));
        EXPECT_TRUE(IsIn(*jade, *test.state));
        EXPECT_EQ(first.received, test.firstReceived);
        // Her arrival removed the first destination. Only the second, if it was queued, remains.
        EXPECT_EQ(jade->GetDestinationQueue().GetDestinationCount(), test.secondQueued ? 1 : 0);
        // Ends the day so the next case's StartDay can start the harness again.
        mHarness.Stop();
    }
}

TEST_F(WorkerTest, WhileWaitingSheWorksOrWalksOnAsTheStationSays)
{
    Jade* jade = StartWith("Jade { restNode = 2 }", &BaseLevel::GetJade);
    ASSERT_NE(jade, nullptr);
    WorkerStationDouble& first = AddStation(kWait, kNode2);
    WorkerStationDouble& second = AddStation(kWork, kNode5);
    Queue(*jade, first, kNode2);
    // The first station answers WaitForStation, so she waits there.
    ASSERT_TRUE(RunUntil([&] { return IsIn(*jade, WorkerWaitingToWork::Instance()); }));
    // The second station is queued only while she waits. This gives the NotNeeded answer somewhere
    // to send her.
    Queue(*jade, second, kNode5);
    // Not needed any more: on to the second station, leaving the first.
    EXPECT_TRUE(first.Send(*jade, kNotNeeded));
    // NotNeeded sends her walking to the queued second station. She leaves word (3) at the first
    // as she goes.
    EXPECT_TRUE(IsIn(*jade, WorkerWalking::Instance()));
    EXPECT_EQ(first.received, (std::vector<int32_t>{1, 3}));
    ASSERT_TRUE(RunUntil([&] { return IsIn(*jade, WorkerWorking::Instance()); }));
    EXPECT_EQ(jade->GetStation(), &second);
}

TEST_F(WorkerTest, WorkDoneOnlyEndsWork)
{
    Jade* jade = StartWith("Jade { restNode = 2 }", &BaseLevel::GetJade);
    ASSERT_NE(jade, nullptr);
    WorkerStationDouble& station = AddStation(-1, kNode5);
    // While she is idle, WorkDone is refused (false) and her state does not change.
    EXPECT_FALSE(station.Send(*jade, kWorkDone));
    EXPECT_TRUE(IsIn(*jade, WorkerIdle::Instance()));
    Queue(*jade, station, kNode5);
    // Two updates (16 ms) into the walk from node 2 to node 5, she is walking and not yet working.
    // WorkDone is refused then too.
    mHarness.RunUpdates(2);
    EXPECT_FALSE(station.Send(*jade, kWorkDone));
    EXPECT_TRUE(IsIn(*jade, WorkerWalking::Instance()));
    // Numbers no state knows are answered false.
    EXPECT_FALSE(station.Send(*jade, 3));
    EXPECT_FALSE(station.Send(*jade, ToNumber(WorkerMessage::NeedsSetUp)));
}

TEST_F(WorkerTest, WithoutAPathTheDestinationIsReachedOnHerNextStep)
{
    // The bare level loads no navigation graph.
    Jade* jade = StartWith("Jade { x = 100, y = 100 }", &BaseLevel::GetJade, "bare");
    ASSERT_NE(jade, nullptr);
    WorkerStationDouble& station = AddStation(kWork, TVec3(300, 300, 0));
    Queue(*jade, station, TVec3(300, 300, 0));
    // With no navigation graph, her first step counts as arriving, though she does not move. The
    // station gets 1 and puts her to work while she is still at (100,100).
    mHarness.RunUpdates(1);
    EXPECT_EQ(station.received, (std::vector<int32_t>{1}));
    EXPECT_TRUE(IsIn(*jade, WorkerWorking::Instance()));
    EXPECT_FLOAT_EQ(jade->GetPosition().x, 100.0f);
    EXPECT_FLOAT_EQ(jade->GetPosition().y, 100.0f);
}

TEST_F(WorkerTest, AStationThatPutsHerToWorkOnArrivalKeepsTheNextOneQueued)
{
    // Neither station has a path: the first is reached on her next step and puts her to
    // work; the second waits for the first's work to be done.
    Jade* jade = StartWith("Jade { x = 100, y = 100 }", &BaseLevel::GetJade, "bare");
    ASSERT_NE(jade, nullptr);
    WorkerStationDouble& first = AddStation(kWork, TVec3(300, 300, 0));
    WorkerStationDouble& second = AddStation(kWork, TVec3(500, 300, 0));
    Queue(*jade, first, TVec3(300, 300, 0));
    Queue(*jade, second, TVec3(500, 300, 0));
    // After three updates she is working at the first station. The second stays queued and has
    // received nothing.
    mHarness.RunUpdates(3);
    EXPECT_EQ(first.received, (std::vector<int32_t>{1}));
    EXPECT_TRUE(second.received.empty());
    EXPECT_EQ(jade->GetDestinationQueue().GetDestinationCount(), 1);
    first.Send(*jade, kWorkDone);
    // One update after WorkDone, the second station is reached at once, again with no path. The
    // first gets her word of leaving, 3.
    mHarness.RunUpdates(1);
    EXPECT_EQ(second.received, (std::vector<int32_t>{1}));
    EXPECT_EQ(first.received, (std::vector<int32_t>{1, 3}));
}

TEST_F(WorkerTest, SheGoesHomeAlongTheGraphAndStandsIdleThere)
{
    Jade* jade = StartWith("Jade { restNode = 0 }", &BaseLevel::GetJade);
    ASSERT_NE(jade, nullptr);
    // Her rest position comes from rest node 0 at (20,500), and the day starts with her standing
    // there.
    EXPECT_FLOAT_EQ(jade->GetRestPosition().x, 20.0f);
    EXPECT_FLOAT_EQ(jade->GetRestPosition().y, 500.0f);
    EXPECT_EQ(jade->GetPosition().x, 20.0f);
    // She is moved to node 5 so that the walk home follows the graph from there.
    jade->SetPosition(TVec3(400, 300, 0));
    jade->GoToRestPlace();
    // GoToRestPlace switches her to walking at once, before any update runs.
    EXPECT_TRUE(IsIn(*jade, WorkerWalking::Instance()));
    ASSERT_TRUE(RunUntil([&] { return IsIn(*jade, WorkerIdle::Instance()); }));
    EXPECT_TRUE(Near(jade->GetPosition(), TVec3(20, 500, 0)));
    EXPECT_EQ(jade->GetFacing(), Worker::Facing::None);
    EXPECT_EQ(jade->GetBodyAnimation(), "Static");
    EXPECT_EQ(jade->GetStation(), nullptr);
    // Her depth follows her feet, one above them.
    EXPECT_EQ(jade->GetZOrder(), static_cast<int32_t>(jade->GetPosition().y) - 1);
}

TEST_F(WorkerTest, SheFacesTheWaySheWalks)
{
    Jade* jade = StartWith("Jade { restNode = 2 }", &BaseLevel::GetJade);
    ASSERT_NE(jade, nullptr);
    struct Case
    {
        TVec3 point;
        Worker::Facing facing;
        const char* animation;
        bool mirrored;
    };
    // The larger offset from node 2 (400,500) decides her facing. For example, (+100, +10) gives
    // Right, (-100, -10) gives Left, (+5, +100) gives Front and (0, -100) gives Back. Only Right
    // draws the side picture mirrored.
    const Case cases[] = {
        {TVec3(500, 510, 0), Worker::Facing::Right, "Side", true},
        {TVec3(300, 490, 0), Worker::Facing::Left, "Side", false},
        {TVec3(405, 600, 0), Worker::Facing::Front, "Front", false},
        {TVec3(400, 400, 0), Worker::Facing::Back, "Back", false},
    };
    for (const Case& test : cases) {
        jade->FaceTowards(&test.point);
        EXPECT_EQ(jade->GetFacing(), test.facing);
        EXPECT_EQ(jade->GetBodyAnimation(), test.animation);
        // A negative first entry of the sprite's matrix means the picture is flipped horizontally.
        EXPECT_EQ(jade->GetSprite()->GetMatrix().At(0, 0) < 0.0f, test.mirrored);
        EXPECT_FALSE(jade->GetOverlay().IsVisible());
    }
    // With no target she faces nowhere and goes back to the static picture.
    jade->FaceTowards(nullptr);
    EXPECT_EQ(jade->GetFacing(), Worker::Facing::None);
    EXPECT_EQ(jade->GetBodyAnimation(), "Static");
}

TEST_F(WorkerTest, StopAndCancelWalking)
{
    Jade* jade = StartWith("Jade { restNode = 2 }", &BaseLevel::GetJade);
    ASSERT_NE(jade, nullptr);
    WorkerStationDouble& first = AddStation(kWork, kNode2);
    WorkerStationDouble& second = AddStation(kWork, kNode5);
    Queue(*jade, first, kNode2);
    ASSERT_TRUE(RunUntil([&] { return IsIn(*jade, WorkerWorking::Instance()); }));
    Queue(*jade, second, kNode5);
    // Cancelling while she works drops the queue and leaves her at work.
    jade->CancelWalking();
    // CancelWalking while she works empties the queue but keeps her state and her station.
    EXPECT_TRUE(IsIn(*jade, WorkerWorking::Instance()));
    EXPECT_EQ(jade->GetDestinationQueue().GetDestinationCount(), 0);
    EXPECT_EQ(jade->GetStation(), &first);
    // Cancelling while she walks stops her where she is, without a station.
    Queue(*jade, second, kNode5);
    // WorkDone sends her walking from node 2 straight up to node 5. After 10 updates (80 ms) she
    // is partway there, so only y changes and only y is checked.
    first.Send(*jade, kWorkDone);
    mHarness.RunUpdates(10);
    const TVec3 stoppedAt = jade->GetPosition();
    jade->CancelWalking();
    EXPECT_TRUE(IsIn(*jade, WorkerIdle::Instance()));
    EXPECT_EQ(jade->GetStation(), nullptr);
    mHarness.RunUpdates(10);
    // Ten more updates leave y unchanged, and the second station never got her arrival.
    EXPECT_EQ(jade->GetPosition().y, stoppedAt.y);
    EXPECT_TRUE(second.received.empty());
    // Stop leaves any state for idle.
    Queue(*jade, second, kNode5);
    ASSERT_TRUE(RunUntil([&] { return IsIn(*jade, WorkerWorking::Instance()); }));
    // Stop takes her from working to idle, drops her station and sets the static picture.
    jade->Stop();
    EXPECT_TRUE(IsIn(*jade, WorkerIdle::Instance()));
    EXPECT_EQ(jade->GetStation(), nullptr);
    EXPECT_EQ(jade->GetBodyAnimation(), "Static");
}

TEST_F(WorkerTest, IdleAnimationsAreIdle1OrIdle2Every13To18Seconds)
{
    std::set<std::string> played;
    // Three seeds vary the random choice, so that both idle animations are seen across the runs.
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ASSERT_NE(StartDay("Jade { restNode = 0 }", "garden", seed), nullptr);
        Jade* jade = mLevel->GetJade();
        ASSERT_NE(jade, nullptr);
        uint32_t scheduled = jade->GetNextIdleTime();
        uint32_t scheduledAt = Core::MovableEntity::ReadClock();
        // 10000 updates at 8 ms each is 80 s.
        for (int update = 0; update < 10000; ++update) { // 80 s, within the 90 s day
            mHarness.RunUpdates(1);
            // A new GetNextIdleTime value marks that an idle animation has just played and the
            // next one has been scheduled.
            if (jade->GetNextIdleTime() == scheduled)
                continue;
            const uint32_t now = Core::MovableEntity::ReadClock();
            EXPECT_GE(now, scheduled) << "not before its time";
            // It must play within 16 ms, which is two updates, of the time it was scheduled for.
            EXPECT_LT(now - scheduled, 16u) << "played at its time";
            // The next delay must be at least kIdleDelayMs, at most 18 s, and a whole number of
            // seconds.
            const uint32_t delay = jade->GetNextIdleTime() - now;
            EXPECT_GE(delay, Worker::kIdleDelayMs);
            EXPECT_LE(delay, 18000u);
            EXPECT_EQ(delay % 1000, 0u);
            const std::string body = jade->GetBodyAnimation().CStr();
            const std::string overlay = jade->GetOverlayAnimation().CStr();
            EXPECT_TRUE(body == "Idle1" || body == "Idle2") << body;
            EXPECT_TRUE(overlay == "Idle1" || overlay == "Idle2") << overlay;
            // Idle animations show the overlay, which stays hidden while she faces a direction.
            EXPECT_TRUE(jade->GetOverlay().IsVisible());
            played.insert(body);
            scheduled = jade->GetNextIdleTime();
            scheduledAt = now;
        }
        EXPECT_GT(scheduledAt, 0u);
        mHarness.Stop();
    }
    // Across all three seeds, both Idle1 and Idle2 must have played.
    EXPECT_EQ(played, (std::set<std::string>{"Idle1", "Idle2"}));
}

TEST_F(WorkerTest, ARestNodeOutsideTheGraphLeavesHerWhereSheStands)
{
    // Node 42 is not in the garden's graph. She keeps the script's x and y, and the engine log
    // gets the message.
    Jade* jade = StartWith("Jade { restNode = 42, x = 50, y = 60 }", &BaseLevel::GetJade);
    ASSERT_NE(jade, nullptr);
    EXPECT_FLOAT_EQ(jade->GetPosition().x, 50.0f);
    EXPECT_FLOAT_EQ(jade->GetPosition().y, 60.0f);
    EXPECT_NE(mHarness.Engine().Log().find("restNode 42 is not a node of the navigation graph"),
              std::string::npos);
}

} // namespace
} // namespace YOLT::Velmora
