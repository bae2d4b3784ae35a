#include "game/spa/purchase/WndUpgradeActivity.h"

#include "engine/ui/window/TWindowStyle.h"
#include "game/core/activity/ActivityManager.h"
#include "game/core/game/BaseGame.h"
#include "game/spa/purchase/UpgradeActivity.h"

namespace YOLT::Velmora {

WndUpgradeActivity::~WndUpgradeActivity()
{
    // Only the purchase mode goes with its HUD: when the windows are torn down after
    // the mode has gone, the level in front stays.
    Core::BaseGame* game = Core::BaseGame::Instance();
    Core::ActivityManager* manager = game != nullptr ? game->GetActivityManager() : nullptr;
    if (manager != nullptr && UpgradeActivity::GetCurrent() != nullptr)
        manager->PopActivity();
}

void WndUpgradeActivity::PostChildrenInit(const TWindowStyle& style)
{
    TWindow::PostChildrenInit(style);
    // NOTE: it stays in front, where its script put it: directly in front of the room's
    // picture it would lie behind the game window, which draws the whole room, and
    // neither the cash nor the Finish button could be seen or pressed.
    mBgm = style.GetString("bgm", TString());
}

} // namespace YOLT::Velmora
