/*
 * Checks the service station kinds built through the level's window-script creators: what each
 * creator builds, each kind's traits, and the telegram traces each kind produces while serving.
 * Each test sends station messages from customer, worker, Janitor or helper doubles. It then runs
 * fixed numbers of harness updates and compares the trace lines, robe counts, pictures, prices,
 * highlights and events that result. `Create`, `Click` and `Serve` all go through the running
 * harness and the current level. `Click` and the drag test depend on the 40 x 30 pictures that
 * `Pictures` supplies. The base configurations set here are cleared again by the fixture's reset
 * of the configuration table in `SetUp` and `TearDown`.
 */
#include "engine/ui/window/TPoint.h"
#include "game/core/entity/DraggableEntity.h"
#include "game/core/entity/EntityRegistry.h"
#include "game/core/game/BaseGame.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/rules/StationConfigurationTable.h"
#include "game/spa/rules/StationKinds.h"
#include "game/spa/stations/Station.h"
#include "game/spa/stations/kinds/StationChangingRoomIn.h"
#include "game/spa/stations/kinds/StationChangingRoomOut.h"
#include "game/spa/stations/kinds/StationJacuzzi.h"
#include "game/spa/stations/kinds/StationShiatsuMat.h"
#include "game/spa/stations/kinds/StationTreatmentChair.h"
#include "tests/game/spa/stations/StationLevelTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace YOLT::Velmora {
namespace {

using namespace Testing;

class ServiceStationsTest : public StationLevelTest
{
protected:
    // Supplies each station picture as a 40 x 30 PNG under common/stations/. `Click` and the hover
    // in the drag test aim at the middle of a picture of exactly that size.
    std::vector<std::pair<std::string, std::string>> Pictures() const override
    {
        std::vector<std::pair<std::string, std::string>> pictures;
        for (const char* name :
             {"changingroomin/1_robes_0", "changingroomin/1_robes_1", "changingroomin/1_robes_3",
              "jacuzzi/1", "jacuzzi/1_empty", "shower/1", "massagetable/1", "treatmentchair/1",
              "shiatsumat/1", "waitingchair/1", "changingroomout/1"})
            pictures.push_back(
                {std::string("common/stations/") + name + ".png", PicturePng(40, 30)});
        return pictures;
    }

    void SetUp() override
    {
        StationLevelTest::SetUp();
        // Both doubles live in the level, so they can be the senders of station telegrams and can
        // record the telegrams that stations send back.
        mCustomer = AddDouble<TestCustomerDouble>(*mLevel);
        mWorker = AddDouble<TestWorkerDouble>(*mLevel);
    }

    // Runs a creator call in the window script; the station it built, or null.
    Station* Create(const std::string& call)
    {
        // A creator that builds nothing leaves the list unchanged. The size check then turns that
        // into null instead of returning an older station.
        const size_t before = mLevel->GetStations().size();
        mHarness.Engine().WindowScript().DoLuaString(TString(call.c_str()));
        // A newly built station is appended, so it is the last entry.
        return mLevel->GetStations().size() > before ? mLevel->GetStations().back() : nullptr;
    }

    void Click(const Station& station)
    {
        // The middle of a 40 x 30 picture anchored at its foot.
        const TVec3 foot = station.GetPosition();
        // 15 is half the 30-pixel picture height above the foot.
        const TPoint point(static_cast<int>(foot.x), static_cast<int>(foot.y) - 15);
        // Press and release at the same point, so the station gets a full click.
        mHarness.MouseDown(point);
        mHarness.MouseUp(point);
    }

    // One customer through a station without worker: reserved, arrived, served, gone.
    void Serve(Station& station)
    {
        Send(mCustomer, station, StationMessage::CustomerReserved);
        Send(mCustomer, station, StationMessage::CustomerArrived);
        // 400 updates of 8 ms are 3200 ms, enough for the whole working cycle of the kinds served
        // here.
        mHarness.RunUpdates(400);
        Send(mCustomer, station, StationMessage::CustomerGone);
    }

