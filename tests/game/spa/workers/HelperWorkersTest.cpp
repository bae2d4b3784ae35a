// The helpers: the janitor's queue that always ends at home and her advice, the food
// helper who starts walking by herself, the massage helper's identity.

#include "engine/graphics/sprite/TAnimatedSprite.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/rules/WorkerMessages.h"
#include "game/spa/workers/FoodHelper.h"
#include "game/spa/workers/Janitor.h"
#include "game/spa/workers/MassageHelper.h"
#include "game/spa/workers/WorkerIdle.h"
#include "game/spa/workers/WorkerWalking.h"
#include "game/spa/workers/WorkerWorking.h"
#include "tests/game/spa/workers/WorkerFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace YOLT::Velmora {
namespace {

using HelperWorkersTest = Testing::WorkerFixture;
using Testing::WorkerStationDouble;

using Testing::kNode2;
using Testing::kNode5;
using Testing::kWork;
using Testing::kWorkDone;

// The ids of the queue's destinations: the station's index in stations, or -1 for a
// plain place.
std::vector<int> QueuedIds(Worker& worker, const std::vector<const WorkerStationDouble*>& stations)
{
    std::vector<int> ids;
    DestinationQueue& queue = worker.GetDestinationQueue();
    for (const Destination* destination = queue.BeginIteration(); destination != nullptr;
         destination = queue.NextDestination()) {
        int id = -1;
        // The loop has no break, so the last matching index wins. The home place matches no
        // station and keeps -1.
        for (size_t index = 0; index < stations.size(); ++index) {
            if (destination->id.GetObject<Core::Entity>() == stations[index])
                id = static_cast<int>(index);
        }
        ids.push_back(id);
    }
    return ids;
}

TEST_F(HelperWorkersTest, TheJanitorServesHerCallsThenGoesHomeOnce)
{
    Janitor* janitor = StartWith("Janitor { restNode = 0 }", &BaseLevel::GetJanitor);
    ASSERT_NE(janitor, nullptr);
    WorkerStationDouble& first = AddStation(kWork, kNode2);
    WorkerStationDouble& second = AddStation(kWork, kNode5);
    Queue(*janitor, first, kNode2);
    // Home (-1) always stays last: a new call goes in before it, {0, -1} becoming {0, 1, -1}, and
    // a call for a station already queued leaves the queue as it was.
    EXPECT_EQ(QueuedIds(*janitor, {&first, &second}), (std::vector<int>{0, -1}));
    Queue(*janitor, second, kNode5);
    EXPECT_EQ(QueuedIds(*janitor, {&first, &second}), (std::vector<int>{0, 1, -1}));
    Queue(*janitor, first, kNode2); // queued already: nothing changes
    EXPECT_EQ(QueuedIds(*janitor, {&first, &second}), (std::vector<int>{0, 1, -1}));

    ASSERT_TRUE(RunUntil([&] { return IsIn(*janitor, WorkerWorking::Instance()); }));
    // After the first station's work-done message she goes on to the second, the next in the
    // queue.
    first.Send(*janitor, kWorkDone);
    ASSERT_TRUE(RunUntil([&] { return IsIn(*janitor, WorkerWorking::Instance()); }));
    EXPECT_EQ(janitor->GetStation(), &second);
    second.Send(*janitor, kWorkDone);
    // Once the last station is done, only home is left in the queue.
    EXPECT_EQ(QueuedIds(*janitor, {&first, &second}), (std::vector<int>{-1}));
    ASSERT_TRUE(RunUntil([&] { return IsIn(*janitor, WorkerIdle::Instance()); }));
    EXPECT_TRUE(Near(janitor->GetPosition(), janitor->GetRestPosition()));
    // Each station receives the same two messages, in the same order.
    EXPECT_EQ(first.received, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(second.received, (std::vector<int32_t>{1, 3}));
    // The last trace line, without its time: home is reached, and the trace names the janitor
    // alone.
    EXPECT_EQ(mHarness.GetTrace().back().substr(mHarness.GetTrace().back().find(' ') + 1),
              "DestinationReached Janitor Janitor")
        << "home: a plain place, told to nobody else";
}

TEST_F(HelperWorkersTest, ACallOnHerWayHomeTurnsTheJanitorAround)
{
    Janitor* janitor = StartWith("Janitor { restNode = 0 }", &BaseLevel::GetJanitor);
    ASSERT_NE(janitor, nullptr);
    // She is five updates into her walk home from node 5 when the call arrives.
    janitor->SetPosition(kNode5);
    janitor->GoToRestPlace();
    mHarness.RunUpdates(5);
    WorkerStationDouble& station = AddStation(kWork, kNode2);
    janitor->AddDestination(&station, kNode2);
    EXPECT_EQ(QueuedIds(*janitor, {&station}), (std::vector<int>{0, -1}));
    // The path now leads to the station: its last point is the station's node.
    ASSERT_GT(janitor->GetDestinationQueue().GetPathPointCount(), 0);
    // A tolerance of 0: the path must end exactly on the station's node.
    EXPECT_TRUE(Near(janitor->GetDestinationQueue().GetPathPoints().back(), kNode2, 0.0f));
    ASSERT_TRUE(RunUntil([&] { return IsIn(*janitor, WorkerWorking::Instance()); }));
    EXPECT_EQ(janitor->GetStation(), &station);
}

TEST_F(HelperWorkersTest, AnIdleJanitorShowsHerAdviceWhenAStationNeedsSettingUp)
{
    Janitor* janitor = StartWith("Janitor { restNode = 2 }", &BaseLevel::GetJanitor);
    ASSERT_NE(janitor, nullptr);
    WorkerStationDouble& station = AddStation(-1, kNode5);
    const int32_t needsSetUp = ToNumber(WorkerMessage::NeedsSetUp);
    // Send returns false both idle and walking; only the body animation tells the two apart.
    EXPECT_FALSE(station.Send(*janitor, needsSetUp));
    EXPECT_EQ(janitor->GetBodyAnimation(), "Advice");
    const TVec3 at = janitor->GetPosition();
    // After 50 updates she is still idle with x unchanged, so the advice does not set her walking.
    mHarness.RunUpdates(50);
    EXPECT_TRUE(IsIn(*janitor, WorkerIdle::Instance()));
    EXPECT_EQ(janitor->GetPosition().x, at.x);
    // Walking, she shows none.
    Queue(*janitor, station, kNode5);
    mHarness.RunUpdates(2);
    // Taken while walking, so the next check can show that NeedsSetUp leaves the animation alone.
    const TString walking = janitor->GetBodyAnimation();
    EXPECT_FALSE(station.Send(*janitor, needsSetUp));
    EXPECT_EQ(janitor->GetBodyAnimation(), walking);
}

TEST_F(HelperWorkersTest, TheJanitorStartsAtHerEntryPointWithoutARestPlace)
{
    // The garden's script puts the janitor's entry point at (10, 20).
    Janitor* janitor = StartWith("Janitor { restNode = 99 }", &BaseLevel::GetJanitor);
    ASSERT_NE(janitor, nullptr);
    EXPECT_FLOAT_EQ(janitor->GetPosition().x, 10.0f);
    EXPECT_FLOAT_EQ(janitor->GetPosition().y, 20.0f);
}

TEST_F(HelperWorkersTest, TheFoodHelperSetsOffByHerselfAndComesBackHome)
{
    FoodHelper* helper = StartWith("FoodHelper { restNode = 1 }", &BaseLevel::GetFoodHelper);
    ASSERT_NE(helper, nullptr);
    EXPECT_TRUE(IsIn(*helper, WorkerIdle::Instance()));
    // Queuing a destination does not start her at once; the next update does.
    EXPECT_FALSE(helper->IsStarted());
    WorkerStationDouble& table = AddStation(kWork, kNode5);
    helper->AddDestination(&table, kNode5);
    EXPECT_EQ(QueuedIds(*helper, {&table}), (std::vector<int>{0, -1}));
    mHarness.RunUpdates(1);
    EXPECT_TRUE(helper->IsStarted());
    EXPECT_TRUE(IsIn(*helper, WorkerWalking::Instance()));
    ASSERT_TRUE(RunUntil([&] { return IsIn(*helper, WorkerWorking::Instance()); }));
    EXPECT_EQ(helper->GetBodyAnimation(), "Working");
    table.Send(*helper, kWorkDone);
    ASSERT_TRUE(RunUntil([&] { return IsIn(*helper, WorkerIdle::Instance()); }));
    // Her rest place is node 1, expected at (200, 500).
    EXPECT_TRUE(Near(helper->GetPosition(), TVec3(200, 500, 0)));
    // Going idle starts her again at the next update.
    helper->GoIdle();
    EXPECT_FALSE(helper->IsStarted());
    mHarness.RunUpdates(1);
    EXPECT_TRUE(helper->IsStarted());
}

TEST_F(HelperWorkersTest, TheMassageHelperIsAWorkerUnderTheWorkersName)
{
    MassageHelper* helper =
        StartWith("MassageHelper { restNode = 4 }", &BaseLevel::GetMassageHelper);
    ASSERT_NE(helper, nullptr);
    // Her class name is "MovableEntity", yet KindCast still sees her as a MassageHelper and a
    // Worker, and not as a Janitor.
    EXPECT_STREQ(helper->GetClassName(), "MovableEntity");
    Core::Entity* entity = helper;
    EXPECT_EQ(Core::KindCast<MassageHelper>(entity), helper);
    EXPECT_NE(Core::KindCast<Worker>(entity), nullptr);
    EXPECT_EQ(Core::KindCast<Janitor>(entity), nullptr);
    EXPECT_TRUE(IsIn(*helper, WorkerIdle::Instance()));
    EXPECT_FLOAT_EQ(helper->GetPosition().y, 300.0f);
}

TEST_F(HelperWorkersTest, OnGoingIdleTheFoodHelperWalksToTheFoodTableAndBack)
{
    FoodHelper* helper = StartWith("FoodHelper { restNode = 1 }", &BaseLevel::GetFoodHelper);
    ASSERT_NE(helper, nullptr);
    // At start the garden has no food table, and the helper logs that.
    EXPECT_NE(mHarness.Engine().Log().find("spa: FoodHelper: the level has no food table"),
              std::string::npos);
    WorkerStationDouble& table = AddStation(kWork, kNode5, StationKind::FoodTable);
    // With a food table now added, going idle queues the table before home.
    helper->GoIdle(); // as the day starts
    EXPECT_EQ(QueuedIds(*helper, {&table}), (std::vector<int>{0, -1}));
    ASSERT_TRUE(RunUntil([&] { return IsIn(*helper, WorkerWorking::Instance()); }));
    EXPECT_EQ(helper->GetStation(), &table);
    EXPECT_EQ(helper->GetBodyAnimation(), "Working") << "no counter pose for her";
    table.Send(*helper, kWorkDone);
    ASSERT_TRUE(RunUntil([&] { return IsIn(*helper, WorkerIdle::Instance()); }));
    EXPECT_TRUE(Near(helper->GetPosition(), TVec3(200, 500, 0)));
}

TEST_F(HelperWorkersTest, TheWorkingPoseDependsOnTheStationKind)
{
    struct Case
    {
        StationKind kind;
        const char* animation; // the body's animation at work
        int frame;             // the body's frame at work (-1: not checked)
    };
    // The massage table uses "Working" and the jacuzzi "Static". The cash register and food table
    // use "Static" held on kCounterFrame.
    const Case cases[] = {
        {StationKind::MassageTable, "Working", -1},
        {StationKind::Jacuzzi, "Static", -1},
        {StationKind::CashRegister, "Static", Worker::kCounterFrame},
        {StationKind::FoodTable, "Static", Worker::kCounterFrame},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(ToNumber(test.kind));
        Janitor* janitor = StartWith("Janitor { restNode = 2 }", &BaseLevel::GetJanitor);
        ASSERT_NE(janitor, nullptr);
        WorkerStationDouble& station = AddStation(kWork, kNode2, test.kind);
        Queue(*janitor, station, kNode2);
        ASSERT_TRUE(RunUntil([&] { return IsIn(*janitor, WorkerWorking::Instance()); }));
        EXPECT_EQ(janitor->GetBodyAnimation(), test.animation);
        if (test.frame >= 0) {
            EXPECT_EQ(janitor->GetBody().GetCurrentFrame(), test.frame);
        }
        // Stopping the harness makes each case's StartWith begin with a fresh level and janitor.
        mHarness.Stop();
    }
}

} // namespace
} // namespace YOLT::Velmora
