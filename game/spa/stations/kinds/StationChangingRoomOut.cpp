#include "game/spa/stations/kinds/StationChangingRoomOut.h"

#include "game/spa/stations/StationEvents.h"
#include "game/spa/stations/states/StateStationIdle.h"

namespace YOLT::Velmora {
namespace {

constexpr int32_t kTutorialCustomerChangingBack = 29;
constexpr int32_t kReminderCustomerChangingBack = 17;

} // namespace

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
    mDoor.SetState(StationDoor::kClosed);
    RefreshGraphics();
    mDoor.CloseOverCustomer();
}

void StationChangingRoomOut::StopWorking()
{
    Station::StopWorking();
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
    RaiseTutorialEvent(kTutorialCustomerChangingBack, *this);
    // Once the tutorial has ended (that event may end it), the reminder.
    RaiseReminderEvent(kReminderCustomerChangingBack, *this);
}

} // namespace YOLT::Velmora
