#pragma once

// The name request (window type "WndUserName", built by
// "scripts/windows/dialogs/requestname.lua" and the new-player dialog): Enter presses
// its YoltButton "btnOK", whose command takes the typed name. Other keys are left to the
// text entry. While it is open it steps every kPeriodMs (kRestPeriodMs once the player
// rests) and has the screen redrawn at each step, so the text entry's caret and the
// buttons' highlights keep moving; a draw asks for no further draw. Main thread only.

#include "engine/ui/window/TWindowIdentified.h"
#include "game/core/windows/DecorationPace.h"
#include "game/core/windows/WndYolt.h"

namespace YOLT::Velmora {

class WndUserName : public TWindowIdentified<WndUserName, Core::WndYolt, "WndUserName">
{
public:
    static constexpr int kPeriodMs = 16;
    static constexpr int kRestPeriodMs = 100;

    // Enter fires "btnOK"'s command (handled); any other key is not handled.
    bool OnKeyDown(int key, int flags) override;
    void PostChildrenInit(const TWindowStyle& style) override;
    bool Update() override;

private:
    Core::DecorationPace mPace{kPeriodMs, kRestPeriodMs};
};

} // namespace YOLT::Velmora
