/*
 * Rebuilds the dispenser's glowing paint when the engine runs its restore list; without a
 * dispenser it skips the refresh but stays listed.
 */
#include "game/minigames/mixer/MixerRefreshTask.h"

#include "game/minigames/mixer/IngredientDispenser.h"
#include "game/minigames/mixer/Mixer.h"

namespace YOLT::MixerMinigame {

bool MixerRefreshTask::Ready(TTaskPass /*pass*/)
{
    return mMixer != nullptr;
}

bool MixerRefreshTask::DoTask()
{
    if (mMixer == nullptr)
        return false;
    if (IngredientDispenser* dispenser = mMixer->GetDispenser())
        dispenser->RefreshPaint();
    return true;
}

} // namespace YOLT::MixerMinigame
