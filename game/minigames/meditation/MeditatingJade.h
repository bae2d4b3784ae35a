#pragma once

// The heroine of the meditation minigame: she floats above a base point near the bottom
// of the 800 x 600 area with her shadow on the floor. A catch lifts her (at her rising
// speed, never above maxHeight); from happyHeight up she sways from side to side; a
// clicked relaxing thought drops her by a distance, an eaten one drops her to the
// ground, raising dust (two clouds 80 px apart for 300 ms) when she fell from at least
// dustHeight. The shadow shrinks while she rises and grows back while she falls, between
// its minimum and initial scale. Her picture (an animation of three frames or more) shows
// frame 1 at rest, 2 after a catch, 0 when hurt.
//
// Her points scaling (ScaleCatchPoints) uses her height before the lift of the same
// catch takes effect. A maxHeight of 0 gives 0 points; a sway amplitude is kept below
// 90 degrees (the shadow's lean divides by its cosine). Without her picture there are no
// frames and the dust lies at y 0; without the shadow texture there is no shadow. Main
// thread only.

#include "engine/foundation/core/TString.h"
#include "engine/graphics/particles/TLuaParticleSystem.h"
#include "game/core/entity/MovableEntity.h"

#include <array>
#include <cstdint>
#include <memory>

class TAnimatedSprite;

namespace YOLT::SpaMeditation {

class MeditationWorld;

class MeditatingJade : public Core::MovableEntity
{
public:
    static constexpr const char* kDustEffect = "level/meditation/texture/dust.lua";
    static constexpr const char* kUpSound = "audio/sfx/meditation/med_jade_up.ogg";
    static constexpr const char* kDownSound = "audio/sfx/meditation/med_jade_down.ogg";
    static constexpr float kAreaWidth = 800.0f;
    static constexpr float kAreaHeight = 600.0f;
    static constexpr float kPictureOffsetY = 45.0f;
    static constexpr float kDustSpread = 40.0f;
    static constexpr int kDustMs = 300;
    static constexpr int kZLayer = 2;
    static constexpr int kHurtFrame = 0;
    static constexpr int kRestFrame = 1;
    static constexpr int kHappyFrame = 2;
    // The largest sway amplitude, just below 90 degrees.
    static constexpr float kMostSwingDegrees = 89.0f;

    // The "jade" table of the level script.
    struct Settings
    {
        TString texture;
        float radius = 0.0f;
        float maxHeight = 0.0f;
        float initialHeight = 0.0f;
        float happyHeight = 0.0f;
        float gravity = 0.0f;
        float maxSwingingAngle = 0.0f; // degrees
        float swingingSpeed = 0.0f;    // radians per second
        float dustHeight = 0.0f;
        float speed = 0.0f; // rising speed, pixels per second
    };

    MeditatingJade(MeditationWorld& world, const Settings& settings);
    ~MeditatingJade() override;

    // The shadow entity, added to the world's main layer; a second call does nothing.
    void SetShadow(const TString& texture, const TVec3& position, float initialScale,
                   float minimumScale, float scaleRate);

    void Update() override;
    // One step of dt seconds (what Update does after measuring dt).
    void Step(float dt);
    // At rest on the base: no movement, no sway, the shadow at its initial scale.
    void Reset() override;

    // Whether point lies within her radius of her position.
    bool Contains(const TVec2& point) const;

    // ---- the thoughts' reactions ----
    void OnCatch();
    void Lift(float lift);
    int32_t ScaleCatchPoints(int32_t points) const;
    void OnRelaxingClicked();
    void Fall(float distance);
    void OnThoughtEaten();

    float GetLiftHeight() const { return mHeight; }
    float GetMaxHeight() const { return mMaxHeight; }
    float GetBaseY() const { return mBaseY; }
    float GetSwingAngle() const { return mSwingAngle; }
    float GetMaxSwingAngle() const { return mMaxSwingAngle; }
    float GetShadowScale() const { return mShadowScale; }
    float GetDustY() const { return mDustY; }
    bool IsFalling() const { return mFalling; }
    bool IsRising() const { return mRising; }
    bool IsSwinging() const { return mSwinging; }
    bool IsDustArmed() const { return mDustArmed; }
    bool IsDustRaised() const { return mDustStartMs >= 0; }
    // The picture's frame; -1 without a picture.
    int GetFrame() const;
    Core::Entity* GetShadow() const { return mShadow; }
    const std::array<TLuaParticleSystem, 2>& GetDust() const { return mDust; }

private:
    void RiseStep(float dt);
    void FallStep(float dt);
    void SwingStep(float dt);
    void ScaleShadow(float rate, float speed, float dt);
    void ResetShadow();
    void ShowFrame(int frame);
    void RotateSprite(float angle);
    void MoveToY(float y);
    void EndDust();

    MeditationWorld& mWorld;
    float mRadius;
    float mMaxHeight;
    float mHeight = 0.0f;
    float mHappyHeight;
    float mFallTarget = 0.0f;
    float mBaseX = kAreaWidth * 0.5f;
    float mBaseY;
    float mRiseTarget = 0.0f;
    bool mFalling = false;
    bool mRising = false;
    bool mSwinging = false;
    float mGravity;
    float mFallSpeed = 0.0f;
    float mMaxSwingAngle;
    int16_t mSwingDirection = 1;
    float mSwingAngle = 0.0f;
    float mSwingSpeed;
    float mRiseSpeed;
    std::shared_ptr<TAnimatedSprite> mPicture;
    std::array<TLuaParticleSystem, 2> mDust;
    int64_t mDustStartMs = -1; // world time the dust began; -1: none
    bool mDustArmed = false;
    float mDustHeight;
    float mDustY = 0.0f;
    Core::Entity* mShadow = nullptr; // owned by the main layer
    float mShadowInitialScale = 1.0f;
    float mShadowScale = 1.0f;
    float mShadowScaleRate = 0.0f;
    float mShadowMinScale = 0.0f;
};

} // namespace YOLT::SpaMeditation
