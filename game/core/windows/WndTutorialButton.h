#pragma once

// A window of the tutorial's dialogs (window type "WndTutorialButton"): a plain window
// with a class of its own, so that the tutorial's window scripts can name it. Main
// thread only.

#include "engine/ui/window/TWindow.h"

#include <memory>

namespace YOLT::Core {

class WndTutorialButton : public TWindow
{
public:
    static std::unique_ptr<TWindow> Create();
    static TClassId ClassId();

    const char* GetClassName() const override { return "WndTutorialButton"; }
    bool IsKindOf(TClassId classId) const override
    {
        return classId == ClassId() || TWindow::IsKindOf(classId);
    }
};

} // namespace YOLT::Core
