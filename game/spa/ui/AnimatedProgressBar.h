#pragma once

// A progress bar whose fraction eases to a target: SetTarget names the fraction to reach,
// StartAnimation sets off from the fraction shown now, and each Update moves the fraction
// along a quadratic ease-out over kDurationMs of real time (the engine's time source, not
// an activity clock), so the bar keeps moving while a dialog stands above the activity.
// Main thread only.

#include "game/core/anim/FunctionEase.h"
#include "game/core/graphics/ProgressBar.h"

#include <cstdint>
#include <memory>

namespace YOLT::Velmora {

class AnimatedProgressBar : public Core::ProgressBar
{
public:
    static constexpr uint32_t kDurationMs = 1000;

    // A bar over the bar picture (no background), filling from the left.
    explicit AnimatedProgressBar(std::shared_ptr<TTexture> bar);
    ~AnimatedProgressBar() override;

    // The target, clamped to 0..1 (NaN counts as 0); the animation starts from the
    // fraction shown now.
    void SetTarget(float value);
    float GetTarget() const { return mTargetValue; }
    // Nothing when the target is already shown; otherwise eases from the fraction shown now.
    void StartAnimation();
    // Shows the target at once and stops easing.
    void FinishNow();
    // Target and start 0, not easing.
    void ResetAnimation();
    bool IsAnimating() const { return mAnimating; }

    void Update() override;

    // b - c·e·(e - 2) with e = t / d: the ease of every animated bar.
    static float EaseOutQuadratic(float t, float b, float c, float d,
                                  const Core::Tweening::EaseParameters* params);

private:
    Core::Tweening::FunctionEase mEase;
    float mStartValue = 0.0f;
    float mTargetValue = 0.0f;
    uint32_t mStartTime = 0;
    uint32_t mDuration = kDurationMs;
    bool mAnimating = false;
};

} // namespace YOLT::Velmora
