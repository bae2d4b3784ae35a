#pragma once

// The screen transitions as the game object uses them: a fade that swaps the top modal
// window for a window script, or opens one above it, or only fades out. The transition
// window stands behind it.

#include "engine/foundation/core/TString.h"

#include <functional>

namespace YOLT::Core {

class ScreenTransitions
{
public:
    virtual ~ScreenTransitions() = default;

    // Whether a transition runs now.
    virtual bool IsActive() const = 0;
    // Photographs the screen, runs beforeOpen, replaces the top modal window with the
    // window script (a file name under scripts/windows/) and fades the photograph out.
    virtual void StartSwapToModal(const TString& script, std::function<void()> beforeOpen) = 0;
    // The same, opening the window script above the top modal window.
    virtual void StartDoModal(const TString& script) = 0;
    // A fade out with no next window.
    virtual void StartFade() = 0;
};

} // namespace YOLT::Core
