// The heroine: her speed with the level's velocity and her upgrade, and the right press
// that cancels her queue.

#include "game/spa/workers/Jade.h"

#include "engine/ui/window/TPoint.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/rules/WorkerMessages.h"
#include "game/spa/workers/WorkerIdle.h"
#include "game/spa/workers/WorkerWaitingToWork.h"
#include "game/spa/workers/WorkerWalking.h"
#include "game/spa/workers/WorkerWorking.h"
#include "tests/game/spa/stations/StationTestDoubles.h"
#include "tests/game/spa/workers/WorkerFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace YOLT::Velmora {
namespace {

using JadeTest = Testing::WorkerFixture;
using Testing::WorkerStationDouble;

// The level's velocity is 300 px/s on each axis, and upgrade states 1, 2 and 3 add 0.5, 1 and 2
// times that base. The cases bear this out: state 1 gives 300 × 1.5 = 450 and state 3 gives 300 ×
// 3 = 900.
constexpr const char* kVelocities = "SetWorkersVelocity { Jade = { x = 300, y = 300 } }\n"
                                    "SetJadeVelocityUpgrades { up1 = 0.5, up2 = 1, up3 = 2 }\n";

// Checks that the upgrade is kept in her speed whether it is set before or after the level's
// velocity is applied.
TEST_F(JadeTest, HerUpgradeMakesHerFasterWhicheverComesFirst)
{
    SpaHarness::Options options;
    // The day script sets her upgrade state before the level's velocity file is applied. The first
    // case therefore reads the result of that order.
    options.content = {{"level/peoplevelocity.lua", kVelocities},
                       {"scripts/levels/garden1.lua", "Jade { restNode = 0, UpgradeState = '1' }"}};
    ASSERT_TRUE(mHarness.Start(options));
    mLevel = mHarness.StartLevel("garden", 0);
    ASSERT_NE(mLevel, nullptr);
    Jade* jade = mLevel->GetJade();
    ASSERT_NE(jade, nullptr);
    struct Case
    {
        const char* name;
        int32_t state; // kKeep: leave it
        int applications;
        float speed;
    };
    // A state outside every value the cases use, meaning the case does not call SetUpgradeState.
    constexpr int32_t kKeep = -99;
    // The cases share one Jade and run in order, so each starts from the state the one before it
    // left. The second case keeps state 1 and applies the upgrade three more times, and still
    // expects 450, so repeated application must not compound.
    const Case cases[] = {
        {"the script's state 1, then the level's velocity", kKeep, 0, 450.0f},
        {"applied again: the same", kKeep, 3, 450.0f},
        {"a bought state after the velocity", 3, 0, 900.0f},
        {"applied after buying: the same", 3, 2, 900.0f},
        {"no upgrade", 0, 1, 300.0f},
        {"not bought", -1, 1, 300.0f},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        if (test.state != kKeep)
            jade->SetUpgradeState(test.state);
        for (int i = 0; i < test.applications; ++i)
            jade->ApplySpeedUpgrade();
        EXPECT_FLOAT_EQ(jade->GetVelocity().x, test.speed);
        EXPECT_FLOAT_EQ(jade->GetVelocity().y, test.speed);
        // In every case the base velocity stays at the level's 300. The upgrade scales only the
        // current velocity.
        EXPECT_FLOAT_EQ(jade->GetBaseVelocity().x, 300.0f);
    }
    // A new level velocity keeps her upgrade.
    jade->SetUpgradeState(1);
    // With state 1 set, each axis of the new velocity is scaled by 1.5: x 100 becomes 150 and y
    // 200 becomes 300.
    jade->SetVelocity(TVec3(100, 200, 1));
    EXPECT_FLOAT_EQ(jade->GetVelocity().x, 150.0f);
    EXPECT_FLOAT_EQ(jade->GetVelocity().y, 300.0f);
}

TEST_F(JadeTest, ARightPressWhileSheWalksStopsHerWhereSheIs)
{
    Jade* jade = StartWith("Jade { restNode = 0 }", &BaseLevel::GetJade);
    ASSERT_NE(jade, nullptr);
    WorkerStationDouble& first =
        AddStation(ToNumber(WorkerMessage::StartWorking), TVec3(400, 500, 0));
    WorkerStationDouble& second =
        AddStation(ToNumber(WorkerMessage::StartWorking), TVec3(400, 300, 0));
    Queue(*jade, first, TVec3(400, 500, 0));
    Queue(*jade, second, TVec3(400, 300, 0));
    // Each update is 8 ms, so 20 updates is 160 ms. That is well before she reaches the first
    // station, which happens at 1096 ms in the same walk in WorkerTest.
    mHarness.RunUpdates(20);
    const TPoint anywhere{700, 100};
    // The press is far from both stations. Its place does not matter, because Jade takes the
    // press.
    mHarness.RightMouseDown(anywhere);
    EXPECT_TRUE(IsIn(*jade, WorkerIdle::Instance()));
    EXPECT_EQ(jade->GetDestinationQueue().GetDestinationCount(), 0);
    const TVec3 stoppedAt = jade->GetPosition();
    // Another 200 updates (1.6 s) would have brought her to the first station if she were still
    // walking. Her unchanged x shows that she stopped where she was.
    mHarness.RunUpdates(200);
    EXPECT_EQ(jade->GetPosition().x, stoppedAt.x);
    // Neither station got an arrival or a word of leaving, so the cancel reached neither of them.
    EXPECT_TRUE(first.received.empty());
    EXPECT_TRUE(second.received.empty());
}

TEST_F(JadeTest, ARightPressIsIgnoredWhileTheLevelWaitsForItsWorkers)
{
    Jade* jade = StartWith("Jade { restNode = 0 }", &BaseLevel::GetJade);
    ASSERT_NE(jade, nullptr);
    // The answer -1 means the station never answers her arrival, so nothing can pull her out of
    // walking.
    WorkerStationDouble& station = AddStation(-1, TVec3(400, 500, 0));
    Queue(*jade, station, TVec3(400, 500, 0));
    mLevel->RetryLevel();
    // While the level waits for its workers, the right press is refused. The press goes straight
    // to OnRightMouseDown, and its false return means it was not handled.
    ASSERT_TRUE(mLevel->IsWaitingForWorkers());
    EXPECT_FALSE(jade->OnRightMouseDown(TVec2(1, 1)));
    EXPECT_TRUE(IsIn(*jade, WorkerWalking::Instance()));
    // The one queued destination and her walk are both left as they were.
    EXPECT_EQ(jade->GetDestinationQueue().GetDestinationCount(), 1);
}

TEST_F(JadeTest, ARightPressFreesTheStationsSheWasCalledTo)
{
    Jade* jade = StartWith("Jade { restNode = 0 }", &BaseLevel::GetJade);
    ASSERT_NE(jade, nullptr);
    // Records the events raised while the test runs. The press must raise exactly one of them.
    Testing::EventRecorder events;
    // She waits at a treatment table; two stations that count on her are queued.
    WorkerStationDouble& table = AddStation(ToNumber(WorkerMessage::WaitForStation),
                                            TVec3(200, 500, 0), StationKind::TreatmentTable);
    WorkerStationDouble& counting = AddStation(-1, TVec3(400, 500, 0));
    WorkerStationDouble& other = AddStation(-1, TVec3(400, 300, 0));
    Queue(*jade, table, TVec3(200, 500, 0));
    // The other two stations are queued only once she waits. This keeps them behind the table, not
    // ahead of it.
    ASSERT_TRUE(RunUntil([&] { return IsIn(*jade, WorkerWaitingToWork::Instance()); }));
    Queue(*jade, counting, TVec3(400, 500, 0));
    Queue(*jade, other, TVec3(400, 300, 0));
    // Only the counting station names Jade as its worker. The other names a different entity, the
    // main layer's first child.
    counting.SetWorker(jade, false);
    Core::Entity* stranger = mLevel->GetMainLayer().GetChild(0);
    other.SetWorker(stranger, false);

    mHarness.RightMouseDown(TPoint{700, 100});
    EXPECT_TRUE(IsIn(*jade, WorkerIdle::Instance()));
    EXPECT_EQ(jade->GetDestinationQueue().GetDestinationCount(), 0);
    // The table took her as its worker when she arrived, through the double's HandleMessage. The
    // press clears that.
    EXPECT_EQ(table.GetWorker(), nullptr);
    EXPECT_EQ(counting.GetWorker(), nullptr);
    EXPECT_EQ(other.GetWorker(), stranger) << "a station that does not count on her keeps its own";
    EXPECT_EQ(events.events, (std::vector<std::string>{"reminder 3"}));
}

} // namespace
} // namespace YOLT::Velmora
