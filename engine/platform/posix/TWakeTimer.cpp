/*
 * Drives a periodic wake-up through a monotonic timerfd: WaitForTick blocks on reads while Arm,
 * Disarm and Interrupt change the timer under a mutex. Once Interrupt has run, Arm and Disarm
 * leave the timer alone, so its last one-nanosecond tick still ends the wait.
 */
#include "engine/platform/TWakeTimer.h"

#include <cerrno>
#include <cstdint>
#include <sys/timerfd.h>
#include <unistd.h>

namespace {

constexpr long kNsPerMs = 1000000L;
constexpr long kNsPerSecond = 1000000000L;

} // namespace

// A failed timerfd_create leaves -1, and from then on every call does nothing and WaitForTick
// returns false.
TWakeTimer::TWakeTimer() : mHandle(timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC)) {}

TWakeTimer::~TWakeTimer()
{
    if (mHandle >= 0)
        close(mHandle);
}

void TWakeTimer::Set(long firstNs, long periodNs)
{
    if (mHandle < 0)
        return;
    itimerspec spec{};
    // Example: 1,500,000,000 ns splits into 1 s and 500,000,000 ns; an all-zero value disarms the
    // timer.
    spec.it_value.tv_sec = firstNs / kNsPerSecond;
    spec.it_value.tv_nsec = firstNs % kNsPerSecond;
    spec.it_interval.tv_sec = periodNs / kNsPerSecond;
    spec.it_interval.tv_nsec = periodNs % kNsPerSecond;
    timerfd_settime(mHandle, 0, &spec, nullptr);
}

void TWakeTimer::Arm(int periodMs)
{
    // Periods below 1 ms are raised to 1 ms; the first tick comes one period after arming.
    const long period = (periodMs < 1 ? 1L : static_cast<long>(periodMs)) * kNsPerMs;
    std::lock_guard<std::mutex> lock(mLock);
    if (!mInterrupted.load())
        Set(period, period);
}

void TWakeTimer::Disarm()
{
    std::lock_guard<std::mutex> lock(mLock);
    if (!mInterrupted.load())
        Set(0, 0);
}

bool TWakeTimer::WaitForTick()
{
    while (mHandle >= 0 && !mInterrupted.load()) {
        uint64_t ticks = 0;
        const ssize_t got = read(mHandle, &ticks, sizeof ticks);
        if (got == static_cast<ssize_t>(sizeof ticks))
            return !mInterrupted.load();
        if (got < 0 && errno != EINTR && errno != EAGAIN)
            return false;
    }
    return false;
}

void TWakeTimer::Interrupt()
{
    std::lock_guard<std::mutex> lock(mLock);
    mInterrupted.store(true);
    // A single tick a nanosecond from now ends a wait in progress.
    Set(1, 0);
}
