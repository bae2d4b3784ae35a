#pragma once

// The purchase mode's HUD (window type "WndUpgradeActivity", built by
// "wndupgradeactivity.lua" under "WndGameParent"): the cash ("txtCash") and the Finish
// button ("btnFinish", calling "DestroyUpgradeWindow"), in front of the game window. Once
// its children exist it keeps the style's "bgm", the music the mode plays. Its deletion
// ends the purchase mode (the activity manager pops it) while the mode is the current
// activity. It takes no keys. Main thread only.

#include "engine/foundation/core/TString.h"
#include "engine/ui/window/TWindowIdentified.h"

namespace YOLT::Velmora {

class WndUpgradeActivity
    : public TWindowIdentified<WndUpgradeActivity, TWindow, "WndUpgradeActivity">
{
public:
    WndUpgradeActivity() = default;
    ~WndUpgradeActivity() override;

    void PostChildrenInit(const TWindowStyle& style) override;
    bool OnKeyDown(int /*key*/, int /*flags*/) override { return false; }

    const TString& GetBgm() const { return mBgm; }

private:
    TString mBgm;
};

} // namespace YOLT::Velmora
