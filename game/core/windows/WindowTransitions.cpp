/*
 * Implements the game object's ScreenTransitions by forwarding to the transition-start functions
 * and to WndTransition's global activity check.
 */
#include "game/core/windows/WindowTransitions.h"

#include "game/core/windows/TransitionCallback.h"
#include "game/core/windows/TransitionStarts.h"
#include "game/core/windows/WndTransition.h"

namespace YOLT::Core {

bool WindowTransitions::IsActive() const
{
    return WndTransition::IsTransitionActive();
}

void WindowTransitions::StartSwapToModal(const TString& script, std::function<void()> beforeOpen)
{
    WndTransition* window = StartTransitionSwapToModal(script);
    // beforeOpen is attached only when a window was made and the function is set; otherwise it is
    // dropped without being called.
    if (window != nullptr && beforeOpen)
        window->SetBeforeOpen(std::make_unique<TransitionCallback>(std::move(beforeOpen)));
}

void WindowTransitions::StartDoModal(const TString& script)
{
    // The returned window is not needed here, since the manager's overlays own it.
    StartTransitionDoModal(script);
}

void WindowTransitions::StartFade()
{
    StartFadeTransition();
}

} // namespace YOLT::Core
