#pragma once

// The tutorial's pop-up (window type "WndTutorialPopUp"): a plain window that holds a
// step's text (a TText, "txtEntryDesc" in "scripts/windows/wndtutorialpopup.lua"). The
// tutorial manager shows, hides and places it; it is deleted with its modal window, so
// the manager keeps it through a TWindowRef. Main thread only.

#include "engine/ui/window/TWindowIdentified.h"

#include <memory>

namespace YOLT::Core {

class WndTutorialPopUp : public TWindowIdentified<WndTutorialPopUp, TWindow, "WndTutorialPopUp">
{
};

} // namespace YOLT::Core
