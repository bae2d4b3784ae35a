/*
 * Drives the gardener sprite towards the mouse's x and keeps her basket and shadow attached. The
 * constructor loads the animated picture and shadow, makes the basket, resets her and adds the
 * basket as a child. OnMouseMove sets the target x and Idle stops her where she stands. Each
 * Update eases her towards the target, picks Idle, Walk, Run or Turn, moves the basket to rest or
 * to the turn frame's point, and mirrors her to match her facing.
 */
#include "game/minigames/sandalwood/GardenerJade.h"

#include "engine/graphics/TTexture.h"
#include "engine/graphics/anim/TAnimatedTexture.h"
#include "engine/graphics/sprite/TAnimatedSprite.h"
#include "game/core/entity/EntityHost.h"
#include "game/minigames/sandalwood/Basket.h"
#include "game/minigames/sandalwood/SandalwoodWorld.h"

#include <cmath>

namespace YOLT::SandalwoodMinigame {

GardenerJade::GardenerJade(SandalwoodWorld& world, float followRate)
    : Identified(TAnimatedSprite::Create(0)), mWorld(world), mFollowRate(followRate)
{
    mPicture = std::static_pointer_cast<TAnimatedSprite>(GetSprite());
    mAnimationTexture = world.GetActivity().GetAnimatedTexture(kTexture);
    if (mAnimationTexture)
        mPicture->SetTexture(mAnimationTexture);
    // The anchor is the bottom centre of animation frame 0; without a texture it is (0, 0).
    SetAnchor(
        TVec2(static_cast<float>(GetPictureWidth() / 2), static_cast<float>(GetPictureHeight())));

    mShadow = TSprite::Create(-1);
    mShadow->SetTexture(world.GetActivity().GetTexture(kShadowTexture));
    // Centred under her feet: child pictures sit in her frame's space, whose bottom
    // centre is her position.
    const std::shared_ptr<TTexture> shadow = mShadow->GetTexture();
    if (shadow)
        mShadow->SetPosition(TVec2(static_cast<float>((GetPictureWidth() - shadow->GetWidth()) / 2),
                                   static_cast<float>(-shadow->GetHeight() / 2)));
    mPicture->AddChild(mShadow);

    auto basket = std::make_unique<Basket>(world);
    mBasket = basket.get();
    // Reset uses mBasket, so the pointer must be set first; the basket is handed over only
    // afterwards, once the unique_ptr is no longer needed.
    Reset();
    RestBasket();
    SetSpriteDrawIndex(1);
    mPicture->Play(mAnimation);
    mPicture->SetClock(world.GetActivity().GetClock());
    AddChild(std::move(basket));
}

int32_t GardenerJade::GetPictureWidth() const
{
    if (!mAnimationTexture)
        return 0;
    const TRect frame = mAnimationTexture->GetFrameRect(0);
    return static_cast<int32_t>(frame.right - frame.left);
}

int32_t GardenerJade::GetPictureHeight() const
{
    if (!mAnimationTexture)
        return 0;
    const TRect frame = mAnimationTexture->GetFrameRect(0);
    return static_cast<int32_t>(frame.bottom - frame.top);
}

bool GardenerJade::OnMouseMove(const TVec2& point)
{
    mTarget.x = point.x;
    return true;
}

void GardenerJade::Idle()
{
    mTarget.x = GetPosition().x;
    if (mAnimation != "Idle")
        Play("Idle");
    RestBasket();
}

void GardenerJade::Reset()
{
    // Her top is placed a picture height above kGround, so with the bottom anchor her feet stand
    // on the ground.
    const TVec3 start(kStartX, kGround - static_cast<float>(GetPictureHeight()), 0.0f);
    SetPosition(start);
    mTarget = start;
    if (IsMirrored())
        Mirror();
    mFacingLeft = false;
    RestBasket();
    mBasket->RefreshSprites();
    SetSpriteDrawIndex(1);
}

void GardenerJade::Update()
{
    MovableEntity::Update();
    TString next = mAnimation;
    TVec3 position = GetPosition();
    // Inside kIdleDistance she stops, idles and returns early without the facing or mirror checks
    // below.
    if (std::fabs(mTarget.x - position.x) < kIdleDistance) {
        if (mAnimation != "Idle")
            Play("Idle");
        RestBasket();
        return;
    }
    if (mAnimation != "Turn") {
        // Each update closes a fixed fraction of the gap: a rate of 0.1 and a gap of 200 move her
        // 20 pixels.
        position.x += (mTarget.x - position.x) * mFollowRate;
        SetPosition(position);
        next = std::fabs(mTarget.x - position.x) < kWalkDistance ? "Walk" : "Run";
    } else {
        next = "Turn";
        // A turn ends when its animation stops playing and becomes a walk. While it plays, frames
        // after the first carry the basket to the frame's point.
        if (!mPicture->IsPlaying(0))
            next = "Walk";
        else if (mPicture->GetCurrentFrame() != 0)
            FollowTurnPoint();
    }
    const float toTarget = mTarget.x - position.x;
    // Crossing to the other side of the target forces a Turn, whatever was chosen above.
    if (toTarget < 0.0f && !mFacingLeft) {
        mFacingLeft = true;
        next = "Turn";
    } else if (toTarget > 0.0f && mFacingLeft) {
        mFacingLeft = false;
        next = "Turn";
    }
    if (next != mAnimation) {
        Play(next);
        if (next == "Turn") {
            // A turn switches the draw index to 0 and moves the basket to the turn point; every
            // other animation uses index 1 and the resting basket.
            SetSpriteDrawIndex(0);
            FollowTurnPoint();
        } else {
            SetSpriteDrawIndex(1);
            RestBasket();
        }
    }
    // Mirrors only when the facing and the current flip disagree, so the matrix is never flipped
    // twice in one update.
    if (mFacingLeft != IsMirrored())
        Mirror();
}

void GardenerJade::Play(const TString& name)
{
    mAnimation = name;
    mPicture->Play(name);
}

void GardenerJade::RestBasket()
{
    mBasket->SetPosition(
        TVec3(static_cast<float>(GetPictureWidth()) / kBasketRestDivisor, 0.0f, 0.0f));
}

bool GardenerJade::FollowTurnPoint()
{
    int x = 0;
    int y = 0;
    // When the frame has no such point, the basket stays where it was.
    if (!mAnimationTexture ||
        !mAnimationTexture->FindFramePoint(mPicture->GetCurrentFrame(), kBasketPoint, x, y))
        return false;
    mBasket->SetPosition(TVec3(static_cast<float>(x), static_cast<float>(y), 0.0f));
    return true;
}

bool GardenerJade::IsMirrored() const
{
    // A negative x scale in the picture's matrix means mirrored; Mirror flips that sign.
    return mPicture->GetMatrix().At(0, 0) < 0.0f;
}

void GardenerJade::Mirror()
{
    TMat3 matrix = mPicture->GetMatrix();
    matrix.Scale(-1.0f, 1.0f);
    mPicture->SetMatrix(matrix);
}

} // namespace YOLT::SandalwoodMinigame
