#include "engine/foundation/core/TTaskList.h"

#include "engine/foundation/core/TClock.h"
#include "engine/platform/TTimeSource.h"

#include <algorithm>
#include <iterator>

namespace {

// Whether a is at or after b on the wrapping 32-bit timer.
bool AtOrAfter(uint32_t a, uint32_t b)
{
    return static_cast<int32_t>(a - b) >= 0;
}

// Orders a heap so that its front holds the earliest time.
struct TLater
{
    template <class TWake> bool operator()(const TWake& a, const TWake& b) const
    {
        return !AtOrAfter(b.at, a.at) || (a.at == b.at && a.sequence > b.sequence);
    }
};

} // namespace

void TTask::NoteDueChanged()
{
    if (mOwner != nullptr)
        mOwner->OnDueChanged(this);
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
    TEntry entry;
    entry.task = std::move(task);
    entry.sequence = mNextSequence++;
    mTasks.push_back(std::move(entry));
    const TEntries::iterator added = std::prev(mTasks.end());
    mEntryOf[key] = added;
    mAwake[added->sequence] = added;
}

TTaskList::TEntries::iterator TTaskList::Find(TTask* task)
{
    const auto found = mEntryOf.find(task);
    return found != mEntryOf.end() ? found->second : mTasks.end();
}

void TTaskList::Forget(TEntries::iterator entry)
{
    mAwake.erase(entry->sequence);
    mEntryOf.erase(entry->task.get());
    entry->asleep = false;
    ++entry->stamp;
}

