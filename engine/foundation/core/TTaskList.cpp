#include "engine/foundation/core/TTaskList.h"

#include <algorithm>
#include <iterator>

TTaskList::~TTaskList()
{
    // Destructors of deleted tasks may add tasks of their own; those go as well.
    while (!mTasks.empty())
        DeleteAll();
}

void TTaskList::AddTask(std::unique_ptr<TTask> task)
{
    if (!task)
        return;
    TTask* key = task.get();
    mTasks.push_back(std::move(task));
    mEntryOf[key] = std::prev(mTasks.end());
}

std::unique_ptr<TTask> TTaskList::RemoveTask(TTask* task)
{
    if (task == nullptr)
        return nullptr;
    const auto entry = mEntryOf.find(task);
    if (entry != mEntryOf.end()) {
        const TEntries::iterator node = entry->second;
        mEntryOf.erase(entry);
        std::unique_ptr<TTask> taken = std::move(*node);
        if (mRunning)
            ++mEmptyEntries;
        else
            mTasks.erase(node);
        return taken;
    }
    // Put on the deletion list during this run: the remover takes it back.
    const auto owns = [task](const std::unique_ptr<TTask>& entry) { return entry.get() == task; };
    const auto pending = std::find_if(mPendingDelete.begin(), mPendingDelete.end(), owns);
    if (pending == mPendingDelete.end())
        return nullptr;
    std::unique_ptr<TTask> taken = std::move(*pending);
    mPendingDelete.erase(pending);
    return taken;
}

void TTaskList::DeleteAll()
{
    mEntryOf.clear();
    if (mRunning) {
        for (std::unique_ptr<TTask>& task : mTasks) {
            if (task) {
                mPendingDelete.push_back(std::move(task));
                ++mEmptyEntries;
            }
        }
        return;
    }
    // Outside a run nothing is pending. Take the list first, so that destructors that
    // use this list see a consistent one.
    TEntries tasks = std::move(mTasks);
    mTasks.clear();
    mEmptyEntries = 0;
    while (!tasks.empty())
        tasks.pop_front();
}

void TTaskList::RunAll(TTaskPass pass)
{
    if (mRunning)
        return;
    mRunning = true;
    for (auto node = mTasks.begin(); node != mTasks.end();) {
        const auto next = std::next(node);
        TTask* task = node->get();
        // A task that answers false dies now, unless it left the list while it ran.
        if (task != nullptr && task->Ready(pass) && !task->DoTask() && node->get() == task) {
            // Out of the list before it dies, so that its destructor finds a list without it.
            const std::unique_ptr<TTask> finished = std::move(*node);
            mEntryOf.erase(task);
            mTasks.erase(node);
        }
        node = next;
    }
    FinishRun();
}

bool TTaskList::IsEmpty() const
{
    return std::none_of(mTasks.begin(), mTasks.end(),
                        [](const std::unique_ptr<TTask>& task) { return task != nullptr; });
}

int TTaskList::TimeUntilDue() const
{
    int earliest = TTask::kNeverDue;
    for (const std::unique_ptr<TTask>& task : mTasks) {
        if (task)
            earliest = std::min(earliest, task->TimeUntilDue());
        if (earliest <= 0)
            break;
    }
    return earliest;
}

void TTaskList::FinishRun()
{
    mRunning = false;
    if (mEmptyEntries > 0)
        mTasks.remove(nullptr);
    mEmptyEntries = 0;
    std::vector<std::unique_ptr<TTask>> deletions = std::move(mPendingDelete);
    mPendingDelete.clear();
    for (std::unique_ptr<TTask>& task : deletions)
        task.reset();
}
