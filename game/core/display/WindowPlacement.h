#pragma once

// Small operations on windows that many game windows share: placing a window from its
// style with centre-relative coordinates, showing or hiding it, fitting a text window's
// width to the screen fit, and the background picture of the game's screens. Main thread
// only.

#include "engine/foundation/core/TString.h"

#include <memory>

class TText;
class TTexture;
class TWindow;
class TWindowStyle;

namespace YOLT::Core {

// Moves window to the style's "x" and "y" (numbers, default 0, truncated). A coordinate
// from 80000 on, less the reference's size on its axis, is relative to the centre:
// 80000 centres the window in the reference, 80000 + d puts it d pixels further right
// (or down). The reference is the window's parent, or the root window when it has none
// or the parent has no size. Nothing for null.
void PlaceWindowFromTable(TWindow* window, const TWindowStyle& style);
// Shows or hides the window (its flag 0x100). Nothing for null.
void SetWindowVisible(TWindow* window, bool visible);
// The text window of that name below the root: its width scaled by the screen fit (full
// screen), or unscaled back (windowed after a fit). Nothing when missing.
void ScaleTextWindowWidthToScreen(const TString& name);
// The text window of that name below the root, made ready for its screen fit: a window
// with a text layout has its width scaled (ScaleTextWindowWidthToScreen) and its layout
// laid out again at the window's new size; every such window takes the fit's scale as
// its horizontal text scale, so a fitted text keeps its shape. Run before
// FitTextWindowToScreen. Nothing when missing.
void RefitTextWindowToScreen(const TString& name);
// The text window's text shown on one line inside its box: laid out at the window's own
// font size and, when it wraps or its ink leaves the box, at smaller sizes one step at a
// time, down to smallest at the least (the text may still not fit there). The window's
// font size stays as built, so a shorter text gets it back. Answers the size used; 0 for
// null or a window without a layout.
unsigned int FitTextSizeToBox(TText* window, unsigned int smallest);
// The picture window (TImage) "yoltBackground" below the root shows texture at scale 1.
// False, with nothing changed, for an empty texture or when there is no such window.
bool SetBackgroundBitmap(const std::shared_ptr<TTexture>& texture);

} // namespace YOLT::Core
