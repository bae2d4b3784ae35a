/*
 * Looks for a HUD window by name, first among the activity host window's children and then under
 * the window manager's root window, returning null when neither has it.
 */
#include "game/core/activity/HudWindow.h"

#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/activity/BaseActivity.h"

namespace YOLT::Core {

TWindow* FindHudWindow(const BaseActivity& activity, const TString& name)
{
    if (TModalWindow* host = activity.GetHostWindow()) {
        if (TWindow* window = host->FindChild(name))
            return window;
    }
    TWindowManager* windows = GetWindowManager();
    TModalWindow* root = windows != nullptr ? windows->GetRootWindow() : nullptr;
    return root != nullptr ? root->FindChild(name) : nullptr;
}

} // namespace YOLT::Core
