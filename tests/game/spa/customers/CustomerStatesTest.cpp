/*
 * Google Test cases for customer states, run on a CustomerScene that SetUp starts fresh for each
 * test. Each test places station doubles at fixed garden spots, adds test customers, and drives
 * them by drags, dispatched messages and game updates. It then checks her state, station,
 * position, raised events or the level's totals. CustomerEventRecorder installs itself as the
 * customer-event listener for its own lifetime and keeps each event as text. TearDown resets the
 * global station configuration table, which several tests change.
 */
#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "engine/ui/window/TPoint.h"
#include "game/core/ai/Telegram.h"
#include "game/spa/customers/Customer.h"
#include "game/spa/customers/CustomerEvents.h"
#include "game/spa/customers/kinds/CustomerMetrosexual.h"
#include "game/spa/customers/states/StateCustomerAwaitingService.h"
#include "game/spa/customers/states/StateCustomerServing.h"
#include "game/spa/customers/states/StateCustomerWaiting.h"
#include "game/spa/customers/states/StateCustomerWalking.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/rules/CustomerMessages.h"
#include "game/spa/rules/CustomerVelocities.h"
#include "game/spa/rules/StationConfigurationTable.h"
#include "game/spa/stations/kinds/StationChangingRoomIn.h"
#include "game/spa/stations/states/StateStationWaitingSetup.h"
#include "tests/game/spa/customers/CustomerScene.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace YOLT::Velmora {
namespace {

using Testing::StationDouble;
using namespace StationKindId;

// Where the scene's stations stand: on nodes of the garden's floor.
const TVec3 kChairSpot(200, 300, 0);
const TVec3 kChangingInSpot(400, 300, 0);
const TVec3 kMassageSpot(400, 500, 0);
const TVec3 kChangingOutSpot(200, 500, 0);
const TVec3 kRegisterSpot(780, 500, 0);

// Records the customers' events as "tutorial N" and "reminder N".
class CustomerEventRecorder : public CustomerEventListener
{
public:
    // Only events raised while a recorder lives are recorded; its destructor removes it as
    // listener, so a recorder scoped to a loop pass leaves none behind.
    CustomerEventRecorder() { SetCustomerEventListener(this); }
    ~CustomerEventRecorder() override { SetCustomerEventListener(nullptr); }
    void OnTutorialEvent(TutorialEvent event, Customer&) override
    {
        // The event is written as its integer so expectations can compare plain strings.
        events.push_back("tutorial " + std::to_string(static_cast<int32_t>(event)));
    }
    void OnReminderEvent(ReminderEvent event, Customer&) override
    {
        events.push_back("reminder " + std::to_string(static_cast<int32_t>(event)));
    }

    std::vector<std::string> events;
};

class CustomerStatesTest : public EngineStateTest
{
protected:
    // A failed start stops the test here, before any body runs.
    void SetUp() override { ASSERT_TRUE(mScene.Start()); }
    // Tests call SetUpgradeLevel on the table singleton; without this reset the change would reach
    // later tests.
    void TearDown() override { StationConfigurationTable::Instance().Reset(); }

    BaseLevel& Level() { return mScene.Level(); }

    bool IsIn(Customer& customer, const Core::State<Customer>& state)
    {
        return customer.GetStateMachine().IsInState(state);
    }

    // AddSeatedCustomer seats her at the first free waiting chair, so every test using this adds a
    // chair beforehand.
    Customer& SeatedCustomer() { return mScene.AddSeatedCustomer(); }

