#pragma once

// The name request (window type "WndUserName", built by
// "scripts/windows/dialogs/requestname.lua" and the new-player dialog): Enter presses
// its YoltButton "btnOK", whose command takes the typed name. Other keys are left to the
// text entry. Main thread only.

#include "game/core/windows/WndYolt.h"

#include <memory>

namespace YOLT::Velmora {

class WndUserName : public Core::WndYolt
{
public:
    static std::unique_ptr<TWindow> Create();
    static TClassId ClassId();

    const char* GetClassName() const override { return "WndUserName"; }
    bool IsKindOf(TClassId classId) const override
    {
        return classId == ClassId() || TWindow::IsKindOf(classId);
    }
    // Enter fires "btnOK"'s command (handled); any other key is not handled.
    bool OnKeyDown(int key, int flags) override;
};

} // namespace YOLT::Velmora
