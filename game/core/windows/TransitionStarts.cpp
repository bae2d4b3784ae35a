/*
 * Builds transition windows. Each is sized to the root window, given a fade effect and the script
 * to open, then handed to the window manager as an overlay. The public starts differ only in
 * DoModal versus SwapToModal and, for the plain fade, an immediate capture.
 */
#include "game/core/windows/TransitionStarts.h"

#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/windows/TransitionFade.h"
#include "game/core/windows/WndTransition.h"

namespace YOLT::Core {

WndTransition* CreateTransitionWindow(const TString& script, bool doModal)
{
    TWindowManager* manager = GetWindowManager();
    TModalWindow* root = manager != nullptr ? manager->GetRootWindow() : nullptr;
    if (root == nullptr)
        return nullptr;
    // The effect keeps window.get(), which stays valid after the move because the manager then
    // owns the same object.
    auto window = std::make_unique<WndTransition>();
    window->SetSize(root->GetWidth(), root->GetHeight());
    window->SetEffect(std::make_unique<TransitionFade>(window.get()));
    window->SetNextWindow(script, doModal);
    return manager->AddOverlay(std::move(window));
}

WndTransition* StartTransitionSwapToModal(const TString& script)
{
    return CreateTransitionWindow(script, false);
}

WndTransition* StartTransitionDoModal(const TString& script)
{
    return CreateTransitionWindow(script, true);
}

WndTransition* StartFadeTransition()
{
    // With an empty script nothing opens; Capture photographs the screen now rather than on the
    // first step.
    WndTransition* window = CreateTransitionWindow(TString(), false);
    if (window != nullptr)
        window->Capture();
    return window;
}

} // namespace YOLT::Core
