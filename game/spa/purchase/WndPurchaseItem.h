#pragma once

// The pop-up beside an entity whose next upgrade can be bought (window type
// "WndPurchaseItem", built by "wndpurchaseitem.lua"). Once its children exist it fills,
// from the purchase mode's selected offer, each of its TText children that is there:
//   "txtTitle"          the text of the offer's title key
//   "txtDescription"    the text of the title key + "_desc"
//   "txtDisposablaCash" "<text of "cash">: $<money>"
//   "txtCost"           "<text of "price">: $<cost>"
// Without a selection the labels stay as the script made them. It never follows later
// changes. Pointer moves over it stop there, also where it covers another offer. Main
// thread only.

#include "engine/ui/window/TWindowIdentified.h"
#include "game/spa/purchase/WndPurchaseWindow.h"

class TText;

namespace YOLT::Velmora {

class WndPurchaseItem
    : public TWindowIdentified<WndPurchaseItem, WndPurchaseWindow, "WndPurchaseItem">
{
public:
    void PostChildrenInit(const TWindowStyle& style) override;
    bool OnMouseMove(const TPoint& /*point*/) override { return true; }

private:
    TText* mTitle = nullptr;
    TText* mDescription = nullptr;
    TText* mCost = nullptr;
    TText* mCash = nullptr;
};

} // namespace YOLT::Velmora
