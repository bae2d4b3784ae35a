// The workers' script constructors and how the level takes the workers in: velocities,
// the numbers over Jade's and the Janitor's queues, and forgetting a removed worker.

#include "game/spa/WorkerTypes.h"

#include "game/core/entity/EntityRegistry.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/navigation/DestinationHighlighter.h"
#include "game/spa/rules/WorkerMessages.h"
#include "game/spa/workers/FoodHelper.h"
#include "game/spa/workers/Jade.h"
#include "game/spa/workers/Janitor.h"
#include "game/spa/workers/MassageHelper.h"
#include "game/spa/workers/WorkerWalking.h"
#include "tests/game/spa/workers/WorkerFixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace YOLT::Velmora {
namespace {

using WorkerTypesTest = Testing::WorkerFixture;

// The tests below expect nodes 1, 2, 4 and 5 to put the rests at (200, 500), (400, 500), (200,
// 300) and (400, 300). The FoodHelper's EntityName replaces its name with "tea".
constexpr const char* kAllWorkers = "Jade { restNode = 1 }\n"
                                    "Janitor { restNode = 2 }\n"
                                    "MassageHelper { restNode = 4 }\n"
                                    "FoodHelper { restNode = 5, EntityName = 'tea' }\n";

TEST_F(WorkerTypesTest, TheScriptConstructorsHandEachWorkerToTheLevel)
{
    // StartDay returns null when the day could not be started, and then there is no level to
    // check.
    ASSERT_NE(StartDay(kAllWorkers), nullptr);
    struct Case
    {
        const char* name;
        Worker* worker;
        TVec3 rest;
        TVec3 velocity; // the fixture's "level/peoplevelocity.lua"
    };
    const Case cases[] = {
        {"Jade", mLevel->GetJade(), TVec3(200, 500, 0), TVec3(350, 250, 1)},
        {"Janitor", mLevel->GetJanitor(), TVec3(400, 500, 0), TVec3(300, 100, 1)},
        {"MassageHelper", mLevel->GetMassageHelper(), TVec3(200, 300, 0), TVec3(300, 300, 1)},
        {"FoodHelper", mLevel->GetFoodHelper(), TVec3(400, 300, 0), TVec3(300, 300, 1)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ASSERT_NE(test.worker, nullptr);
        // Each worker kind has a creator registered under the name its script uses.
        EXPECT_NE(Core::EntityRegistry::Instance().Find(test.name), nullptr);
        EXPECT_EQ(test.worker->GetParent(), &mLevel->GetMainLayer());
        // Only x and y are compared: the rests' z is 0, and the velocities' z of 1 is not checked.
        EXPECT_FLOAT_EQ(test.worker->GetRestPosition().x, test.rest.x);
        EXPECT_FLOAT_EQ(test.worker->GetRestPosition().y, test.rest.y);
        EXPECT_FLOAT_EQ(test.worker->GetVelocity().x, test.velocity.x);
        EXPECT_FLOAT_EQ(test.worker->GetVelocity().y, test.velocity.y);
    }
    EXPECT_EQ(mLevel->GetFoodHelper()->GetName(), "tea");
    // Jade and the Janitor each get a queue highlighter that has its own overlay picture.
    ASSERT_NE(mLevel->GetJadeHighlighter(), nullptr);
    EXPECT_EQ(mLevel->GetJadeHighlighter()->GetImageName(),
              TString("common/stations/overlays/jade_queue"));
    ASSERT_NE(mLevel->GetJanitorHighlighter(), nullptr);
    EXPECT_EQ(mLevel->GetJanitorHighlighter()->GetImageName(),
              TString("common/stations/overlays/janitor_queue"));
    // The level draws the queues' numbers every frame with the workers about.
    mHarness.RunUpdates(10);
}

TEST_F(WorkerTypesTest, ARemovedWorkerIsForgotten)
{
    ASSERT_NE(StartDay(kAllWorkers), nullptr);
    // Removing a worker clears the level's pointer to it, and for Jade and the Janitor it clears
    // the highlighter too, as the checks below expect.
    mLevel->RemoveEntity(mLevel->GetJade());
    mLevel->RemoveEntity(mLevel->GetJanitor());
    mLevel->RemoveEntity(mLevel->GetFoodHelper());
    mLevel->RemoveEntity(mLevel->GetMassageHelper());
    EXPECT_EQ(mLevel->GetJade(), nullptr);
    EXPECT_EQ(mLevel->GetJadeHighlighter(), nullptr);
    EXPECT_EQ(mLevel->GetJanitor(), nullptr);
    EXPECT_EQ(mLevel->GetJanitorHighlighter(), nullptr);
    EXPECT_EQ(mLevel->GetFoodHelper(), nullptr);
    EXPECT_EQ(mLevel->GetMassageHelper(), nullptr);
    // These updates run the level's per-frame drawing of the queue numbers while every worker
    // pointer is null.
    mHarness.RunUpdates(5);
}

TEST_F(WorkerTypesTest, WithoutASpaLevelAWorkerIsRefused)
{
    // The harness starts without a day, so there is no spa level for the Janitor's creator to
    // join.
    ASSERT_TRUE(mHarness.Start());
    Core::EntityCreator create = Core::EntityRegistry::Instance().Find("Janitor");
    ASSERT_NE(create, nullptr);
    // The creator is called with null. With no current spa level it logs the refusal checked
    // below.
    create(nullptr);
    EXPECT_NE(mHarness.Engine().Log().find("spa: Janitor: no current spa level"),
              std::string::npos);
}

TEST_F(WorkerTypesTest, ARetrySendsEveryWorkerHomeAndTheTutorialsEndSendsJade)
{
    ASSERT_NE(StartDay(kAllWorkers), nullptr);
    Jade* jade = mLevel->GetJade();
    Janitor* janitor = mLevel->GetJanitor();
    Testing::WorkerStationDouble& station =
        AddStation(ToNumber(WorkerMessage::StartWorking), TVec3(780, 500, 0));
    Queue(*jade, station, TVec3(780, 500, 0));
    Queue(*janitor, station, TVec3(780, 500, 0));
    mHarness.RunUpdates(30);
    mLevel->RetryLevel();
    // The retry leaves the level waiting for its workers. Each worker, busy or not, gets a single
    // destination, its rest, and loses its station.
    EXPECT_TRUE(mLevel->IsWaitingForWorkers());
    for (Worker* worker : std::initializer_list<Worker*>{jade, janitor, mLevel->GetFoodHelper(),
                                                         mLevel->GetMassageHelper()}) {
        EXPECT_EQ(worker->GetDestinationQueue().GetDestinationCount(), 1) << "home";
        EXPECT_EQ(worker->GetStation(), nullptr);
    }
    // Jade is not idle yet because she is still walking home.
    EXPECT_FALSE(BaseLevel::IsWorkerIdle(jade));
    ASSERT_TRUE(RunUntil(
        [&] { return BaseLevel::IsWorkerIdle(jade) && BaseLevel::IsWorkerIdle(janitor); }));
    EXPECT_TRUE(Near(jade->GetPosition(), jade->GetRestPosition()));
    EXPECT_TRUE(Near(janitor->GetPosition(), janitor->GetRestPosition()));
    // The station received no message because the workers were sent home before they reached it.
    EXPECT_TRUE(station.received.empty());
    EXPECT_TRUE(BaseLevel::IsWorkerIdle(nullptr));

    // Jade is placed away from her rest, so the tutorial's end starts her walking back while the
    // Janitor stays idle.
    jade->SetPosition(TVec3(780, 500, 0));
    mLevel->FinishTutorial();
    EXPECT_TRUE(IsIn(*jade, WorkerWalking::Instance()));
    EXPECT_TRUE(IsIn(*janitor, WorkerIdle::Instance()));
}

TEST_F(WorkerTypesTest, WithoutWorkersARetryAndTheTutorialsEndStillWork)
{
    // An empty script starts a day without workers, so the tutorial's end and the retry both meet
    // null workers.
    ASSERT_NE(StartDay(""), nullptr);
    mLevel->FinishTutorial();
    mLevel->RetryLevel();
    EXPECT_TRUE(mLevel->IsWaitingForWorkers());
}

} // namespace
} // namespace YOLT::Velmora
