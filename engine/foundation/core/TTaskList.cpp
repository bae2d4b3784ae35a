#include "engine/foundation/core/TTaskList.h"

#include <algorithm>
#include <utility>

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
    while (!mEntries.empty())
        DeleteAll();
}

void TTaskList::AddTask(std::unique_ptr<TTask> task)
{
    if (!task)
        return;
    task->mOwner = this;
    task->mPlace = mEntries.size();
    const bool dormant = task->mDormant;
    mPlaceOf[task.get()] = mEntries.size();
    mEntries.push_back(TEntry{std::move(task), dormant});
    ++mCount;
}

void TTaskList::OnDormantChanged(TTask* task)
{
    mEntries[task->mPlace].dormant = task->mDormant;
}

std::unique_ptr<TTask> TTaskList::Take(size_t place)
{
    std::unique_ptr<TTask> taken = std::move(mEntries[place].task);
    taken->mOwner = nullptr;
    mPlaceOf.erase(taken.get());
    --mCount;
    return taken;
}

void TTaskList::Tidy()
{
    while (!mEntries.empty() && !mEntries.back().task)
        mEntries.pop_back();
    if ((mEntries.size() - mCount) * 4 <= mEntries.size())
        return;
    size_t kept = 0;
    for (size_t place = 0; place < mEntries.size(); ++place) {
        if (!mEntries[place].task)
            continue;
        if (place != kept) {
            mEntries[kept] = std::move(mEntries[place]);
            mEntries[kept].task->mPlace = kept;
            mPlaceOf[mEntries[kept].task.get()] = kept;
        }
        ++kept;
    }
    mEntries.resize(kept);
}

std::unique_ptr<TTask> TTaskList::RemoveTask(TTask* task)
{
    if (task == nullptr)
        return nullptr;
    const auto found = mPlaceOf.find(task);
    if (found != mPlaceOf.end()) {
        std::unique_ptr<TTask> taken = Take(found->second);
        if (!mRunning)
            Tidy();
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
    for (TEntry& entry : mEntries) {
        if (entry.task)
            entry.task->mOwner = nullptr;
    }
    mCount = 0;
    mPlaceOf.clear();
    if (mRunning) {
        for (TEntry& entry : mEntries) {
            if (entry.task)
                mPendingDelete.push_back(std::move(entry.task));
        }
        return;
    }
    // Outside a run nothing is pending. Take the list first, so that destructors that
    // use this list see a consistent one.
    std::vector<TEntry> tasks = std::move(mEntries);
    mEntries.clear();
    for (TEntry& entry : tasks)
        entry.task.reset();
}

void TTaskList::RunAll(TTaskPass pass)
{
    if (mRunning)
        return;
    mRunning = true;
    if (pass == kPassEveryTurn)
        Walk<kPassEveryTurn>();
    else
        Walk<kPassEveryFrame>();
    FinishRun();
}

// The tasks in order of addition, each looked up by its place, since steps may add tasks.
// Every-turn walks pass over dormant tasks without asking them: they would answer that
// they are not ready. A task added while the last of the list runs waits for the next
// run.
template <TTaskPass kPass> void TTaskList::Walk()
{
    for (size_t place = 0; place < mEntries.size(); ++place) {
        TTask* task = mEntries[place].task.get();
        if (task == nullptr || (kPass == kPassEveryTurn && mEntries[place].dormant))
            continue;
        const bool last = place + 1 == mEntries.size();
        // A task that answers false dies now, unless it left the list while it ran.
        if (task->Ready(kPass) && !task->DoTask() && mEntries[place].task.get() == task) {
            // Out of the list before it dies, so that its destructor finds a list without it.
            const std::unique_ptr<TTask> finished = Take(place);
        }
        if (last)
            break;
    }
}

bool TTaskList::IsEmpty() const
{
    return mCount == 0;
}

int TTaskList::TimeUntilDue() const
{
    int earliest = TTask::kNeverDue;
    for (const TEntry& entry : mEntries) {
        if (!entry.task || entry.dormant)
            continue;
        earliest = std::min(earliest, entry.task->TimeUntilDue());
        if (earliest <= 0)
            break;
    }
    return earliest;
}

void TTaskList::FinishRun()
{
    mRunning = false;
    Tidy();
    std::vector<std::unique_ptr<TTask>> deletions = std::move(mPendingDelete);
    mPendingDelete.clear();
    for (std::unique_ptr<TTask>& task : deletions)
        task.reset();
}
