#pragma once

// A window of the tutorial's dialogs (window type "WndTutorialButton"): a plain window
// with a class of its own, so that the tutorial's window scripts can name it. Main
// thread only.

#include "engine/ui/window/TWindowIdentified.h"

#include <memory>

namespace YOLT::Core {

class WndTutorialButton : public TWindowIdentified<WndTutorialButton, TWindow, "WndTutorialButton">
{
};

} // namespace YOLT::Core
