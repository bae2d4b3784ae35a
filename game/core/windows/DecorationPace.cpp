/*
 * Switches a decoration's animation task between the busy and rest periods, and converts rest-pace
 * updates into busy steps. The mPeriod set by Apply decides whether TakeBusySteps counts time or
 * answers one step.
 */
#include "game/core/windows/DecorationPace.h"

#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TWindow.h"

namespace YOLT::Core {

void DecorationPace::Apply(TWindow& window, bool busy)
{
    const TWindowManager* windows = GetWindowManager();
    const bool resting = !busy && windows != nullptr && windows->IsPlayerResting();
    const int period = resting ? mRestMs : mBusyMs;
    // Restarting only on a change keeps a running task's timing intact.
    if (period == mPeriod)
        return;
    mPeriod = period;
    window.StartAnim(period, true, true, false);
}

int DecorationPace::TakeBusySteps(uint32_t elapsedMs)
{
    // Example at rest: busy 16, elapsed 100 carries 100, giving 6 steps and 4 ms kept.
    if (mPeriod <= mBusyMs || mBusyMs <= 0)
        return 1;
    mCarriedMs += elapsedMs;
    const int64_t steps = mCarriedMs / mBusyMs;
    mCarriedMs %= mBusyMs;
    return static_cast<int>(steps); // below 2^28 for a 32-bit elapsed time
}

} // namespace YOLT::Core
