/*
 * Checks the station state machine through `TraitStationDouble` stations, whose traits each test
 * sets directly. Scripts of telegrams and update counts move a station through the Idle, Working,
 * PostWork, WaitingSetup and SettingUp states. After each step the state is read by `StateName`,
 * and the whole trace is compared at the end. Further tests cover when a cycle ends under 8 ms
 * steps, the progress bar, the tutorial events at a cycle's end, and the release of customer and
 * worker when either the station or the customer is removed. Each case removes its station and
 * runs one update before the next.
 */
#include "engine/graphics/sprite/TSprite.h"
#include "game/core/graphics/ProgressBar.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/rules/StationConfigurationTable.h"
#include "game/spa/stations/Station.h"
#include "game/spa/stations/states/StateStationIdle.h"
#include "game/spa/stations/states/StateStationPostWork.h"
#include "game/spa/stations/states/StateStationSettingUp.h"
#include "game/spa/stations/states/StateStationWaitingSetup.h"
#include "game/spa/stations/states/StateStationWorking.h"
#include "tests/game/spa/stations/StationLevelTest.h"
#include "tests/game/spa/support/SpaHarness.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace YOLT::Velmora {
namespace {

using namespace Testing;

// Tests the machine against each known state singleton in turn and returns "none" if it is in none
// of them.
std::string StateName(const Station& station)
{
    const auto& machine = station.GetStateMachine();
    if (machine.IsInState(StateStationIdle::Instance()))
        return "Idle";
    if (machine.IsInState(StateStationWorking::Instance()))
        return "Working";
    if (machine.IsInState(StateStationPostWork::Instance()))
        return "PostWork";
    if (machine.IsInState(StateStationWaitingSetup::Instance()))
        return "WaitingSetup";
    if (machine.IsInState(StateStationSettingUp::Instance()))
        return "SettingUp";
    return "none";
}

// Adds a customer, a worker and a treatment double as the three possible senders of script steps.
class StationStatesTest : public StationLevelTest
{
protected:
    void SetUp() override
    {
        StationLevelTest::SetUp();
        mCustomer = AddDouble<TestCustomerDouble>(*mLevel);
        mWorker = AddDouble<TestWorkerDouble>(*mLevel);
        // The treatment double appears in traces as "TestTreatment".
        mItem = AddDouble<RecorderDouble<"TestTreatment">>(*mLevel);
    }

