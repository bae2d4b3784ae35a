#pragma once

#include "engine/foundation/core/TTask.h"

#include <memory>

class TClock;

// A task with a due time on a clock: it runs its Animate step when due, once or every
// period ms. Times are read from its TClock, or from the platform timer when it has
// none. A task more than one second late resynchronises to now instead of catching up.
// The task holds its clock's handle, not the clock: once the clock is destroyed the task
// reads it as paused at its last reading, so a task not yet due stays waiting and
// nothing reads freed memory. A stopped task is dormant in its list (TTask::SetDormant).
// Main thread only.
class TAnimTask : public TTask
{
public:
    // Due now on clock (null = the platform timer); the clock is not owned and may be
    // destroyed before the task.
    explicit TAnimTask(TClock* clock = nullptr);

    // Pass 1: whether the task takes part in every frame. Pass 0: whether it is due.
    bool Ready(TTaskPass pass) final;
    // Until the due time on its clock, plus the slack; never while stopped, while its
    // clock is paused short of the due time, or while it rides along with other work
    // (StartWithTurns).
    int TimeUntilDue() const final;
    // Runs Animate once, or with catch-up as often as it takes to be due in the future
    // again. Returns the last answer of Animate.
    bool DoTask() override;

    // Due delay ms after the previous due time, or after now with fromNow or when the
    // task is stopped. With repeat the task steps every delay ms; catchUp makes a late
    // task run its missed steps at once (a task without a period steps once).
    void Start(int delay, bool repeat, bool fromNow, bool catchUp);
    // Due on every turn of its task list that runs anyway, but never the reason for one:
    // TimeUntilDue answers kNeverDue, so an event loop with nothing else to do sleeps.
    // For work that only has to see what other work changed. Until the next Start or Stop.
    void StartWithTurns();
    bool IsWithTurns() const { return mWithTurns; }
    // Never due until the next Start; also leaves the every-frame pass.
    void Stop();
    bool IsStopped() const { return mDue == kStopped; }
    // ms since the due time (negative before it); -1 when stopped.
    int TimeSinceDue() const;
    // Switches clocks, keeping the task as far from its due time as it was.
    void SetClock(TClock* clock);
    void SetEveryFrame(bool everyFrame) { mEveryFrame = everyFrame; }
    // How long after its due time the task may wait for a turn of the loop: it is ready at
    // the due time, so a turn that comes anyway runs it, but it wakes the loop only once
    // the slack has passed too. With catch-up the late steps then run together, at the
    // same pace: slack n * period wakes the loop once for n steps. 0 (the default): due
    // time and wake-up are one.
    void SetSlack(int slack) { mSlack = slack > 0 ? slack : 0; }

protected:
    // One step of the subclass's work; false ends the task.
    virtual bool Animate() = 0;

private:
    static constexpr int kStopped = -1;

    int Now() const;
    // Every change of the due time goes through here: a stopped task is dormant.
    void SetDue(int due);
    // The clock while it exists; null on the platform timer and once it is gone.
    TClock* LiveClock() const;

    bool mEveryFrame = false;
    bool mWithTurns = false;
    int mDue;
    int mPeriod = 0;
    int mSlack = 0;
    bool mFromNow = false;
    bool mCatchUp = false;
    bool mOnClock = false;        // on a clock rather than the platform timer
    std::weak_ptr<TClock> mClock; // empty once the clock is destroyed
    TClock* mClockAt = nullptr;   // the clock, while mClock has not expired
    mutable int mLastReading = 0; // of the clock, read while it existed
};
