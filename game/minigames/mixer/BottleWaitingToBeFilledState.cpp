/*
 * On arrival under the spout the band's sound is stopped.
 */
#include "game/minigames/mixer/BottleWaitingToBeFilledState.h"

#include "game/minigames/mixer/Band.h"
#include "game/minigames/mixer/Bottle.h"

namespace YOLT::MixerMinigame {

void BottleWaitingToBeFilledState::Enter(Bottle& bottle)
{
    bottle.GetBand().StopSound();
}

} // namespace YOLT::MixerMinigame
