#include "game/core/windows/DecorationPace.h"

#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TWindow.h"

namespace YOLT::Core {

void DecorationPace::Apply(TWindow& window, bool busy)
{
    const TWindowManager* windows = GetWindowManager();
    const bool resting = !busy && windows != nullptr && windows->IsPlayerResting();
    const int period = resting ? mRestMs : mBusyMs;
    if (period == mPeriod)
        return;
    mPeriod = period;
    window.StartAnim(period, true, true, false);
}

int DecorationPace::TakeBusySteps()
{
    if (mBusyMs <= 0)
        return 1;
    mCarriedMs += mPeriod > 0 ? mPeriod : mBusyMs;
    const int steps = mCarriedMs / mBusyMs;
    mCarriedMs %= mBusyMs;
    return steps;
}

} // namespace YOLT::Core
