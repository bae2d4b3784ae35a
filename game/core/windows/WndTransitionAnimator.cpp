/*
 * Steps the transition through a weak reference; Animate answers false once the window is gone or
 * its Step ends the transition.
 */
#include "game/core/windows/WndTransitionAnimator.h"

#include "game/core/windows/WndTransition.h"

namespace YOLT::Core {

WndTransitionAnimator::WndTransitionAnimator(WndTransition* window) : mWindow(window)
{
    Start(WndTransition::kStepMs, true, true, false);
}

bool WndTransitionAnimator::Animate()
{
    WndTransition* window = mWindow.GetAs<WndTransition>();
    return window != nullptr && window->Step();
}

} // namespace YOLT::Core
