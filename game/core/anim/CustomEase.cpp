#include "game/core/anim/CustomEase.h"

namespace YOLT::Core::Tweening {

float CustomEase::ValueAt(float p, float begin, float change) const
{
    // With no points the curve's y is p, so the value is linear.
    return begin + change * Evaluate(p, TVec2(0, 0), TVec2(1, 1));
}

} // namespace YOLT::Core::Tweening
