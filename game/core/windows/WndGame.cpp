#include "game/core/windows/WndGame.h"

#include "engine/foundation/app/TEvent.h"
#include "engine/foundation/core/TClock.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TModalWindow.h"
#include "engine/ui/window/TWindowAnim.h"
#include "game/core/entity/DraggableEntity.h"
#include "game/core/game/BaseGame.h"
#include "game/core/game/GameActivity.h"

namespace YOLT::Core {

void WndGame::Init(const TWindowStyle& style)
{
    WndYolt::Init(style);
    StartAnim(kStartPeriodMs, true, false, false);
    if (TModalWindow* modal = GetModalParent())
        modal->SetFocusChild(this);
    if (BaseGame* game = BaseGame::Instance())
        game->RegisterUpgradeFunctions();
}

void WndGame::PostChildrenInit(const TWindowStyle& style)
{
    WndYolt::PostChildrenInit(style);
    // The first step is due kStepMs from now; each later one kStepMs after the previous
    // one, so missed steps are caught up rather than the pace following the loop turns.
    if (TWindowAnim* anim = GetAnimTask())
        anim->Stop();
    StartAnim(kStepMs, true, false, true);
    if (TWindowManager* manager = GetWindowManager())
        manager->SetFocusWindow(this);
}

void WndGame::Draw()
{
    if (BaseGame* game = BaseGame::Instance())
        game->Draw();
}

bool WndGame::Update()
{
    TWindowManager* windows = GetWindowManager();
    if (windows != nullptr)
        windows->Invalidate();
    TModalWindow* modal = GetModalParent();
    // A step that opened a modal window above this one paused its clock: the rest of the
    // turn's steps wait with the game until that window closes. Whatever the clock says,
    // the game stands still while any modal window lies above its own: a story or
    // message the activity opened must close before the activity's next step.
    if (modal != nullptr && modal->GetClock().IsPaused())
        return true;
    if (modal != nullptr && windows != nullptr && windows->GetTopModal() != modal)
        return true;
    const int now = modal != nullptr ? modal->GetClock().GetTime() : 0;
    if (now != mTurnTime) {
        mTurnTime = now;
        mStepsThisTurn = 0;
    }
    if (++mStepsThisTurn > kMostStepsPerTurn)
        return true;
    if (BaseGame* game = BaseGame::Instance())
        game->Update();
    PaceSteps();
    return true;
}

void WndGame::PaceSteps()
{
    BaseGame* game = BaseGame::Instance();
    const GameActivity* activity = game != nullptr ? game->GetCurrentActivity() : nullptr;
    const int steps = activity != nullptr ? activity->GetStepsPerWake() : 1;
    if (TWindowAnim* anim = GetAnimTask())
        anim->SetSlack(steps > 1 ? steps * kStepMs : 0);
}

bool WndGame::OnMouseDown(const TPoint& point)
{
    BaseGame* game = BaseGame::Instance();
    const bool taken = game != nullptr && game->OnMouseDown(point);
    if (DraggableEntity::GetDragged() != nullptr) {
        if (TWindowManager* manager = GetWindowManager())
            manager->AddCapture(this);
    }
    return taken;
}

bool WndGame::OnMouseButton(const TPoint& point, int button)
{
    if (button != TEvent::kRightDown)
        return false;
    BaseGame* game = BaseGame::Instance();
    return game != nullptr && game->OnRightMouseDown(point);
}

bool WndGame::OnMouseUp(const TPoint& point)
{
    if (TWindowManager* manager = GetWindowManager())
        manager->ReleaseCapture(this);
    if (!GetLocalRect().Contains(point.x, point.y))
        return DraggableEntity::DropDraggedOnNothing();
    BaseGame* game = BaseGame::Instance();
    return game != nullptr && game->OnMouseUp(point);
}

bool WndGame::OnMouseMove(const TPoint& point)
{
    BaseGame* game = BaseGame::Instance();
    return game != nullptr && game->OnMouseMove(point);
}

bool WndGame::OnKeyDown(int key, int flags)
{
    BaseGame* game = BaseGame::Instance();
    return game != nullptr && game->OnKeyDown(key, flags);
}

} // namespace YOLT::Core
