/*
 * Each step rides the filled bottle down at its speed; once it reaches the fall point it starts
 * falling.
 */
#include "game/minigames/mixer/BottleFilledState.h"

#include "game/minigames/mixer/Band.h"
#include "game/minigames/mixer/Bottle.h"
#include "game/minigames/mixer/BottleFallingState.h"

namespace YOLT::MixerMinigame {

void BottleFilledState::Execute(Bottle& bottle)
{
    if (bottle.RideTo(bottle.GetBand().GetConfig().fallPosition))
        bottle.GetStateMachine().ChangeState(&BottleFallingState::Instance());
}

} // namespace YOLT::MixerMinigame
