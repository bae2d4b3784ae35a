#pragma once

// One place on a wheel's ring that asks for a colour: the wheel's slot picture with a
// paint blob over it tinted with the colour asked for, and a glow behind it while it is
// filled. It sits at (distance cos angle, distance sin angle) in its container's space,
// so the container's rotation carries it; Update keeps its position in the activity
// (where effects on it play) from the container's angle and position.
//
// SetFull shows the "correct" slot and a full paint blob; SetEmpty the empty ones. A
// colour that is not a wheel colour is refused (the slot keeps its colour). Main thread
// only.

#include "engine/foundation/core/TString.h"
#include "engine/foundation/math/TVec2.h"
#include "game/core/entity/Entity.h"

#include <memory>

class TSprite;
class TTexture;

namespace YOLT::MixerMinigame {

class MixerWorld;
class WheelContainer;

class Slot : public Core::Entity
{
public:
    static constexpr const char* kCorrectTexture = "level/mixer/texture/wheel_jar_correct.png";
    static constexpr const char* kPaintEmptyTexture = "level/mixer/texture/wheel_paint_empty.png";
    static constexpr const char* kPaintFullTexture = "level/mixer/texture/wheel_paint_full.png";
    static constexpr uint8_t kGlowRadius = 6;
    static constexpr float kGlowStrength = 7.0f;

    Slot(MixerWorld& world, const TString& slotTexture, WheelContainer& container, float slotAngle,
         float distance);
    ~Slot() override;

    void Update() override;

    void SetColour(const TString& name);
    void SetFull();
    void SetEmpty();
    // Whether the point (the activity's) lies on the slot's picture.
    bool IsHitAt(const TVec2& point) const;

    const TString& GetColour() const { return mColour; }
    bool IsFilled() const { return mFilled; }
    bool IsCorrect() const { return mCorrect; }
    WheelContainer& GetContainer() const { return mContainer; }
    float GetWorldX() const { return mWorldX; }
    float GetWorldY() const { return mWorldY; }
    Core::Entity& GetPaint() const { return *mPaint; }
    bool IsGlowShown() const;

private:
    void SetFilled(bool filled);

    MixerWorld& mWorld;
    TString mColour;
    std::shared_ptr<TTexture> mEmptyTexture;
    std::shared_ptr<TTexture> mCorrectTexture;
    std::shared_ptr<TTexture> mPaintEmptyTexture;
    std::shared_ptr<TTexture> mPaintFullTexture;
    bool mFilled = false;
    bool mCorrect = false;
    Core::Entity* mPaint = nullptr; // a child
    WheelContainer& mContainer;
    float mSlotAngle;
    float mDistance;
    float mWorldX = 0.0f;
    float mWorldY = 0.0f;
    std::shared_ptr<TSprite> mGlow; // a child of the own sprite
};

} // namespace YOLT::MixerMinigame
