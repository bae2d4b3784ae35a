/*
 * Gives every purchase window the keyboard focus as soon as it is built, and a way to reach the
 * purchase mode.
 */
#include "game/spa/purchase/WndPurchaseWindow.h"

#include "engine/ui/manager/TWindowManager.h"
#include "game/spa/purchase/UpgradeActivity.h"

namespace YOLT::Velmora {

void WndPurchaseWindow::Init(const TWindowStyle& style)
{
    TWindow::Init(style);
    // Focus is taken after the base Init; with no window manager, the window is built without it.
    if (TWindowManager* manager = GetWindowManager())
        manager->SetFocusWindow(this);
}

UpgradeActivity* WndPurchaseWindow::GetPurchaseMode()
{
    return UpgradeActivity::GetCurrent();
}

} // namespace YOLT::Velmora
