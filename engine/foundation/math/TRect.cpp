/*
 * Union and Intersect compute edges with plain min and max and store them unchecked; only Add
 * treats empty rectangles as no area, so adding an empty one never widens the result.
 */
#include "engine/foundation/math/TRect.h"

#include <algorithm>

void TRect::Union(const TRect& a, const TRect& b)
{
    *this = TRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                  std::max(a.bottom, b.bottom));
}

void TRect::Add(const TRect& other)
{
    if (other.IsEmpty())
        return;
    if (IsEmpty())
        *this = other;
    else
        Union(*this, other);
}

void TRect::Intersect(const TRect& a, const TRect& b)
{
    *this = TRect(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                  std::min(a.bottom, b.bottom));
}
