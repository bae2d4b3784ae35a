#pragma once

#include "engine/foundation/core/TTask.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

// An ordered list of tasks that it owns and runs, in order of addition. Tasks may add,
// remove or delete tasks (themselves included) while the list runs: a task removed during
// a run belongs to its remover at once and is neither run nor deleted by the list again;
// deletions asked for during a run take effect when the walk ends. Finding a task to
// remove takes constant time, however many the list holds.
//
// A turn's run looks only at the tasks that may be ready: each task it looked at and
// found not ready for a while (TTask::TimeUntilReady) is set aside until then, kept in
// order of the time it falls due, and so is the earliest time a task wants the loop woken
// (TimeUntilDue), so that neither a run nor the question walks every task. A task set
// aside comes back at its time, when a call on it changes its due time
// (TTask::NoteDueChanged), and with every other once any clock has changed its reading
// (TClock::GetChangeCount) or the platform timer went back. The frame pass still asks
// every task. Main thread only.
class TTaskList
{
public:
    TTaskList() = default;
    ~TTaskList(); // deletes every task still owned
    TTaskList(const TTaskList&) = delete;
    TTaskList& operator=(const TTaskList&) = delete;

    // Appends task; the list owns it from now on. A task added during a run is reached
    // in the same run, unless it was added while the last task was running. Null is
    // ignored.
    void AddTask(std::unique_ptr<TTask> task);

    // Takes task out of the list and hands it back; null when the list does not own it.
    // During a run the task is not run again in it, also when it removed itself: its
    // remover decides when it dies (never inside its own DoTask), whatever DoTask answers.
    std::unique_ptr<TTask> RemoveTask(TTask* task);

    // Deletes every task. During a run the remaining tasks are not run, and all are
    // deleted when the walk ends, in list order; tasks already removed are their
    // removers'.
    void DeleteAll();

    // Runs every task that is Ready for pass; deletes those whose DoTask answers false.
    // A call from inside a task of this same list does nothing.
    void RunAll(TTaskPass pass);

    bool IsEmpty() const;

    // The earliest TimeUntilDue of the tasks (those on their way out left aside);
    // TTask::kNeverDue when none will be due by itself.
    int TimeUntilDue() const;

    // The tasks a turn's run looks at (those not set aside); for tests.
    size_t GetAwakeCount() const { return mAwake.size(); }

private:
    friend class TTask;

    struct TEntry
    {
        std::unique_ptr<TTask> task;
        uint64_t sequence = 0; // order of addition
        uint32_t stamp = 0;    // changes whenever the task is set aside or woken
        bool asleep = false;   // set aside until its time
    };
    using TEntries = std::list<TEntry>;
    // A task set aside, in a heap by the time it is ready (or wants the loop woken).
    struct TWake
    {
        uint32_t at; // platform timer
        uint64_t sequence;
        TTask* task;
        uint32_t stamp;
    };

    void RunEveryFrame();
    void RunDue();
    void FinishRun();
    // The entry of task in this list, or none.
    TEntries::iterator Find(TTask* task);
    // Takes the entry out of the awake tasks and of the lookup (its node stays).
    void Forget(TEntries::iterator entry);
    // After a run looked at it: sets the task aside while it is not ready.
    void Settle(TEntries::iterator entry, uint32_t now) const;
    void Wake(TEntries::iterator entry) const;
    // Wakes every task set aside when a clock changed or the timer went back since the
    // last look, then those whose time has come.
    void WakeDue(uint32_t now) const;
    void WakeAll() const;
    bool IsCurrent(const TWake& wake) const;
    void OnDueChanged(TTask* task);

    bool mRunning = false;
    // During a run, a task taken out (removed, or put on the deletion list) leaves an
    // empty entry behind, erased when the walk ends; mEmptyEntries counts them.
    TEntries mTasks;
    size_t mEmptyEntries = 0;
    std::unordered_map<TTask*, TEntries::iterator> mEntryOf; // the entry of each task owned
    std::vector<std::unique_ptr<TTask>> mPendingDelete;      // deletions asked for during the run
    uint64_t mNextSequence = 0;
    // What follows only remembers the tasks' own answers, so that a question need not ask
    // them all again: it changes even in the const questions.
    mutable std::map<uint64_t, TEntries::iterator> mAwake; // by order of addition
    mutable std::vector<TWake> mReadyHeap;                 // set aside, by ready time
    mutable std::vector<TWake> mLoopHeap;                  // set aside, by loop wake time
    mutable std::vector<TEntries::iterator> mLookedAt;     // during a run
    mutable uint32_t mClockChanges = 0;
    mutable uint32_t mLastNow = 0;
};
