/*
 * Sets the angle of each axis of a matrix's 2 x 2 part by rebuilding that row from its current
 * length and the new angle. SetMatrixRotation first measures the angles of both axes and then
 * rewrites both rows.
 */
#include "game/core/anim/MatrixAngles.h"

#include "engine/foundation/math/TMat3.h"

#include <cmath>

namespace YOLT::Core::Tweening {

void SetMatrixXAxisAngle(TMat3& matrix, float angle)
{
    const float length = std::hypot(matrix.At(0, 0), matrix.At(0, 1));
    matrix.At(0, 0) = length * std::cos(angle);
    matrix.At(0, 1) = length * std::sin(angle);
}

void SetMatrixYAxisAngle(TMat3& matrix, float angle)
{
    const float length = std::hypot(matrix.At(1, 0), matrix.At(1, 1));
    matrix.At(1, 0) = -length * std::sin(angle);
    matrix.At(1, 1) = length * std::cos(angle);
}

void SetMatrixRotation(TMat3& matrix, float rotation)
{
    const float skewX = std::atan2(-matrix.At(1, 0), matrix.At(1, 1));
    const float skewY = std::atan2(matrix.At(0, 1), matrix.At(0, 0));
    // Both angles are read before either row changes, so the y axis keeps its offset skewX - skewY
    // from the x axis. Example: skewX 0.3, skewY 0.1 and rotation 1 put the y axis at 1.2.
    SetMatrixYAxisAngle(matrix, skewX + rotation - skewY);
    SetMatrixXAxisAngle(matrix, rotation);
}

} // namespace YOLT::Core::Tweening
