#include "game/core/display/ScreenFit.h"

#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/widgets/TText.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/display/ScreenTransform.h"

namespace YOLT::Core {

namespace {

template <class T> T* FindBelowRoot(const TString& name)
{
    TWindowManager* manager = GetWindowManager();
    if (manager == nullptr || manager->GetRootWindow() == nullptr)
        return nullptr;
    return manager->GetRootWindow()->FindChild<T>(name);
}

} // namespace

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

} // namespace YOLT::Core
