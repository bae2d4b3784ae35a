/*
 * Inverts a 2D affine matrix whose linear part is rows 0 and 1 and whose translation is row 2; it
 * returns false, leaving out untouched, for a zero or non-finite determinant.
 */
#include "game/core/window/AffineInverse.h"

#include "engine/foundation/math/TMat3.h"

#include <cmath>

namespace YOLT::Core {

bool InvertAffineMatrix(TMat3& out, const TMat3& m)
{
    const float a = m.At(0, 0);
    const float b = m.At(0, 1);
    const float c = m.At(1, 0);
    const float d = m.At(1, 1);
    const float tx = m.At(2, 0);
    const float ty = m.At(2, 1);
    const float det = d * a - c * b;
    if (det == 0.0f || !std::isfinite(det))
        return false;
    out = TMat3(d / det, -b / det, 0.0f, -c / det, a / det, 0.0f, (ty * c - tx * d) / det,
                -((ty * a - tx * b) / det), 1.0f);
    return true;
}

} // namespace YOLT::Core
