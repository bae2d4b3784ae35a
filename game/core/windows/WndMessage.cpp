/*
 * Counts down on its own clock, restarted once the children are built, and pops the top modal
 * window when the count passes or a key is pressed. Deleting the window restarts the current
 * activity's clock when mResetTimer is set.
 */
#include "game/core/windows/WndMessage.h"

#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TModalWindow.h"
#include "engine/ui/window/TWindowStyle.h"
#include "game/core/activity/ActivityManager.h"
#include "game/core/activity/BaseActivity.h"
#include "game/core/game/BaseGame.h"

namespace YOLT::Core {

WndMessage::~WndMessage()
{
    BaseGame* game = BaseGame::Instance();
    ActivityManager* activities = game != nullptr ? game->GetActivityManager() : nullptr;
    BaseActivity* activity = activities != nullptr ? activities->GetCurrentActivity() : nullptr;
    if (mResetTimer && activity != nullptr)
        activity->RestartClock();
}

void WndMessage::PostChildrenInit(const TWindowStyle& style)
{
    TWindow::PostChildrenInit(style);
    StartAnim(kPeriodMs, true, true, false);
    if (TWindowManager* manager = GetWindowManager())
        manager->SetFocusWindow(this);
    mCountDown = style.GetInt("countDown", kDefaultCountDownMs);
    mResetTimer = style.GetNumber("resetTimer", 1.0) != 0.0;
    // Stop, then Start: the count begins at zero when the window is built, not when it was
    // constructed.
    mClock.Stop();
    mClock.Start();
}

void WndMessage::Draw()
{
    // Draws nothing itself; it only asks the manager for a redraw.
    if (TWindowManager* manager = GetWindowManager())
        manager->Invalidate();
}

bool WndMessage::Update()
{
    if (mClock.GetTime() < mCountDown)
        return true;
    Close();
    return false;
}

bool WndMessage::OnKeyDown(int key, int flags)
{
    (void)key;
    (void)flags;
    Close();
    return true;
}

void WndMessage::Close()
{
    TWindowManager* manager = GetWindowManager();
    TModalWindow* top = manager != nullptr ? manager->GetTopModal() : nullptr;
    // mClosed keeps a later step or key from popping a second modal window.
    if (mClosed || top == nullptr)
        return;
    mClosed = true;
    manager->DoPopModal(top->GetName());
}

} // namespace YOLT::Core
