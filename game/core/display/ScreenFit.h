#pragma once

// Re-placing windows for the screen-fit transform (ScreenTransform.h). Window scripts
// build windows in unfitted logical coordinates; an activity fits its named windows once
// they exist and again after every display change. Only the left x moves: in full screen
// x becomes scale x x + offset, and a return to windowed mode undoes the previous fit.
//
// Main thread only.

#include "engine/foundation/core/TString.h"

class TWindow;

namespace YOLT::Core {

class ScreenTransform;

// Moves window to its fitted x (its y stays). Nothing for null.
void FitWindowToScreen(TWindow* window, const ScreenTransform& transform);
// The text window (TText) of that name anywhere below the window manager's root window,
// fitted with the game's transform; a missing window or one of another class is left
// alone.
void FitTextWindowToScreen(const TString& name);
// The same for the game's button window (YoltButton) of that name.
void FitButtonWindowToScreen(const TString& name);

} // namespace YOLT::Core
