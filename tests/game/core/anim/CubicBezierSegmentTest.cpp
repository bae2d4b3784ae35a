#include "game/core/anim/CubicBezierSegment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using YOLT::Core::Tweening::CubicBezierSegment;
using YOLT::Core::Tweening::EvaluateBezierChain;
using YOLT::Core::Tweening::GetCubicCoefficients;
using YOLT::Core::Tweening::GetCubicRoots;
using YOLT::Core::Tweening::GetQuadraticRoots;

std::vector<float> Sorted(std::vector<float> roots)
{
    std::sort(roots.begin(), roots.end());
    return roots;
}

void ExpectRoots(const std::vector<float>& roots, const std::vector<float>& expected,
                 const char* what)
{
    ASSERT_EQ(roots.size(), expected.size()) << what;
    for (size_t i = 0; i < roots.size(); ++i)
        EXPECT_NEAR(roots[i], expected[i], 1e-4f) << what << " root " << i;
}

TEST(CubicBezierSegment, RootsOfCubicsAndQuadratics)
{
    // (u - 1)(u - 2)(u - 3), also scaled by 2: three roots.
    ExpectRoots(Sorted(GetCubicRoots(1, -6, 11, -6)), {1, 2, 3}, "three");
    ExpectRoots(Sorted(GetCubicRoots(2, -12, 22, -12)), {1, 2, 3}, "three, scaled");
    // u³ + u + 1: one real root.
    ExpectRoots(GetCubicRoots(1, 0, 1, 1), {-0.6823278f}, "one");
    // (u - 2)³: q = 0, the repeated root is not found.
    ExpectRoots(GetCubicRoots(1, -6, 12, -8), {}, "triple");
    // (u - 1)²(u - 2): a double root, on the edge between one real root and three; every
    // root found stays a number.
    for (float scale : {1.0f, 3.0f, -0.7f}) {
        const std::vector<float> roots = GetCubicRoots(scale, -4 * scale, 5 * scale, -2 * scale);
        ASSERT_FALSE(roots.empty()) << scale;
        for (float root : roots)
            EXPECT_TRUE(std::isfinite(root)) << scale;
        EXPECT_NEAR(Sorted(roots).back(), 2.0f, 1e-3f) << scale;
    }
    // a = 0: the quadratic (u - 1)(u - 2), smaller root first, then the linear cases.
    ExpectRoots(GetCubicRoots(0, 1, -3, 2), {1, 2}, "quadratic");
    ExpectRoots(GetQuadraticRoots(1, -4, 4), {2}, "double");
    ExpectRoots(GetQuadraticRoots(1, 0, 1), {}, "none");
    ExpectRoots(GetQuadraticRoots(0, 2, -4), {2}, "linear");
    ExpectRoots(GetQuadraticRoots(0, 0, 5), {}, "constant");
}

TEST(CubicBezierSegment, CoefficientsOfTheBezierPolynomial)
{
    const auto k = GetCubicCoefficients(1, 2, 4, 8);
    EXPECT_EQ(k.a, -1 + 6 - 12 + 8);
    EXPECT_EQ(k.b, 3 - 12 + 12);
    EXPECT_EQ(k.c, -3 + 6);
    EXPECT_EQ(k.d, 1);
}

TEST(CubicBezierSegment, YForXInsideAndOutsideTheSegment)
{
    const CubicBezierSegment line(TVec2(0, 0), TVec2(1.0f / 3, 1.0f / 3), TVec2(2.0f / 3, 2.0f / 3),
                                  TVec2(1, 1));
    const CubicBezierSegment easeIn(TVec2(0, 5), TVec2(0.5f, 5), TVec2(1, 15), TVec2(1, 15));
    // A segment running right to left answers its ends the other way round.
    const CubicBezierSegment backwards(TVec2(1, 7), TVec2(0.6f, 7), TVec2(0.3f, 9), TVec2(0, 9));
    struct TCase
    {
        const CubicBezierSegment* segment;
        float x, expected;
    };
    const TCase cases[] = {
        {&line, 0.25f, 0.25f}, {&line, 0.7f, 0.7f}, {&line, -1, 0},     {&line, 2, 1},
        {&easeIn, 0, 5},       {&easeIn, 1, 15},    {&backwards, 2, 7}, {&backwards, -1, 9},
    };
    for (const TCase& test : cases)
        EXPECT_NEAR(test.segment->GetYForX(test.x), test.expected, 1e-4f) << test.x;
    // Slow start: below the straight line in the middle.
    EXPECT_LT(easeIn.GetYForX(0.5f), 10.0f);
    EXPECT_GT(easeIn.GetYForX(0.5f), 5.0f);
}

TEST(CubicBezierSegment, AChainPicksTheSegmentHoldingX)
{
    // A flat first segment up to x = 0.4, then a rise to 1.
    const std::vector<TVec2> chain = {{0, 0},    {0.1f, 0}, {0.3f, 0}, {0.4f, 0},
                                      {0.5f, 1}, {0.8f, 1}, {1, 1}};
    const CubicBezierSegment second(chain[3], chain[4], chain[5], chain[6]);
    EXPECT_FLOAT_EQ(EvaluateBezierChain(0.7f, chain), second.GetYForX(0.7f));
    EXPECT_GT(EvaluateBezierChain(0.7f, chain), 0.5f);
    EXPECT_EQ(EvaluateBezierChain(0.2f, chain), 0.0f);
    // Beyond every segment: the first one, which answers its end.
    EXPECT_EQ(EvaluateBezierChain(1.5f, chain), 0.0f);
}

TEST(CubicBezierSegment, ShortAndIncompleteChainsStayWithinTheList)
{
    EXPECT_EQ(EvaluateBezierChain(0.5f, {}), 0.0f);
    EXPECT_EQ(EvaluateBezierChain(0.5f, {{0, 3}}), 3.0f);
    EXPECT_FLOAT_EQ(EvaluateBezierChain(0.25f, {{0, 0}, {1, 8}}), 2.0f);
    EXPECT_FLOAT_EQ(EvaluateBezierChain(0.25f, {{0, 0}, {0.9f, 100}, {1, 8}}), 2.0f);
    // Five and six points: one segment, ending at the last point.
    const std::vector<TVec2> five = {
        {0, 0}, {1.0f / 3, 1.0f / 3}, {2.0f / 3, 2.0f / 3}, {0.9f, 50}, {1, 1}};
    EXPECT_NEAR(EvaluateBezierChain(0.6f, five), 0.6f, 1e-4f);
    std::vector<TVec2> six = five;
    six.insert(six.end() - 1, TVec2(0.95f, -50));
    EXPECT_NEAR(EvaluateBezierChain(0.6f, six), 0.6f, 1e-4f);
}

} // namespace