    TestCustomerDouble* mCustomer = nullptr;
    TestWorkerDouble* mWorker = nullptr;
};

// Builds one station of each kind with the same name, node and upgrade state. It checks the class
// name, kind, name, worker spot and loaded picture.
TEST_F(ServiceStationsTest, TheCreatorsBuildEachKindIntoTheLevel)
{
    struct Case
    {
        const char* creator;
        StationKind kind;
        const char* picture;
    };
    const Case cases[] = {
        {"StationWaitingChair", StationKind::WaitingChair, "common/stations/waitingchair/1"},
        {"StationChangingRoomIn", StationKind::ChangingRoomIn,
         "common/stations/changingroomin/1_robes_0"},
        {"StationTreatmentChair", StationKind::TreatmentChair, "common/stations/treatmentchair/1"},
        {"StationMassageTable", StationKind::MassageTable, "common/stations/massagetable/1"},
        {"StationShiatsuMat", StationKind::ShiatsuMat, "common/stations/shiatsumat/1"},
        {"StationShower", StationKind::Shower, "common/stations/shower/1"},
        {"StationJacuzzi", StationKind::Jacuzzi, "common/stations/jacuzzi/1"},
        {"StationChangingRoomOut", StationKind::ChangingRoomOut,
         "common/stations/changingroomout/1"},
        {"StationRestRoom", StationKind::RestRoom, "common/stations/restroom/1"},
    };
    for (const Case& c : cases) {
        // Labels any failure with the creator being checked.
        SCOPED_TRACE(c.creator);
        Station* station =
            Create(std::string(c.creator) + "{EntityName = 'x', node = 2, UpgradeState = '1'}");
        ASSERT_NE(station, nullptr);
        EXPECT_STREQ(station->GetClassName(), c.creator);
        EXPECT_EQ(station->GetKind(), c.kind);
        EXPECT_EQ(std::string(station->GetName().CStr()), "x");
        // Every kind built at node 2 is expected to put its worker spot at x = 400.
        EXPECT_EQ(station->GetWorkerSpot().x, 400.0f);
        if (c.kind != StationKind::Jacuzzi) { // the jacuzzi's upgrade state empties it
            EXPECT_EQ(std::string(station->GetLoadedPictureName().CStr()), c.picture);
        }
    }
    // The rest room is built last, so the level's rest room must be the last station in its list.
    EXPECT_EQ(mLevel->GetRestRoom(), mLevel->GetStations().back());
}

// Each row gives the expected answer of the five trait queries for one kind.
TEST_F(ServiceStationsTest, TraitsOfTheServiceStations)
{
    struct Case
    {
        const char* creator;
        bool serves, workerOperated, postWork, startsWithoutWorker, canCallWorker;
    };
    const Case cases[] = {
        {"StationWaitingChair", false, false, false, false, false},
        {"StationTreatmentChair", true, true, true, true, true},
        {"StationMassageTable", true, true, true, true, true},
        {"StationShiatsuMat", true, true, true, true, true},
        {"StationShower", true, false, true, true, false},
        {"StationChangingRoomOut", true, false, true, true, false},
        {"StationRestRoom", false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.creator);
        Station* station = Create(std::string(c.creator) + "{node = 2}");
        ASSERT_NE(station, nullptr);
        EXPECT_EQ(station->ServesCustomer(), c.serves);
        EXPECT_EQ(station->IsWorkerOperated(), c.workerOperated);
        EXPECT_EQ(station->HasPostWork(), c.postWork);
        EXPECT_EQ(station->StartsWithoutWorker(), c.startsWithoutWorker);
        EXPECT_EQ(station->CanCallWorker(), c.canCallWorker);
        // Removed so that the next row's station is again the last one added.
        mLevel->RemoveEntity(station);
    }
}

// Compares full traces for a shower served without a worker and for a massage table that needs
// one.
TEST_F(ServiceStationsTest, ShowerAndMassageTableGoldenTraces)
{
    Station* shower = Create("StationShower{node = 2}");
    // Only the trace lines added from here on are compared; `TraceSince` also drops each line's
    // time.
    const size_t start = mHarness.GetTrace().size();
    Serve(*shower);
    EXPECT_EQ(TraceSince(start),
              (std::vector<std::string>{"CustomerReserved TestCustomer StationShower",
                                        "CustomerArrived TestCustomer StationShower",
                                        "ServiceStarted StationShower TestCustomer",
                                        "CycleFinished StationShower StationShower",
                                        "ServiceDone StationShower TestCustomer",
                                        "CustomerGone TestCustomer StationShower"}));
    Station* table = Create("StationMassageTable{node = 2}");
    const size_t second = mHarness.GetTrace().size();
    // Here the customer arrives without a reservation. The worker then arrives, and the service
    // starts with her.
    Send(mCustomer, *table, StationMessage::CustomerArrived);
    Send(mWorker, *table, StationMessage::WorkerArrived);
    // 300 updates are 2400 ms, enough for the cycle and the worker's release.
    mHarness.RunUpdates(300);
    Send(mCustomer, *table, StationMessage::CustomerGone);
    EXPECT_EQ(
        TraceSince(second),
        (std::vector<std::string>{
            "CustomerArrived TestCustomer StationMassageTable",
            "WorkerArrived TestWorker StationMassageTable", "7 StationMassageTable TestWorker",
            "WorkerAssigned StationMassageTable TestCustomer",
            "ServiceStarted StationMassageTable TestCustomer", "2 StationMassageTable TestWorker",
            "CycleFinished StationMassageTable StationMassageTable",
            "ServiceDone StationMassageTable TestCustomer", "4 StationMassageTable TestWorker",
            "CustomerGone TestCustomer StationMassageTable"}));
    // Once the customer has gone, the table is free for the next one.
    EXPECT_TRUE(table->IsAvailable());
}

TEST_F(ServiceStationsTest, EveryServiceKindServesItsCustomerAsItsTraceSays)
{
    StationConfiguration room;
    room.baseCapacity = 1;
    room.baseWorkingTime = 1800;
    room.baseSetupTime = 1000;
    // With a capacity of one robe, a single customer empties the changing room. A worker must then
    // set it up (1000 ms), which gives the room1 trace.
    StationConfigurationTable::Instance().SetBaseConfiguration(StationClass::ChangingRoomIn, room);
    struct Case
    {
        const char* creator;
        bool reset;          // the level's reset first (the jacuzzi is then empty)
        bool workerFirst;    // a worker comes before the customer (to set it up)
        bool workerOperated; // a worker comes after the customer (to work)
        bool workerAfter;    // a worker comes after the customer left (to set it up)
        std::vector<std::string> trace;
    };
    const std::vector<std::string> served = {
        "CustomerReserved TestCustomer K", "CustomerArrived TestCustomer K",
        "ServiceStarted K TestCustomer",   "CycleFinished K K",
        "ServiceDone K TestCustomer",      "CustomerGone TestCustomer K"};
    const std::vector<std::string> operated = {"CustomerReserved TestCustomer K",
                                               "CustomerArrived TestCustomer K",
                                               "WorkerArrived TestWorker K",
                                               "7 K TestWorker",
                                               "WorkerAssigned K TestCustomer",
                                               "ServiceStarted K TestCustomer",
                                               "2 K TestWorker",
                                               "CycleFinished K K",
                                               "ServiceDone K TestCustomer",
                                               "4 K TestWorker",
                                               "WorkerGone TestWorker K",
                                               "CustomerGone TestCustomer K"};
    // The worker leaves when her work is done (WorkerGone).
    const std::vector<std::string> setUp = {"WorkerArrived TestWorker K", "2 K TestWorker",
                                            "CycleFinished K K", "4 K TestWorker",
                                            "WorkerGone TestWorker K"};
    // The jacuzzi is reset empty, so its trace starts with the set-up and then serves.
    std::vector<std::string> jacuzzi = setUp;
    jacuzzi.insert(jacuzzi.end(), served.begin(), served.end());
    // The changing room serves first and is set up after the customer leaves.
    std::vector<std::string> room1 = served;
    room1.insert(room1.end(), setUp.begin(), setUp.end());
    const Case cases[] = {
        {"StationTreatmentChair", false, false, true, false, operated},
        {"StationShiatsuMat", false, false, true, false, operated},
        {"StationChangingRoomOut", false, false, false, false, served},
        {"StationChangingRoomIn", false, false, false, true, room1},
        {"StationJacuzzi", true, true, false, false, jacuzzi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.creator);
        Station* station = Create(std::string(c.creator) + "{node = 2}");
        // After a reset the jacuzzi is empty; it serves only after the set-up done in the
        // workerFirst branch.
        if (c.reset)
            station->Reset();
        const size_t start = mHarness.GetTrace().size();
        if (c.workerFirst) {
            Send(mWorker, *station, StationMessage::WorkerArrived);
            // 400 updates are 3200 ms, more than the set-up needs.
            mHarness.RunUpdates(400);
            Send(mWorker, *station, StationMessage::WorkerGone);
        }
        Send(mCustomer, *station, StationMessage::CustomerReserved);
        Send(mCustomer, *station, StationMessage::CustomerArrived);
        if (c.workerOperated)
            Send(mWorker, *station, StationMessage::WorkerArrived);
        mHarness.RunUpdates(400);
        if (c.workerOperated)
            Send(mWorker, *station, StationMessage::WorkerGone);
        Send(mCustomer, *station, StationMessage::CustomerGone);
        if (c.workerAfter) {
            Send(mWorker, *station, StationMessage::WorkerArrived);
            // 200 updates are 1600 ms, more than the 1000 ms set-up configured above.
            mHarness.RunUpdates(200);
            Send(mWorker, *station, StationMessage::WorkerGone);
        }
        std::vector<std::string> expected;
        for (std::string line : c.trace) {
            // Puts the creator name in place of every K placeholder in the shared trace templates.
            for (size_t at; (at = line.find('K')) != std::string::npos;)
                line.replace(at, 1, c.creator);
            expected.push_back(line);
        }
        EXPECT_EQ(TraceSince(start), expected);
        // Each is free again, but the jacuzzi, which waits to be filled.
        EXPECT_EQ(station->IsAvailable(), !c.reset);
        // Whatever worker took part has been released by the end of the case.
        EXPECT_EQ(station->GetWorker(), nullptr);
        mLevel->RemoveEntity(station);
        // One update runs after the removal before the next case builds its station.
        mHarness.RunUpdates(1);
    }
}

// A waiting chair only holds its customer. Arrival is not handled, updates and a click change
// nothing, and the customer is never sent a telegram.
TEST_F(ServiceStationsTest, TheWaitingChairKeepsItsCustomerAndNeverServesHer)
{
    Station* chair = Create("StationWaitingChair{node = 2}");
    Send(mCustomer, *chair, StationMessage::CustomerReserved);
    // `Send` returns the dispatcher's result, and the chair does not handle the arrival.
    EXPECT_FALSE(Send(mCustomer, *chair, StationMessage::CustomerArrived));
    mHarness.RunUpdates(300);
    Click(*chair);
    EXPECT_EQ(chair->GetCustomer(), mCustomer);
    EXPECT_TRUE(mCustomer->received.empty());
    EXPECT_FALSE(chair->IsAvailable());
}

// Each served customer takes one robe. A room with none left is refilled by the Janitor, whom a
// click calls.
TEST_F(ServiceStationsTest, TheChangingRoomUsesItsRobesAndTheJanitorRefillsThem)
{
    StationConfiguration room;
    room.baseCapacity = 3;
    room.baseWorkingTime = 1800;
    room.baseSetupTime = 1000;
    StationConfigurationTable::Instance().SetBaseConfiguration(StationClass::ChangingRoomIn, room);
    // The Janitor double must exist before the click so that the station can call it.
    auto* janitor = AddDouble<JanitorDouble>(*mLevel);
    auto* station = static_cast<StationChangingRoomIn*>(Create("StationChangingRoomIn{node = 2}"));
    ASSERT_NE(station, nullptr);
    // A fresh room starts with as many robes as its capacity.
    EXPECT_EQ(station->GetRobes(), 3);
    // A full room cannot be clicked.
    Click(*station);
    EXPECT_TRUE(janitor->received.empty());
    // Three customers take the robes from 3 down to 2, 1 and 0.
    for (int robes : {2, 1, 0}) {
        Serve(*station);
        EXPECT_EQ(station->GetRobes(), robes);
    }
    // With no robes left the room takes no customer.
    EXPECT_FALSE(station->IsAvailable());
    EXPECT_EQ(std::string(station->GetLoadedPictureName().CStr()),
              "common/stations/changingroomin/1_robes_0");
    EXPECT_EQ(std::string(station->GetPictureName("door").CStr()),
              "common/stations/changingroomin/1_door_open");
    // A click calls the Janitor, who becomes its worker at once and sets it up in 1000 ms.
    Click(*station);
    // The call reaches the Janitor at once and she becomes the station's worker before she reports
    // arriving.
    EXPECT_EQ(janitor->received, std::vector<int32_t>{0});
    EXPECT_EQ(station->GetWorker(), janitor);
    Send(janitor, *station, StationMessage::WorkerArrived);
    // 125 updates are exactly 1000 ms. The set-up fraction is then 1, not above it, so nothing is
    // refilled yet.
    mHarness.RunUpdates(125);
    EXPECT_EQ(station->GetRobes(), 0);
    // The 126th update passes 1000 ms and ends the set-up. The Janitor gets two more telegrams and
    // the room is full again.
    mHarness.RunUpdates(1);
    EXPECT_EQ(janitor->received, (std::vector<int32_t>{0, 2, 4}));
    EXPECT_EQ(station->GetRobes(), 3);
    EXPECT_TRUE(station->IsAvailable());
    EXPECT_EQ(std::string(station->GetLoadedPictureName().CStr()),
              "common/stations/changingroomin/1_robes_3");
}

// A customer who wants an empty changing room makes it pulse until the Janitor is called.
TEST_F(ServiceStationsTest, AWaitingChangingRoomPulsesForACustomerWhoWantsIt)
{
    StationConfiguration room;
    room.baseCapacity = 1;
    // Capacity 1, so one `Serve` leaves the room without robes.
    StationConfigurationTable::Instance().SetBaseConfiguration(StationClass::ChangingRoomIn, room);
    auto* janitor = AddDouble<JanitorDouble>(*mLevel);
    auto* station = static_cast<StationChangingRoomIn*>(Create("StationChangingRoomIn{node = 2}"));
    // A second customer double whose wanted station kind is the changing room. The pulse is for
    // her.
    auto* wanting = AddDouble<TestCustomerDouble>(*mLevel);
    wanting->SetWantedStation(ToNumber(StationKind::ChangingRoomIn));
    Serve(*station);
    EXPECT_TRUE(station->IsPulsing());
    // Emptying the room sends the Janitor telegram 11, before any click.
    EXPECT_EQ(janitor->received, std::vector<int32_t>{11});
    // A pulsing room is not highlighted.
    EXPECT_FALSE(station->CanHighlight());
    // Calling the Janitor stops the pulse.
    Click(*station);
    EXPECT_FALSE(station->IsPulsing());
    EXPECT_EQ(janitor->received, (std::vector<int32_t>{11, 0}));
    // With a worker on the way, asking again does nothing.
    station->RequestRefill();
    EXPECT_FALSE(station->IsPulsing());
}

// `Reset` sets the robes from the tutorial flag: 1 while the tutorial runs, the full capacity of 3
// otherwise.
TEST_F(ServiceStationsTest, AResetChangingRoomHasOneRobeWhileTheTutorialRuns)
{
    StationConfiguration room;
    room.baseCapacity = 3;
    StationConfigurationTable::Instance().SetBaseConfiguration(StationClass::ChangingRoomIn, room);
    auto* station = static_cast<StationChangingRoomIn*>(Create("StationChangingRoomIn{node = 2}"));
    mLevel->SetTutorialRunning(true);
    station->Reset();
    EXPECT_EQ(station->GetRobes(), 1);
    mLevel->SetTutorialRunning(false);
    station->Reset();
    EXPECT_EQ(station->GetRobes(), 3);
}

// A reset jacuzzi is empty and unavailable until the called Janitor has filled it. After one
// customer it needs filling again.
TEST_F(ServiceStationsTest, AResetJacuzziWaitsForTheJanitorToFillIt)
{
    auto* janitor = AddDouble<JanitorDouble>(*mLevel);
    auto* jacuzzi = static_cast<StationJacuzzi*>(Create("StationJacuzzi{node = 2}"));
    jacuzzi->Reset();
    EXPECT_FALSE(jacuzzi->IsAvailable());
    EXPECT_EQ(std::string(jacuzzi->GetLoadedPictureName().CStr()),
              "common/stations/jacuzzi/1_empty");
    Click(*jacuzzi);
    // Only the call (telegram 0) has been sent, since the Janitor has not reported arriving yet.
    EXPECT_EQ(janitor->received, std::vector<int32_t>{0});
    Send(janitor, *jacuzzi, StationMessage::WorkerArrived);
    // 314 updates of 8 ms are 2512 ms, past the 2500 ms fill.
    mHarness.RunUpdates(314); // 2500 ms of filling
    EXPECT_TRUE(jacuzzi->IsAvailable());
    EXPECT_EQ(std::string(jacuzzi->GetLoadedPictureName().CStr()), "common/stations/jacuzzi/1");
    // A filled jacuzzi cannot be clicked.
    Click(*jacuzzi);
    // Telegrams 2 and 4 came during and after the fill; the click on the full jacuzzi added
    // nothing.
    EXPECT_EQ(janitor->received, (std::vector<int32_t>{0, 2, 4}));
    // After a customer it needs filling again.
    Serve(*jacuzzi);
    EXPECT_FALSE(jacuzzi->IsAvailable());
    // The emptied jacuzzi again allows a worker to be called.
    EXPECT_TRUE(jacuzzi->CanCallWorker());
}

// A Janitor who stands at the station already: she reports her arrival as soon as she is
// called.
class JanitorAlreadyThere : public Core::Identified<Core::Entity, "Janitor">
{
public:
    JanitorAlreadyThere() : Identified(TSprite::Create(0)) {}
    // Every telegram is recorded. On telegram 0 from a station, the double answers with
    // `WorkerArrived` while the station is still handling its call, so the arrival lands inside
    // the click.
    bool HandleMessage(const Core::Telegram& telegram) override
    {
        received.push_back(telegram.msg);
        // Null when the sender is not a station, so only a station's call gets the answer.
        auto* station = Core::KindCast<Station>(telegram.sender);
        if (telegram.msg == 0 && station != nullptr)
            Send(station, ToNumber(StationMessage::WorkerArrived));
        return true;
    }
    std::vector<int32_t> received;
};

// With a Janitor who answers at once, the single click both assigns her and starts the set-up
// cycle, with no update run.
TEST_F(ServiceStationsTest, AJanitorWhoReportsAtOnceStartsTheSetUp)
{
    auto* janitor = AddDouble<JanitorAlreadyThere>(*mLevel);
    auto* jacuzzi = static_cast<StationJacuzzi*>(Create("StationJacuzzi{node = 2}"));
    jacuzzi->Reset();
    Click(*jacuzzi);
    // The call plus one telegram from the start of the set-up; no updates have run, so the cycle
    // has not finished.
    EXPECT_EQ(janitor->received, (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(jacuzzi->GetWorker(), janitor);
    EXPECT_TRUE(jacuzzi->HasWorkerArrived());
    EXPECT_TRUE(jacuzzi->IsCycleRunning());
}

// A base price of 10 and an upgrade price factor of 0.5 give 15. After the meditation bonus the
// price is 45, 1.5 times 30, so the bonus raises the price before the upgrade factor is applied.
TEST_F(ServiceStationsTest, TheShiatsuMatAddsTheMeditationBonusBeforeTheUpgrades)
{
    StationConfiguration mat;
    mat.basePrice = 10.0f;
    StationConfigurationTable::Instance().SetBaseConfiguration(StationClass::ShiatsuMat, mat);
    StationUpgradeLevel upgrade;
    upgrade.priceFactor = 0.5f;
    StationConfigurationTable::Instance().SetUpgradeLevel(StationClass::ShiatsuMat, 0, upgrade);
    Station* station = Create("StationShiatsuMat{node = 2, UpgradeState = '2'}");
    EXPECT_FLOAT_EQ(station->GetPrice(), 15.0f);
    Core::BaseGame::Instance()->GetUserData().AwardMeditationBonus(0);
    EXPECT_FLOAT_EQ(station->GetPrice(), 45.0f);
}

// The table may call a worker only while no massage helper double is in the level. Once one is
// added, a customer's arrival calls the helper instead.
TEST_F(ServiceStationsTest, TheMassageTableCallsItsHelperAndThenCannotCallTheHeroine)
{
    Station* table = Create("StationMassageTable{node = 2}");
    EXPECT_TRUE(table->CanCallWorker());
    auto* helper = AddDouble<MassageHelperDouble>(*mLevel);
    EXPECT_FALSE(table->CanCallWorker());
    Send(mCustomer, *table, StationMessage::CustomerArrived);
    // The helper gets telegram 0, the same telegram the Janitor gets when called.
    EXPECT_EQ(helper->received, std::vector<int32_t>{0});
}

TEST_F(ServiceStationsTest, CustomerSpotsAndTutorialEvents)
{
    Station* chair = Create("StationTreatmentChair{node = 2}");
    // The treatment chair seats its customer 3 units above its foot.
    EXPECT_FLOAT_EQ(chair->GetCustomerSpot().y, chair->GetPosition().y - 3.0f);
    Station* mat = Create("StationShiatsuMat{node = 2}");
    // The shiatsu mat places its customer 2 units left of its position.
    EXPECT_FLOAT_EQ(mat->GetCustomerSpot().x, mat->GetPosition().x - 2.0f);

    // Records the events sent while it exists; the two arrivals below must give exactly these two.
    EventRecorder recorder;
    Station* out = Create("StationChangingRoomOut{node = 2}");
    // Outside the tutorial, an arrival at the changing room out gives "reminder 17".
    Send(mCustomer, *out, StationMessage::CustomerArrived);
    mLevel->SetTutorialRunning(true);
    Station* shower = Create("StationShower{node = 2}");
    // While the tutorial runs, an arrival at the shower gives "tutorial 24".
    Send(mCustomer, *shower, StationMessage::CustomerArrived);
    mLevel->SetTutorialRunning(false);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"reminder 17", "tutorial 24"}));
}

