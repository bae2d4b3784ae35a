/*
 * Builds the massage helper: her helper body and carried sprite, then the idle state.
 */
#include "game/spa/workers/MassageHelper.h"

#include "game/spa/workers/WorkerIdle.h"

namespace YOLT::Velmora {

MassageHelper::MassageHelper(SpaFloor* floor) : Identified(floor)
{
    SetUpHelperBody(kAnimation);
    GetStateMachine().ChangeState(&WorkerIdle::Instance());
}

} // namespace YOLT::Velmora
