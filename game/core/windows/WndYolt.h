#pragma once

// The plain game window (window type "WndYolt"): a window of the game's own class with
// nothing of its own, for window scripts that need a game window to build on.

#include "engine/ui/window/TWindow.h"

#include <memory>

namespace YOLT::Core {

class WndYolt : public TWindow
{
public:
    static std::unique_ptr<TWindow> Create() { return std::make_unique<WndYolt>(); }
    static TClassId ClassId() { return reinterpret_cast<TClassId>(&WndYolt::Create); }

    const char* GetClassName() const override { return "WndYolt"; }
    bool IsKindOf(TClassId classId) const override
    {
        return classId == ClassId() || TWindow::IsKindOf(classId);
    }
};

} // namespace YOLT::Core