// A dragged customer who wants a shower lights up a free shower only. A reserved shower and a
// jacuzzi stay unlit.
TEST_F(ServiceStationsTest, ADraggedCustomerHighlightsOnlyAFreeStationOfTheKindSheWants)
{
    struct Case
    {
        const char* creator;
        bool busy;
        bool highlighted;
    };
    const Case cases[] = {
        {"StationShower", false, true},
        {"StationShower", true, false},
        {"StationJacuzzi", false, false},
    };
    auto* dragged = AddDouble<TestCustomerDouble>(*mLevel);
    dragged->SetWantedStation(ToNumber(StationKind::Shower));
    // The customer must be draggable before `BeginDrag` can start dragging her.
    dragged->SetDraggable(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.creator) + (c.busy ? " busy" : " free"));
        Station* station = Create(std::string(c.creator) + "{node = 2}");
        if (c.busy)
            Send(mCustomer, *station, StationMessage::CustomerReserved);
        dragged->BeginDrag(TVec2(0.0f, 0.0f));
        const TVec3 foot = station->GetPosition();
        // Hovers over the middle of the 40 x 30 picture, as `Click` does.
        mHarness.MouseMove(TPoint(static_cast<int>(foot.x), static_cast<int>(foot.y) - 15));
        EXPECT_EQ(station->IsHighlightShown(), c.highlighted);
        // Ends the drag so that the next case starts a fresh one.
        Core::DraggableEntity::ClearDragged();
        mLevel->RemoveEntity(station);
        mHarness.RunUpdates(1);
    }
}

// After the harness stops, calling a registered creator with no arguments and no current level
// must not build anything.
TEST_F(ServiceStationsTest, WithoutALevelNothingIsBuilt)
{
    // The creator is looked up while the harness still runs, so it can be called after `Stop`.
    const Core::EntityCreator creator = Core::EntityRegistry::Instance().Find("StationShower");
    ASSERT_NE(creator, nullptr);
    mHarness.Stop();
    creator(nullptr);
    EXPECT_EQ(BaseLevel::GetCurrent(), nullptr);
}

} // namespace
} // namespace YOLT::Velmora
