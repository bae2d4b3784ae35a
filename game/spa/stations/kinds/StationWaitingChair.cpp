/*
 * Makes the waiting chair Idle and anchored at its bottom centre, and plays the sit sound when a
 * customer arrives.
 */
#include "game/spa/stations/kinds/StationWaitingChair.h"

#include "game/spa/stations/states/StateStationIdle.h"

namespace YOLT::Velmora {

StationWaitingChair::StationWaitingChair() : Identified(StationKind::WaitingChair)
{
    GetStateMachine().ChangeState(&StateStationIdle::Instance());
    AnchorAtBottomCentre();
}

void StationWaitingChair::OnCustomerArrived()
{
    PlaySound(*this, kSitSound);
}

} // namespace YOLT::Velmora
