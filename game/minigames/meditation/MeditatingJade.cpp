/*
 * Moves the heroine along a vertical line at a fixed x. y grows downward, and her height is mBaseY
 * minus y. Lift sets a rise target, while Fall and OnThoughtEaten set a fall target. Each Step
 * runs the swing, fall and rise steps in that order. Rising to her happy height starts a sway, and
 * landing at her base stops it and may raise two dust bursts, which are stopped kDustMs later. Her
 * shadow is a separate entity that shrinks as she rises, grows as she falls and leans with her
 * sway.
 */
#include "game/minigames/meditation/MeditatingJade.h"

#include "engine/graphics/TTexture.h"
#include "engine/graphics/anim/TAnimatedTexture.h"
#include "engine/graphics/sprite/TAnimatedSprite.h"
#include "engine/graphics/sprite/TSprite.h"
#include "engine/script/TScript.h"
#include "game/core/entity/EntityHost.h"
#include "game/minigames/meditation/MeditationWorld.h"

#include <algorithm>
#include <cmath>

namespace YOLT::SpaMeditation {

namespace {

constexpr float kDegreesToRadians = 3.14159f / 180.0f;

// The sign is dropped after clamping: 30 or -30 degrees both give about 0.5236 rad, the half-width
// of the sway.
float SwingAmplitude(float degrees)
{
    const float clamped =
        std::clamp(degrees, -MeditatingJade::kMostSwingDegrees, MeditatingJade::kMostSwingDegrees);
    return std::fabs(clamped) * kDegreesToRadians;
}

// Writes the diagonal outright, so the scale is absolute and repeated calls do not compound.
void SetDiagonalScale(Core::Entity* entity, float scale)
{
    if (entity == nullptr || !entity->GetSprite())
        return;
    TMat3 matrix = entity->GetSprite()->GetMatrix();
    matrix.At(0, 0) = scale;
    matrix.At(1, 1) = scale;
    entity->GetSprite()->SetMatrix(matrix);
}

} // namespace

MeditatingJade::MeditatingJade(MeditationWorld& world, const Settings& settings)
    : MovableEntity(TSprite::Create(0), settings.speed), mWorld(world), mRadius(settings.radius),
      mMaxHeight(settings.maxHeight), mHappyHeight(settings.happyHeight),
      mBaseY(kAreaHeight - settings.initialHeight - kPictureOffsetY), mGravity(settings.gravity),
      mMaxSwingAngle(SwingAmplitude(settings.maxSwingingAngle)),
      mSwingSpeed(settings.swingingSpeed), mRiseSpeed(settings.speed),
      mDustHeight(settings.dustHeight)
{
    // Placed before the animation loads, so a heroine without her animation still has a position.
    // Her frame calls then do nothing and GetFrame returns -1.
    SetPosition(TVec3(mBaseX, mBaseY, 0.0f));
    SetZLayer(kZLayer);
    std::shared_ptr<TAnimatedTexture> animation =
        settings.texture.Length() == 0 ? nullptr
                                       : world.GetActivity().GetAnimatedTexture(settings.texture);
    if (!animation)
        return;
    mPicture = TAnimatedSprite::Create(0);
    mPicture->SetTexture(animation);
    mPicture->SetCurrentFrame(kRestFrame);
    const TRect frame = animation->GetFrameRect(0);
    const float width = static_cast<float>(frame.right - frame.left);
    const float height = static_cast<float>(frame.bottom - frame.top);
    // Her picture hangs centred on the point pictureOffsetY below her position.
    mPicture->SetOrigin(TVec2(width * 0.5f, height * 0.5f));
    auto picture = std::make_unique<Core::Entity>(mPicture);
    picture->SetPosition(TVec3(0.0f, kPictureOffsetY, 0.0f));
    AddChild(std::move(picture));
    // At rest, dust appears 20 units above her picture's bottom edge.
    mDustY = height * 0.5f + (kAreaHeight - settings.initialHeight) - 20.0f;
}

MeditatingJade::~MeditatingJade() = default;

void MeditatingJade::SetShadow(const TString& texture, const TVec3& position, float initialScale,
                               float minimumScale, float scaleRate)
{
    // A shadow is made only once. Until one exists, a call with an empty or unloadable texture
    // does nothing.
    if (mShadow != nullptr)
        return;
    std::shared_ptr<TTexture> picture =
        texture.Length() == 0 ? nullptr : mWorld.GetActivity().GetTexture(texture);
    if (!picture)
        return;
    std::shared_ptr<TSprite> sprite = TSprite::Create(0);
    sprite->SetTexture(picture);
    sprite->SetOrigin(TVec2(static_cast<float>(picture->GetWidth()) * 0.5f,
                            static_cast<float>(picture->GetHeight()) * 0.5f));
    auto shadow = std::make_unique<Core::Entity>(sprite);
    shadow->SetPosition(TVec3(position.x, position.y, 0.0f));
    mShadow = shadow.get();
    mWorld.GetActivity().AddEntity(std::move(shadow));
    mShadowInitialScale = initialScale;
    mShadowScale = initialScale;
    mShadowScaleRate = scaleRate;
    mShadowMinScale = minimumScale;
    SetDiagonalScale(mShadow, mShadowInitialScale);
}

void MeditatingJade::Update()
{
    MovableEntity::Update();
    Step(GetDt());
}

void MeditatingJade::Step(float dt)
{
    if (mSwinging)
        SwingStep(dt);
    if (mFalling)
        FallStep(dt);
    if (mRising)
        RiseStep(dt);
    // mDustStartMs is -1 while no dust runs.
    if (mDustStartMs >= 0 &&
        static_cast<int64_t>(mWorld.GetActivity().GetTimeMs()) - mDustStartMs >=
            static_cast<int64_t>(kDustMs))
        EndDust();
}

void MeditatingJade::EndDust()
{
    mDustStartMs = -1;
    for (TLuaParticleSystem& dust : mDust)
        if (TScript* script = dust.GetScript())
            script->SetGlobalBool("gActive", false);
}

void MeditatingJade::RiseStep(float dt)
{
    // Rises at mRiseSpeed units per second and stops at the lift target, then at the maximum
    // height. For example, with base 500 and max 200, a step to y 295 gives height 205, so she is
    // held at y 300.
    float y = GetPosition().y - dt * mRiseSpeed;
    if (mRiseTarget >= y) {
        mRising = false;
        y = mRiseTarget;
    }
    mHeight = mBaseY - y;
    if (mHeight >= mMaxHeight) {
        mRising = false;
        mHeight = mMaxHeight;
        y = mBaseY - mMaxHeight;
    }
    // Swinging is switched on here and switched off only on landing or by Reset.
    if (mHeight >= mHappyHeight)
        mSwinging = true;
    ScaleShadow(-mShadowScaleRate, mRiseSpeed, dt);
    MoveToY(y);
}

void MeditatingJade::FallStep(float dt)
{
    if (mSwingAngle != 0.0f) {
        // The sway is undone first, so she falls upright.
        RotateSprite(-mSwingAngle);
        mSwingAngle = 0.0f;
    }
    mFallSpeed += mGravity * dt;
    float y = GetPosition().y + mFallSpeed * dt;
    mHeight = mBaseY - y;
    // A fall target above the base stops her in mid-air. Reaching the base ends the fall and the
    // sway, and raises dust only when dust was armed.
    if (mFallTarget <= y) {
        mFalling = false;
        y = mFallTarget;
        mFallSpeed = 0.0f;
        mHeight = mBaseY - mFallTarget;
    }
    if (mBaseY <= y) {
        mFalling = false;
        y = mBaseY;
        mSwinging = false;
        mFallSpeed = 0.0f;
        mHeight = 0.0f;
        if (mDustArmed) {
            mWorld.SpawnParticles(&mDust[0], kDustEffect, true,
                                  TVec3(mBaseX - kDustSpread, mDustY, 0.0f));
            mWorld.SpawnParticles(&mDust[1], kDustEffect, true,
                                  TVec3(mBaseX + kDustSpread, mDustY, 0.0f));
            mDustStartMs = mWorld.GetActivity().GetTimeMs();
            mDustArmed = false;
        }
        ResetShadow();
    }
    // A lift that arrives during the fall ends at once.
    mRiseTarget = y;
    // The shadow grows with the current fall speed, so it grows faster the longer she falls.
    ScaleShadow(mShadowScaleRate, mFallSpeed, dt);
    MoveToY(y);
}

void MeditatingJade::SwingStep(float dt)
{
    // At either bound the angle is clamped and the direction flipped before stepping, so the sway
    // bounces between plus and minus mMaxSwingAngle.
    if (mSwingAngle >= mMaxSwingAngle) {
        mSwingAngle = mMaxSwingAngle;
        mSwingDirection = static_cast<int16_t>(-mSwingDirection);
    } else if (mSwingAngle <= -mMaxSwingAngle) {
        mSwingAngle = -mMaxSwingAngle;
        mSwingDirection = static_cast<int16_t>(-mSwingDirection);
    }
    const float step = static_cast<float>(mSwingDirection) * mSwingSpeed * dt;
    mSwingAngle += step;
    // The sprite turns by the same step, so its rotation always equals mSwingAngle, and FallStep
    // and Reset can undo it by -mSwingAngle.
    RotateSprite(step);
    if (mShadow == nullptr)
        return;
    // The shadow leans with her: it lies where the swaying line through her meets the
    // floor.
    TVec3 shadow = mShadow->GetPosition();
    // The shadow's x is base x + tan(-angle) times the vertical gap to the shadow. For example,
    // 0.1 rad with the shadow 100 below gives about base x - 10.
    shadow.x =
        mBaseX + std::sin(-mSwingAngle) * (shadow.y - GetPosition().y) / std::cos(-mSwingAngle);
    mShadow->SetPosition(shadow);
}

void MeditatingJade::ScaleShadow(float rate, float speed, float dt)
{
    mShadowScale += rate * speed * dt;
    if (mShadowScale >= mShadowInitialScale)
        mShadowScale = mShadowInitialScale;
    else if (mShadowScale <= mShadowMinScale)
        mShadowScale = mShadowMinScale;
    SetDiagonalScale(mShadow, mShadowScale);
}

void MeditatingJade::ResetShadow()
{
    if (mShadow == nullptr)
        return;
    SetDiagonalScale(mShadow, mShadowInitialScale);
    TVec3 shadow = mShadow->GetPosition();
    shadow.x = mBaseX;
    mShadow->SetPosition(shadow);
}

void MeditatingJade::Reset()
{
    mHeight = 0.0f;
    MoveToY(mBaseY);
    mFalling = false;
    mRising = false;
    mDustArmed = false;
    mSwinging = false;
    if (mSwingAngle != 0.0f) {
        RotateSprite(-mSwingAngle);
        mSwingAngle = 0.0f;
    }
    mShadowScale = 1.0f;
    ResetShadow();
    ShowFrame(kRestFrame);
}

bool MeditatingJade::Contains(const TVec2& point) const
{
    const TVec3 at = GetPosition();
    const float dx = point.x - at.x;
    const float dy = point.y - at.y;
    // Inclusive circle of mRadius around her position.
    return dx * dx + dy * dy <= mRadius * mRadius;
}

void MeditatingJade::OnCatch()
{
    if (!mFalling)
        ShowFrame(kHappyFrame);
}

void MeditatingJade::Lift(float lift)
{
    // The target is relative to where she is now. The up sound plays only when she starts from
    // rest at her base.
    mRiseTarget = GetPosition().y - lift;
    mRising = true;
    if (GetPosition().y == mBaseY)
        mWorld.GetActivity().PlaySound(kUpSound);
}

int32_t MeditatingJade::ScaleCatchPoints(int32_t points) const
{
    if (mMaxHeight <= 0.0f || points <= 0)
        return 0;
    // Points are scaled by height over max height and truncated: height 150, max 200 and 10 points
    // give 7.
    return static_cast<int32_t>(mHeight * static_cast<float>(points) / mMaxHeight);
}

void MeditatingJade::OnRelaxingClicked()
{
    ShowFrame(kHurtFrame);
}

void MeditatingJade::Fall(float distance)
{
    mFallTarget = GetPosition().y + distance;
    mFalling = true;
}

void MeditatingJade::OnThoughtEaten()
{
    ShowFrame(kHurtFrame);
    const float y = GetPosition().y;
    // Dust is armed only when she is at least mDustHeight above her base. The down sound plays
    // only when she is off the base.
    if (y <= mBaseY - mDustHeight) {
        mDustArmed = true;
        if (y != mBaseY)
            mWorld.GetActivity().PlaySound(kDownSound);
    } else {
        mDustArmed = false;
    }
    mFalling = true;
    // Height is zeroed now, and FallStep sets it again from y on the next step.
    mHeight = 0.0f;
    mFallTarget = mBaseY;
}

int MeditatingJade::GetFrame() const
{
    return mPicture ? mPicture->GetCurrentFrame() : -1;
}

void MeditatingJade::ShowFrame(int frame)
{
    // The frame is set only when it changes, and never without a picture.
    if (mPicture && mPicture->GetCurrentFrame() != frame)
        mPicture->SetCurrentFrame(frame);
}

void MeditatingJade::RotateSprite(float angle)
{
    TMat3 matrix = GetSprite()->GetMatrix();
    matrix.Rotate(angle);
    GetSprite()->SetMatrix(matrix);
}

void MeditatingJade::MoveToY(float y)
{
    TVec3 at = GetPosition();
    at.y = y;
    SetPosition(at);
}

} // namespace YOLT::SpaMeditation
