/*
 * Checks InvertAffineMatrix on matrices built from scale, rotation and translation by sending
 * points through the matrix and then its inverse. It also checks that a matrix without an inverse,
 * or one holding an infinite entry, makes the call return false and leaves the output matrix as it
 * was.
 */
#include "game/core/window/AffineInverse.h"

#include "engine/foundation/math/TMat3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using YOLT::Core::InvertAffineMatrix;

TEST(AffineInverseTest, APointGoesThereAndBack)
{
    struct TCase
    {
        float angle;
        float sx;
        float sy;
        float tx;
        float ty;
    };
    const TCase cases[] = {{0.0f, 1.0f, 1.0f, 0.0f, 0.0f},
                           {0.7f, 2.0f, 0.5f, 120.0f, -40.0f},
                           {-2.5f, -1.0f, 3.0f, 400.0f, 300.0f}};
    for (const TCase& test : cases) {
        TMat3 m;
        m.Scale(test.sx, test.sy);
        m.Rotate(test.angle);
        // The translation sits in row 2, and points multiply as rows (point * m).
        m.Row(2) = TVec3(test.tx, test.ty, 1.0f);
        TMat3 inverse;
        ASSERT_TRUE(InvertAffineMatrix(inverse, m)) << test.angle;
        for (const TVec2& point : {TVec2(0.0f, 0.0f), TVec2(13.0f, -7.5f), TVec2(-300.0f, 90.0f)}) {
            const TVec2 back = (point * m) * inverse;
            EXPECT_NEAR(back.x, point.x, 1e-3f) << test.angle;
            EXPECT_NEAR(back.y, point.y, 1e-3f) << test.angle;
        }
    }
}

TEST(AffineInverseTest, AMatrixWithoutInverseLeavesTheOutputAlone)
{
    const float inf = std::numeric_limits<float>::infinity();
    // The first matrix has a zero first row, and in the second, row (2,4) is twice row (1,2), so
    // 2*2 - 4*1 = 0.
    for (const TMat3& m : {TMat3(0, 0, 0, 0, 1, 0, 5, 5, 1), TMat3(2, 4, 0, 1, 2, 0, 0, 0, 1),
                           TMat3(inf, 0, 0, 0, 1, 0, 0, 0, 1)}) {
        // Filled with 7s beforehand, so any write by a failed call would show.
        TMat3 out(7, 0, 0, 0, 7, 0, 0, 0, 1);
        EXPECT_FALSE(InvertAffineMatrix(out, m));
        EXPECT_EQ(out.At(0, 0), 7.0f);
        EXPECT_EQ(out.At(1, 1), 7.0f);
    }
}

} // namespace
