#pragma once

// The window of a name and class anywhere below the window manager's root window.

#include "engine/foundation/core/TString.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TModalWindow.h"

namespace YOLT::Core {

// Null when there is no window manager or root, or no window of that name is a T.
template <class T> T* FindBelowRoot(const TString& name)
{
    TWindowManager* manager = GetWindowManager();
    if (manager == nullptr || manager->GetRootWindow() == nullptr)
        return nullptr;
    return manager->GetRootWindow()->FindChild<T>(name);
}

} // namespace YOLT::Core
