/*
 * Each step rides the empty bottle down at its speed; on the step it reaches the spout's y it
 * switches to waiting.
 */
#include "game/minigames/mixer/BottleEmptyState.h"

#include "game/minigames/mixer/Band.h"
#include "game/minigames/mixer/Bottle.h"
#include "game/minigames/mixer/BottleWaitingToBeFilledState.h"

namespace YOLT::MixerMinigame {

void BottleEmptyState::Execute(Bottle& bottle)
{
    if (bottle.RideTo(bottle.GetBand().GetConfig().dispenserPos))
        bottle.GetStateMachine().ChangeState(&BottleWaitingToBeFilledState::Instance());
}

} // namespace YOLT::MixerMinigame