std::unique_ptr<TTask> TTaskList::RemoveTask(TTask* task)
{
    if (task == nullptr)
        return nullptr;
    const TEntries::iterator entry = Find(task);
    if (entry != mTasks.end()) {
        Forget(entry);
        std::unique_ptr<TTask> taken = std::move(entry->task);
        taken->mOwner = nullptr;
        if (mRunning)
            ++mEmptyEntries;
        else
            mTasks.erase(entry);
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
    mReadyHeap.clear();
    mLoopHeap.clear();
    if (mRunning) {
        for (TEntry& entry : mTasks) {
            if (entry.task) {
                entry.task->mOwner = nullptr;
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
    for (TEntry& entry : tasks) {
        if (entry.task)
            entry.task->mOwner = nullptr;
    }
    while (!tasks.empty())
        tasks.pop_front();
}

void TTaskList::RunAll(TTaskPass pass)
{
    if (mRunning)
        return;
    mRunning = true;
    if (pass == kPassEveryFrame)
        RunEveryFrame();
    else
        RunDue();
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

// The awake tasks in order of addition, each looked up after the last one's place, since
// any step may add, remove or wake tasks.
void TTaskList::RunDue()
{
    const uint32_t now = TTimeSource::Now();
    WakeDue(now);
    mLookedAt.clear();
    uint64_t next = 0;
    for (auto at = mAwake.lower_bound(next); at != mAwake.end(); at = mAwake.lower_bound(next)) {
        const TEntries::iterator node = at->second;
        next = at->first + 1;
        // A task added while the last one runs waits for the next run.
        const bool last = std::next(node) == mTasks.end();
        TTask* task = node->task.get();
        if (task != nullptr) {
            const bool finished = task->Ready(kPassEveryTurn) && !task->DoTask();
            if (node->task.get() != task) {
                // It left the list while it ran: its remover has it.
            } else if (finished) {
                // Out of the list before it dies, so that its destructor finds a list
                // without it.
                Forget(node);
                const std::unique_ptr<TTask> done = std::move(node->task);
                mTasks.erase(node);
            } else {
                mLookedAt.push_back(node);
            }
        }
        if (last)
            break;
    }
    for (const TEntries::iterator node : mLookedAt) {
        if (node->task)
            Settle(node, now);
    }
    mLookedAt.clear();
}

void TTaskList::Settle(TEntries::iterator entry, uint32_t now) const
{
    if (entry->asleep)
        return;
    const TTask& task = *entry->task;
    const int ready = task.TimeUntilReady();
    if (ready <= 0)
        return;
    mAwake.erase(entry->sequence);
    entry->asleep = true;
    ++entry->stamp;
    if (ready != TTask::kNeverDue) {
        mReadyHeap.push_back(
            {now + static_cast<uint32_t>(ready), entry->sequence, entry->task.get(), entry->stamp});
        std::push_heap(mReadyHeap.begin(), mReadyHeap.end(), TLater());
    }
    const int due = task.TimeUntilDue();
    if (due != TTask::kNeverDue) {
        mLoopHeap.push_back({now + static_cast<uint32_t>(std::max(due, 0)), entry->sequence,
                             entry->task.get(), entry->stamp});
        std::push_heap(mLoopHeap.begin(), mLoopHeap.end(), TLater());
    }
}

void TTaskList::Wake(TEntries::iterator entry) const
{
    entry->asleep = false;
    ++entry->stamp;
    mAwake[entry->sequence] = entry;
}

bool TTaskList::IsCurrent(const TWake& wake) const
{
    const auto found = mEntryOf.find(wake.task);
    return found != mEntryOf.end() && found->second->sequence == wake.sequence &&
           found->second->stamp == wake.stamp && found->second->asleep;
}

void TTaskList::WakeAll() const
{
    for (const auto& [task, entry] : mEntryOf) {
        if (entry->asleep)
            Wake(entry);
    }
    mReadyHeap.clear();
    mLoopHeap.clear();
}

void TTaskList::WakeDue(uint32_t now) const
{
    const uint32_t changes = TClock::GetChangeCount();
    if (changes != mClockChanges || !AtOrAfter(now, mLastNow)) {
        mClockChanges = changes;
        WakeAll();
    }
    mLastNow = now;
    while (!mReadyHeap.empty() &&
           (!IsCurrent(mReadyHeap.front()) || AtOrAfter(now, mReadyHeap.front().at))) {
        const TWake wake = mReadyHeap.front();
        std::pop_heap(mReadyHeap.begin(), mReadyHeap.end(), TLater());
        mReadyHeap.pop_back();
        if (IsCurrent(wake))
            Wake(mEntryOf.find(wake.task)->second);
    }
}

void TTaskList::OnDueChanged(TTask* task)
{
    const TEntries::iterator entry = Find(task);
    if (entry != mTasks.end() && entry->asleep)
        Wake(entry);
}

bool TTaskList::IsEmpty() const
{
    return std::none_of(mTasks.begin(), mTasks.end(),
                        [](const TEntry& entry) { return entry.task != nullptr; });
}

int TTaskList::TimeUntilDue() const
{
    const uint32_t now = TTimeSource::Now();
    WakeDue(now);
    int earliest = TTask::kNeverDue;
    for (const auto& [sequence, entry] : mAwake) {
        if (entry->task)
            earliest = std::min(earliest, entry->task->TimeUntilDue());
        if (earliest <= 0)
            return 0;
    }
    while (!mLoopHeap.empty() && !IsCurrent(mLoopHeap.front())) {
        std::pop_heap(mLoopHeap.begin(), mLoopHeap.end(), TLater());
        mLoopHeap.pop_back();
    }
    if (!mLoopHeap.empty()) {
        const uint32_t at = mLoopHeap.front().at;
        earliest = std::min(earliest, AtOrAfter(now, at) ? 0 : static_cast<int>(at - now));
    }
    return earliest;
}

void TTaskList::FinishRun()
{
    mRunning = false;
    if (mEmptyEntries > 0)
        mTasks.remove_if([](const TEntry& entry) { return entry.task == nullptr; });
    mEmptyEntries = 0;
    std::vector<std::unique_ptr<TTask>> deletions = std::move(mPendingDelete);
    mPendingDelete.clear();
    for (std::unique_ptr<TTask>& task : deletions)
        task.reset();
}
