/*
 * A queue place that starts idle and, once a customer has arrived at it, tells the day's cash
 * register so that the register can pull her forward.
 */
#include "game/spa/stations/kinds/StationCashRegisterSlot.h"

#include "game/spa/floor/SpaFloor.h"
#include "game/spa/stations/kinds/StationCashRegister.h"
#include "game/spa/stations/states/StateStationIdle.h"

namespace YOLT::Velmora {

StationCashRegisterSlot::StationCashRegisterSlot() : Identified(StationKind::CashRegisterSlot)
{
    GetStateMachine().ChangeState(&StateStationIdle::Instance());
    AnchorAtBottomCentre();
}

void StationCashRegisterSlot::SetCustomer(Core::Entity* customer, bool arrived)
{
    Station::SetCustomer(customer, arrived);
    // A customer who is only assigned and still on her way triggers no message; outside a spa day
    // nobody is told.
    if (!arrived)
        return;
    if (SpaFloor* floor = SpaFloor::Of(*this))
        Send(floor->GetCashRegister(), ToNumber(StationMessage::QueueSlotArrived));
}

} // namespace YOLT::Velmora
