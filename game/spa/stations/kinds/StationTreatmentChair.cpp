/*
 * Makes the treatment chair Idle and anchored at its bottom centre, with the customer raised by a
 * tenth of the picture's height.
 */
#include "game/spa/stations/kinds/StationTreatmentChair.h"

#include "game/spa/stations/states/StateStationIdle.h"

namespace YOLT::Velmora {

StationTreatmentChair::StationTreatmentChair() : Identified(StationKind::TreatmentChair)
{
    GetStateMachine().ChangeState(&StateStationIdle::Instance());
    AnchorAtBottomCentre();
    // Example: a picture 300 pixels tall gives a y offset of -30.
    SetCustomerOffset(TVec3(0.0f, -0.10f * static_cast<float>(GetTextureHeight()), 0.0f));
}

} // namespace YOLT::Velmora
