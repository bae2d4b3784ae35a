/*
 * Times each DrawFrame on the steady clock. It keeps the count, total and longest of the current
 * stretch, which TakeStretch resets, and a running frame total that it never resets.
 */
#include "tools/spabot/bot/runs/FrameTimer.h"

#include "tools/support/session/GameSession.h"

#include <algorithm>
#include <chrono>

namespace YOLT::Velmora {

bool FrameTimer::Draw(GameSession& session)
{
    const auto start = std::chrono::steady_clock::now();
    const bool drawn = session.DrawFrame();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // The time of a failed draw is dropped and counts in no total.
    if (!drawn)
        return false;
    ++mFrames;
    ++mTotalFrames;
    mTotalMs += ms;
    mLongestMs = std::max(mLongestMs, ms);
    return true;
}

FrameTimer::Stretch FrameTimer::TakeStretch()
{
    Stretch stretch;
    stretch.frames = mFrames;
    // With no frames the mean is 0 instead of a division by zero.
    stretch.meanMs = mFrames > 0 ? mTotalMs / static_cast<double>(mFrames) : 0.0;
    stretch.longestMs = mLongestMs;
    mFrames = 0;
    mTotalMs = 0.0;
    mLongestMs = 0.0;
    return stretch;
}

} // namespace YOLT::Velmora
