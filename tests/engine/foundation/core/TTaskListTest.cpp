#include "engine/foundation/core/TTaskList.h"

#include "engine/foundation/core/TAnimTask.h"
#include "engine/foundation/core/TClock.h"
#include "engine/platform/TTimeSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// A task that records its runs and deletion in a shared journal and does what its step
// function says.
class TJournalTask : public TTask
{
public:
    using TStep = std::function<bool(TJournalTask&)>;

    TJournalTask(std::string name, std::vector<std::string>& journal, TStep step = {})
        : mName(std::move(name)), mJournal(journal), mStep(std::move(step))
    {
    }
    ~TJournalTask() override { mJournal.push_back("~" + mName); }

    bool Ready(TTaskPass pass) override { return pass == kPassEveryTurn || mEveryFrame; }
    bool DoTask() override
    {
        mJournal.push_back(mName);
        return mStep ? mStep(*this) : true;
    }

    bool mEveryFrame = false;

private:
    std::string mName;
    std::vector<std::string>& mJournal;
    TStep mStep;
};

using TJournal = std::vector<std::string>;

class TTaskListTest : public testing::Test
{
protected:
    TJournalTask* Add(const std::string& name, TJournalTask::TStep step = {})
    {
        auto task = std::make_unique<TJournalTask>(name, mJournal, std::move(step));
        TJournalTask* added = task.get();
        mList.AddTask(std::move(task));
        return added;
    }
    // The journal since the last call.
    TJournal Take()
    {
        TJournal taken;
        taken.swap(mJournal);
        return taken;
    }

    TJournal mJournal;
    TTaskList mList;
};

TEST_F(TTaskListTest, RunsInOrderAndDeletesFinishedTasks)
{
    Add("a");
    Add("b", [](TJournalTask&) { return false; });
    Add("c");
    mList.RunAll(kPassEveryTurn);
    EXPECT_EQ(Take(), (TJournal{"a", "b", "~b", "c"}));
    mList.RunAll(kPassEveryTurn);
    EXPECT_EQ(Take(), (TJournal{"a", "c"}));
}

TEST_F(TTaskListTest, PassOneRunsOnlyReadyTasks)
{
    Add("a");
    Add("b")->mEveryFrame = true;
    mList.RunAll(kPassEveryFrame);
    EXPECT_EQ(Take(), (TJournal{"b"}));
}

TEST_F(TTaskListTest, RemoveOutsideARun)
{
    TJournalTask* a = Add("a");
    Add("b");
    std::unique_ptr<TTask> removed = mList.RemoveTask(a);
    EXPECT_EQ(removed.get(), a);
    EXPECT_EQ(mList.RemoveTask(a), nullptr);
    EXPECT_EQ(mList.RemoveTask(nullptr), nullptr);
    mList.RunAll(kPassEveryTurn);
    EXPECT_EQ(Take(), (TJournal{"b"}));
    removed.reset(); // ownership came back
    EXPECT_EQ(Take(), (TJournal{"~a"}));
}

TEST_F(TTaskListTest, SelfRemovalDuringRunKeepsTheTaskAlive)
{
    std::unique_ptr<TTask> removed;
    TJournalTask* a = Add("a", [this, &removed](TJournalTask& self) {
        removed = mList.RemoveTask(&self);
        EXPECT_EQ(removed.get(), &self);
        return true;
    });
    Add("b");
    mList.RunAll(kPassEveryTurn);
    EXPECT_EQ(Take(), (TJournal{"a", "b"}));
    mList.RunAll(kPassEveryTurn);
    EXPECT_EQ(Take(), (TJournal{"b"}));
    EXPECT_EQ(removed.get(), a);
    removed.reset();
    EXPECT_EQ(Take(), (TJournal{"~a"}));
}

// The remover holds the task from the moment it is removed: a false answer afterwards no
// longer makes the list delete it, and it dies once, when the remover lets it go.
TEST_F(TTaskListTest, SelfRemovalThenFinishingLeavesTheTaskToItsRemover)
{
    std::unique_ptr<TTask> removed;
    Add("a", [this, &removed](TJournalTask& self) {
        removed = mList.RemoveTask(&self);
        return false;
    });
    Add("b");
    mList.RunAll(kPassEveryTurn);
    mList.RunAll(kPassEveryTurn);
    EXPECT_EQ(Take(), (TJournal{"a", "b", "b"}));
    removed.reset();
    EXPECT_EQ(Take(), (TJournal{"~a"}));
}

