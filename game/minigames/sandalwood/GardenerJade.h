#pragma once

// The gardener heroine of the catching minigame: she walks along the bottom of the
// screen toward the mouse's x, covering the follow rate's share of the distance every
// update (idle within kIdleDistance pixels, running, then walking within kWalkDistance),
// and carries her basket, a child entity. Each change of direction plays "Turn" first,
// during which she stands still and the basket follows the turn's "basket" frame
// points, drawn in front of her; otherwise it rests at its carrying point behind her
// own picture. Her picture is mirrored while she faces left; a shadow lies under her.
// Her size is the first frame's; a missing animation measures 0 x 0. Main thread only.

#include "engine/foundation/core/TString.h"
#include "game/core/entity/MovableEntity.h"
#include "game/core/script/Identified.h"

#include <memory>

class TAnimatedSprite;
class TAnimatedTexture;

namespace YOLT::SandalwoodMinigame {

class Basket;
class SandalwoodWorld;

class GardenerJade : public Core::Identified<Core::MovableEntity, "GardenerJade">
{
public:
    static constexpr const char* kTexture = "level/sandalwood/texture/gardenerjade";
    static constexpr const char* kShadowTexture = "level/sandalwood/texture/shadow";
    static constexpr const char* kBasketPoint = "basket";
    static constexpr float kIdleDistance = 10.0f;
    static constexpr float kWalkDistance = 50.0f;
    static constexpr float kStartX = 400.0f;
    static constexpr float kGround = 600.0f;
    static constexpr float kBasketRestDivisor = 1.6f;

    // followRate: the share of the distance to the mouse covered per update.
    GardenerJade(SandalwoodWorld& world, float followRate);

    void Update() override;
    bool OnMouseMove(const TVec2& point) override;
    // She stands where she is, idle.
    void Idle();
    // Back at her start, facing right, the basket empty.
    void Reset() override;

    const TString& GetAnimation() const { return mAnimation; }
    bool IsFacingLeft() const { return mFacingLeft; }
    float GetTargetX() const { return mTarget.x; }
    Basket* GetBasket() const { return mBasket; }
    int32_t GetPictureWidth() const;
    int32_t GetPictureHeight() const;

private:
    void Play(const TString& name);
    void RestBasket();
    // The basket at the turn's frame point of the frame showing; false when there is
    // none (frame 0 has none by design).
    bool FollowTurnPoint();
    bool IsMirrored() const;
    void Mirror();

    SandalwoodWorld& mWorld;
    std::shared_ptr<TAnimatedSprite> mPicture;
    std::shared_ptr<TAnimatedTexture> mAnimationTexture;
    std::shared_ptr<TSprite> mShadow;
    TVec3 mTarget;
    float mFollowRate;
    TString mAnimation = "Idle";
    Basket* mBasket = nullptr;
    bool mFacingLeft = false;
};

} // namespace YOLT::SandalwoodMinigame