    TestCustomerDouble* mCustomer = nullptr;
    TestWorkerDouble* mWorker = nullptr;
    RecorderDouble<"TestTreatment">* mItem = nullptr;
};

// One step of a script: a telegram to the station from the customer ('c'), the worker
// ('w') or the treatment ('t'), or a number of updates ('u').
struct Step
{
    // 'c', 'w' or 't' for a sender, 'u' for updates.
    char who;
    // For a telegram, the `StationMessage` number, cast directly; for 'u', the number of updates.
    int value;
    // The state name that `StateName` must return after this step.
    const char* expectState;
};

struct ScriptCase
{
    const char* name;
    StationKind kind;
    // Sets the double's trait flags before the first step.
    std::function<void(TraitStationDouble&)> traits;
    std::vector<Step> steps;
    std::vector<std::string> trace;
};

TEST_F(StationStatesTest, TelegramScriptsGiveTheirStatesAndTelegrams)
{
    // Each lambda turns on one kind's trait flags; the flags left unset keep the double's
    // defaults.
    const auto shower = [](TraitStationDouble& s) { s.postWork = true; };
    const auto massage = [](TraitStationDouble& s) {
        s.workerOperated = true;
        s.postWork = true;
    };
    const auto supplied = [](TraitStationDouble& s) {
        s.workerOperated = true;
        s.needsSupply = true;
        s.setupAfterWork = true;
    };
    const auto filled = [](TraitStationDouble& s) {
        s.postWork = true;
        s.setupAfterWork = true;
    };
    // Step counts follow the 8 ms update. 225 updates are exactly 1800 ms and still show Working,
    // while 226 pass it. 376 updates pass 3000 ms, and 126 updates pass 1000 ms.
    const ScriptCase cases[] = {
        {"shower: the customer alone starts it; it waits for her to leave",
         StationKind::Shower,
         shower,
         {{'c', 6, "Idle"},
          {'c', 5, "Working"},
          {'u', 225, "Working"},
          {'u', 1, "PostWork"},
          {'c', 2, "Idle"}},
         {"CustomerReserved TestCustomer TraitStation", "CustomerArrived TestCustomer TraitStation",
          "ServiceStarted TraitStation TestCustomer", "CycleFinished TraitStation TraitStation",
          "ServiceDone TraitStation TestCustomer", "CustomerGone TestCustomer TraitStation"}},
        {"massage table: the customer waits for the worker, then both are told",
         StationKind::MassageTable,
         massage,
         {{'c', 5, "Idle"}, {'w', 1, "Working"}, {'u', 251, "PostWork"}, {'c', 2, "Idle"}},
         {"CustomerArrived TestCustomer TraitStation", "WorkerArrived TestWorker TraitStation",
          "7 TraitStation TestWorker", "WorkerAssigned TraitStation TestCustomer",
          "ServiceStarted TraitStation TestCustomer", "2 TraitStation TestWorker",
          "CycleFinished TraitStation TraitStation", "ServiceDone TraitStation TestCustomer",
          "4 TraitStation TestWorker", "CustomerGone TestCustomer TraitStation"}},
        {"massage table: a worker before the customer is released",
         StationKind::MassageTable,
         massage,
         {{'w', 1, "Idle"}, {'c', 6, "Idle"}, {'w', 1, "Idle"}},
         {"WorkerArrived TestWorker TraitStation", "5 TraitStation TestWorker",
          "CustomerReserved TestCustomer TraitStation", "WorkerArrived TestWorker TraitStation",
          "5 TraitStation TestWorker"}},
        {"treatment table: idle until the treatment comes, then set up again",
         StationKind::TreatmentTable,
         supplied,
         {{'t', 7, "Idle"},
          {'c', 5, "Idle"},
          {'w', 1, "Idle"},
          {'t', 7, "Working"},
          {'u', 226, "WaitingSetup"},
          {'w', 1, "SettingUp"},
          {'u', 126, "Idle"}},
         {"SupplyDelivered TestTreatment TraitStation", "CustomerArrived TestCustomer TraitStation",
          "WorkerArrived TestWorker TraitStation", "7 TraitStation TestWorker",
          "WorkerAssigned TraitStation TestCustomer", "SupplyDelivered TestTreatment TraitStation",
          "TreatmentApplied TestTreatment TestCustomer", "ServiceStarted TraitStation TestCustomer",
          "2 TraitStation TestWorker", "CycleFinished TraitStation TraitStation",
          "ServiceDone TraitStation TestCustomer", "4 TraitStation TestWorker",
          "WorkerArrived TestWorker TraitStation", "2 TraitStation TestWorker",
          "CycleFinished TraitStation TraitStation", "4 TraitStation TestWorker"}},
        {"jacuzzi: filled after the customer leaves",
         StationKind::Jacuzzi,
         filled,
         {{'c', 5, "Working"},
          {'u', 376, "PostWork"},
          {'c', 2, "WaitingSetup"},
          {'c', 5, "WaitingSetup"},
          {'w', 3, "WaitingSetup"},
          {'w', 1, "SettingUp"},
          {'u', 314, "Idle"}},
         {"CustomerArrived TestCustomer TraitStation", "ServiceStarted TraitStation TestCustomer",
          "CycleFinished TraitStation TraitStation", "ServiceDone TraitStation TestCustomer",
          "CustomerGone TestCustomer TraitStation", "CustomerArrived TestCustomer TraitStation",
          "WorkerGone TestWorker TraitStation", "WorkerArrived TestWorker TraitStation",
          "2 TraitStation TestWorker", "CycleFinished TraitStation TraitStation",
          "4 TraitStation TestWorker"}},
        {"shower: a customer leaving mid-cycle does not stop it",
         StationKind::Shower,
         shower,
         {{'c', 5, "Working"}, {'u', 10, "Working"}, {'c', 2, "Working"}, {'u', 216, "PostWork"}},
         {"CustomerArrived TestCustomer TraitStation", "ServiceStarted TraitStation TestCustomer",
          "CustomerGone TestCustomer TraitStation", "CycleFinished TraitStation TraitStation"}},
    };
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.name);
        TraitStationDouble* station = AddTraitStation(c.kind);
        c.traits(*station);
        const size_t traced = mHarness.GetTrace().size();
        for (const Step& step : c.steps) {
            if (step.who == 'u') {
                mHarness.RunUpdates(step.value);
            } else {
                // Any `who` other than 'c' or 'w' sends from the treatment double.
                Core::Entity* from = step.who == 'c'   ? static_cast<Core::Entity*>(mCustomer)
                                     : step.who == 'w' ? static_cast<Core::Entity*>(mWorker)
                                                       : static_cast<Core::Entity*>(mItem);
                Send(from, *station, static_cast<StationMessage>(step.value));
            }
            // The streamed text names the step that failed.
            EXPECT_EQ(StateName(*station), step.expectState) << step.who << " " << step.value;
        }
        EXPECT_EQ(TraceSince(traced), c.trace);
        mLevel->RemoveEntity(station);
        // One update after removal before the next case's station is added.
        mHarness.RunUpdates(1);
    }
}