    CustomerScene mScene;
};

TEST_F(CustomerStatesTest, ADropOnAWrongOrBusyStationReturnsHer)
{
    mScene.AddStation(StationKind::WaitingChair, kChairSpot, false);
    StationDouble& massage = mScene.AddStation(StationKind::MassageTable, kMassageSpot);
    StationDouble& busy = mScene.AddStation(StationKind::ChangingRoomIn, kChangingInSpot);
    // A reservation sent by another customer makes this changing room busy before ours arrives.
    Level().GetDispatcher().DispatchMsg(0, &mScene.AddCustomer(), &busy,
                                        ToNumber(StationMessage::CustomerReserved));
    Customer& customer = SeatedCustomer();
    // She wants the changing room, so the massage table is the wrong place for her.
    ASSERT_EQ(customer.GetWantedStation(), ChangingRoomIn);
    Station* chair = customer.GetStation();
    const TVec3 seat = customer.GetPosition();
    // The wrong place; a changing room whose robes are gone (it has none in use).
    const char* reminders[] = {"reminder 0", "reminder 16"};
    // Each pass makes its own recorder, so each expects exactly one reminder.
    for (StationDouble* station : {&massage, &busy}) {
        SCOPED_TRACE(station->GetStationType());
        CustomerEventRecorder events;
        station->received.clear();
        mScene.DragTo(customer, station->GetCustomerSpot());
        // The one update lets the refused drop send her back to the chair.
        mScene.Harness().RunUpdates(1);
        EXPECT_EQ(customer.GetStation(), chair);
        EXPECT_EQ(customer.GetPosition(), seat);
        EXPECT_TRUE(IsIn(customer, StateCustomerWaiting::Instance()));
        EXPECT_TRUE(customer.IsDraggable());
        EXPECT_TRUE(station->received.empty());
        EXPECT_EQ(customer.GetFigure().GetBodyAnimation(), TString("Sitting"));
        EXPECT_EQ(customer.GetSprite()->GetAlpha(), 1.0f);
        // The bool picks the index: false (massage) gives reminders[0], true (busy) gives
        // reminders[1].
        EXPECT_EQ(events.events, std::vector<std::string>{reminders[station == &busy]});
    }
}

TEST_F(CustomerStatesTest, DraggingInTheTutorialRaisesItsEventsAndAGoodDropItsReminderOtherwise)
{
    mScene.AddStation(StationKind::WaitingChair, kChairSpot, false);
    StationDouble& changingIn = mScene.AddStation(StationKind::ChangingRoomIn, kChangingInSpot);
    Customer& customer = SeatedCustomer();
    CustomerEventRecorder events;
    Level().SetTutorialRunning(true);
    // No station stands at the massage spot, so this is a tutorial drag onto nothing; the four
    // events must come in this order.
    mScene.DragTo(customer, kMassageSpot);
    EXPECT_EQ(events.events,
              (std::vector<std::string>{"tutorial 1", "tutorial 2", "tutorial 34", "tutorial 0"}));
    Level().SetTutorialRunning(false);
    events.events.clear();
    // With the tutorial off, a correct drop raises one reminder and no tutorial events.
    mScene.DragTo(customer, changingIn.GetCustomerSpot());
    EXPECT_EQ(customer.GetStation(), &changingIn);
    EXPECT_EQ(events.events, std::vector<std::string>{"reminder 1"});
}

TEST_F(CustomerStatesTest, ADropOverlappingTwoFreeStationsTakesTheFirstInTheLevelsOrder)
{
    mScene.AddStation(StationKind::WaitingChair, kChairSpot, false);
    // The two rooms stand 30 apart; a drop at x 415 is 15 from each, so both overlap and the first
    // one added must win.
    StationDouble& first = mScene.AddStation(StationKind::ChangingRoomIn, TVec3(400, 300, 0));
    mScene.AddStation(StationKind::ChangingRoomIn, TVec3(430, 300, 0));
    Customer& customer = SeatedCustomer();
    mScene.DragTo(customer, TVec3(415, 300, 0));
    EXPECT_EQ(customer.GetStation(), &first);
}

TEST_F(CustomerStatesTest, RelaxationTakenOnADropIsTheOneGivenBackSoEarlierRelaxationStays)
{
    StationUpgradeLevel calmer;
    calmer.relaxatingFactor = 0.5f;
    // The configuration table is a singleton; TearDown restores it.
    StationConfigurationTable::Instance().SetUpgradeLevel(StationClass::ChangingRoomIn, 0, calmer);
    mScene.AddStation(StationKind::WaitingChair, kChairSpot, false);
    StationDouble& changingIn = mScene.AddStation(StationKind::ChangingRoomIn, kChangingInSpot);
    changingIn.SetUpgradeState(2);
    changingIn.AnchorAtBottomCentre();
    Customer& customer = SeatedCustomer();
    // The 0.25 she holds before the drop must still be there afterwards, although the station
    // reports 1.5.
    customer.AddRelaxation(0.25f);
    mScene.DragTo(customer, changingIn.GetCustomerSpot());
    EXPECT_EQ(customer.GetStation(), &changingIn);
    EXPECT_FALSE(IsIn(customer, StateCustomerWaiting::Instance()));
    EXPECT_FLOAT_EQ(changingIn.GetRelaxation(), 1.5f);
    EXPECT_FLOAT_EQ(customer.GetRelaxation(), 0.25f);
    EXPECT_EQ(customer.GetPosition(), changingIn.GetCustomerSpot());
    // She is drawn 10 z-order steps above the station she was dropped on.
    EXPECT_EQ(customer.GetZOrder(), changingIn.GetZOrder() + 10);
}

TEST_F(CustomerStatesTest, AGoToWhileAwaitingServiceLeavesTheOldStation)
{
    StationDouble& chair = mScene.AddStation(StationKind::WaitingChair, kChairSpot, false);
    StationDouble& changingIn = mScene.AddStation(StationKind::ChangingRoomIn, kChangingInSpot);
    // Needing a worker keeps her awaiting service after the drop instead of being served at once.
    changingIn.needsWorker = true;
    StationDouble& other = mScene.AddStation(StationKind::WaitingChair, kMassageSpot, false);
    Customer& customer = SeatedCustomer();
    mScene.DragTo(customer, changingIn.GetCustomerSpot());
    ASSERT_TRUE(IsIn(customer, StateCustomerAwaitingService::Instance()));
    changingIn.received.clear();
    other.received.clear();
    // GoTo from another chair: the old station hears CustomerGone, the new one CustomerReserved,
    // and her station is null while she walks.
    Level().GetDispatcher().DispatchMsg(0, &other, &customer, ToNumber(CustomerMessage::GoTo));
    EXPECT_TRUE(IsIn(customer, StateCustomerWalking::Instance()));
    EXPECT_EQ(changingIn.received, (std::vector<int32_t>{ToNumber(StationMessage::CustomerGone)}));
    EXPECT_EQ(other.received, (std::vector<int32_t>{ToNumber(StationMessage::CustomerReserved)}));
    EXPECT_EQ(customer.GetTargetStation(), &other);
    EXPECT_EQ(customer.GetStation(), nullptr);
    (void)chair;
}

TEST_F(CustomerStatesTest, AGoToWhileWalkingReleasesTheOldTargetAndReservesTheNew)
{
    StationDouble& chair = mScene.AddStation(StationKind::WaitingChair, kChairSpot, false);
    StationDouble& other = mScene.AddStation(StationKind::WaitingChair, kMassageSpot, false);
    Customer& customer = mScene.AddCustomer();
    customer.SetTargetStation(&chair);
    // With a target set, StartVisit sets her walking towards the chair.
    customer.StartVisit();
    ASSERT_TRUE(IsIn(customer, StateCustomerWalking::Instance()));
    chair.received.clear();
    // Keeping the trace size lets the test see exactly the telegrams this one dispatch causes.
    const size_t traceStart = mScene.Harness().GetTrace().size();
    Level().GetDispatcher().DispatchMsg(0, &other, &customer, ToNumber(CustomerMessage::GoTo));
    const std::vector<std::string> trace = mScene.TraceSince(traceStart);
    // The order matters: the GoTo, then release of the old target, then reservation of the new
    // one.
    ASSERT_EQ(trace.size(), 3u);
    EXPECT_NE(trace[0].find(" GoTo StationDouble CustomerTestDouble"), std::string::npos);
    EXPECT_NE(trace[1].find(" CustomerGone CustomerTestDouble StationDouble"), std::string::npos);
    EXPECT_NE(trace[2].find(" CustomerReserved CustomerTestDouble StationDouble"),
              std::string::npos);
    EXPECT_EQ(chair.received, (std::vector<int32_t>{ToNumber(StationMessage::CustomerGone)}));
    EXPECT_EQ(customer.GetTargetStation(), &other);
    // She must arrive at the new chair, not the first one, and wait there.
    mScene.RunUntil([&] { return customer.GetStation() != nullptr; });
    EXPECT_EQ(customer.GetStation(), &other);
    EXPECT_TRUE(IsIn(customer, StateCustomerWaiting::Instance()));
}

TEST_F(CustomerStatesTest, GoToWithoutASenderOrFromANonStationIsIgnored)
{
    Customer& customer = mScene.AddCustomer();
    // With no chair to walk to she waits at once.
    customer.StartVisit(); // no waiting chair: no sender
    EXPECT_TRUE(IsIn(customer, StateCustomerWaiting::Instance()));
    // The sender is a customer, so GoTo is ignored: no state change, no destination, only a log
    // line.
    Level().GetDispatcher().DispatchMsg(0, &mScene.AddCustomer(), &customer,
                                        ToNumber(CustomerMessage::GoTo));
    EXPECT_TRUE(IsIn(customer, StateCustomerWaiting::Instance()));
    EXPECT_EQ(customer.GetDestinationQueue().GetDestinationCount(), 0);
    EXPECT_NE(mScene.Harness().Engine().Log().find("which is no station, is ignored"),
              std::string::npos);
}

TEST_F(CustomerStatesTest, AtTheRegisterTheBillIsPaidBeforeHeartsRise)
{
    StationUpgradeLevel kinder;
    kinder.patienceIncrement = 2;
    // The increment is set for the register's level 0, while the register double below is put in
    // upgrade state 2.
    StationConfigurationTable::Instance().SetUpgradeLevel(StationClass::CashRegister, 0, kinder);
    mScene.AddStation(StationKind::WaitingChair, kChairSpot, false);
    StationDouble& changingOut = mScene.AddStation(StationKind::ChangingRoomOut, kChangingOutSpot);
    mScene.AddStation(StationKind::CashRegister, kRegisterSpot).SetUpgradeState(2);
    Customer& customer = SeatedCustomer();
    customer.SetWantedStation(ChangingRoomOut);
    customer.AddPayment(10.0f);
    mScene.DragTo(customer, changingOut.GetCustomerSpot());
    // Running until one customer has paid covers the walk from the changing room to the register.
    mScene.RunUntil([&] { return Level().GetCustomersPaid() == 1; });
    // Three hearts when she paid; five after.
    EXPECT_FLOAT_EQ(Level().GetTipTotal(), 3 * 10.0f * 0.05f);
    EXPECT_EQ(customer.GetHearts(), 5);
    EXPECT_TRUE(IsIn(customer, StateCustomerWalking::Instance()));
    EXPECT_FALSE(customer.GetFigure().IsHeadVisible());
}

// After paying she leaves by any entry node; the draw of the next arrival's door (which
// never repeats the previous one) is left as it was.
TEST_F(CustomerStatesTest, LeavingAfterPayingTakesAnEntryNodeAndLeavesTheArrivalsDrawAlone)
{
    mScene.AddStation(StationKind::WaitingChair, kChairSpot, false);
    StationDouble& changingOut = mScene.AddStation(StationKind::ChangingRoomOut, kChangingOutSpot);
    mScene.AddStation(StationKind::CashRegister, kRegisterSpot);
    Customer& customer = SeatedCustomer();
    customer.SetWantedStation(ChangingRoomOut);
    // Leaving must not touch the level's last entry node, which the draw of the next arrival's
    // door reads.
    const int32_t lastArrival = Level().GetLastEntryNode();
    mScene.DragTo(customer, changingOut.GetCustomerSpot());
    mScene.RunUntil([&] { return Level().GetCustomersPaid() == 1; });
    EXPECT_EQ(Level().GetLastEntryNode(), lastArrival);
    ASSERT_NE(customer.GetDestinationQueue().GetFirstDestination(), nullptr);
    const TVec3 exit = customer.GetDestinationQueue().GetFirstDestination()->position;
    bool atEntry = false;
    // Only x and y are compared, since the exit is matched to a node by floor position alone.
    for (int32_t node : {0, 3, 5}) // the garden's entry nodes
        atEntry = atEntry || (Level().GetNavigationGraph().GetNode(node).position.x == exit.x &&
                              Level().GetNavigationGraph().GetNode(node).position.y == exit.y);
    EXPECT_TRUE(atEntry) << exit.x << ", " << exit.y;
}

TEST_F(CustomerStatesTest, WithoutARegisterPlaceSheWaitsWithoutDrainingAndRemindsEveryUpdate)
{
    mScene.AddStation(StationKind::WaitingChair, kChairSpot, false);
    StationDouble& changingOut = mScene.AddStation(StationKind::ChangingRoomOut, kChangingOutSpot);
    StationDouble& cashRegister = mScene.AddStation(StationKind::CashRegister, kRegisterSpot);
    Customer& customer = SeatedCustomer();
    customer.SetWantedStation(ChangingRoomOut);
    mScene.DragTo(customer, changingOut.GetCustomerSpot());
    // The queue is set full after the drop, so she sets out for the register and finds no place.
    cashRegister.queueFull = true;
    mScene.RunUntil([&] { return customer.IsGoingToRegister(); });
    ASSERT_TRUE(IsIn(customer, StateCustomerWaiting::Instance()));
    EXPECT_EQ(customer.GetWantedStation(), CashRegister);
    // While she waits for a register place she cannot be dragged.
    EXPECT_FALSE(customer.IsDraggable());
    // The recorder starts after she began waiting, so it must hold exactly one reminder per
    // update: ten.
    CustomerEventRecorder events;
    const float patience = customer.GetPatience();
    mScene.Harness().RunUpdates(10);
    EXPECT_EQ(customer.GetPatience(), patience);
    EXPECT_TRUE(IsIn(customer, StateCustomerWaiting::Instance()));
    EXPECT_EQ(events.events, std::vector<std::string>(10, "reminder 4"));
}

TEST_F(CustomerStatesTest, PatienceRunOutCostsHeartsAndTheAngryCustomerPaysHalf)
{
    // A 100 patience timer lets her hearts run out within the 400-update limit below.
    Level().SetCustomerPatienceTimer(100);
    mScene.AddStation(StationKind::WaitingChair, kChairSpot, false);
    StationDouble& changingOut = mScene.AddStation(StationKind::ChangingRoomOut, kChangingOutSpot);
    mScene.AddStation(StationKind::CashRegister, kRegisterSpot);
    Customer& customer = SeatedCustomer();
    mScene.RunUntil([&] { return customer.IsOutOfHearts(); }, 400);
    EXPECT_EQ(customer.GetHearts(), 0);
    EXPECT_EQ(customer.GetFigure().GetHeadAnimation(), "Mad");
    customer.SetWantedStation(ChangingRoomOut);
    customer.AddPayment(10.0f);
    mScene.DragTo(customer, changingOut.GetCustomerSpot());
    // The list empties once she has paid and left the level.
    mScene.RunUntil([&] { return Level().GetCustomers().empty(); });
    EXPECT_EQ(Level().GetCustomersPaid(), 1);
    EXPECT_EQ(Level().GetAngryCustomers(), 1);
    // Angry, she pays 5 of the 10 and leaves no tip.
    EXPECT_FLOAT_EQ(Level().GetMoneyTotal(), 5.0f);
    EXPECT_FLOAT_EQ(Level().GetTipTotal(), 0.0f);
}

TEST_F(CustomerStatesTest, WantingAnEmptyChangingRoomAsksForItsRefillAndADropThereIsRefused)
{
    mScene.AddStation(StationKind::WaitingChair, kChairSpot, false);
    auto owned = std::make_unique<StationChangingRoomIn>();
    owned->SetPosition(kChangingInSpot);
    StationChangingRoomIn& room =
        *static_cast<StationChangingRoomIn*>(Level().AddStation(std::move(owned)));
    // A real changing room is used instead of a double; its waiting-setup state leaves it not
    // pulsing until a customer wants it.
    room.GetStateMachine().ChangeState(&StateStationWaitingSetup::Instance());
    ASSERT_FALSE(room.IsPulsing());
    Customer& customer = SeatedCustomer();
    ASSERT_EQ(customer.GetWantedStation(), ChangingRoomIn);
    // Seating a customer who wants this kind makes the empty room pulse.
    EXPECT_TRUE(room.IsPulsing());

    CustomerEventRecorder events;
    // The room is anchored before the drop so that its customer spot is taken with that anchor.
    room.AnchorAtBottomCentre();
    mScene.DragTo(customer, room.GetCustomerSpot());
    EXPECT_NE(customer.GetStation(), &room);
    // Out of robes: the reminder says why, and the plain "wrong place" one is not raised.
    EXPECT_EQ(room.GetItemsInUse(), 0);
    EXPECT_EQ(events.events, std::vector<std::string>{"reminder 16"});
}

TEST_F(CustomerStatesTest, TheTutorialCustomerKeepsTheTutorialPlanWhateverTheLevelHolds)
{
    mScene.AddStation(StationKind::ShiatsuMat, kMassageSpot);
    mScene.AddStation(StationKind::TreatmentChair, kChangingOutSpot);
    Customer& pupil = mScene.AddCustomer();
    Level().SetTutorialCustomer(&pupil);
    std::vector<int32_t> plan;
    // Seven advances walk the whole fixed plan; the shiatsu mat and treatment chair in the level
    // do not enter it.
    for (int i = 0; i < 7; ++i) {
        pupil.AdvanceServicePlan();
        plan.push_back(pupil.GetWantedStation());
    }
    EXPECT_EQ(plan, (std::vector<int32_t>{WaitingChair, ChangingRoomIn, MassageTable,
                                          TreatmentTable, Shower, ChangingRoomOut, CashRegister}));
    Level().RemoveEntity(&pupil);
    // The tutorial pointer is cleared only after one update following the removal.
    mScene.Harness().RunUpdates(1);
    EXPECT_EQ(Level().GetTutorialCustomer(), nullptr);
}

TEST_F(CustomerStatesTest, NeighboursAtAStationWithinTheRadiusAreDisturbedUntilTheyMoveAway)
{
    StationDouble& chair = mScene.AddStation(StationKind::WaitingChair, kChairSpot, false);
    StationDouble& cashRegister = mScene.AddStation(StationKind::CashRegister, kRegisterSpot);
    Customer& noisy = mScene.AddCustomer();
    Customer& near = mScene.AddCustomer();
    noisy.SetPosition(TVec3(kChairSpot.x + 30, kChairSpot.y, 0));
    near.SetPosition(kChairSpot);
    // Not at a station: no disturbance.
    noisy.CheckNeighbourEnters(near); // she stands at no station yet
    EXPECT_EQ(near.GetDisturberCount(), 0);
    near.SetStation(&cashRegister);
    // At the register: still none.
    noisy.CheckNeighbourEnters(near); // nor at the register
    EXPECT_EQ(near.GetDisturberCount(), 0);
    near.SetStation(&chair);
    noisy.CheckNeighbourEnters(near);
    EXPECT_EQ(near.GetDisturberCount(), 1);
    EXPECT_EQ(noisy.GetNeighbours(), std::vector<Customer*>{&near});
    // 30 away still counts as within the radius, so she stays disturbed.
    noisy.CheckNeighbourLeaves(near); // still 30 away
    EXPECT_EQ(near.GetDisturberCount(), 1);
    near.SetPosition(TVec3(kChairSpot.x - 5, kChairSpot.y, 0));
    // At 35 away she is out of the radius, the count drops to 0 and the neighbour list empties.
    noisy.CheckNeighbourLeaves(near); // 35 away
    EXPECT_EQ(near.GetDisturberCount(), 0);
    EXPECT_TRUE(noisy.GetNeighbours().empty());
    // A second leave on a neighbour already gone leaves the count at 0.
    noisy.OnNeighbourLeave(near);
    EXPECT_EQ(near.GetDisturberCount(), 0);
}

TEST_F(CustomerStatesTest, FoodReachesHerExceptWhileSheWalksOrIsServed)
{
    mScene.AddStation(StationKind::WaitingChair, kChairSpot, false);
    StationDouble& changingIn = mScene.AddStation(StationKind::ChangingRoomIn, kChangingInSpot);
    changingIn.needsWorker = true;
    StationDouble& changingOut = mScene.AddStation(StationKind::ChangingRoomOut, kChangingOutSpot);
    Customer& customer = mScene.AddCustomer();
    // The target is the level's first free waiting chair, so StartVisit sets her walking there.
    customer.SetTargetStation(Level().FindAvailableStation(WaitingChair));
    customer.StartVisit();
    EXPECT_FALSE(customer.CanReceiveFood()); // walking
    mScene.RunUntil([&] { return customer.GetStation() != nullptr; });
    EXPECT_TRUE(customer.CanReceiveFood()); // waiting
    mScene.DragTo(customer, changingIn.GetCustomerSpot());
    ASSERT_TRUE(IsIn(customer, StateCustomerAwaitingService::Instance()));
    EXPECT_TRUE(customer.CanReceiveFood());
    // Serving is forced here because the changing room needs a worker who never comes.
    customer.GetStateMachine().ChangeState(&StateCustomerServing::Instance());
    EXPECT_FALSE(customer.CanReceiveFood()); // served at the changing room (in)
    // The state is still serving; only the station kind differs, and at the exit changing room
    // food reaches her.
    customer.SetStation(&changingOut);
    EXPECT_TRUE(customer.CanReceiveFood()); // served at the changing room (out)
}

TEST_F(CustomerStatesTest, IdleAnimationsComeThirteenToEighteenSecondsApartBySeat)
{
    mScene.AddStation(StationKind::WaitingChair, kChairSpot, false);
    Customer& customer = SeatedCustomer();
    const uint32_t now = Core::MovableEntity::ReadClock();
    const uint32_t next = customer.GetNextIdleTime();
    // The next idle pose comes 13 to 18 seconds after seating; the lower bound allows a small
    // slack below 13000.
    EXPECT_GE(next, now + 13000 - 8);
    EXPECT_LE(next, now + 18000);
    EXPECT_EQ(customer.GetFigure().GetBodyAnimation(), TString("Sitting"));
    mScene.RunUntil([&] { return Core::MovableEntity::ReadClock() >= next; });
    // The clock passing the idle time is not enough; one more update is needed to switch her pose.
    mScene.Harness().RunUpdates(1);
    EXPECT_EQ(customer.GetFigure().GetBodyAnimation(), TString("Sitting_Idle"));
    // A new idle time is drawn after each idle pose.
    EXPECT_GT(customer.GetNextIdleTime(), next);
}

TEST_F(CustomerStatesTest, AtTheTreatmentTableSheShowsHerWishWhenAWorkerComesAndARightPressHidesIt)
{
    mScene.AddStation(StationKind::WaitingChair, kChairSpot, false);
    StationDouble& table = mScene.AddStation(StationKind::TreatmentTable, kMassageSpot);
    table.needsWorker = true;
    Customer& customer = SeatedCustomer();
    // Treatment 1 is what the balloon must show once a worker is assigned.
    customer.GetLikedTreatments().insert(1);
    customer.SetWantedStation(TreatmentTable);
    mScene.DragTo(customer, table.GetCustomerSpot());
    ASSERT_TRUE(IsIn(customer, StateCustomerAwaitingService::Instance()));
    EXPECT_FALSE(customer.GetThoughtBalloon().GetSprite()->IsVisible());
    Level().GetDispatcher().DispatchMsg(0, &table, &customer,
                                        ToNumber(CustomerMessage::WorkerAssigned));
    EXPECT_TRUE(customer.GetThoughtBalloon().GetSprite()->IsVisible());
    const std::shared_ptr<TTexture> wish = TTexture::Get(Customer::GetTreatmentImage(1, false));
    ASSERT_NE(wish, nullptr);
    EXPECT_EQ(customer.GetIdeaImage().GetSprite()->GetTexture(), wish);
    const TPoint feet = SpaHarness::ScreenPoint(customer);
    // The figure root's y is added to her feet's screen point to press on the middle of her
    // figure.
    const int middle = static_cast<int>(customer.GetFigure().GetRoot().GetPosition().y);
    // The press returns false but still hides the balloon.
    EXPECT_FALSE(customer.OnRightMouseDown(
        TVec2(static_cast<float>(feet.x), static_cast<float>(feet.y + middle))));
    EXPECT_FALSE(customer.GetThoughtBalloon().GetSprite()->IsVisible());
}

TEST_F(CustomerStatesTest, APlainKindStartsHerVisitTowardsTheFirstFreeChair)
{
    StationDouble& taken = mScene.AddStation(StationKind::WaitingChair, kMassageSpot, false);
    // The first chair is reserved by another customer, so she must take the second one.
    Level().GetDispatcher().DispatchMsg(0, &mScene.AddCustomer(), &taken,
                                        ToNumber(StationMessage::CustomerReserved));
    StationDouble& chair = mScene.AddStation(StationKind::WaitingChair, kChairSpot, false);
    // Create begins the visit itself: she reserves the chair and walks, with no StartVisit call.
    Customer& customer = *Level().AddCustomer(CustomerMetrosexual::Create(&Level()));
    EXPECT_STREQ(customer.GetClassName(), "CustomerMetrosexual");
    EXPECT_EQ(customer.GetHearts(), 3);
    EXPECT_FLOAT_EQ(customer.GetTipRate(), 0.02f);
    EXPECT_FLOAT_EQ(customer.GetPatienceDrainRate(), 0.75f);
    EXPECT_EQ(customer.GetLikedTreatments(), (std::set<int32_t>{1}));
    EXPECT_EQ(customer.GetWantedStation(), WaitingChair);
    EXPECT_EQ(customer.GetTargetStation(), &chair);
    EXPECT_TRUE(IsIn(customer, StateCustomerWalking::Instance()));
    EXPECT_EQ(chair.GetCustomer(), &customer);
    EXPECT_EQ(customer.GetVelocity(),
              CustomerVelocities::Instance().GetVelocity("CustomerMetrosexual"));
    // On reaching the chair her plan moves on to the changing room.
    mScene.RunUntil([&] { return customer.GetStation() == &chair; });
    EXPECT_EQ(customer.GetWantedStation(), ChangingRoomIn);
}

} // namespace
} // namespace YOLT::Velmora
