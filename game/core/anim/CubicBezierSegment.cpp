/*
 * Finds a cubic Bézier curve's y at a given x by solving the x polynomial for its parameter.
 * GetYForX turns the x control values into power-basis coefficients and moves x into the constant
 * term, so the roots are the parameters where x(u) equals x. PickRoot then chooses one and y is
 * evaluated there. EvaluateBezierChain cuts a point list into segments and passes x to the segment
 * whose x range holds it.
 */
#include "game/core/anim/CubicBezierSegment.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace YOLT::Core::Tweening {

namespace {

constexpr float kEpsilon = 1e-16f;

// The parameter of the root to evaluate, or false when no root is usable.
bool PickRoot(const std::vector<float>& roots, float& u)
{
    // No root evaluates at u = 0, which gives the start's y; a lone root is used even outside 0
    // ... 1.
    if (roots.empty()) {
        u = 0.0f;
        return true;
    }
    if (roots.size() == 1) {
        u = roots.front();
        return true;
    }
    for (float root : roots) {
        if (root >= 0.0f && root <= 1.0f) {
            u = root;
            return true;
        }
    }
    return false;
}

float LinearBetween(float x, const TVec2& from, const TVec2& to)
{
    // When both ends share their x, an x below them answers from's y and any other x answers to's;
    // a single point is this case, with from equal to to.
    if (to.x == from.x)
        return x < to.x ? from.y : to.y;
    const float p = std::clamp((x - from.x) / (to.x - from.x), 0.0f, 1.0f);
    return from.y + (to.y - from.y) * p;
}

} // namespace

float CubicBezierSegment::GetYForX(float x) const
{
    if (mA.x < mD.x) {
        if (x <= mA.x + kEpsilon)
            return mA.y;
        if (x >= mD.x - kEpsilon)
            return mD.y;
    } else {
        if (x >= mA.x + kEpsilon)
            return mA.y;
        if (x <= mD.x - kEpsilon)
            return mD.y;
    }
    const CubicCoefficients k = GetCubicCoefficients(mA.x, mB.x, mC.x, mD.x);
    float u = 0.0f;
    // Example: x control values 0, 1/3, 2/3, 1 give coefficients (0, 0, 1, 0), so the cubic and
    // quadratic terms drop out and the only root is u = x.
    if (!PickRoot(GetCubicRoots(k.a, k.b, k.c, k.d - x), u))
        return 0.0f;
    const float v = 1.0f - u;
    // The Bernstein form rewritten relative to the start: its four weights sum to 1, so y = a.y +
    // 3v²u(b.y − a.y) + 3vu²(c.y − a.y) + u³(d.y − a.y).
    return mA.y + u * (3.0f * v * (u * (mC.y - mA.y) + v * (mB.y - mA.y)) + u * u * (mD.y - mA.y));
}

CubicCoefficients GetCubicCoefficients(float a, float b, float c, float d)
{
    return {-a + 3 * b - 3 * c + d, 3 * a - 6 * b + 3 * c, -3 * a + 3 * b, a};
}

std::vector<float> GetCubicRoots(float a, float b, float c, float d)
{
    if (a == 0)
        return GetQuadraticRoots(b, c, d);
    // Dividing by a makes the cubic monic, as the q and r terms below assume.
    if (a != 1) {
        b /= a;
        c /= a;
        d /= a;
    }
    const float q = (b * b - 3 * c) / 9;
    const float r = (2 * b * b * b - 9 * b * c + 27 * d) / 54;
    const float diff = q * q * q - r * r;
    const float shift = b / 3;
    if (diff >= 0) {
        if (q == 0)
            return {};
        // Rounding can carry the quotient a hair past ±1, where acos has no answer.
        const float theta = std::acos(std::clamp(r / std::sqrt(q * q * q), -1.0f, 1.0f));
        const float scale = -2 * std::sqrt(q);
        return {scale * std::cos(theta / 3) - shift,
                scale * std::cos((theta + 2 * std::numbers::pi_v<float>) / 3) - shift,
                scale * std::cos((theta + 4 * std::numbers::pi_v<float>) / 3) - shift};
    }
    // A negative diff means a single real root.
    const float s = std::cbrt(std::sqrt(-diff) + std::fabs(r));
    const float sign = r > 0 ? 1.0f : (r < 0 ? -1.0f : 0.0f);
    return {-sign * (s + q / s) - shift};
}

std::vector<float> GetQuadraticRoots(float a, float b, float c)
{
    if (a == 0) {
        if (b == 0)
            return {};
        return {-c / b};
    }
    const float disc = b * b - 4 * a * c;
    if (disc < 0)
        return {};
    const float middle = -b / (2 * a);
    if (disc == 0)
        return {middle};
    const float half = std::sqrt(disc) / (2 * a);
    return {middle - half, middle + half};
}

float EvaluateBezierChain(float x, const std::vector<TVec2>& points)
{
    const size_t count = points.size();
    if (count == 0)
        return 0.0f;
    if (count < 4)
        return LinearBetween(x, points.front(), points.back());
    // Segment s starts at point 3s; the last complete segment ends at `last`, which
    // stands for the list's last point when surplus points precede it.
    const size_t segments = (count - 1) / 3;
    // Example: 8 points give 2 segments and last = 6; segment 1 runs from point 3 through 4 and 5
    // to point 7, so point 6 is dropped.
    const size_t last = segments * 3;
    auto segmentAt = [&](size_t s) {
        const size_t start = 3 * s;
        const TVec2& end = start + 3 == last ? points.back() : points[start + 3];
        return CubicBezierSegment(points[start], points[start + 1], points[start + 2], end);
    };
    // A segment matches here only when its start x is at most its end x.
    if (segments > 1) {
        for (size_t s = 0; s < segments; ++s) {
            const CubicBezierSegment segment = segmentAt(s);
            if (segment.GetStart().x <= x && x <= segment.GetEnd().x)
                return segment.GetYForX(x);
        }
    }
    return segmentAt(0).GetYForX(x);
}

} // namespace YOLT::Core::Tweening
