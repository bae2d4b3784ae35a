/*
 * Drives a cash register through the station level harness: a line of level script creates the
 * register and its queue slots on floor nodes, and customer and worker doubles are moved between
 * them by station messages sent by hand. The register takes the paying customer itself and queues
 * others on slot stations, of which base capacity plus the bought upgrade, kept to five, are in
 * use. Checks read the harness trace, the messages each double received, and the register's queue
 * place, spots and pulse. Further cases cover where the nodes put each spot, the stuck-queue
 * reminder in the first two countries, and removing the register together with its slots.
 */
#include "game/core/nav/NavGraphLoader.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/rules/StationConfigurationTable.h"
#include "game/spa/stations/kinds/StationCashRegister.h"
#include "game/spa/stations/kinds/StationCashRegisterSlot.h"
#include "tests/game/spa/stations/StationLevelTest.h"
#include "tests/support/DiskFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace YOLT::Velmora {
namespace {

using namespace Testing;

// mLevel and mHarness come from StationLevelTest, and configuration goes to the
// StationConfigurationTable singleton, where it stays until a later call sets it again.
class CashRegisterTest : public StationLevelTest
{
protected:
    // A register of capacity queue places, created by the level script's creator.
    StationCashRegister* CreateRegister(int32_t capacity, const std::string& nodes = "{1, 2, 4, 5}")
    {
        StationConfiguration configuration;
        configuration.baseWorkingTime = 1800;
        configuration.baseCapacity = static_cast<uint16_t>(capacity);
        StationConfigurationTable::Instance().SetBaseConfiguration(StationClass::CashRegister,
                                                                   configuration);
        // The register is made by running a line of level script, so the level's script creator
        // builds it with its slots. nodes is pasted in as Lua, so 'nil' gives a register without
        // customer nodes, and node 3 is where the worker stands.
        mHarness.Engine().WindowScript().DoLuaString(TString(
            ("StationCashRegister{EntityName = 'till', node = 3, customerNodes = " + nodes + "}")
                .c_str()));
        return mLevel->GetCashRegister();
    }

    // The customer walks to place (6) and arrives there (5).
    void Arrive(TestCustomerDouble* customer, Station& place)
    {
        Send(customer, place, StationMessage::CustomerReserved);
        Send(customer, place, StationMessage::CustomerArrived);
    }

