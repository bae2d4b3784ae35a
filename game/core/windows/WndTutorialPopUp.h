#pragma once

// The tutorial's pop-up (window type "WndTutorialPopUp"): a plain window that holds a
// step's text (a TText, "txtEntryDesc" in "scripts/windows/wndtutorialpopup.lua"). The
// tutorial manager shows, hides and places it; it is deleted with its modal window, so
// the manager keeps it through a TWindowRef. Main thread only.

#include "engine/ui/window/TWindow.h"

#include <memory>

namespace YOLT::Core {

class WndTutorialPopUp : public TWindow
{
public:
    static std::unique_ptr<TWindow> Create();
    static TClassId ClassId();

    const char* GetClassName() const override { return "WndTutorialPopUp"; }
    bool IsKindOf(TClassId classId) const override
    {
        return classId == ClassId() || TWindow::IsKindOf(classId);
    }
};

} // namespace YOLT::Core
