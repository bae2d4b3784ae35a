/*
 * Starts the level that follows a minigame by swapping the loading window in at once, common
 * assets included. It logs and answers false when no loading window opens.
 */
#include "game/core/windows/LoadingLevelLauncher.h"

#include "engine/foundation/core/DebugLog.h"
#include "game/core/windows/StartThroughLoading.h"

namespace YOLT::Core {

bool LoadingLevelLauncher::StartLevel(const TString& key, int32_t sublevel)
{
    LoadingOptions options;
    options.opening = LoadingOptions::Opening::SwapAtOnce;
    options.includeCommon = true;
    if (StartActivityThroughLoading(key, sublevel, options) != nullptr)
        return true;
    TraceLog(kNoLoadingWindowLog, LoadingOptions::kLoadingScript, key.CStr());
    return false;
}

} // namespace YOLT::Core