TEST_F(StationStatesTest, ACycleEndsJustAfterItsWorkingTimeAndAZeroCycleAtTheFirstUpdate)
{
    struct Case
    {
        uint16_t workingTime;
        int updatesStillWorking; // updates after the start that still show Working
    };
    // 8 ms a step: the fraction is above 1 once more than the working time has passed.
    const Case cases[] = {{1800, 225}, {800, 100}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.workingTime);
        StationConfiguration configuration;
        configuration.baseWorkingTime = c.workingTime;
        StationConfigurationTable::Instance().SetBaseConfiguration(StationClass::Shower,
                                                                   configuration);
        TraitStationDouble* station = AddTraitStation(StationKind::Shower);
        Send(mCustomer, *station, StationMessage::CustomerArrived);
        EXPECT_EQ(StateName(*station), "Working");
        mHarness.RunUpdates(c.updatesStillWorking);
        EXPECT_EQ(StateName(*station), "Working");
        // At the last Working update the fraction is at most 1.
        EXPECT_TRUE(station->GetProgressBar()->GetFraction() <= 1.0f);
        // This one update ends the cycle and, with no post-work trait, the station returns
        // straight to Idle.
        mHarness.RunUpdates(1);
        EXPECT_EQ(StateName(*station), "Idle");
        mLevel->RemoveEntity(station);
        mHarness.RunUpdates(1);
    }
}

TEST_F(StationStatesTest, TheProgressBarShowsOnlyWhileACycleRuns)
{
    TraitStationDouble* station = AddTraitStation(StationKind::Jacuzzi);
    // With set-up after work, the cycle ends in WaitingSetup instead of Idle.
    station->setupAfterWork = true;
    Core::ProgressBar* bar = station->GetProgressBar();
    EXPECT_FALSE(bar->GetSprite()->IsVisible());
    Send(mCustomer, *station, StationMessage::CustomerArrived);
    EXPECT_TRUE(bar->GetSprite()->IsVisible());
    EXPECT_TRUE(station->IsCycleRunning());
    mHarness.RunUpdates(150); // 1200 of 3000 ms
    EXPECT_NEAR(bar->GetFraction(), 1200.0f / 3000.0f, 0.01f);
    // 150 + 226 = 376 updates, 3008 ms, past the 3000 ms cycle.
    mHarness.RunUpdates(226);
    EXPECT_EQ(StateName(*station), "WaitingSetup");
    EXPECT_FALSE(bar->GetSprite()->IsVisible());
    EXPECT_FALSE(station->IsCycleRunning());
    // The worker's arrival starts the set-up cycle, which shows the bar again from 0.
    Send(mWorker, *station, StationMessage::WorkerArrived);
    EXPECT_TRUE(bar->GetSprite()->IsVisible());
    EXPECT_FLOAT_EQ(bar->GetFraction(), 0.0f);
}

