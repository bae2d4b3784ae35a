/*
 * Eases a progress bar's fraction from a start value to a target clamped to 0..1, over a fixed
 * span of real time, with a quadratic ease-out. SetTarget and StartAnimation prepare a run, Update
 * advances it each frame, and FinishNow and ResetAnimation end it.
 */
#include "game/spa/ui/AnimatedProgressBar.h"

#include "engine/platform/TTimeSource.h"

#include <algorithm>
#include <cmath>

namespace YOLT::Velmora {

AnimatedProgressBar::AnimatedProgressBar(std::shared_ptr<TTexture> bar)
    : ProgressBar(std::shared_ptr<TTexture>(), std::move(bar), FillDirection::LeftToRight)
{
    mEase.SetEaseFunction(&EaseOutQuadratic);
    ResetAnimation();
}

AnimatedProgressBar::~AnimatedProgressBar() = default;

float AnimatedProgressBar::EaseOutQuadratic(float t, float b, float c, float d,
                                            const Core::Tweening::EaseParameters*)
{
    // A zero or negative duration jumps straight to the end value b + c instead of dividing by
    // zero.
    if (d <= 0.0f)
        return b + c;
    const float e = t / d;
    // For example, b = 0.2, c = 0.6 and e = 0.5 give 0.2 - 0.6 x 0.5 x (-1.5) = 0.65. At e = 1 the
    // result is exactly b + c.
    return b - c * e * (e - 2.0f);
}

void AnimatedProgressBar::SetTarget(float value)
{
    if (std::isnan(value))
        value = 0.0f;
    mStartValue = GetFraction();
    mTargetValue = std::clamp(value, 0.0f, 1.0f);
}

void AnimatedProgressBar::StartAnimation()
{
    // Exact float comparison. When the target is already shown, mAnimating is left as it was.
    if (mTargetValue == GetFraction())
        return;
    mAnimating = true;
    mStartValue = GetFraction();
    mStartTime = TTimeSource::Now();
}

void AnimatedProgressBar::FinishNow()
{
    SetFraction(mTargetValue);
    mAnimating = false;
}

void AnimatedProgressBar::ResetAnimation()
{
    mStartValue = 0.0f;
    mTargetValue = 0.0f;
    mStartTime = TTimeSource::Now();
    mDuration = kDurationMs;
    mAnimating = false;
}

void AnimatedProgressBar::Update()
{
    if (!mAnimating)
        return;
    // Unsigned milliseconds. Past the duration the target itself is set, so the bar ends exactly
    // on it rather than on an eased value.
    const uint32_t elapsed = TTimeSource::Now() - mStartTime;
    if (elapsed > mDuration) {
        SetFraction(mTargetValue);
        mAnimating = false;
        return;
    }
    SetFraction(mEase.GetValue(static_cast<float>(elapsed), mStartValue, mTargetValue - mStartValue,
                               static_cast<float>(mDuration)));
}

} // namespace YOLT::Velmora
