#pragma once

// The plain game window (window type "WndYolt"): a window of the game's own class with
// nothing of its own, for window scripts that need a game window to build on.

#include "engine/ui/window/TWindowIdentified.h"

#include <memory>

namespace YOLT::Core {

class WndYolt : public TWindowIdentified<WndYolt, TWindow, "WndYolt">
{
};

} // namespace YOLT::Core
