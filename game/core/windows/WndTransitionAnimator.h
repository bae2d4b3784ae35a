#pragma once

// The task that steps a transition window every WndTransition::kStepMs on the platform
// timer, from now and without catching up. It holds the window weakly: once the window
// is gone, or when its step answers false, the task ends (its task list deletes it).

#include "engine/foundation/core/TAnimTask.h"
#include "engine/ui/window/TWindowRef.h"

namespace YOLT::Core {

class WndTransition;

class WndTransitionAnimator final : public TAnimTask
{
public:
    explicit WndTransitionAnimator(WndTransition* window);

protected:
    bool Animate() override;

private:
    TWindowRef mWindow;
};

} // namespace YOLT::Core
