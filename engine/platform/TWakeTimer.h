#pragma once

#include <atomic>
#include <mutex>

// A periodic timer that one thread arms and another waits on. Once armed it ticks a
// period later and every period after that, until it is disarmed. Arming and disarming
// never wake the waiting thread, so a thread that is to act only after the main thread
// has been busy for a period sleeps through all of the main thread's shorter turns.
//
// Arm, Disarm and Interrupt may be called from any thread; one thread waits.
class TWakeTimer
{
public:
    TWakeTimer();
    ~TWakeTimer();
    TWakeTimer(const TWakeTimer&) = delete;
    TWakeTimer& operator=(const TWakeTimer&) = delete;

    // False when the system could not make the timer: it then never ticks, and
    // WaitForTick returns false at once.
    bool IsValid() const { return mHandle >= 0; }

    // The first tick comes periodMs from now (at least 1 ms); arming again restarts it.
    void Arm(int periodMs);
    void Disarm();

    // Blocks until the next tick: true, however many periods passed since the last
    // wait. False once Interrupt has been called.
    bool WaitForTick();
    // Ends the waits for good: the waiting thread returns false at once, and so does
    // every later wait. The timer no longer ticks.
    void Interrupt();

private:
    void Set(long firstNs, long periodNs);

    int mHandle = -1;
    std::mutex mLock; // orders the settings, so none undoes Interrupt's
    std::atomic<bool> mInterrupted{false};
};
