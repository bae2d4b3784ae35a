#pragma once

// The common part of the curve eases (BezierEase, CustomEase): their control points,
// read from the table key "points", a list of tables {x =, y =} (numbers, default 0) in
// list order; entries that are not tables are skipped. x is a fraction of the duration.
// The curve runs through a start point, these points and an end point, as a chain of
// cubic segments (EvaluateBezierChain), so a well-formed curve has 2, 5, 8, ... points;
// another count is logged when read and evaluated by EvaluateBezierChain's rule.

#include "engine/foundation/math/TVec2.h"
#include "game/core/anim/Tween.h"

#include <vector>

namespace YOLT::Core::Tweening {

class CurveEase : public Tween
{
public:
    // 0 for a duration of 0 or less; begin before the start, begin + change from the end;
    // in between the kind's curve (ValueAt).
    float GetValue(float time, float begin, float change, float duration) const final;

    const std::vector<TVec2>& GetPoints() const { return mPoints; }
    void AddPoint(const TVec2& point) { mPoints.push_back(point); }

protected:
    // Reads "target" and "points"; kind names the ease in the log line.
    CurveEase(TLuaTable* table, const char* kind);

    // The value at fraction p (0 < p < 1) of the duration.
    virtual float ValueAt(float p, float begin, float change) const = 0;
    // The y at fraction p of the chain start, the points, end.
    float Evaluate(float p, const TVec2& start, const TVec2& end) const;

private:
    std::vector<TVec2> mPoints;
};

} // namespace YOLT::Core::Tweening
