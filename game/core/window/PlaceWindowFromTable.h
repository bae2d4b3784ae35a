#pragma once

// Places a game window from its style's "x" and "y" against its parent (or the root
// window when it has none, or when the parent has no size yet). A coordinate of 80000
// and above (from 80000 minus the reference's size on that axis) is measured from the
// reference's centre to the window's centre: 80000 centres the window, 80000 + 10 puts it
// 10 pixels right of (or below) the centre. Smaller coordinates are used as they stand.

class TWindow;
class TWindowStyle;

namespace YOLT::Core {

void PlaceWindowFromTable(TWindow& window, const TWindowStyle& style);

} // namespace YOLT::Core
