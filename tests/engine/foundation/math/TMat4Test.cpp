/*
 * Checks SetPerspective with near 1, far 11, a right-angle field of view and 0.75, across several
 * projection centres, and checks that a default TMat4 is the identity.
 */
#include "engine/foundation/math/TMat4.h"

#include "tests/engine/foundation/math/MatrixTestValues.h"

#include <gtest/gtest.h>

namespace {

TEST(TMat4, Perspective)
{
    struct Case
    {
        TVec2 centre;
        float m20;
        float m21;
    };
    // Centres of ±0.5 move cells (2, 0) and (2, 1) by ∓1 and ±1, and a centre of ±1 puts -10000 in
    // both.
    const Case cases[] = {
        {TVec2(0, 0), 0, 0},
        {TVec2(0.5f, 0.5f), -1, 1},
        {TVec2(-0.5f, -0.5f), 1, -1},
        {TVec2(1, 1), -10000, -10000},
        {TVec2(-1, -1), -10000, -10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.centre.x << "," << c.centre.y);
        TMat4 m;
        m.SetPerspective(1, 11, kRightAngle, 0.75f, c.centre);
        EXPECT_NEAR(m.At(0, 0), 0.75f, kMatrixTolerance); // cot(pi/4) = 1
        EXPECT_NEAR(m.At(1, 1), 1, kMatrixTolerance);
        EXPECT_FLOAT_EQ(m.At(2, 0), c.m20);
        EXPECT_FLOAT_EQ(m.At(2, 1), c.m21);
        // These are 11 / (11 - 1) = 1.1 and, below, -(1·11) / (11 - 1) = -1.1.
        EXPECT_FLOAT_EQ(m.At(2, 2), 1.1f);
        EXPECT_FLOAT_EQ(m.At(2, 3), 1);
        EXPECT_FLOAT_EQ(m.At(3, 2), -1.1f);
        EXPECT_EQ(m.At(3, 3), 0);
        EXPECT_EQ(m.At(0, 1), 0);
        EXPECT_EQ(m.At(1, 0), 0);
    }
    const TMat4 identity;
    for (int r = 0; r < 4; ++r)
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(identity.At(r, col), r == col ? 1.0f : 0.0f);
}

} // namespace
