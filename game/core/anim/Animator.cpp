/*
 * Drives a picture through a key-frame track. Capture records the target's scale, skew, alpha,
 * position and bounds, and ShowFrame builds each frame's matrix from those bases and the track's
 * values. GotoFrame is the one place that moves the frame counter and calls ShowFrame; Play,
 * Rewind, Stop and NextFrame differ in the playing flag, the loop count and the frame they pass
 * it.
 */
#include "game/core/anim/Animator.h"

#include "engine/script/LuaBinder.h"
#include "engine/script/TLuaTable.h"
#include "game/core/anim/AnimatedObject.h"

#include <algorithm>
#include <cmath>

namespace YOLT::Core::Tweening {

namespace {

constexpr float kDegreesPerRadian = 57.295776f;
constexpr float kRadiansPerDegree = 0.017453292f;

float Number(TLuaTable& table, const char* key, double fallback)
{
    return static_cast<float>(table.GetNumber(key, fallback));
}

} // namespace

Animator::Animator(std::unique_ptr<KeyFrameTrack> track, AnimatedObject* target)
    : mTrack(track ? std::move(track) : std::make_unique<KeyFrameTrack>())
{
    SetTarget(target);
}

Animator::~Animator() = default;

std::unique_ptr<Animator> Animator::AnimatorFromTable(TLuaTable* table, AnimatedObject* target)
{
    // The animator starts without a target, so ReadOptions sets the transformation point before
    // SetTarget's capture turns it into a registration point.
    auto animator = std::make_unique<Animator>(std::make_unique<KeyFrameTrack>(table), nullptr);
    if (table != nullptr)
        animator->ReadOptions(*table);
    animator->SetTarget(target);
    return animator;
}

void Animator::ReadOptions(TLuaTable& table)
{
    mRepeatCount = LuaBinding::ToInteger<int32_t>(table.GetNumber("repeatCount", 1));
    mAutoRewind = table.GetBool("autoRewind", false);
    mOrientToPath = table.GetBool("orientToPath", false);
    if (std::unique_ptr<TLuaTable> point = table.GetTable("transformationPoint"))
        mTransformationPoint = TVec2(Number(*point, "x", 0), Number(*point, "y", 0));
    if (std::unique_ptr<TLuaTable> placement = table.GetTable("positionMatrix")) {
        TMat3 matrix;
        matrix.At(2, 0) = Number(*placement, "x", 0);
        matrix.At(2, 1) = Number(*placement, "y", 0);
        matrix.Scale(Number(*placement, "scaleX", 1), Number(*placement, "scaleY", 1));
        matrix.Rotate(Number(*placement, "rotation", 0) * kRadiansPerDegree);
        mPositionMatrix = matrix;
    }
}

void Animator::SetTarget(AnimatedObject* target)
{
    if (target == nullptr)
        return;
    mTarget = target;
    Capture();
}

void Animator::RecaptureTarget()
{
    if (mTarget != nullptr)
        Capture();
}

void Animator::Capture()
{
    // Inverts ShowFrame's matrix layout: the row lengths are the scales and the row angles are the
    // skews in degrees, so a neutral frame rebuilds m's linear part.
    const TMat3 m = mTarget->GetMatrix();
    mBaseScaleX = std::hypot(m.At(0, 0), m.At(0, 1));
    mBaseScaleY = std::hypot(m.At(1, 0), m.At(1, 1));
    mBaseSkewX = std::atan2(-m.At(1, 0), m.At(1, 1)) * kDegreesPerRadian;
    mBaseSkewY = std::atan2(m.At(0, 1), m.At(0, 0)) * kDegreesPerRadian;
    mBaseAlpha = mTarget->GetAlpha();
    mBaseMatrix = m;
    mTargetBounds = mTarget->GetBounds();
    if (mTransformationPoint) {
        const TRect& box = mTargetBounds;
        // Example: bounds (0, 0, 100, 50) and point (0.5, 0.5) give registration point (50, 25);
        // with m a plain translation by (10, 20), the base position is (60, 45).
        mRegistrationPoint =
            TVec2(static_cast<float>(box.left) +
                      static_cast<float>(box.right - box.left) * mTransformationPoint->x,
                  static_cast<float>(box.top) +
                      static_cast<float>(box.bottom - box.top) * mTransformationPoint->y);
        mBasePosition = mRegistrationPoint * m;
    } else {
        // Without a transformation point the origin is the registration point, so m's translation
        // is the base position.
        mRegistrationPoint = TVec2();
        mBasePosition = TVec2(m.At(2, 0), m.At(2, 1));
    }
}

void Animator::Play()
{
    mPlaying = true;
    mLoops = 0;
    GotoFrame(0);
}

void Animator::Rewind()
{
    mPlaying = false;
    mLoops = 0;
    GotoFrame(0);
}

void Animator::Stop()
{
    mPlaying = false;
    mLoops = 0;
    if (mAutoRewind) {
        GotoFrame(0);
        return;
    }
    const int last = mTrack->GetDuration() - 1;
    if (mFrame != last)
        GotoFrame(last);
}

void Animator::Tick()
{
    if (mPlaying)
        NextFrame();
}

void Animator::NextFrame()
{
    if (mFrame < mTrack->GetDuration() - 1) {
        GotoFrame(mFrame + 1);
        return;
    }
    // Example with repeatCount 3: the first and second ends raise mLoops to 1 and 2 and restart at
    // frame 0, and the third reaches 3 and stops. A negative count counts as 0 in the test, so it
    // stops after one play.
    if (mRepeatCount != 0) {
        ++mLoops;
        if (mLoops >= static_cast<uint32_t>(std::max(mRepeatCount, 0))) {
            Stop();
            return;
        }
    }
    GotoFrame(0);
}

void Animator::GotoFrame(int frame)
{
    // The upper bound never drops below 0, so an empty track also lands on frame 0.
    mFrame = std::clamp(frame, 0, std::max(mTrack->GetDuration() - 1, 0));
    if (mTarget != nullptr)
        ShowFrame(mFrame);
    mShownFrame = mFrame;
}

void Animator::ShowFrame(int frame)
{
    KeyFrameTrack& track = *mTrack;
    const KeyFrame* key = track.GetCurrentKeyFrame(frame, kPropertyAll);
    // Hiding first leaves the picture hidden for a missing or blank key frame; it is shown again
    // only at the end, after the rest of its state is set.
    mTarget->SetVisible(false);
    if (key == nullptr || key->IsBlank())
        return;

    const float x = track.GetValue(frame, kPropertyX);
    const float y = track.GetValue(frame, kPropertyY);
    const TVec2 position = TVec2(x, y) * mPositionMatrix + mBasePosition;
    const float scaleX = track.GetValue(frame, kPropertyScaleX) * mBaseScaleX;
    const float scaleY = track.GetValue(frame, kPropertyScaleY) * mBaseScaleY;
    float skewX = 0.0f;
    float skewY = 0.0f;
    if (mOrientToPath) {
        // The direction of motion is the step from this frame's position to the next frame's,
        // added to both captured skews.
        const float angle = std::atan2(track.GetValue(frame + 1, kPropertyY) - y,
                                       track.GetValue(frame + 1, kPropertyX) - x) *
                            kDegreesPerRadian;
        skewX = mBaseSkewX + angle;
        skewY = mBaseSkewY + angle;
    } else {
        skewX = track.GetValue(frame, kPropertySkewX) + mBaseSkewX;
        skewY = track.GetValue(frame, kPropertySkewY) + mBaseSkewY;
    }
    const float alpha = track.GetValue(frame, kPropertyAlpha) * mBaseAlpha;

    TMat3 m;
    m.At(0, 0) = scaleX * std::cos(skewY * kRadiansPerDegree);
    m.At(0, 1) = scaleX * std::sin(skewY * kRadiansPerDegree);
    m.At(1, 0) = -scaleY * std::sin(skewX * kRadiansPerDegree);
    m.At(1, 1) = scaleY * std::cos(skewX * kRadiansPerDegree);
    // The registration point lands on the position.
    const TVec2& r = mRegistrationPoint;
    // Example: registration point (50, 25), position (60, 45) and scale 2 without skew give a
    // translation of (-40, -5), which maps (50, 25) to (60, 45).
    m.At(2, 0) = position.x - (r.x * m.At(0, 0) + r.y * m.At(1, 0));
    m.At(2, 1) = position.y - (r.x * m.At(0, 1) + r.y * m.At(1, 1));

    mTarget->SetAlpha(alpha);
    mTarget->SetMatrix(m);
    // Without a colour for this frame the tint is left as it was.
    if (const TColor* tint = track.GetColor(frame))
        mTarget->SetTint(*tint);
    mTarget->SetBlendMode(key->GetBlendMode());
    mTarget->SetVisible(true);
}

} // namespace YOLT::Core::Tweening
