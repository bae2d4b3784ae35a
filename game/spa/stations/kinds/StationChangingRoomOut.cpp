/*
 * Drives the exit changing room's door through the station's states. Entering Idle opens it.
 * Starting work closes it and hangs it from the customer's picture, and stopping work hangs it
 * back on the station and reopens it. Each change of door state is followed by RefreshGraphics,
 * which redraws the station and then reloads the door picture for the new state.
 */
#include "game/spa/stations/kinds/StationChangingRoomOut.h"

#include "game/spa/rules/ReminderEvent.h"
#include "game/spa/rules/TutorialEvent.h"
#include "game/spa/stations/StationEvents.h"
#include "game/spa/stations/states/StateStationIdle.h"

namespace YOLT::Velmora {

StationChangingRoomOut::StationChangingRoomOut()
    : Identified(StationKind::ChangingRoomOut), mDoor(*this)
{
    GetStateMachine().ChangeState(&StateStationIdle::Instance());
    AnchorAtBottomCentre();
}

void StationChangingRoomOut::OnIdleEntered()
{
    mDoor.SetState(StationDoor::kOpen);
    RefreshGraphics();
}

void StationChangingRoomOut::OnWorkStarted()
{
    // The closed picture is loaded while the door still hangs from the station; only then does it
    // move onto the customer.
    mDoor.SetState(StationDoor::kClosed);
    RefreshGraphics();
    mDoor.CloseOverCustomer();
}

void StationChangingRoomOut::StopWorking()
{
    Station::StopWorking();
    // The door leaves the customer's picture before it reopens, so the open door is drawn on the
    // station again.
    mDoor.BackToStation();
    mDoor.SetState(StationDoor::kOpen);
    RefreshGraphics();
}

void StationChangingRoomOut::RefreshGraphics()
{
    Station::RefreshGraphics();
    mDoor.Refresh();
}

void StationChangingRoomOut::OnCustomerArrived()
{
    RaiseTutorialEvent(TutorialEvent::CustomerChangingBack, *this);
    // Once the tutorial has ended (that event may end it), the reminder.
    RaiseReminderEvent(ReminderEvent::CustomerChangingBack, *this);
}

} // namespace YOLT::Velmora
