#pragma once

// Whether two rectangles share no pixel (right and bottom exclusive, as TRect has them):
// what a test asks of two windows, or a window and a picture, that must not cover each
// other.

#include "engine/foundation/math/TRect.h"

inline bool AreApart(const TRect& a, const TRect& b)
{
    return a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
}
