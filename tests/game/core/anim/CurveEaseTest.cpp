#include "game/core/anim/BezierEase.h"
#include "game/core/anim/CustomEase.h"
#include "tests/game/core/anim/AnimTestSupport.h"

#include <cmath>
#include <string>

namespace {

using YOLT::Core::Tweening::BezierEase;
using YOLT::Core::Tweening::CustomEase;

using CurveEaseTest = AnimTableTest;

TEST_F(CurveEaseTest, PointsOnTheDiagonalMakeACustomEaseLinear)
{
    const CustomEase ease(Table("{target = 8, points = {{x = 0.25, y = 0.25}, 7, "
                                "{x = 0.75, y = 0.75}}}")
                              .get());
    EXPECT_EQ(ease.GetTarget(), 8);
    ASSERT_EQ(ease.GetPoints().size(), 2u) << "the entry that is no table is skipped";
    for (float p : {0.1f, 0.3f, 0.5f, 0.8f})
        EXPECT_NEAR(ease.GetValue(p * 10, 100, 50, 10), 100 + 50 * p, 1e-4f) << p;
    EXPECT_EQ(CountInLog("anim:"), 0) << Log();
}

TEST_F(CurveEaseTest, BezierPointsAreValuesAndCustomPointsFractions)
{
    // x(u) of the control x values 0, 0.25, 0.75, 1 is 0.5 at u = 0.5, where the curve's y
    // is 1/8 of the start, 3/8 of each control point and 1/8 of the end.
    const std::string points = "{points = {{x = 0.25, y = 100}, {x = 0.75, y = 100}}}";
    const BezierEase bezier(Table(points).get());
    EXPECT_NEAR(bezier.GetValue(5, 10, 20, 10), 0.125f * 10 + 75 + 0.125f * 30, 1e-3f);
    const CustomEase custom(Table(points).get());
    EXPECT_NEAR(custom.GetValue(5, 10, 20, 10), 10 + 20 * (75 + 0.125f), 1e-2f);

    struct TCase
    {
        float time, duration, expected;
    };
    const TCase ends[] = {{0, 10, 10}, {-1, 10, 10}, {10, 10, 30}, {12, 10, 30}, {5, 0, 0}};
    for (const TCase& test : ends) {
        EXPECT_EQ(bezier.GetValue(test.time, 10, 20, test.duration), test.expected) << test.time;
        EXPECT_EQ(custom.GetValue(test.time, 10, 20, test.duration), test.expected) << test.time;
    }
}

TEST_F(CurveEaseTest, IncompleteChainsEaseOverTheirCompleteSegments)
{
    struct TCase
    {
        const char* points;
        float p, expected; // CustomEase from 0 by 1
    };
    const TCase cases[] = {
        // No points and one point: the straight line between the ends.
        {"{}", 0.3f, 0.3f},
        {"{{x = 0.5, y = 0.9}}", 0.3f, 0.3f},
        // Three or four points: the surplus points just before the end are left out, here
        // leaving the diagonal.
        {"{{x = 0.25, y = 0.25}, {x = 0.75, y = 0.75}, {x = 0.9, y = 5}}", 0.6f, 0.6f},
        {"{{x = 0.25, y = 0.25}, {x = 0.75, y = 0.75}, {x = 0.9, y = 5}, {x = 0.95, y = -3}}", 0.8f,
         0.8f},
    };
    for (const TCase& test : cases) {
        const CustomEase ease(Table(std::string("{points = ") + test.points + "}").get());
        const float value = ease.GetValue(test.p, 0, 1, 1);
        EXPECT_NEAR(value, test.expected, 1e-4f) << test.points;
    }
    EXPECT_EQ(CountInLog("anim: CustomEase with"), 4) << Log();
}

} // namespace
