#pragma once

// One cubic Bézier segment of a curve y(x), and the solvers behind it. The curve eases
// (BezierEase, CustomEase) chain segments that share their end points:
// (P0, P1, P2, P3), (P3, P4, P5, P6), ...; a complete chain holds 4 + 3k points.

#include "engine/foundation/math/TVec2.h"

#include <vector>

namespace YOLT::Core::Tweening {

class CubicBezierSegment
{
public:
    CubicBezierSegment(const TVec2& a, const TVec2& b, const TVec2& c, const TVec2& d)
        : mA(a), mB(b), mC(c), mD(d)
    {
    }

    // The y of the curve at x: a.y or d.y outside the segment's x range; otherwise the
    // curve's y at the parameter u whose x(u) is x. Of two or three such parameters the
    // first within 0 ... 1 counts; when none does, the answer is 0.
    float GetYForX(float x) const;

    const TVec2& GetStart() const { return mA; }
    const TVec2& GetEnd() const { return mD; }

private:
    TVec2 mA; // start
    TVec2 mB; // first control point
    TVec2 mC; // second control point
    TVec2 mD; // end
};

// The coefficients (A, B, C, D) of the cubic A·u³ + B·u² + C·u + D through the Bézier
// values a, b, c, d (a at u = 0, d at u = 1).
struct CubicCoefficients
{
    float a, b, c, d;
};
CubicCoefficients GetCubicCoefficients(float a, float b, float c, float d);

// The real roots of a·u³ + b·u² + c·u + d: three (in the trigonometric order), one, or,
// for a = 0, those of the quadratic.
std::vector<float> GetCubicRoots(float a, float b, float c, float d);
// The real roots of a·u² + b·u + c, the smaller first; for a = 0 the linear root.
std::vector<float> GetQuadraticRoots(float a, float b, float c);

// The y at x of the chain of segments through points. The first segment whose x range
// holds x is used (the first segment when none does, or when there is only one). A list
// whose length is not 4 + 3k drops its surplus points just before the last one, so the
// chain still ends at the last point; with fewer than 4 points the answer is the straight
// line between the first and the last (the first point's y for one point, 0 for none).
float EvaluateBezierChain(float x, const std::vector<TVec2>& points);

} // namespace YOLT::Core::Tweening
