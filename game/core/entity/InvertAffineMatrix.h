#pragma once

// The inverse of an affine 2D matrix (TMat3's row-vector convention: rows 0 and 1 the
// linear part, row 2 the translation), which maps screen points back into the space the
// matrix maps from.

class TMat3;

namespace YOLT::Core {

// inverse := matrix's inverse, true; false (inverse untouched) when the linear part is
// singular or not finite.
bool InvertAffineMatrix(const TMat3& matrix, TMat3& inverse);

} // namespace YOLT::Core
