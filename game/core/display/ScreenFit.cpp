#include "game/core/display/ScreenFit.h"

#include "engine/ui/widgets/TText.h"
#include "game/core/display/FindBelowRoot.h"
#include "game/core/display/ScreenTransform.h"
#include "game/core/widgets/YoltButton.h"

namespace YOLT::Core {

void FitWindowToScreen(TWindow* window, const ScreenTransform& transform)
{
    if (window == nullptr)
        return;
    window->MoveTo(transform.FitX(window->GetLeft()), window->GetTop());
}

void FitTextWindowToScreen(const TString& name)
{
    FitWindowToScreen(FindBelowRoot<TText>(name), ScreenTransform::Instance());
}

void FitButtonWindowToScreen(const TString& name)
{
    FitWindowToScreen(FindBelowRoot<YoltButton>(name), ScreenTransform::Instance());
}

} // namespace YOLT::Core
