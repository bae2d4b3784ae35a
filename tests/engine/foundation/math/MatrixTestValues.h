#pragma once
// The angle and the tolerance the matrix tests share.

inline constexpr float kRightAngle = 1.57079632679f; // radians
inline constexpr float kMatrixTolerance = 1e-5f;
