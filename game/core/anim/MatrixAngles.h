#pragma once

// Angle setters on the 2 x 2 part of a TMat3 (rows (m00, m01) and (m10, m11)), for
// pictures whose axes turn while their lengths stay. Angles in radians.

class TMat3;

namespace YOLT::Core::Tweening {

// Turns the x axis (row 0) to angle, keeping its length.
void SetMatrixXAxisAngle(TMat3& matrix, float angle);
// Turns the y axis (row 1) to angle past the vertical, keeping its length: (-sin, cos).
void SetMatrixYAxisAngle(TMat3& matrix, float angle);
// Turns both axes so that the x axis lies at rotation, keeping the axes' lengths and the
// angle between them.
void SetMatrixRotation(TMat3& matrix, float rotation);

} // namespace YOLT::Core::Tweening
