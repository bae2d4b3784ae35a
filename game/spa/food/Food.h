#pragma once

// A cup of tea from the food table, which the player drags onto a customer. Dropped on
// the customer drawn in front among those it meets (at the cash register or one of its
// queue slots the cup must lie within her figure, 5 pixels of slack sideways; elsewhere
// touching her figure is enough), it gives her a heart (FoodServed), leaves the table's
// batch and the level, and pours with "core_pour_tea". Dropped anywhere else, or on a
// customer who cannot take food (walking, or being served anywhere but the changing room
// out), it goes back to its place. It glows while the pointer is over it.
//
// Its picture is "common/stations/foodtable/tea_<the table's upgrade state>.png", a
// texture of the current level. The food table builds the cups of each batch. Main
// thread only.

#include "game/core/entity/DraggableEntity.h"
#include "game/core/script/Identified.h"
#include "game/spa/decorations/GlowHighlight.h"

#include <cstdint>
#include <memory>

class TSprite;

namespace YOLT::Core {
class EntityHost;
}

namespace YOLT::Velmora {

class Customer;

class Food : public Core::Identified<Core::DraggableEntity, "Food">
{
public:
    static constexpr const char* kPictureFormat = "common/stations/foodtable/tea_%i.png";
    static constexpr const char* kPourSound = "audio/sfx/core/core_pour_tea.ogg";
    // The cup's box is this much narrower on each side when it is dropped.
    static constexpr int kRimInset = 8;
    // At the cash register the cup may reach this far past her figure's sides.
    static constexpr int kRegisterSlack = 5;

    // host: the activity whose pictures the cup takes (null: none).
    Food(int32_t upgradeState, Core::EntityHost* host);

    bool CanHighlight() const override { return true; }
    void ShowHighlight() override { mHighlight.Show(); }
    void HideHighlight() override { mHighlight.Hide(); }
    bool IsHighlightShown() const { return mHighlight.IsShown(); }
    // The drag's own handling, then the glow while the point is on the cup.
    bool OnMouseMove(const TVec2& point) override;
    bool OnDrop(const TVec2& point) override;

    // The customer a drop where the cup stands now would reach (before asking whether
    // she can take food), or null.
    Customer* FindReceiver() const;

private:
    static std::shared_ptr<TSprite> MakeSprite(int32_t upgradeState, const Core::EntityHost* host);

    GlowHighlight mHighlight;
};

} // namespace YOLT::Velmora
