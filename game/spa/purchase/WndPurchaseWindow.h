#pragma once

// What the purchase windows (WndPurchaseItem, WndPurchaseItemDepends, WndPurchaseConfirm)
// share: each takes the keyboard focus when it is built and asks for a redraw every
// 16 ms of its modal window's clock. Not a window type of its own. Main thread only.

#include "engine/ui/window/TWindow.h"

namespace YOLT::Velmora {

class UpgradeActivity;

class WndPurchaseWindow : public TWindow
{
public:
    static constexpr int kPeriodMs = 16;

    void Init(const TWindowStyle& style) override;
    // Asks the window manager for a redraw; always true (it keeps running).
    bool Update() override;

protected:
    // The purchase mode the window serves: the current activity when it is one.
    static UpgradeActivity* GetPurchaseMode();
};

} // namespace YOLT::Velmora