TEST_F(TTaskListTest, RemovingALaterTaskStopsItRunning)
{
    TJournalTask* c = nullptr;
    std::unique_ptr<TTask> removed;
    Add("a", [this, &c, &removed](TJournalTask&) {
        removed = mList.RemoveTask(c);
        return true;
    });
    Add("b");
    c = Add("c");
    mList.RunAll(kPassEveryTurn);
    EXPECT_EQ(Take(), (TJournal{"a", "b"}));
    EXPECT_EQ(removed.get(), c);
    EXPECT_EQ(mList.RemoveTask(c), nullptr);
    removed.reset();
    EXPECT_EQ(Take(), (TJournal{"~c"}));
}

TEST_F(TTaskListTest, DeleteAllFromInsideATask)
{
    Add("a");
    Add("b", [this](TJournalTask&) {
        mList.DeleteAll();
        return true;
    });
    Add("c");
    Add("d");
    mList.RunAll(kPassEveryTurn);
    // c and d do not run; all four are deleted when the walk ends, in list order.
    EXPECT_EQ(Take(), (TJournal{"a", "b", "~a", "~b", "~c", "~d"}));
    EXPECT_TRUE(mList.IsEmpty());
}

TEST_F(TTaskListTest, DeleteAllThenFinishingDeletesOnce)
{
    Add("a", [this](TJournalTask&) {
        mList.DeleteAll();
        return false;
    });
    Add("b");
    mList.RunAll(kPassEveryTurn);
    EXPECT_EQ(Take(), (TJournal{"a", "~a", "~b"}));
}

TEST_F(TTaskListTest, DeleteAllLeavesTasksRemovedEarlierToTheirRemover)
{
    TJournalTask* b = nullptr;
    std::unique_ptr<TTask> removed;
    Add("a", [this, &b, &removed](TJournalTask&) {
        removed = mList.RemoveTask(b);
        mList.DeleteAll();
        return true;
    });
    b = Add("b");
    mList.RunAll(kPassEveryTurn);
    EXPECT_EQ(Take(), (TJournal{"a", "~a"}));
    EXPECT_EQ(removed.get(), b);
    removed.reset();
    EXPECT_EQ(Take(), (TJournal{"~b"}));
}

TEST_F(TTaskListTest, RemoveAfterDeleteAllHandsTheTaskBack)
{
    TJournalTask* b = nullptr;
    std::unique_ptr<TTask> removed;
    Add("a", [this, &b, &removed](TJournalTask&) {
        mList.DeleteAll();
        removed = mList.RemoveTask(b);
        EXPECT_EQ(removed.get(), b);
        return true;
    });
    b = Add("b");
    mList.RunAll(kPassEveryTurn);
    EXPECT_EQ(Take(), (TJournal{"a", "~a"}));
    removed.reset();
    EXPECT_EQ(Take(), (TJournal{"~b"}));
}

TEST_F(TTaskListTest, TasksAddedDuringARun)
{
    // Added by a task that is not the last: reached in the same run.
    Add("a", [this](TJournalTask&) {
        if (mJournal.size() == 1)
            Add("new-from-a");
        return true;
    });
    Add("b");
    mList.RunAll(kPassEveryTurn);
    EXPECT_EQ(Take(), (TJournal{"a", "b", "new-from-a"}));

    // Added while the last task runs: waits for the next run.
    TJournal journal; // outlives the list, whose tasks write to it when deleted
    TTaskList list;
    list.AddTask(std::make_unique<TJournalTask>("only", journal, [&](TJournalTask&) {
        if (journal.size() == 1)
            list.AddTask(std::make_unique<TJournalTask>("late", journal));
        return true;
    }));
    list.RunAll(kPassEveryTurn);
    EXPECT_EQ(journal, (TJournal{"only"}));
    list.RunAll(kPassEveryTurn);
    EXPECT_EQ(journal, (TJournal{"only", "only", "late"}));
}

