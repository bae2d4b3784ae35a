#pragma once

// The purchase mode's HUD (window type "WndUpgradeActivity", built by
// "wndupgradeactivity.lua" under "WndGameParent"): the cash ("txtCash") and the Finish
// button ("btnFinish", calling "DestroyUpgradeWindow"), in front of the game window. Once
// its children exist it keeps the style's "bgm", the music the mode plays. Its deletion
// ends the purchase mode (the activity manager pops it) while the mode is the current
// activity. It takes no keys. Main thread only.

#include "engine/foundation/core/TString.h"
#include "engine/ui/window/TWindow.h"

#include <memory>

namespace YOLT::Velmora {

class WndUpgradeActivity : public TWindow
{
public:
    static std::unique_ptr<TWindow> Create();
    static TClassId ClassId();

    WndUpgradeActivity() = default;
    ~WndUpgradeActivity() override;

    const char* GetClassName() const override { return "WndUpgradeActivity"; }
    bool IsKindOf(TClassId classId) const override
    {
        return classId == ClassId() || TWindow::IsKindOf(classId);
    }
    void PostChildrenInit(const TWindowStyle& style) override;
    bool OnKeyDown(int /*key*/, int /*flags*/) override { return false; }

    const TString& GetBgm() const { return mBgm; }

private:
    TString mBgm;
};

} // namespace YOLT::Velmora
