#include "engine/foundation/core/TTaskList.h"

#include <algorithm>
#include <iterator>

void TTask::SetDormant(bool dormant)
{
    if (dormant == mDormant)
        return;
    mDormant = dormant;
    if (mOwner != nullptr)
        mOwner->OnDormantChanged(this);
}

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
    key->mOwner = this;
    mTasks.push_back(TEntry{std::move(task), mNextOrder++});
    const TEntries::iterator added = std::prev(mTasks.end());
    mEntryOf[key] = added;
    if (!key->mDormant)
        Wake(added);
}

void TTaskList::Wake(TEntries::iterator entry)
{
    const TAwake::iterator woken =
        mAwake.emplace(entry->order, TAwakeTask{entry->task.get(), entry}).first;
    // A task woken during a walk ahead of where the walk stands is reached in it, as a
    // walk over every task would reach it.
    if (mRunning && entry->order > mWalkOrder &&
        (mWalkNext == mAwake.end() || entry->order < mWalkNext->first))
        mWalkNext = woken;
}

void TTaskList::PutToSleep(uint64_t order)
{
    const TAwake::iterator found = mAwake.find(order);
    if (found == mAwake.end())
        return;
    if (mRunning && found == mWalkNext)
        ++mWalkNext;
    mAwake.erase(found);
}

void TTaskList::Forget(TEntries::iterator entry)
{
    PutToSleep(entry->order);
    mEntryOf.erase(entry->task.get());
    entry->task->mOwner = nullptr;
}

void TTaskList::OnDormantChanged(TTask* task)
{
    const auto found = mEntryOf.find(task);
    if (found == mEntryOf.end())
        return;
    if (task->mDormant)
        PutToSleep(found->second->order);
    else
        Wake(found->second);
}

std::unique_ptr<TTask> TTaskList::RemoveTask(TTask* task)
{
    if (task == nullptr)
        return nullptr;
    const auto entry = mEntryOf.find(task);
    if (entry != mEntryOf.end()) {
        const TEntries::iterator node = entry->second;
        Forget(node);
        std::unique_ptr<TTask> taken = std::move(node->task);
        if (mRunning)
            ++mEmptyEntries;
        else
            mTasks.erase(node);
        return taken;
    }
    // Put on the deletion list during this run: the remover takes it back.
    const auto owns = [task](const std::unique_ptr<TTask>& pending) {
        return pending.get() == task;
    };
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
    mAwake.clear();
    mWalkNext = mAwake.end();
    for (TEntry& entry : mTasks) {
        if (entry.task)
            entry.task->mOwner = nullptr;
    }
    if (mRunning) {
        for (TEntry& entry : mTasks) {
            if (entry.task) {
                mPendingDelete.push_back(std::move(entry.task));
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
    if (pass == kPassEveryTurn)
        RunEveryTurn();
    else
        RunEveryFrame();
    FinishRun();
}

void TTaskList::RunEveryFrame()
{
    for (auto node = mTasks.begin(); node != mTasks.end();) {
        const auto next = std::next(node);
        TTask* task = node->task.get();
        // A task that answers false dies now, unless it left the list while it ran.
        if (task != nullptr && task->Ready(kPassEveryFrame) && !task->DoTask() &&
            node->task.get() == task) {
            // Out of the list before it dies, so that its destructor finds a list without it.
            Forget(node);
            const std::unique_ptr<TTask> finished = std::move(node->task);
            mTasks.erase(node);
        }
        node = next;
    }
}

// The awake tasks in order of addition: the tasks a walk over every task would run, in
// its order, since a dormant task would answer that it is not ready. A task added while
// the last of the list runs waits for the next run, as in that walk.
void TTaskList::RunEveryTurn()
{
    mWalkNext = mAwake.begin();
    while (mWalkNext != mAwake.end()) {
        const TEntries::iterator node = mWalkNext->second.entry;
        TTask* task = mWalkNext->second.task;
        mWalkOrder = mWalkNext->first;
        ++mWalkNext;
        const bool last = node == std::prev(mTasks.end());
        // A task that answers false dies now, unless it left the list while it ran.
        if (task->Ready(kPassEveryTurn) && !task->DoTask() && node->task.get() == task) {
            // Out of the list before it dies, so that its destructor finds a list without it.
            Forget(node);
            const std::unique_ptr<TTask> finished = std::move(node->task);
            mTasks.erase(node);
        }
        if (last)
            break;
    }
}

bool TTaskList::IsEmpty() const
{
    return mEntryOf.empty();
}

int TTaskList::TimeUntilDue() const
{
    int earliest = TTask::kNeverDue;
    for (const auto& [order, awake] : mAwake) {
        earliest = std::min(earliest, awake.task->TimeUntilDue());
        if (earliest <= 0)
            break;
    }
    return earliest;
}

void TTaskList::FinishRun()
{
    mRunning = false;
    mWalkNext = mAwake.end();
    if (mEmptyEntries > 0)
        mTasks.remove_if([](const TEntry& entry) { return entry.task == nullptr; });
    mEmptyEntries = 0;
    std::vector<std::unique_ptr<TTask>> deletions = std::move(mPendingDelete);
    mPendingDelete.clear();
    for (std::unique_ptr<TTask>& task : deletions)
        task.reset();
}
