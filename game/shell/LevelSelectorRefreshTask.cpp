/*
 * Rebuilds the level selector's generated textures when the task runs; without a selector the task
 * is never ready and does nothing.
 */
#include "game/shell/LevelSelectorRefreshTask.h"

#include "game/shell/WndLevelSelectorX.h"

namespace YOLT::Core {

bool LevelSelectorRefreshTask::Ready(TTaskPass)
{
    return mSelector != nullptr;
}

bool LevelSelectorRefreshTask::DoTask()
{
    if (mSelector == nullptr)
        return false;
    mSelector->RebuildTextures();
    return true;
}

} // namespace YOLT::Core
