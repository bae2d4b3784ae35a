#pragma once

// What the purchase windows (WndPurchaseItem, WndPurchaseItemDepends, WndPurchaseConfirm)
// share: each takes the keyboard focus when it is built. They stand still: their texts
// are written once and their buttons ask for a frame when their state changes, so they
// ask for no frames of their own. Not a window type of its own. Main thread only.

#include "engine/ui/window/TWindow.h"

namespace YOLT::Velmora {

class UpgradeActivity;

class WndPurchaseWindow : public TWindow
{
public:
    void Init(const TWindowStyle& style) override;

protected:
    // The purchase mode the window serves: the current activity when it is one.
    static UpgradeActivity* GetPurchaseMode();
};

} // namespace YOLT::Velmora