TEST_F(TTaskListTest, NestedRunDoesNothing)
{
    Add("a", [this](TJournalTask&) {
        mList.RunAll(kPassEveryTurn);
        return true;
    });
    Add("b");
    mList.RunAll(kPassEveryTurn);
    EXPECT_EQ(Take(), (TJournal{"a", "b"}));
}

TEST_F(TTaskListTest, DestructorDeletesEverything)
{
    TJournal journal;
    {
        TTaskList list;
        list.AddTask(std::make_unique<TJournalTask>("x", journal));
        list.AddTask(std::make_unique<TJournalTask>("y", journal));
    }
    EXPECT_EQ(journal, (TJournal{"~x", "~y"}));
}

// A task that is due after a set time; when it runs, it may take another out of the list
// and ask the list when it is due next.
class TDueTask final : public TTask
{
public:
    explicit TDueTask(int dueIn) : mDueIn(dueIn) {}
    bool DoTask() override
    {
        if (mList != nullptr) {
            mRemoved = mList->RemoveTask(mRemoves);
            mAnswerDuringRun = mList->TimeUntilDue();
        }
        return true;
    }
    int TimeUntilDue() const override { return mDueIn; }

    TTaskList* mList = nullptr;
    TTask* mRemoves = nullptr;
    std::unique_ptr<TTask> mRemoved;
    int mAnswerDuringRun = -1;

private:
    int mDueIn;
};

// A task handed back during a run and added again belongs to the list once more: it runs
// in the same run (added while the run goes on), a later removal finds it, and a task
// that finished leaves nothing behind that a new task at the same address could meet.
TEST_F(TTaskListTest, ATaskTakenBackAndAddedAgainIsTheListsOnceMore)
{
    TJournalTask* b = nullptr;
    Add("a", [this, &b](TJournalTask&) {
        if (b == nullptr)
            return true;
        std::unique_ptr<TTask> taken = mList.RemoveTask(std::exchange(b, nullptr));
        EXPECT_NE(taken, nullptr);
        mList.AddTask(std::move(taken));
        return true;
    });
    TJournalTask* const second = Add("b");
    b = second;
    Add("c", [](TJournalTask&) { return false; });
    mList.RunAll(kPassEveryTurn);
    EXPECT_EQ(Take(), (TJournal{"a", "c", "~c", "b"}));

    for (int round = 0; round < 3; ++round) {
        TJournalTask* added = Add("d", [](TJournalTask&) { return false; });
        mList.RunAll(kPassEveryTurn);
        EXPECT_EQ(mList.RemoveTask(added), nullptr) << "round " << round;
        Take();
    }
    std::unique_ptr<TTask> removed = mList.RemoveTask(second);
    EXPECT_EQ(removed.get(), second);
    mList.RunAll(kPassEveryTurn);
    EXPECT_EQ(Take(), (TJournal{"a"}));
}

// The list's answer is its earliest task's; a task on its way out of a running list no
// longer counts.
TEST_F(TTaskListTest, TimeUntilDueIsTheEarliestTasks)
{
    EXPECT_EQ(mList.TimeUntilDue(), TTask::kNeverDue);
    auto ownedRemover = std::make_unique<TDueTask>(TTask::kNeverDue);
    TDueTask* remover = ownedRemover.get();
    mList.AddTask(std::move(ownedRemover));
    EXPECT_EQ(mList.TimeUntilDue(), TTask::kNeverDue);
    auto ownedSoon = std::make_unique<TDueTask>(12);
    TDueTask* soon = ownedSoon.get();
    mList.AddTask(std::move(ownedSoon));
    mList.AddTask(std::make_unique<TDueTask>(40));
    EXPECT_EQ(mList.TimeUntilDue(), 12);

    remover->mList = &mList;
    remover->mRemoves = soon;
    mList.RunAll(kPassEveryTurn);
    EXPECT_EQ(remover->mAnswerDuringRun, 40);
    EXPECT_EQ(mList.TimeUntilDue(), 40);
    EXPECT_EQ(remover->mRemoved.get(), soon);

    // A task without a due time of its own may run on every turn.
    Add("plain");
    EXPECT_EQ(mList.TimeUntilDue(), 0);
}

