/*
 * Lets the restore list drop the heroine picture so that GetJadeModel composes it again; does
 * nothing without a game.
 */
#include "game/core/game/GameRefreshTask.h"

#include "game/core/game/BaseGame.h"

namespace YOLT::Core {

bool GameRefreshTask::Ready(TTaskPass)
{
    return mGame != nullptr;
}

bool GameRefreshTask::DoTask()
{
    if (mGame == nullptr)
        return false;
    mGame->ReleaseJadeModel();
    return true;
}

} // namespace YOLT::Core
