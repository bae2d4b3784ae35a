#pragma once

// The name request (window type "WndUserName", built by
// "scripts/windows/dialogs/requestname.lua" and the new-player dialog): Enter presses
// its YoltButton "btnOK", whose command takes the typed name. Other keys are left to the
// text entry. While it is open it steps every kPeriodMs and has the screen redrawn at each
// draw, so the text entry's caret and the buttons' highlights keep moving. Main thread only.

#include "engine/ui/window/TWindowIdentified.h"
#include "game/core/windows/WndYolt.h"

namespace YOLT::Velmora {

class WndUserName : public TWindowIdentified<WndUserName, Core::WndYolt, "WndUserName">
{
public:
    static constexpr int kPeriodMs = 16;

    // Enter fires "btnOK"'s command (handled); any other key is not handled.
    bool OnKeyDown(int key, int flags) override;
    void PostChildrenInit(const TWindowStyle& style) override;
    void Draw() override;
    bool Update() override { return true; }
};

} // namespace YOLT::Velmora