// An anim task that journals each step with the timer's reading, may restart another task
// as it steps, and finishes after a number of steps.
class TStepTask final : public TAnimTask
{
public:
    TStepTask(TClock* clock, int name, TJournal& journal, std::vector<bool>& alive)
        : TAnimTask(clock), mName(name), mJournal(journal), mAlive(alive)
    {
        mAlive[static_cast<size_t>(mName)] = true;
    }
    ~TStepTask() override { mAlive[static_cast<size_t>(mName)] = false; }
    TStepTask(const TStepTask&) = delete;
    TStepTask& operator=(const TStepTask&) = delete;

    TStepTask* mRestarts = nullptr; // started mRestartDelay from now at each step
    int mRestartDelay = 0;
    int mLife = -1; // steps before it finishes; -1: never

protected:
    bool Animate() override
    {
        mJournal.push_back(std::to_string(mName) + "@" + std::to_string(TTimeSource::Now()));
        if (mRestarts != nullptr)
            mRestarts->Start(mRestartDelay, false, true, false);
        return mLife < 0 || --mLife > 0;
    }

private:
    int mName;
    TJournal& mJournal;
    std::vector<bool>& mAlive;
};

// The same tasks, clocks and journal twice: once in a task list, once walked whole on
// every turn as a list that sets nothing aside would.
struct TStepWorld
{
    static constexpr int kTasks = 24;

    explicit TStepWorld(bool listed)
    {
        for (int name = 0; name < kTasks; ++name) {
            TClock* clock = name % 3 == 2 ? nullptr : &clocks[name % 3];
            auto task = std::make_unique<TStepTask>(clock, name, journal, alive);
            task->Start(5 + 7 * name, name % 4 != 3, name % 5 == 0, name % 2 == 0);
            // Tasks of odd names finish; those of even names restart the next even one.
            if (name % 2 == 1)
                task->mLife = 2 + name;
            else if (name + 2 < kTasks)
                task->mRestartDelay = 3 + name;
            tasks.push_back(task.get());
            if (listed)
                list.AddTask(std::move(task));
            else
                walked.push_back(std::move(task));
        }
        for (int name = 0; name + 2 < kTasks; name += 2)
            tasks[static_cast<size_t>(name)]->mRestarts = tasks[static_cast<size_t>(name + 2)];
    }

    void Run()
    {
        if (walked.empty()) {
            list.RunAll(kPassEveryTurn);
            return;
        }
        for (std::unique_ptr<TStepTask>& task : walked) {
            if (task && task->Ready(kPassEveryTurn) && !task->DoTask())
                task.reset();
        }
    }

    int TimeUntilDue() const
    {
        if (walked.empty())
            return list.TimeUntilDue();
        int earliest = TTask::kNeverDue;
        for (const std::unique_ptr<TStepTask>& task : walked) {
            if (task)
                earliest = std::min(earliest, task->TimeUntilDue());
        }
        return earliest;
    }

    // The task of that name while it lives.
    TStepTask* Living(int name) const
    {
        return alive[static_cast<size_t>(name)] ? tasks[static_cast<size_t>(name)] : nullptr;
    }

    TClock clocks[2];
    std::vector<bool> alive = std::vector<bool>(kTasks, false);
    TJournal journal;
    std::vector<TStepTask*> tasks;
    std::vector<std::unique_ptr<TStepTask>> walked;
    TTaskList list;
};

