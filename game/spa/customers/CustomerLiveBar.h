#pragma once

// The row of hearts over a customer: a child entity per heart, 14 pixels apart, each an
// animated sprite of "common/characters/overlays/heart.xml" from the level's assets
// (without it the hearts show nothing). The bar shows a value from 0 to 1: on the update
// after the value changed, the hearts below count × value are shown playing "Idle", the
// hearts just lost play "Explode", the rest are hidden. Shake makes the last shown heart
// play "Shake" until it stops or the value changes.
//
// Each heart's animation runs in a script state of its own, built the first time it
// plays. While the bar is hidden (the customer walks, and a passer-by never stops) the
// hearts are shown and hidden as above but start no animation: the first update that
// finds the bar shown again starts the shown hearts' "Idle" (the last one's "Shake" while
// shaking). An "Explode" nobody could see is not played. So a crowd walking through
// the room builds no script states for hearts it never shows. Main thread only.

#include "engine/foundation/math/TColor.h"
#include "game/core/entity/Entity.h"

#include <cstddef>
#include <vector>

class TAnimatedSprite;

namespace YOLT::Velmora {

class CustomerLiveBar : public Core::Entity
{
public:
    static constexpr const char* kHeartAnimation = "common/characters/overlays/heart.xml";
    static constexpr float kHeartSpacing = 14.0f;

    CustomerLiveBar();

    // Appends count hearts tinted with colour.
    void BuildHearts(size_t count, const TColor& colour);
    // value clamped to [0, 1].
    void SetValue(float value);
    float GetValue() const { return mValue; }
    float GetShownValue() const { return mShownValue; }
    void Shake(bool on);
    bool IsShaking() const { return mShaking; }
    void SetColour(const TColor& colour);
    const TColor& GetColour() const { return mColour; }
    size_t GetHeartCount() const { return mHearts.size(); }
    // The index-th heart's sprite, or null.
    TAnimatedSprite* GetHeartSprite(size_t index) const;

    void Update() override;

private:
    int ShownCount(float value) const;
    bool IsShown() const;
    // The shown hearts' animations, once the bar shows after a change made while hidden.
    void StartDeferredAnimations();

    std::vector<Core::Entity*> mHearts; // children of the bar
    float mValue = 0.0f;
    float mShownValue = 0.0f;
    bool mShaking = false;
    bool mAnimationsDeferred = false; // a change while hidden started no animation
    TColor mColour;
};

} // namespace YOLT::Velmora
