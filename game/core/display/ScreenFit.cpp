/*
 * Moves named text and button windows below the root sideways through the screen transform,
 * keeping their top; a window that is not found is left alone.
 */
#include "game/core/display/ScreenFit.h"

#include "engine/ui/widgets/TText.h"
#include "game/core/display/FindBelowRoot.h"
#include "game/core/display/ScreenTransform.h"
#include "game/core/widgets/YoltButton.h"

namespace YOLT::Core {

void FitWindowToScreen(TWindow* window, const ScreenTransform& transform, FitAnchor anchor)
{
    if (window == nullptr)
        return;
    const int width = window->GetWidth();
    // A right anchor fits the right edge and puts the left edge one width before it: with left 700
    // and width 100, FitX(800) of 800 keeps left at 700.
    const int left = anchor == FitAnchor::Right ? transform.FitX(window->GetLeft() + width) - width
                                                : transform.FitX(window->GetLeft());
    window->MoveTo(left, window->GetTop());
}

void FitTextWindowToScreen(const TString& name, FitAnchor anchor)
{
    FitWindowToScreen(FindBelowRoot<TText>(name), ScreenTransform::Instance(), anchor);
}

void FitButtonWindowToScreen(const TString& name)
{
    FitWindowToScreen(FindBelowRoot<YoltButton>(name), ScreenTransform::Instance());
}

} // namespace YOLT::Core
