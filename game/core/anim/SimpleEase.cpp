/*
 * Computes a value between begin and begin + change by mixing linear progress with a quadratic
 * ease-in or ease-out, weighted by the stored ease.
 */
#include "game/core/anim/SimpleEase.h"

#include "engine/script/TLuaTable.h"

#include <algorithm>

namespace YOLT::Core::Tweening {

SimpleEase::SimpleEase(TLuaTable* table) : Tween(table)
{
    if (table != nullptr)
        SetEase(static_cast<float>(table->GetNumber("ease", 0)));
}

void SimpleEase::SetEase(float ease)
{
    mEase = ease == ease ? std::clamp(ease, -1.0f, 1.0f) : 0.0f; // NaN reads as linear
}

float SimpleEase::GetValue(float time, float begin, float change, float duration) const
{
    // Written as !(duration > 0) so that a NaN duration also returns 0.
    if (!(duration > 0))
        return 0.0f;
    if (time <= 0)
        return begin;
    const float p = time / duration;
    if (p >= 1)
        return begin + change;
    const float e = mEase;
    if (e == 0)
        return begin + change * p;
    // Example with p = 0.5: e = -1 reduces the factor to p * p, giving 0.25 of change, and e = 1
    // in the next line gives p * (2 - p), giving 0.75.
    if (e < 0)
        return begin + change * p * (1 + e - e * p);
    return begin + change * p * ((1 - e) + e * (2 - p));
}

} // namespace YOLT::Core::Tweening
