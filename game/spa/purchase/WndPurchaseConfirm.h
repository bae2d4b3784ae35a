#pragma once

// The confirmation of a purchase (window type "WndPurchaseConfirm", built by
// "wndpurchaseconfirm.lua" as a modal dialog over the purchase mode). Building one
// publishes in the window script the functions its buttons call:
//   PurchaseSelectedItem()        buys the purchase mode's selected offer
//   DestroyPurchasePopUpWindow()  closes the purchase mode's hover pop-up
// Both act on the current activity when it is the purchase mode (nothing otherwise).
//
// Once its children exist: when the money reaches the selected offer's cost (equal is
// enough), a worker to hire (any walking entity but Jade) reads "hire_confirm" in
// "txtDescription" and everything else keeps its script's text; when it does not, the
// YoltButton "btnYes" is hidden, "btnNo" moves sideways to the screen x of half the
// dialog's width less a quarter of its own (only when there is a Yes button; that x is
// taken on the screen, so a dialog away from the screen's left edge does not carry it
// along) and "txtDescription" reads "not_enough_money_to_hire" for a
// worker, else "not_enough_money_to_purchase". Main thread only.

#include "engine/ui/window/TWindowIdentified.h"
#include "game/spa/purchase/WndPurchaseWindow.h"

namespace YOLT::Velmora {

class WndPurchaseConfirm
    : public TWindowIdentified<WndPurchaseConfirm, WndPurchaseWindow, "WndPurchaseConfirm">
{
public:
    static constexpr const char* kHireText = "hire_confirm";
    static constexpr const char* kNoMoneyToHireText = "not_enough_money_to_hire";
    static constexpr const char* kNoMoneyToPurchaseText = "not_enough_money_to_purchase";

    WndPurchaseConfirm();

    void PostChildrenInit(const TWindowStyle& style) override;

    // The Lua functions.
    static void PurchaseSelectedItem();
    static void DestroyPurchasePopUpWindow();

private:
    // Hides "btnYes" and moves "btnNo" sideways.
    void LeaveOnlyNo();
};

} // namespace YOLT::Velmora