    // The customer leaves from (2) to (6, 5).
    void Move(TestCustomerDouble* customer, Station& from, Station& to)
    {
        Send(customer, from, StationMessage::CustomerGone);
        Arrive(customer, to);
    }
};

TEST_F(CashRegisterTest, EachBillMovesTheQueueForwardAndTheWorkerStays)
{
    StationCashRegister* reg = CreateRegister(2);
    ASSERT_NE(reg, nullptr);
    auto* worker = AddDouble<TestWorkerDouble>(*mLevel);
    auto* first = AddDouble<TestCustomerDouble>(*mLevel);
    auto* second = AddDouble<TestCustomerDouble>(*mLevel);
    auto* third = AddDouble<TestCustomerDouble>(*mLevel);
    StationCashRegisterSlot* slot0 = reg->GetSlot(0);
    StationCashRegisterSlot* slot1 = reg->GetSlot(1);

    // An empty register is itself the place to join; once it is taken, the place is the last slot
    // in use, which is slot1 for capacity 2.
    ASSERT_EQ(reg->FindQueuePlace(), reg);
    Arrive(first, *reg);
    // Joins at the back and is pulled to the free place ahead.
    ASSERT_EQ(reg->FindQueuePlace(), slot1);
    // Only trace entries from here on are compared, so the first customer's arrival is left out.
    const size_t start = mHarness.GetTrace().size();
    Arrive(second, *slot1);
    EXPECT_EQ(second->received, std::vector<int32_t>{9});
    // Move sends the messages of her walk from slot1 to the free slot0 by hand.
    Move(second, *slot1, *slot0);
    // The place ahead is taken: she stays.
    ASSERT_EQ(reg->FindQueuePlace(), slot1);
    Arrive(third, *slot1);
    EXPECT_TRUE(third->received.empty());
    // With the register and both slots taken, there is no place to join and the register is not
    // available.
    EXPECT_EQ(reg->FindQueuePlace(), nullptr);
    EXPECT_FALSE(reg->IsAvailable());
    EXPECT_TRUE(reg->HasQueuedCustomer());

    // The worker's arrival starts the bill, and 226 updates carry it past ServiceDone, after which
    // the register and slot1 each send a GoTo to a customer, as the last two trace lines show.
    Send(worker, *reg, StationMessage::WorkerArrived);
    mHarness.RunUpdates(226);
    EXPECT_EQ(TraceSince(start), (std::vector<std::string>{
                                     "CustomerReserved TestCustomer StationCashRegisterSlot",
                                     "CustomerArrived TestCustomer StationCashRegisterSlot",
                                     "QueueSlotArrived StationCashRegisterSlot StationCashRegister",
                                     "GoTo StationCashRegisterSlot TestCustomer",
                                     "CustomerGone TestCustomer StationCashRegisterSlot",
                                     "CustomerReserved TestCustomer StationCashRegisterSlot",
                                     "CustomerArrived TestCustomer StationCashRegisterSlot",
                                     "QueueSlotArrived StationCashRegisterSlot StationCashRegister",
                                     "CustomerReserved TestCustomer StationCashRegisterSlot",
                                     "CustomerArrived TestCustomer StationCashRegisterSlot",
                                     "QueueSlotArrived StationCashRegisterSlot StationCashRegister",
                                     "WorkerArrived TestWorker StationCashRegister",
                                     "7 StationCashRegister TestWorker",
                                     "WorkerAssigned StationCashRegister TestCustomer",
                                     "ServiceStarted StationCashRegister TestCustomer",
                                     "2 StationCashRegister TestWorker",
                                     "CycleFinished StationCashRegister StationCashRegister",
                                     "ServiceDone StationCashRegister TestCustomer",
                                     "7 StationCashRegister TestWorker",
                                     "GoTo StationCashRegister TestCustomer",
                                     "GoTo StationCashRegisterSlot TestCustomer",
                                 }));
    // The worker's list 7, 2, 7 matches the trace lines addressed to it, and each queued customer
    // got one message more as the queue moved.
    EXPECT_EQ(first->received, (std::vector<int32_t>{11, 2, 3}));
    EXPECT_EQ(second->received, (std::vector<int32_t>{9, 9}));
    EXPECT_EQ(third->received, std::vector<int32_t>{9});
    EXPECT_EQ(reg->GetCustomer(), nullptr);
    EXPECT_EQ(worker->received, (std::vector<int32_t>{7, 2, 7}));
}

TEST_F(CashRegisterTest, PlacesInUseFollowTheCapacityKeptToFive)
{
    struct Case
    {
        int32_t baseCapacity;
        int32_t increment; // of the first upgrade level, bought
        int32_t inUse;
    };
    // Capacity from data may be anything: it is kept to the five places.
    const Case cases[] = {{2, 0, 2}, {0, 0, 0}, {4, 3, 5}, {1, -4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.baseCapacity + c.increment);
        StationCashRegister* reg = CreateRegister(c.baseCapacity);
        StationUpgradeLevel upgrade;
        upgrade.capacityIncrement = c.increment;
        StationConfigurationTable::Instance().SetUpgradeLevel(StationClass::CashRegister, 0,
                                                              upgrade);
        reg->SetUpgradeState(2);
        EXPECT_EQ(reg->GetSlotsInUse(), c.inUse);
        auto* customer = AddDouble<TestCustomerDouble>(*mLevel);
        Arrive(customer, *reg);
        // Once the register is taken, the place to join is the back slot, inUse - 1, or none when
        // no slot is in use.
        Station* back = reg->FindQueuePlace();
        if (c.inUse == 0)
            EXPECT_EQ(back, nullptr);
        else
            EXPECT_EQ(back, reg->GetSlot(c.inUse - 1));
        // Both are removed and one update is run, so the next case starts without them.
        mLevel->RemoveEntity(reg);
        mLevel->RemoveEntity(customer);
        mHarness.RunUpdates(1);
    }
}

TEST_F(CashRegisterTest, ARegisterWithoutPlacesTakesACustomerOnlyWhenItIsFree)
{
    StationCashRegister* reg = CreateRegister(0);
    auto* customer = AddDouble<TestCustomerDouble>(*mLevel);
    EXPECT_TRUE(reg->IsAvailable());
    // With no slot in use, the register alone is the place to join, and only while nobody stands
    // at it.
    EXPECT_EQ(reg->FindQueuePlace(), reg);
    Arrive(customer, *reg);
    EXPECT_FALSE(reg->IsAvailable());
    EXPECT_EQ(reg->FindQueuePlace(), nullptr);
    // A null customer does not clear her; only the bill's end does.
    reg->SetCustomer(nullptr, false);
    EXPECT_EQ(reg->GetCustomer(), customer);
}

TEST_F(CashRegisterTest, TheCustomerNodesPlaceThePayingCustomerAndTheQueue)
{
    struct Case
    {
        const char* nodes;
        TVec3 customerSpot;
        TVec3 slot0, slot3;
    };
    // Garden nodes: 0 (20, 500), 1 (200, 500), 2 (400, 500), 3 (780, 500), 4 (200, 300),
    // 5 (400, 300).
    const Case cases[] = {
        {"{1, 2, 4, 5, 3}", TVec3(200, 500, 0), TVec3(400, 500, 0), TVec3(780, 500, 0)},
        // More than five: the first five count.
        {"{5, 4, 3, 2, 1, 0, 0}", TVec3(400, 300, 0), TVec3(200, 300, 0), TVec3(200, 500, 0)},
        // None: every place at node 0.
        {"nil", TVec3(20, 500, 0), TVec3(20, 500, 0), TVec3(20, 500, 0)},
        // A node the floor does not have: the origin, with a log line.
        {"{1, 2, 4, 5, 40}", TVec3(200, 500, 0), TVec3(400, 500, 0), TVec3(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nodes);
        StationCashRegister* reg = CreateRegister(4, c.nodes);
        ASSERT_NE(reg, nullptr);
        // The worker spot comes from the script's node = 3, at x 780, whatever the customer nodes
        // are.
        EXPECT_EQ(reg->GetWorkerSpot().x, 780.0f);
        EXPECT_EQ(reg->GetCustomerSpot().x, c.customerSpot.x);
        EXPECT_EQ(reg->GetCustomerSpot().y, c.customerSpot.y);
        EXPECT_EQ(reg->GetSlot(0)->GetCustomerSpot().x, c.slot0.x);
        EXPECT_EQ(reg->GetSlot(0)->GetCustomerSpot().y, c.slot0.y);
        EXPECT_EQ(reg->GetSlot(3)->GetPosition().x, c.slot3.x);
        EXPECT_EQ(reg->GetSlot(3)->GetPosition().y, c.slot3.y);
        mLevel->RemoveEntity(reg);
        mHarness.RunUpdates(1);
    }
    // The log keeps every case's lines, so the unknown node's line is checked once after all
    // cases.
    EXPECT_NE(mHarness.Engine().Log().find("customer node 40 is not a node"), std::string::npos);
}

TEST_F(CashRegisterTest, AStuckQueuePulsesUntilTheWorkerComes)
{
    StationCashRegister* reg = CreateRegister(1);
    auto* worker = AddDouble<TestWorkerDouble>(*mLevel);
    auto* paying = AddDouble<TestCustomerDouble>(*mLevel);
    auto* waiting = AddDouble<TestCustomerDouble>(*mLevel);
    EventRecorder recorder;
    reg->CheckQueue(); // a free place: no pulse
    EXPECT_FALSE(reg->IsPulsing());
    Arrive(paying, *reg);
    Arrive(waiting, *reg->GetSlot(0));
    // With its customer paying and its one slot taken, the register starts pulsing and raises one
    // reminder.
    reg->CheckQueue();
    EXPECT_TRUE(reg->IsPulsing());
    EXPECT_FALSE(reg->CanHighlight());
    EXPECT_EQ(recorder.events, std::vector<std::string>{"reminder 18"});
    reg->CheckQueue(); // already pulsing
    EXPECT_EQ(recorder.events.size(), 1u);
    // The pulse lasts through updates; only the worker's arrival stops it.
    mHarness.RunUpdates(10);
    EXPECT_TRUE(reg->IsPulsing());
    Send(worker, *reg, StationMessage::WorkerArrived);
    EXPECT_FALSE(reg->IsPulsing());
    // Working, or with a worker: no pulse.
    reg->RequestAttention();
    EXPECT_FALSE(reg->IsPulsing());
}

TEST_F(CashRegisterTest, TheStuckQueueReminderComesOnlyInTheFirstTwoCountries)
{
    struct Case
    {
        const char* key; // the catalogue's level index 0, 1, 2
        size_t reminders;
    };
    const Case cases[] = {{"garden", 1}, {"harbour", 1}, {"bare", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Each case replaces mLevel with a fresh level by key, so its register is created on that
        // level.
        mLevel = mHarness.StartLevel(c.key, 0);
        ASSERT_NE(mLevel, nullptr);
        // A station stands on a node of the floor: the bare level has none of its own.
        if (mLevel->GetNavigationGraph().GetNodeCount() == 0) {
            ASSERT_TRUE(Core::GraphNavigation::NavGraphLoader().Load(
                DiskFixture(VELMORA_SOURCE_DIR "/tests/game/spa/navigation/fixtures/floor.xml")
                    .c_str(),
                mLevel->GetNavigationGraph()));
        }
        // With no slots, the one paying customer already makes the queue stuck; only the number of
        // reminders differs by level.
        StationCashRegister* reg = CreateRegister(0);
        ASSERT_NE(reg, nullptr);
        auto* paying = AddDouble<TestCustomerDouble>(*mLevel);
        Arrive(paying, *reg);
        EventRecorder recorder;
        reg->CheckQueue();
        EXPECT_TRUE(reg->IsPulsing());
        EXPECT_EQ(recorder.events.size(), c.reminders);
    }
}

TEST_F(CashRegisterTest, RemovingTheRegisterTakesItsPlacesAlong)
{
    StationCashRegister* reg = CreateRegister(2);
    auto* waiting = AddDouble<TestCustomerDouble>(*mLevel);
    Arrive(waiting, *reg->GetSlot(1));
    // The register and its five slot stations, all present even though capacity 2 uses only two.
    EXPECT_EQ(mLevel->GetStations().size(), 6u);
    // Cleared so that only what the removal sends to her is compared.
    waiting->received.clear();
    mLevel->RemoveEntity(reg);
    EXPECT_TRUE(mLevel->GetStations().empty());
    EXPECT_EQ(mLevel->GetCashRegister(), nullptr);
    // The customer in the queue is let go.
    EXPECT_EQ(waiting->received, std::vector<int32_t>{3});
    mHarness.RunUpdates(2);
}

} // namespace
} // namespace YOLT::Velmora
