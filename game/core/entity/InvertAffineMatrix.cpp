#include "game/core/entity/InvertAffineMatrix.h"

#include "engine/foundation/math/TMat3.h"

#include <cmath>

namespace YOLT::Core {

bool InvertAffineMatrix(const TMat3& matrix, TMat3& inverse)
{
    const float a = matrix.At(0, 0);
    const float b = matrix.At(0, 1);
    const float c = matrix.At(1, 0);
    const float d = matrix.At(1, 1);
    const float determinant = a * d - b * c;
    if (determinant == 0.0f || !std::isfinite(determinant))
        return false;
    // A point p maps to p L + t; so p = (q - t) L^-1, with L^-1 = (d, -b; -c, a) / det.
    const float ia = d / determinant;
    const float ib = -b / determinant;
    const float ic = -c / determinant;
    const float id = a / determinant;
    const float tx = matrix.At(2, 0);
    const float ty = matrix.At(2, 1);
    inverse = TMat3(ia, ib, 0.0f, ic, id, 0.0f, -(tx * ia + ty * ic), -(tx * ib + ty * id), 1.0f);
    return true;
}

} // namespace YOLT::Core
