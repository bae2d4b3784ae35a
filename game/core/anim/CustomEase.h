#pragma once

// A curve ease whose points' y values are fractions of the change: the curve runs from
// (0, 0) through the points to (1, 1), and the answer is begin + change × its y.

#include "game/core/anim/CurveEase.h"

namespace YOLT::Core::Tweening {

class CustomEase final : public CurveEase
{
public:
    explicit CustomEase(TLuaTable* table = nullptr) : CurveEase(table, "CustomEase") {}

private:
    float ValueAt(float p, float begin, float change) const override;
};

} // namespace YOLT::Core::Tweening
