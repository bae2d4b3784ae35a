#pragma once

// Re-placing windows for the screen-fit transform (ScreenTransform.h). Window scripts
// build windows in unfitted logical coordinates; an activity fits its named windows once
// they exist and again after every display change. Only x moves: in full screen the
// window's left edge x becomes scale x x + offset, and a return to windowed mode undoes
// the previous fit. A window anchored at its right edge (right-aligned text that another
// window continues, such as a sum's dollars before its cents) has its right edge fitted
// instead, so the two still meet when the play area narrows.
//
// Main thread only.

#include "engine/foundation/core/TString.h"

class TWindow;

namespace YOLT::Core {

class ScreenTransform;

// Which edge of a window keeps its place in the play area.
enum class FitAnchor
{
    Left,
    Right,
};

// Moves window to its fitted x (its y stays). Nothing for null.
void FitWindowToScreen(TWindow* window, const ScreenTransform& transform,
                       FitAnchor anchor = FitAnchor::Left);
// The text window (TText) of that name anywhere below the window manager's root window,
// fitted with the game's transform; a missing window or one of another class is left
// alone.
void FitTextWindowToScreen(const TString& name, FitAnchor anchor = FitAnchor::Left);
// The same for the game's button window (YoltButton) of that name.
void FitButtonWindowToScreen(const TString& name);

} // namespace YOLT::Core
