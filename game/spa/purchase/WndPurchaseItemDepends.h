#pragma once

// The pop-up shown instead of WndPurchaseItem while the hovered entity depends on another
// that has nothing bought yet (window type "WndPurchaseItemDepends", built by
// "wndpurchaseitemdepends.lua"). Once its children exist it fills its TText children:
//   "txtTitle"        the text of the selected offer's title key
//   "txtDescription"  the text of the entity's dependency message (its DependentMsg, a
//                     string key), or of "food_helper_upgrade_1_depends_on_table" when
//                     the entity has no message
// Without a selection the labels stay as the script made them. Pointer moves over it stop
// there, also where it covers another offer. Main thread only.

#include "engine/ui/window/TWindowIdentified.h"
#include "game/spa/purchase/WndPurchaseWindow.h"

class TText;

namespace YOLT::Velmora {

class WndPurchaseItemDepends
    : public TWindowIdentified<WndPurchaseItemDepends, WndPurchaseWindow, "WndPurchaseItemDepends">
{
public:
    static constexpr const char* kDefaultMessage = "food_helper_upgrade_1_depends_on_table";

    void PostChildrenInit(const TWindowStyle& style) override;
    bool OnMouseMove(const TPoint& /*point*/) override { return true; }

private:
    TText* mTitle = nullptr;
    TText* mDescription = nullptr;
};

} // namespace YOLT::Velmora
