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
// remove takes constant time, however many the list holds. The every-turn pass and
// TimeUntilDue pass over dormant tasks (TTask::SetDormant) without asking them, so their
// cost grows with the tasks that may be due, not with all the list holds. Main thread
// only.
class TTaskList
{
public:
    TTaskList() : mWalkNext(mAwake.end()) {}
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
    // TTask::kNeverDue when none will be due by itself. Stops at the first task due now.
    int TimeUntilDue() const;

private:
    friend class TTask;

    struct TEntry
    {
        std::unique_ptr<TTask> task; // null once taken out during a run
        uint64_t order = 0;          // rises with each addition
    };
    using TEntries = std::list<TEntry>;
    // A task not dormant: the walks read the task from here, without its entry.
    struct TAwakeTask
    {
        TTask* task;
        TEntries::iterator entry;
    };
    // The tasks not dormant, by order of addition.
    using TAwake = std::map<uint64_t, TAwakeTask>;

    void RunEveryFrame();
    void RunEveryTurn();
    void FinishRun();
    // Takes the entry's task out of the lookups (not out of mTasks).
    void Forget(TEntries::iterator entry);
    void Wake(TEntries::iterator entry);
    void PutToSleep(uint64_t order);
    void OnDormantChanged(TTask* task);

    bool mRunning = false;
    // During a run, a task taken out (removed, or put on the deletion list) leaves an
    // empty entry behind, erased when the walk ends; mEmptyEntries counts them.
    TEntries mTasks;
    size_t mEmptyEntries = 0;
    std::unordered_map<TTask*, TEntries::iterator> mEntryOf; // the entry of each task owned
    std::vector<std::unique_ptr<TTask>> mPendingDelete;      // deletions asked for during the run
    TAwake mAwake;
    uint64_t mNextOrder = 0;
    // During an every-turn run: the order of the task running, and the awake entry the
    // walk takes next (kept right as tasks wake and fall dormant).
    uint64_t mWalkOrder = 0;
    TAwake::iterator mWalkNext;
};
