/*
 * On a click, launches the stored level and sublevel on the selector, if there is one.
 */
#include "game/shell/SublevelAction.h"

#include "game/shell/WndLevelSelectorX.h"

namespace YOLT::Core {

void SublevelAction::Execute(YoltButton&)
{
    if (mSelector != nullptr)
        mSelector->LaunchSublevel(mLevel, mSublevel);
}

} // namespace YOLT::Core
