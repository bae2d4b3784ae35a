/*
 * Checks the helpers that set the angles of a 2D transform matrix's axes, with rows 0 and 1
 * holding the x and y axes and row 2 the translation. The axis setters turn one row and keep its
 * length, and SetMatrixRotation turns both rows while keeping their lengths and the angle between
 * them.
 */
#include "game/core/anim/MatrixAngles.h"

#include "engine/foundation/math/TMat3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace YOLT::Core::Tweening;

constexpr float kQuarter = std::numbers::pi_v<float> / 2;

float Length(const TMat3& m, int row)
{
    return std::hypot(m.At(row, 0), m.At(row, 1));
}

TEST(MatrixAngles, AxesTurnAndKeepTheirLengths)
{
    TMat3 m;
    m.Scale(2, 3);
    m.At(2, 0) = 5;
    // The x axis of length 2, turned a quarter turn, points along y: (0, 2).
    SetMatrixXAxisAngle(m, kQuarter);
    EXPECT_NEAR(m.At(0, 0), 0.0f, 1e-6f);
    EXPECT_NEAR(m.At(0, 1), 2.0f, 1e-6f);
    // The y axis angle is measured from the vertical, so a quarter turn sends (0, 3) to (-3, 0).
    SetMatrixYAxisAngle(m, kQuarter);
    EXPECT_NEAR(m.At(1, 0), -3.0f, 1e-6f);
    EXPECT_NEAR(m.At(1, 1), 0.0f, 1e-6f);
    EXPECT_EQ(m.At(2, 0), 5.0f) << "the translation stays";
}

TEST(MatrixAngles, RotationKeepsLengthsAndTheAngleBetweenTheAxes)
{
    // A skewed matrix: x axis of length 2 at 0.2, y axis of length 3 at 0.5 past the
    // vertical.
    TMat3 m(2 * std::cos(0.2f), 2 * std::sin(0.2f), 0, -3 * std::sin(0.5f), 3 * std::cos(0.5f), 0,
            4, 5, 1);
    const float rotations[] = {0.0f, 1.0f, -2.5f, 3.0f};
    for (float rotation : rotations) {
        TMat3 turned = m;
        SetMatrixRotation(turned, rotation);
        EXPECT_NEAR(Length(turned, 0), Length(m, 0), 1e-5f) << rotation;
        EXPECT_NEAR(Length(turned, 1), Length(m, 1), 1e-5f) << rotation;
        EXPECT_NEAR(std::atan2(turned.At(0, 1), turned.At(0, 0)),
                    std::remainder(rotation, 2 * std::numbers::pi_v<float>), 1e-5f);
        // The y axis's angle from the vertical, minus the rotation, stays 0.5 - 0.2 = 0.3, the
        // skew the matrix began with.
        const float skewX = std::atan2(-turned.At(1, 0), turned.At(1, 1));
        EXPECT_NEAR(std::remainder(skewX - rotation, 2 * std::numbers::pi_v<float>), 0.3f, 1e-5f)
            << rotation;
    }
}

} // namespace
