#pragma once

// The command of a sublevel button on the level selector: it starts that day of the
// level (WndLevelSelectorX::LaunchSublevel). The button owns it; the selector, whose
// child the button is, outlives it.

#include "game/core/widgets/YoltButtonAction.h"

namespace YOLT::Core {

class WndLevelSelectorX;

class SublevelAction final : public YoltButton::Action
{
public:
    SublevelAction(WndLevelSelectorX* selector, int level, int sublevel)
        : mSelector(selector), mLevel(level), mSublevel(sublevel)
    {
    }

    void Execute(YoltButton& button) override;

    int GetLevel() const { return mLevel; }
    int GetSublevel() const { return mSublevel; }

private:
    WndLevelSelectorX* mSelector; // not owned
    int mLevel;
    int mSublevel;
};

} // namespace YOLT::Core
