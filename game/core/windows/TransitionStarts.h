#pragma once

// Starting screen transitions (WndTransition): a fading transition window over the whole
// screen among the window manager's overlays. Each answers the window, or null without
// a window manager and its root screen; a callback set on it belongs to it.

#include "engine/foundation/core/TString.h"

namespace YOLT::Core {

class WndTransition;

// The transition that opens script (a file name under scripts/windows/, empty: none)
// with DoModal or SwapToModal on its first step.
WndTransition* CreateTransitionWindow(const TString& script, bool doModal);
// The top modal window becomes script.
WndTransition* StartTransitionSwapToModal(const TString& script);
// script opens above the top modal window.
WndTransition* StartTransitionDoModal(const TString& script);
// Photographs the screen at once and fades the photograph out; opens nothing.
WndTransition* StartFadeTransition();

} // namespace YOLT::Core
