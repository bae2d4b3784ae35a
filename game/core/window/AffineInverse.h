#pragma once

// The inverse of a 2D affine matrix (rows (a, b, 0), (c, d, 0), (tx, ty, 1) in the
// row-vector convention of TMat3), used to map pointer positions into an entity's parent
// space.

class TMat3;

namespace YOLT::Core {

// out := the inverse of m. False, with out left as it was, when m cannot be inverted
// (determinant 0, or not finite: a parent scaled to nothing).
bool InvertAffineMatrix(TMat3& out, const TMat3& m);

} // namespace YOLT::Core
