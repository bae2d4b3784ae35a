// The cursor thread's timer: it ticks only while armed, a disarmed timer keeps no tick
// that came before, and an interrupt ends a wait for good.

#include "engine/platform/TWakeTimer.h"

#include "tests/support/ThreadsOfThisProcess.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace {

// Waits on another thread, so that a wait that never ends fails the test instead of
// hanging it; the deadline only bounds a failing run.
std::future<bool> WaitElsewhere(TWakeTimer& timer)
{
    return std::async(std::launch::async, [&timer] { return timer.WaitForTick(); });
}

TEST(TWakeTimer, TicksWhileArmedAndNotOnceInterrupted)
{
    TWakeTimer timer;
    ASSERT_TRUE(timer.IsValid());
    timer.Arm(1);
    EXPECT_TRUE(timer.WaitForTick());
    EXPECT_TRUE(timer.WaitForTick()); // periodic, not a single tick

    std::future<bool> wait = WaitElsewhere(timer);
    timer.Interrupt();
    ASSERT_EQ(wait.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    // An armed timer's tick may end the wait first; the next one sees the interrupt.
    wait.get();
    EXPECT_FALSE(timer.WaitForTick());
    timer.Arm(1); // arming after the interrupt starts nothing
    EXPECT_FALSE(timer.WaitForTick());
}

TEST(TWakeTimer, DisarmingDropsTicksThatCameBefore)
{
    TWakeTimer timer;
    ASSERT_TRUE(timer.IsValid());
    timer.Arm(1);
    // At least one period passes, however busy the machine is.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    timer.Disarm();

    // Only the interrupt can end this wait: a kept tick would end it with true at once.
    // So the waiting thread is found asleep in its read of the timer, not done.
    std::atomic<pid_t> waiter{0};
    std::future<bool> wait = std::async(std::launch::async, [&timer, &waiter] {
        waiter = CurrentThreadId();
        return timer.WaitForTick();
    });
    const auto done = [&wait] {
        return wait.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    };
    ASSERT_TRUE(WaitUntil([&] {
        return done() || (waiter != 0 && SleepsInSystemCall(waiter, SYS_read));
    })) << "the waiting thread neither slept in its read nor returned";
    EXPECT_FALSE(done());
    timer.Interrupt();
    ASSERT_EQ(wait.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_FALSE(wait.get());
}

} // namespace
