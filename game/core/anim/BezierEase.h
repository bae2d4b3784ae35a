#pragma once

// A curve ease whose points' y values are values of the property itself: the curve runs
// from (0, begin) through the points to (1, begin + change), and its y is the answer.

#include "game/core/anim/CurveEase.h"

namespace YOLT::Core::Tweening {

class BezierEase final : public CurveEase
{
public:
    explicit BezierEase(TLuaTable* table = nullptr) : CurveEase(table, "BezierEase") {}

private:
    float ValueAt(float p, float begin, float change) const override;
};

} // namespace YOLT::Core::Tweening
