/*
 * Out-of-line matrix operations: a product with another matrix, plus rotate and scale helpers that
 * go through MultiplyLinear2x2, so only the 2 x 2 linear part changes.
 */
#include "engine/foundation/math/TMat3.h"

#include <cmath>

namespace {

TMat3 Diagonal(float sx, float sy)
{
    return TMat3(sx, 0.0f, 0.0f, 0.0f, sy, 0.0f, 0.0f, 0.0f, 1.0f);
}

} // namespace

TMat3& TMat3::operator*=(const TMat3& m)
{
    *this = *this * m;
    return *this;
}

TMat3 TMat3::Rotation(float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // An angle of pi/2 gives about (0, 1, 0) and (-1, 0, 0), so the point (1, 0) maps to (0, 1).
    return TMat3(c, s, 0.0f, -s, c, 0.0f, 0.0f, 0.0f, 1.0f);
}

void TMat3::Rotate(float angle)
{
    *this = MultiplyLinear2x2(*this, Rotation(angle));
}

void TMat3::Scale(float sx, float sy)
{
    *this = MultiplyLinear2x2(*this, Diagonal(sx, sy));
}

void TMat3::ScaleUniform(float s)
{
    Scale(s, s);
}

TMat3 MultiplyLinear2x2(const TMat3& a, const TMat3& b)
{
    TMat3 out;
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j)
            out.At(i, j) = a.At(i, 0) * b.At(0, j) + a.At(i, 1) * b.At(1, j);
        out.At(i, 2) = 0.0f;
    }
    out.Row(2) = a.Row(2);
    return out;
}
