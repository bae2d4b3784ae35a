/*
 * Runs its palette's Refresh from the engine's restore list, staying listed for as long as it
 * holds a palette.
 */
#include "game/minigames/customization/CustomizePaletteRefreshTask.h"

#include "game/minigames/customization/DressItemPalette.h"

namespace YOLT::CustomizationMinigame {

bool CustomizePaletteRefreshTask::Ready(TTaskPass /*pass*/)
{
    return mPalette != nullptr;
}

bool CustomizePaletteRefreshTask::DoTask()
{
    if (mPalette == nullptr)
        return false;
    mPalette->Refresh();
    return true;
}

} // namespace YOLT::CustomizationMinigame
