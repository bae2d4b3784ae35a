/*
 * Runs once the transition has opened the loading script. It finds "WndLoading" under the top
 * modal window and passes it the stored activity key, number, common-asset choice and
 * continuation.
 */
#include "game/core/windows/TransitionAssetLoaderCallback.h"

#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/windows/WndLoading.h"

namespace YOLT::Core {

bool TransitionAssetLoaderCallback::DoTask()
{
    TWindowManager* manager = GetWindowManager();
    TModalWindow* top = manager != nullptr ? manager->GetTopModal() : nullptr;
    WndLoading* loading = top != nullptr ? top->FindChild<WndLoading>("WndLoading") : nullptr;
    // The answer is true whether or not the loading window was found.
    if (loading == nullptr)
        return true;
    loading->LoadLevelAssets(mKey, mNumber, mIncludeCommon);
    if (mContinue)
        loading->SetContinue(true);
    return true;
}

} // namespace YOLT::Core
