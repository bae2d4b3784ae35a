#include "engine/foundation/core/TAnimTask.h"

#include "engine/foundation/core/TClock.h"
#include "engine/platform/TTimeSource.h"

#include <cstdint>

namespace {

constexpr int kResyncAfter = 1000; // ms late

// a - b on the wrapping 32-bit time line.
int Elapsed(int a, int b)
{
    return static_cast<int>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

int Add(int a, int b)
{
    return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

} // namespace

TAnimTask::TAnimTask(TClock* clock)
{
    if (clock != nullptr) {
        mOnClock = true;
        mClock = clock->GetHandle();
        mClockAt = clock;
    }
    SetDue(Now());
}

void TAnimTask::SetDue(int due)
{
    mDue = due;
    SetDormant(due == kStopped);
}

TClock* TAnimTask::LiveClock() const
{
    // Main thread only, as the clocks are: a handle not expired is a living clock, seen
    // without the reference count's atomic traffic of a lock().
    return mOnClock && !mClock.expired() ? mClockAt : nullptr;
}

int TAnimTask::Now() const
{
    if (!mOnClock)
        return static_cast<int>(TTimeSource::Now());
    if (const TClock* clock = LiveClock())
        mLastReading = clock->GetTime();
    return mLastReading;
}

bool TAnimTask::Ready(TTaskPass pass)
{
    if (pass == kPassEveryFrame)
        return mEveryFrame;
    return mDue != kStopped && Elapsed(Now(), mDue) >= 0;
}

int TAnimTask::TimeUntilDue() const
{
    if (IsStopped() || mWithTurns)
        return kNeverDue;
    const int sinceDue = Elapsed(Now(), mDue);
    const int wait = mSlack - sinceDue;
    if (wait <= 0)
        return 0;
    if (!mOnClock)
        return wait;
    // A clock standing still lets no slack pass: a task already due is due now.
    const TClock* clock = LiveClock();
    if (clock == nullptr || clock->IsPaused())
        return sinceDue >= 0 ? 0 : kNeverDue;
    return wait;
}

bool TAnimTask::DoTask()
{
    const int now = Now();
    if (Elapsed(now, mDue) > kResyncAfter)
        SetDue(now);
    bool result;
    do {
        SetDue(Add(mFromNow ? now : mDue, mPeriod));
        result = Animate();
        // Without a period the due time never moves past now: one step only.
    } while (result && mCatchUp && mPeriod != 0 &&
             static_cast<uint32_t>(mDue) < static_cast<uint32_t>(now));
    return result;
}

void TAnimTask::Start(int delay, bool repeat, bool fromNow, bool catchUp)
{
    mWithTurns = false;
    mFromNow = fromNow;
    mCatchUp = catchUp;
    SetDue(Add((fromNow || IsStopped()) ? Now() : mDue, delay));
    mPeriod = repeat ? delay : 0;
}

void TAnimTask::StartWithTurns()
{
    Start(0, true, true, false);
    mWithTurns = true;
}

void TAnimTask::Stop()
{
    mWithTurns = false;
    SetDue(kStopped);
    mEveryFrame = false;
}

int TAnimTask::TimeSinceDue() const
{
    return IsStopped() ? -1 : Elapsed(Now(), mDue);
}

void TAnimTask::SetClock(TClock* clock)
{
    const bool stopped = IsStopped();
    const int sinceDue = TimeSinceDue();
    mOnClock = clock != nullptr;
    mClock = clock != nullptr ? clock->GetHandle() : std::weak_ptr<TClock>();
    mClockAt = clock;
    if (!stopped)
        SetDue(Add(Now(), -sinceDue));
}
