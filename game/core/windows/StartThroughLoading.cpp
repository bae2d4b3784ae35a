/*
 * Opens the loading window for an activity, either at once or through a fading transition. The
 * at-once path swaps the loading script into the top modal window and hands the activity to its
 * "WndLoading" child directly. The fade paths create a transition window and attach a
 * TransitionAssetLoaderCallback, which does the same handing-over once the transition has opened
 * the script.
 */
#include "game/core/windows/StartThroughLoading.h"

#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/script/ModalWindows.h"
#include "game/core/windows/TransitionAssetLoaderCallback.h"
#include "game/core/windows/TransitionStarts.h"
#include "game/core/windows/WndLoading.h"
#include "game/core/windows/WndTransition.h"

#include <memory>

namespace YOLT::Core {

namespace {

TWindow* OpenAtOnce(const TString& key, int32_t number, const LoadingOptions& options)
{
    // The swap comes first because the WndLoading sought below is a child of the new top modal
    // window.
    RunSwapToModal(LoadingOptions::kLoadingScript);
    TWindowManager* manager = GetWindowManager();
    TModalWindow* top = manager != nullptr ? manager->GetTopModal() : nullptr;
    auto* loading =
        top != nullptr ? top->FindChild<WndLoading>(LoadingOptions::kLoadingWindowName) : nullptr;
    // No such child yields null, which the caller logs.
    if (loading == nullptr)
        return nullptr;
    loading->LoadLevelAssets(key, number, options.includeCommon);
    if (options.continueToLevel)
        loading->SetContinue(true);
    return loading;
}

} // namespace

TWindow* StartActivityThroughLoading(const TString& key, int32_t number,
                                     const LoadingOptions& options)
{
    using Opening = LoadingOptions::Opening;
    if (options.opening == Opening::SwapAtOnce)
        return OpenAtOnce(key, number, options);
    // FadeAbove opens the script with DoModal, and FadeSwap opens it with SwapToModal.
    WndTransition* transition = options.opening == Opening::FadeAbove
                                    ? StartTransitionDoModal(LoadingOptions::kLoadingScript)
                                    : StartTransitionSwapToModal(LoadingOptions::kLoadingScript);
    if (transition == nullptr)
        return nullptr;
    // The transition takes ownership of the callback, which runs after the loading window has
    // opened; before then there is no WndLoading to tell.
    transition->SetAfterOpen(std::make_unique<TransitionAssetLoaderCallback>(
        key, number, options.includeCommon, options.continueToLevel));
    return transition;
}

} // namespace YOLT::Core
