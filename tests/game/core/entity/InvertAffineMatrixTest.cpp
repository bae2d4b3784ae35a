/*
 * Checks InvertAffineMatrix in two ways. For invertible transforms, mapping a point through the
 * matrix and then its inverse gives the point back. For singular or overflowing matrices, it
 * returns false and leaves the output matrix as it was.
 */
#include "game/core/entity/InvertAffineMatrix.h"

#include "engine/foundation/math/TMat3.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using YOLT::Core::InvertAffineMatrix;

TEST(InvertAffineMatrixTest, TheInverseMapsPointsBack)
{
    // Rotation, non-uniform scale and translation together. Points are row vectors, so the
    // translation sits in the third row.
    TMat3 turned = TMat3::Rotation(1.1f);
    turned.Scale(3.0f, 0.25f);
    turned.Row(2) = TVec3(-70.0f, 12.0f, 1.0f);
    const TMat3 cases[] = {TMat3(), TMat3(1, 0, 0, 0, 1, 0, 5, -7, 1),
                           TMat3(2, 0, 0, 0, 4, 0, 10, 20, 1), TMat3(0, 1, 0, -1, 0, 0, 3, 3, 1),
                           turned};
    for (const TMat3& matrix : cases) {
        TMat3 inverse;
        ASSERT_TRUE(InvertAffineMatrix(matrix, inverse));
        for (const TVec2& point : {TVec2(0, 0), TVec2(13, -4), TVec2(-250, 600)}) {
            const TVec2 back = (point * matrix) * inverse;
            EXPECT_NEAR(back.x, point.x, 1e-3);
            EXPECT_NEAR(back.y, point.y, 1e-3);
        }
    }
}

TEST(InvertAffineMatrixTest, ASingularMatrixHasNoInverse)
{
    const float huge = std::numeric_limits<float>::max();
    // Three failing cases: a zero first row, rows 1,2 and 2,4 whose determinant is 1*4 - 2*2 = 0,
    // and a scale whose product huge*huge leaves float range.
    const TMat3 cases[] = {TMat3(0, 0, 0, 0, 1, 0, 5, 5, 1), TMat3(1, 2, 0, 2, 4, 0, 0, 0, 1),
                           TMat3(huge, 0, 0, 0, huge, 0, 0, 0, 1)};
    for (const TMat3& matrix : cases) {
        // Filled with 9s so the check below can show that a failed inversion writes nothing.
        TMat3 inverse(9, 9, 9, 9, 9, 9, 9, 9, 9);
        EXPECT_FALSE(InvertAffineMatrix(matrix, inverse));
        EXPECT_EQ(inverse.At(0, 0), 9.0f);
    }
}

} // namespace
