#include "game/core/anim/BezierEase.h"

namespace YOLT::Core::Tweening {

float BezierEase::ValueAt(float p, float begin, float change) const
{
    // With no points this is linear: p = 0.25 gives begin + change / 4.
    return Evaluate(p, TVec2(0, begin), TVec2(1, begin + change));
}

} // namespace YOLT::Core::Tweening
