/*
 * Reads a curve ease's control points and evaluates them by framing them with a start and an end
 * point, then handing that chain to EvaluateBezierChain. Each subclass picks those two ends in its
 * ValueAt.
 */
#include "game/core/anim/CurveEase.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/script/TLuaTable.h"
#include "game/core/anim/CubicBezierSegment.h"
#include "game/core/anim/ListTables.h"

#include <memory>

namespace YOLT::Core::Tweening {

CurveEase::CurveEase(TLuaTable* table, const char* kind) : Tween(table)
{
    if (table == nullptr)
        return;
    std::unique_ptr<TLuaTable> points = table->GetTable("points");
    if (points == nullptr)
        return;
    ForEachListTable(*points, [this](TLuaTable& entry) {
        mPoints.emplace_back(static_cast<float>(entry.GetNumber("x", 0)),
                             static_cast<float>(entry.GetNumber("y", 0)));
    });
    if (mPoints.size() % 3 != 2)
        TraceLog("WARNING: anim: %s with %zu points; a curve takes 2, 5, 8, ... points, so "
                 "the points just before its end are left out",
                 kind, mPoints.size());
}

float CurveEase::GetValue(float time, float begin, float change, float duration) const
{
    // The negated test also catches a NaN duration.
    if (!(duration > 0))
        return 0.0f;
    const float p = time / duration;
    if (p <= 0)
        return begin;
    if (p >= 1)
        return begin + change;
    return ValueAt(p, begin, change);
}

float CurveEase::Evaluate(float p, const TVec2& start, const TVec2& end) const
{
    std::vector<TVec2> chain;
    // Example: with no points the chain holds only start and end, fewer than 4, so the answer is
    // the straight line between them.
    chain.reserve(mPoints.size() + 2);
    chain.push_back(start);
    chain.insert(chain.end(), mPoints.begin(), mPoints.end());
    chain.push_back(end);
    return EvaluateBezierChain(p, chain);
}

} // namespace YOLT::Core::Tweening