// A list sets aside the tasks not yet due; whatever happens meanwhile (time passing or
// going back, clocks paused, started and set, tasks restarted, stopped, moved to another
// clock or given slack, from outside or by another task's step), it runs the same steps
// at the same times as a walk over every task, and answers the same wake-up time.
TEST(TTaskListSetAside, RunsTheStepsOfAWalkOverEveryTask)
{
    TManualTimeSource timer(50000);
    TStepWorld listed(true);
    TStepWorld walked(false);
    for (TStepWorld* world : {&listed, &walked}) {
        world->clocks[0].Start();
        world->clocks[1].Start();
    }
    std::mt19937 random(88);
    const auto pick = [&random](int count) {
        return std::uniform_int_distribution<int>(0, count - 1)(random);
    };
    for (int turn = 0; turn < 3000; ++turn) {
        const int what = pick(20);
        const int name = pick(TStepWorld::kTasks);
        const int clock = pick(2);
        const int value = pick(60);
        const bool repeat = pick(2) == 0;
        const bool fromNow = pick(2) == 0;
        const bool catchUp = pick(2) == 0;
        if (what == 0 && value < 2)
            timer.Set(TTimeSource::Now() - static_cast<uint32_t>(value + 1));
        else if (what < 10)
            timer.Advance(static_cast<uint32_t>(value / 3));
        for (TStepWorld* world : {&listed, &walked}) {
            TClock& onClock = world->clocks[clock];
            TStepTask* task = world->Living(name);
            switch (what) {
            case 10:
                if (onClock.IsPaused())
                    onClock.Start();
                else
                    onClock.Pause();
                break;
            case 11:
                onClock.SetTime(value * 10);
                break;
            case 12:
            case 13:
                if (task != nullptr)
                    task->Start(value, repeat, fromNow, catchUp);
                break;
            case 14:
                if (task != nullptr)
                    task->Stop();
                break;
            case 15:
                if (task != nullptr)
                    task->SetClock(value < 20 ? nullptr : &onClock);
                break;
            case 16:
                if (task != nullptr)
                    task->SetSlack(value / 2);
                break;
            case 17:
                if (task != nullptr)
                    task->StartWithTurns();
                break;
            default:
                break;
            }
            world->Run();
        }
        ASSERT_EQ(listed.journal, walked.journal) << "turn " << turn;
        ASSERT_EQ(listed.TimeUntilDue(), walked.TimeUntilDue()) << "turn " << turn;
        ASSERT_EQ(listed.alive, walked.alive) << "turn " << turn;
    }
    EXPECT_GT(listed.journal.size(), 1000u);
}

// A run looks only at the tasks that may be due: with many tasks waiting long and a few
// stepping often, the list looks at the few, and a change of a clock's reading or a
// restart from outside brings the others back to be looked at.
TEST(TTaskListSetAside, ARunLooksOnlyAtTasksThatMayBeDue)
{
    TManualTimeSource timer(1000);
    TClock clock;
    clock.Start();
    TJournal journal;
    std::vector<bool> alive(1002, false);
    TTaskList list;
    std::vector<TStepTask*> waiting;
    for (int name = 0; name < 1000; ++name) {
        auto task = std::make_unique<TStepTask>(&clock, name, journal, alive);
        task->Start(10000, true, true, false);
        waiting.push_back(task.get());
        list.AddTask(std::move(task));
    }
    for (int name = 1000; name < 1002; ++name) {
        auto task = std::make_unique<TStepTask>(nullptr, name, journal, alive);
        task->Start(1, true, true, false);
        list.AddTask(std::move(task));
    }
    for (int turn = 0; turn < 20; ++turn) {
        timer.Advance(1);
        list.RunAll(kPassEveryTurn);
        EXPECT_EQ(list.GetAwakeCount(), 0u) << "turn " << turn;
    }
    EXPECT_EQ(journal.size(), 40u);
    EXPECT_EQ(list.TimeUntilDue(), 1);

    waiting[7]->mLife = 1;
    waiting[7]->Start(0, false, true, false);
    EXPECT_EQ(list.GetAwakeCount(), 1u);
    EXPECT_EQ(list.TimeUntilDue(), 0);
    clock.Pause();
    EXPECT_EQ(list.TimeUntilDue(), 0);
    EXPECT_EQ(list.GetAwakeCount(), 1002u);
    journal.clear();
    timer.Advance(1);
    list.RunAll(kPassEveryTurn);
    EXPECT_EQ(journal, (TJournal{"7@1021", "1000@1021", "1001@1021"}));
    EXPECT_EQ(list.GetAwakeCount(), 0u);
    EXPECT_FALSE(alive[7]);
}

} // namespace
