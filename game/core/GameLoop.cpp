/*
 * Runs the platform's event loop: each event passes the game's rules in HandleEvent and then the
 * window manager, after which the first-frame report, the state report and the turn observer take
 * their turn. Only the quit event ends the loop, and the window manager never sees it. The
 * observer is told once more when the loop ends.
 */
#include "game/core/GameLoop.h"

#include "engine/foundation/app/TEvent.h"
#include "engine/foundation/app/TFirstFrameReport.h"
#include "engine/foundation/app/TPlatform.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/GameStateReport.h"
#include "game/core/LoopTurnObserver.h"
#include "game/core/data/UserManager.h"
#include "game/core/display/DisplaySettings.h"
#include "game/core/entity/DraggableEntity.h"
#include "game/core/game/BaseGame.h"
#include "game/core/script/ModalWindows.h"

namespace YOLT::Core {

bool GameLoop::HandleEvent(const TEvent& event)
{
    switch (event.type) {
    case TEvent::kQuit:
        return false;
    case TEvent::kClose:
        OnCloseRequested();
        break;
    case TEvent::kActivation:
        OnActivation(event.param != 0);
        break;
    case TEvent::kFullScreenToggled:
        OnFullScreenToggled(event.param != 0);
        break;
    default:
        break;
    }
    // Every other event reaches the window manager, including those the rules acted on; with no
    // manager the event is dropped.
    if (TWindowManager* manager = GetWindowManager())
        manager->HandleEvent(event);
    return true;
}

void GameLoop::Run(TPlatform& platform)
{
    TFirstFrameReport firstFrame;
    GameStateReport state;
    TEvent event;
    for (;;) {
        platform.GetEvent(event);
        if (!HandleEvent(event))
            break;
        // The first-frame report is fed only while a window manager exists.
        if (TWindowManager* manager = GetWindowManager())
            firstFrame.Update(manager->GetFrameCount(), platform.GetTimer());
        state.Update();
        // The observer is read again each turn, so setting or clearing it takes effect at the next
        // check.
        if (sTurnObserver != nullptr)
            sTurnObserver->OnTurn();
    }
    if (sTurnObserver != nullptr)
        sTurnObserver->OnLoopEnd();
}

void GameLoop::OnCloseRequested()
{
    if (TWindowManager* manager = GetWindowManager())
        manager->RunScriptFile(manager->GetRootWindow(), kQuitVerifyScript);
}

void GameLoop::OnActivation(bool active)
{
    if (active)
        return;
    // The release may come where the game never hears it.
    DraggableEntity::DropDraggedOnNothing();
    BaseGame* game = BaseGame::Instance();
    TWindowManager* manager = GetWindowManager();
    // Without a running activity, a window manager or a root window, losing activation only drops
    // the dragged entity.
    if (game == nullptr || game->GetCurrentActivity() == nullptr || manager == nullptr ||
        manager->GetRootWindow() == nullptr)
        return;
    // A pause window that is already open is not opened a second time.
    if (manager->GetRootWindow()->FindChild(kPauseWindowName) != nullptr)
        return;
    RunDoModal(kPauseWindow);
}

void GameLoop::OnFullScreenToggled(bool fullScreen)
{
    DisplaySettings::Instance().OnFullScreenToggled(fullScreen);
    // The new window mode is saved at once, through the players' manager.
    UserManager::Instance().SaveWindowMode();
}

} // namespace YOLT::Core
