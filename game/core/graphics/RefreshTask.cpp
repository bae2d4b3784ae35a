/*
 * Runs a stored function as a restore-list task, and is ready only while that function exists.
 */
#include "game/core/graphics/RefreshTask.h"

namespace YOLT::Core {

bool RefreshTask::Ready(TTaskPass /*pass*/)
{
    return static_cast<bool>(mRefresh);
}

bool RefreshTask::DoTask()
{
    if (!mRefresh)
        return false;
    mRefresh();
    return true;
}

} // namespace YOLT::Core
