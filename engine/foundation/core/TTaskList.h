#pragma once

#include "engine/foundation/core/TTask.h"

#include <cstddef>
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
    // TTask::kNeverDue when none will be due by itself. Stops at the first task due now.
    int TimeUntilDue() const;

private:
    friend class TTask;

    struct TEntry
    {
        std::unique_ptr<TTask> task; // null once taken out
        bool dormant = false;        // the task's own flag, read without the task
    };

    template <TTaskPass kPass> void Walk();
    void FinishRun();
    // Takes the task out of its place, which stays empty.
    std::unique_ptr<TTask> Take(size_t place);
    // Outside a run: drops the empty places at the end, and all of them once they make
    // up a quarter of the list.
    void Tidy();
    void OnDormantChanged(TTask* task);

    bool mRunning = false;
    // In order of addition; a task's place is TTask::mPlace. Between runs no empty place
    // ends the list, so the last place holds the last task, as a walk expects.
    std::vector<TEntry> mEntries;
    size_t mCount = 0; // the places that hold a task
    // The place of each task owned, looked up without reading the task, which a caller
    // may hand over after it died.
    std::unordered_map<TTask*, size_t> mPlaceOf;
    std::vector<std::unique_ptr<TTask>> mPendingDelete; // deletions asked for during the run
};
