/*
 * Tests SimpleEase, which is built from a script table, on how its ease blend reshapes the curve
 * of a value moving from 10 by a change of 20. It also tests what it reads from the table, and the
 * defaults it has without one.
 */
#include "game/core/anim/SimpleEase.h"

#include "tests/game/core/anim/AnimTestSupport.h"

#include <string>

namespace {

using YOLT::Core::Tweening::SimpleEase;

using SimpleEaseTest = AnimTableTest;

// The blend runs from -1 to 1, with 0 giving a straight line; time is held to the range from 0 to
// the duration.
TEST_F(SimpleEaseTest, TheBlendIsClampedAndShapesTheCurve)
{
    struct TCase
    {
        const char* table;
        float time, duration;
        float expected; // from 10 by 20
    };
    // At time 2 of 4, the half-blend 0.5 mixes the linear half (0.5) with the full-ease 0.75 to
    // give 0.625 of the change, so 10 + 0.625·20 = 22.5; at or past the duration every blend gives
    // 30.
    const TCase cases[] = {
        {"{}", 1, 4, 15},                  // linear
        {"{ease = 1}", 2, 4, 25},          // 0.75 of the change at half time
        {"{ease = 2}", 2, 4, 25},          // clamped to 1
        {"{ease = -1}", 2, 4, 15},         // 0.25 of the change
        {"{ease = -5}", 2, 4, 15},         // clamped to -1
        {"{ease = 0.5}", 2, 4, 20 + 2.5f}, // half of each: 0.5·0.5 + 0.5·0.75
        {"{ease = 1}", 0, 4, 10},
        {"{ease = 1}", -3, 4, 10},
        {"{ease = 1}", 4, 4, 30},
        {"{ease = -1}", 9, 4, 30},
        {"{ease = 1}", 2, 0, 0}, // no duration: 0, not the start
        {"{ease = 1}", 2, -1, 0},
    };
    for (const TCase& test : cases) {
        const SimpleEase ease(Table(test.table).get());
        EXPECT_FLOAT_EQ(ease.GetValue(test.time, 10, 20, test.duration), test.expected)
            << test.table << " at " << test.time << " of " << test.duration;
    }
}

TEST_F(SimpleEaseTest, ReadsItsTargetAndDefaultsWithoutATable)
{
    // The target is read as a whole number, so 5.8 gives 5.
    EXPECT_EQ(SimpleEase(Table("{target = 5.8, ease = 0.3}").get()).GetTarget(), 5);
    const SimpleEase plain;
    EXPECT_EQ(plain.GetTarget(), 0);
    EXPECT_EQ(plain.GetEase(), 0.0f);
    SimpleEase set;
    // A setter out of range is clamped as a table's value is, so -3 is kept as -1.
    set.SetEase(-3);
    EXPECT_EQ(set.GetEase(), -1.0f);
}

} // namespace
