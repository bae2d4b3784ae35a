/*
 * Keeps the robe stock in mRobes. It is filled to capacity on construction, on upgrade, on reset
 * and after each finished set-up, and it drops by one after each finished visit. It shows as the
 * "robes_N" variant with the door open whenever the room is idle or a visit ends. At 0 the room
 * needs setting up, a click may call the Janitor, and in waiting set-up the room shows "robes_0".
 */
#include "game/spa/stations/kinds/StationChangingRoomIn.h"

#include "game/spa/rules/TutorialEvent.h"
#include "game/spa/stations/StationContacts.h"
#include "game/spa/stations/StationEvents.h"
#include "game/spa/stations/states/StateStationIdle.h"

namespace YOLT::Velmora {

StationChangingRoomIn::StationChangingRoomIn()
    : Identified(StationKind::ChangingRoomIn), mDoor(*this)
{
    mRobes = GetCapacity();
    GetStateMachine().ChangeState(&StateStationIdle::Instance());
    AnchorAtBottomCentre();
    RefreshGraphics();
    CreatePulse();
}

bool StationChangingRoomIn::SetUpgradeState(int32_t state)
{
    Station::SetUpgradeState(state);
    mRobes = GetCapacity();
    // The room has no picture without its robes: an idle room shows them at once.
    if (GetStateMachine().IsInState(StateStationIdle::Instance()))
        ShowRobes();
    return true;
}

void StationChangingRoomIn::Reset()
{
    // While the tutorial runs, a reset leaves one robe, so the first visit empties the room.
    mRobes = IsTutorialRunning(*this) ? 1 : GetCapacity();
    Station::Reset();
}

bool StationChangingRoomIn::CanCallWorker() const
{
    // Example: capacity 3 leaves 2, then 1, then 0 robes over three visits; only then, with no
    // worker and no customer, may the Janitor be called.
    return mRobes == 0 && GetWorker() == nullptr && GetCustomer() == nullptr;
}

bool StationChangingRoomIn::OnMouseDown(const TVec2& point)
{
    return CallJanitor(point);
}

void StationChangingRoomIn::OnJanitorCalled()
{
    RaiseTutorialEvent(TutorialEvent::JanitorCalled, *this);
}

void StationChangingRoomIn::ShowRobes()
{
    SetVariant(TString::Printf("%s%i", kRobesVariant, mRobes));
    mDoor.SetState(StationDoor::kOpen);
    RefreshGraphics();
}

void StationChangingRoomIn::OnIdleEntered()
{
    ShowRobes();
}

void StationChangingRoomIn::OnWorkStarted()
{
    Station::OnWorkStarted();
    mDoor.SetState(StationDoor::kClosed);
    RefreshGraphics();
    // The door is told to close over the customer only after the closed state has been drawn.
    mDoor.CloseOverCustomer();
}

void StationChangingRoomIn::StopWorking()
{
    Station::StopWorking();
    if (mRobes > 0)
        --mRobes;
    mDoor.BackToStation();
    ShowRobes();
}

void StationChangingRoomIn::StopSetup()
{
    Station::StopSetup();
    mRobes = GetCapacity();
    RaiseTutorialEvent(TutorialEvent::RobesRefilled, *this);
}

void StationChangingRoomIn::RefreshGraphics()
{
    PulsingStation::RefreshGraphics();
    mDoor.Refresh();
}

void StationChangingRoomIn::OnWaitingSetupEnter()
{
    SetVariant(TString::Printf("%s%i", kRobesVariant, 0));
    RefreshGraphics();
    // A refill is requested once for each customer who wants a changing room; when no customer
    // wants one, nothing is requested.
    for (Core::Entity* customer : FindCustomersWanting(*this, StationKind::ChangingRoomIn)) {
        (void)customer;
        RequestRefill();
    }
}

void StationChangingRoomIn::OnCustomerArrived()
{
    RaiseTutorialEvent(TutorialEvent::CustomerChanging, *this);
}

} // namespace YOLT::Velmora
