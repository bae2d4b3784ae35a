#pragma once

// What the purchase windows (WndPurchaseItem, WndPurchaseItemDepends, WndPurchaseConfirm)
// share: each takes the keyboard focus when it is built; the two hover pop-ups let the
// purchase mode see an offer they cover under the pointer. They stand still: their texts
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
    // What the hover pop-ups do with a pointer move over them (point: local): the move
    // stops there (true), but the purchase mode hears of it when it lands on another offer
    // that the pop-up covers (UpgradeActivity::OnMouseMoveOverPopUp).
    bool PassMoveToOfferBelow(const TPoint& point);
};

} // namespace YOLT::Velmora