TEST_F(StationStatesTest, CycleEndTutorialEventsComeOnlyWhileTheTutorialRuns)
{
    struct Case
    {
        StationKind kind;
        bool tutorial;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {StationKind::MassageTable, true, {"tutorial 10"}},
        {StationKind::MassageTable, false, {}},
        {StationKind::CashRegister, true, {"tutorial 31"}},
        {StationKind::Shower, true, {}},
    };
    for (const Case& c : cases) {
        // A fresh recorder per case, so each case sees only its own events.
        EventRecorder recorder;
        mLevel->SetTutorialRunning(c.tutorial);
        TraitStationDouble* station = AddTraitStation(c.kind);
        Send(mCustomer, *station, StationMessage::CustomerArrived);
        // The customer leaves first: the event comes all the same.
        Send(mCustomer, *station, StationMessage::CustomerGone);
        // 300 updates are 2400 ms, enough for these cycles to end.
        mHarness.RunUpdates(300);
        EXPECT_EQ(recorder.events, c.events);
        mLevel->RemoveEntity(station);
        mHarness.RunUpdates(1);
    }
    // Clears the tutorial flag left by the last case.
    mLevel->SetTutorialRunning(false);
}

// Removing a working station tells its customer and its worker, forgets both, and drops it from
// the level's list.
TEST_F(StationStatesTest, ARemovedStationReleasesItsCustomerAndWorker)
{
    TraitStationDouble* station = AddTraitStation(StationKind::MassageTable);
    station->workerOperated = true;
    Send(mCustomer, *station, StationMessage::CustomerArrived);
    Send(mWorker, *station, StationMessage::WorkerArrived);
    ASSERT_EQ(StateName(*station), "Working");
    mHarness.RunUpdates(10);
    // Cleared so that only the telegrams sent by the removal are compared.
    mCustomer->received.clear();
    mWorker->received.clear();
    mLevel->RemoveEntity(station);
    EXPECT_EQ(mCustomer->received, std::vector<int32_t>{3});
    EXPECT_EQ(mWorker->received, std::vector<int32_t>{5});
    EXPECT_EQ(station->GetCustomer(), nullptr);
    EXPECT_EQ(station->GetWorker(), nullptr);
    EXPECT_TRUE(mLevel->GetStations().empty());
    mHarness.RunUpdates(2); // detached: no more telegrams from it
    EXPECT_EQ(mCustomer->received, std::vector<int32_t>{3});
}

TEST_F(StationStatesTest, ACustomerDeletedWhileHeldIsForgotten)
{
    TraitStationDouble* station = AddTraitStation(StationKind::Shower);
    Send(mCustomer, *station, StationMessage::CustomerReserved);
    ASSERT_EQ(station->GetCustomer(), mCustomer);
    // Removal and the later deletion of removed entities must leave the station without a pointer
    // to the deleted customer.
    mLevel->RemoveEntity(mCustomer);
    mHarness.RunUpdates(1);
    mLevel->DeleteRemovedEntities();
    EXPECT_EQ(station->GetCustomer(), nullptr);
    // The double is gone, so the fixture no longer points to it.
    mCustomer = nullptr;
}

} // namespace
} // namespace YOLT::Velmora
