#pragma once

// An ease that blends linear motion with a quadratic ease-in or ease-out: ease -1 is a
// quadratic ease-in, 0 linear, 1 a quadratic ease-out, values between mix the two. Table
// key "ease" (number, default 0), clamped to -1 ... 1.

#include "game/core/anim/Tween.h"

namespace YOLT::Core::Tweening {

class SimpleEase final : public Tween
{
public:
    // Reads "target" and "ease" from table; null keeps the defaults (linear).
    explicit SimpleEase(TLuaTable* table = nullptr);

    // Clamps ease to -1 ... 1 and stores it.
    void SetEase(float ease);
    float GetEase() const { return mEase; }

    // 0 (not begin) for a duration of 0 or less; begin before the start and begin + change
    // from the end on.
    float GetValue(float time, float begin, float change, float duration) const override;

private:
    float mEase = 0.0f;
};

} // namespace YOLT::Core::Tweening
