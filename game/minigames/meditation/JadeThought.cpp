/*
 * Builds a thought's pictures as child entities offset by the wander radius, moves its point along
 * the unit direction SteerToTarget sets, and places it through DrawPoint within the play area. Hit
 * spends toughness and chooses between the click outcome and the destroying one. Retire detaches
 * effects and queues removal only once, and subclasses hook Step and DetachEffects.
 */
#include "game/minigames/meditation/JadeThought.h"

#include "engine/foundation/core/TMersenneTwister.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/anim/TAnimatedTexture.h"
#include "engine/graphics/sprite/TAnimatedSprite.h"
#include "engine/graphics/sprite/TSprite.h"
#include "game/core/entity/EntityHost.h"
#include "game/minigames/meditation/MeditationWorld.h"

#include <algorithm>
#include <cmath>

namespace YOLT::SpaMeditation {

namespace {

uint32_t Toughness(int32_t toughness)
{
    // Negative toughness reads as 0, which the first hit treats as destroying.
    return toughness > 0 ? static_cast<uint32_t>(toughness) : 0u;
}

// start + trunc(r * span), the span at least 1 (a thought wider than the area stays at
// its half size instead of wrapping round).
float Spread(int32_t start, int32_t span, double r)
{
    // For example, start 20, span 761 and r 0.5 give 20 + 380 = 400. Since r stays below 1, the
    // result stays below start + room.
    const int32_t room = std::max(span, 1);
    return static_cast<float>(start + static_cast<int32_t>(r * static_cast<double>(room)));
}

void ScaleSprite(const std::shared_ptr<TSprite>& sprite, float scale)
{
    if (!sprite)
        return;
    TMat3 matrix = sprite->GetMatrix();
    matrix.ScaleUniform(scale);
    sprite->SetMatrix(matrix);
}

} // namespace

JadeThought::JadeThought(MeditationWorld& world, const Look& look)
    : MovableEntity(TSprite::Create(0), look.speed), mWorld(world),
      mToughness(Toughness(look.toughness)), mToughnessLeft(Toughness(look.toughness)),
      mRotSpeed(look.rotSpeed), mCollisionRadius(look.collisionRadius),
      mClickedSound(look.clickedSound.Length() != 0 ? look.clickedSound : look.deadSound),
      mDeadSound(look.deadSound), mClickScale(look.clickScale),
      mClickParticlesName(look.clickedParticleSystem)
{
    std::shared_ptr<TAnimatedTexture> animation =
        look.texture.Length() != 0 ? world.GetActivity().GetAnimatedTexture(look.texture) : nullptr;
    if (animation) {
        mAnimation = TAnimatedSprite::Create(0);
        mAnimation->SetTexture(animation);
        // The first frame's size puts the origin at its centre. When the look gives no collision
        // radius, it also sets the radius to half the frame width.
        const TRect frame = animation->GetFrameRect(0);
        const float width = static_cast<float>(frame.right - frame.left);
        mAnimation->SetOrigin(
            TVec2(width * 0.5f, static_cast<float>(frame.bottom - frame.top) * 0.5f));
        auto picture = std::make_unique<Core::Entity>(mAnimation);
        // Offset by the wander radius from the thought's point, so turning the thought swings this
        // picture around that point.
        picture->SetPosition(TVec3(look.wanderRadius, 0.0f, 0.0f));
        mAnimatedPicture = AddChild(std::move(picture));
        if (mCollisionRadius == 0.0f)
            mCollisionRadius = width * 0.5f;
        mAnimation->SetClock(world.GetActivity().GetClock());
        mAnimation->Play(kIdle);
    }
    std::shared_ptr<TTexture> still = look.chosenTexture.Length() != 0
                                          ? world.GetActivity().GetTexture(look.chosenTexture)
                                          : nullptr;
    if (still) {
        std::shared_ptr<TSprite> sprite = TSprite::Create(0);
        sprite->SetTexture(still);
        sprite->SetOrigin(TVec2(static_cast<float>(still->GetWidth()) * 0.5f,
                                static_cast<float>(still->GetHeight()) * 0.5f));
        auto picture = std::make_unique<Core::Entity>(sprite);
        picture->SetPosition(TVec3(look.wanderRadius, 0.0f, 0.0f));
        mStaticPicture = AddChild(std::move(picture));
    }
    // The game's generator picks the spin direction. A real below 0.5 reverses the spin, so each
    // direction has half the chance.
    if (static_cast<int>(world.GetActivity().GetRandom().NextReal() * 2.0) == 0)
        mRotSpeed = -mRotSpeed;
}

JadeThought::~JadeThought() = default;

void JadeThought::Update()
{
    MovableEntity::Update();
    Step(GetDt());
}

void JadeThought::Step(float dt)
{
    const float speed = GetMaxSpeed();
    if (speed == 0.0f)
        return;
    TVec3 at = GetPosition();
    // mDirection is unit length or zero, so each step moves the point speed * dt along it.
    at.x += mDirection.x * speed * dt;
    at.y += mDirection.y * speed * dt;
    SetPosition(at);
}

float JadeThought::GetHalfWidth() const
{
    return mAnimatedPicture != nullptr ? static_cast<float>(mAnimatedPicture->GetWidth()) * 0.5f
                                       : 0.0f;
}

float JadeThought::GetHalfHeight() const
{
    return mAnimatedPicture != nullptr ? static_cast<float>(mAnimatedPicture->GetHeight()) * 0.5f
                                       : 0.0f;
}

TVec3 JadeThought::DrawPoint(TMersenneTwister& random) const
{
    const int32_t halfWidth = static_cast<int32_t>(GetHalfWidth());
    const int32_t halfHeight = static_cast<int32_t>(GetHalfHeight());
    const int32_t width = static_cast<int32_t>(kAreaWidth);
    const int32_t height =
        static_cast<int32_t>(kAreaHeight) - static_cast<int32_t>(mWorld.GetBottomMargin());
    const double rx = random.NextReal();
    const double ry = random.NextReal();
    // For example, width 800 and half width 20 give span 761, so x runs from 20 to 780. The bottom
    // margin shortens the height the same way.
    return TVec3(Spread(halfWidth, width - 2 * halfWidth + 1, rx),
                 Spread(halfHeight, height - 2 * halfHeight + 1, ry), 0.0f);
}

void JadeThought::PickWanderTarget()
{
    TMersenneTwister random;
    random.Seed(mWorld.GetActivity().GetTimeMs());
    mWanderTarget = DrawPoint(random);
}

void JadeThought::SteerToTarget()
{
    const TVec3 at = GetPosition();
    TVec3 direction(mWanderTarget.x - at.x, mWanderTarget.y - at.y, 0.0f);
    float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    // Within a pixel of its target the thought picks a new one, but this call still aims at the
    // old target. The new direction is taken on the next call.
    if (length < 1.0f)
        PickWanderTarget();
    // At length 0 the direction stays zero, so the thought stands still for this step.
    if (length > 0.0f) {
        direction.x /= length;
        direction.y /= length;
    }
    mDirection = direction;
}

bool JadeThought::Collides(const JadeThought& other) const
{
    const TVec3 a = GetPosition();
    const TVec3 b = other.GetPosition();
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float reach = mCollisionRadius + other.mCollisionRadius;
    // Circles that just touch count as colliding.
    return dx * dx + dy * dy <= reach * reach;
}

bool JadeThought::Hit(const TVec2& point)
{
    // With input off, or a point outside its pictures, toughness and scale stay unchanged.
    if (!IsInputEnabled() || HitTest(point, GetParentWorldMatrix(), -1) == nullptr)
        return false;
    // Toughness never drops below 0, so a thought read with 0 toughness is destroyed by its first
    // hit.
    if (mToughnessLeft > 0)
        --mToughnessLeft;
    ScaleSprite(GetSprite(), mClickScale);
    if (mStaticPicture != nullptr)
        ScaleSprite(mStaticPicture->GetSprite(), mClickScale);
    // The destroying hit plays the dead sound and Die, but no click effect.
    if (mToughnessLeft == 0) {
        SetInputEnabled(false);
        mWorld.GetActivity().PlaySound(mDeadSound);
        PlayDie();
        return true;
    }
    mWorld.GetActivity().PlaySound(mClickedSound);
    SpawnClickEffect();
    return true;
}

bool JadeThought::OnMouseDown(const TVec2& point)
{
    return Hit(point);
}

void JadeThought::SpawnClickEffect()
{
    // A burst still running goes on; otherwise a new one starts.
    if (mClickParticles && !mClickParticles->IsDone())
        return;
    // A finished burst is given back to the world before its replacement starts.
    if (mClickParticles)
        mWorld.EndEffect(std::move(mClickParticles));
    mClickParticles = mWorld.StartEffect(mClickParticlesName, TString(), GetPosition());
}

void JadeThought::PlayDie()
{
    if (mAnimation) {
        mAnimation->SetClock(mWorld.GetActivity().GetClock());
        mAnimation->Play(kDie);
    }
}

void JadeThought::HideStaticPicture()
{
    if (mStaticPicture != nullptr)
        mStaticPicture->SetVisible(false);
}

void JadeThought::DetachEffects()
{
    if (mClickParticles)
        mWorld.EndEffect(std::move(mClickParticles));
}

void JadeThought::Retire()
{
    // The guard makes later calls do nothing, so effects are ended and removal is queued only
    // once.
    if (mRetired)
        return;
    mRetired = true;
    DetachEffects();
    mWorld.GetActivity().RemoveEntity(this);
}

} // namespace YOLT::SpaMeditation
