#pragma once

#include <climits>
#include <cstddef>

class TTaskList;

// Work that happens later or repeatedly: scripts resuming, window animations, refresh
// work after a display reset. A TTaskList owns its tasks and runs them in two passes.

enum TTaskPass : int
{
    kPassEveryTurn = 0,  // on every turn of the event loop
    kPassEveryFrame = 1, // once per drawn frame
};

class TTask
{
public:
    // TimeUntilDue's answer for a task that only something outside it can make due.
    static constexpr int kNeverDue = INT_MAX;

    TTask() = default;
    // A copy belongs to no list.
    TTask(const TTask& other) : mDormant(other.mDormant) {}
    TTask& operator=(const TTask& other)
    {
        SetDormant(other.mDormant);
        return *this;
    }
    virtual ~TTask() = default;

    // Whether the task wants to run in this pass.
    virtual bool Ready(TTaskPass pass)
    {
        (void)pass;
        return true;
    }

    // Milliseconds until Ready(kPassEveryTurn) may answer true: 0 when it may now,
    // kNeverDue when only an outside change (a call on the task, its clock starting) can
    // make it due. The event loop sleeps until the earliest answer of its tasks, so a task
    // must never answer later than it becomes due; one that cannot tell keeps this
    // default, which keeps the loop turning.
    virtual int TimeUntilDue() const { return 0; }

    // One step of work. Returning false means finished: the owning list deletes the task.
    virtual bool DoTask() = 0;

protected:
    // Says whether only a call on the task can make it due again: while dormant,
    // Ready(kPassEveryTurn) answers false and TimeUntilDue kNeverDue, both without side
    // effects, so the list that holds the task leaves it out of those walks. The
    // every-frame pass still asks it. A task is created awake.
    void SetDormant(bool dormant);

private:
    friend class TTaskList;
    TTaskList* mOwner = nullptr; // the list that holds it, if any
    size_t mPlace = 0;           // its place in mOwner
    bool mDormant = false;
};
