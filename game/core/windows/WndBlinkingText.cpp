/*
 * A timed notice. PostChildrenInit starts a repeating kPeriodMs animation task, takes the focus
 * and restarts the clock; Update pops the parent's modal window once kLifetimeMs has passed.
 * IsBlinkOn derives the blink phase from the same clock.
 */
#include "game/core/windows/WndBlinkingText.h"

#include "engine/ui/manager/TWindowManager.h"

namespace YOLT::Core {

void WndBlinkingText::PostChildrenInit(const TWindowStyle& style)
{
    TWindow::PostChildrenInit(style);
    StartAnim(kPeriodMs, true, true, false);
    if (TWindowManager* manager = GetWindowManager())
        manager->SetFocusWindow(this);
    // Stopping then starting restarts the clock from zero when the notice is built.
    mClock.Stop();
    mClock.Start();
}

void WndBlinkingText::Draw()
{
    // Nothing is drawn here; invalidating on each draw keeps the manager asking for redraws.
    if (TWindowManager* manager = GetWindowManager())
        manager->Invalidate();
}

bool WndBlinkingText::Update()
{
    if (mClock.GetTime() < kLifetimeMs)
        return true;
    TWindowManager* manager = GetWindowManager();
    if (manager != nullptr && GetParent() != nullptr)
        manager->DoPopModal(GetParent()->GetName());
    return false;
}

bool WndBlinkingText::IsBlinkOn() const
{
    const int time = mClock.GetTime();
    // Example: at 1250 ms, 1250 % 1000 = 250 is below 500, so the phase is on; at 1700 ms it is
    // off.
    return time >= 0 && time % (2 * kHalfPeriodMs) < kHalfPeriodMs;
}

} // namespace YOLT::Core
