#include "engine/foundation/core/TTaskList.h"

#include "engine/foundation/core/TAnimTask.h"
#include "engine/foundation/core/TClock.h"
#include "engine/platform/TTimeSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <list>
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

// A list that asks every task on every walk, as the task list did before it left dormant
// tasks out: the reference the list must match step for step.
class TWalkEveryTask
{
public:
    void AddTask(std::unique_ptr<TTask> task) { mTasks.push_back(std::move(task)); }
    std::unique_ptr<TTask> RemoveTask(TTask* task)
    {
        for (auto node = mTasks.begin(); node != mTasks.end(); ++node) {
            if (node->get() != task)
                continue;
            std::unique_ptr<TTask> taken = std::move(*node);
            if (!mRunning)
                mTasks.erase(node);
            return taken;
        }
        return nullptr;
    }
    void RunAll(TTaskPass pass)
    {
        mRunning = true;
        for (auto node = mTasks.begin(); node != mTasks.end();) {
            const auto next = std::next(node);
            TTask* task = node->get();
            if (task != nullptr && task->Ready(pass) && !task->DoTask() && node->get() == task) {
                const std::unique_ptr<TTask> finished = std::move(*node);
                mTasks.erase(node);
            }
            node = next;
        }
        mRunning = false;
        mTasks.remove(nullptr);
    }
    int TimeUntilDue() const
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

private:
    std::list<std::unique_ptr<TTask>> mTasks;
    bool mRunning = false;
};

// The same tasks and clocks twice, once in a TTaskList and once in the reference walk.
// Each task journals its steps and, from its world's own random sequence (the same in
// both worlds), starts, stops, removes or adds tasks, moves them between clocks, changes
// clocks or finishes, so any difference in what runs when shows in the journals.
template <class TList> class TStepWorld
{
public:
    static constexpr int kClocks = 3;

    explicit TStepWorld(uint32_t seed) : mRandom(seed)
    {
        for (std::unique_ptr<TClock>& clock : mClocks) {
            clock = std::make_unique<TClock>();
            clock->Start();
        }
    }
    ~TStepWorld()
    {
        mRemoved.clear();
        mList.reset();
    }
    TStepWorld(const TStepWorld&) = delete;
    TStepWorld& operator=(const TStepWorld&) = delete;

    class TStepTask final : public TAnimTask
    {
    public:
        TStepTask(TStepWorld& world, TClock* clock, int name)
            : TAnimTask(clock), mWorld(world), mName(name)
        {
            mWorld.mAlive.resize(std::max(mWorld.mAlive.size(), static_cast<size_t>(name) + 1));
            mWorld.mAlive[static_cast<size_t>(mName)] = this;
        }
        ~TStepTask() override { mWorld.mAlive[static_cast<size_t>(mName)] = nullptr; }
        TStepTask(const TStepTask&) = delete;
        TStepTask& operator=(const TStepTask&) = delete;

    protected:
        bool Animate() override
        {
            mWorld.mJournal.push_back(std::to_string(mName) + "@" +
                                      std::to_string(TTimeSource::Now()));
            return mWorld.Act(this, mWorld.Pick(24));
        }

    private:
        TStepWorld& mWorld;
        int mName;
    };

    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(mRandom); }

    TStepTask* AnyLiving()
    {
        if (mAlive.empty())
            return nullptr;
        return mAlive[static_cast<size_t>(Pick(static_cast<int>(mAlive.size())))];
    }

    void Add()
    {
        TClock* clock = Pick(4) == 0 ? nullptr : mClocks[static_cast<size_t>(Pick(kClocks))].get();
        auto task = std::make_unique<TStepTask>(*this, clock, mNextName++);
        if (Pick(3) != 0)
            task->Start(Pick(40), Pick(3) != 0, Pick(2) == 0, Pick(2) == 0);
        else
            task->Stop();
        mList->AddTask(std::move(task));
    }

    // One change to the world, from outside the list or from a task's step (self); the
    // answer is the step's.
    bool Act(TStepTask* self, int what)
    {
        TStepTask* other = AnyLiving();
        TClock& clock = *mClocks[static_cast<size_t>(Pick(kClocks))];
        switch (what) {
        case 0:
        case 1:
        case 2:
            if (other != nullptr)
                other->Start(Pick(30), Pick(2) == 0, Pick(2) == 0, Pick(2) == 0);
            break;
        case 3:
        case 4:
            if (other != nullptr)
                other->Stop();
            break;
        case 5:
            if (self != nullptr)
                self->Stop();
            break;
        case 6:
            if (clock.IsPaused())
                clock.Start();
            else
                clock.Pause();
            break;
        case 7:
            clock.SetTime(Pick(500));
            break;
        case 8:
            Add();
            break;
        case 9:
            if (other != nullptr && other != self) {
                std::unique_ptr<TTask> taken = mList->RemoveTask(other);
                if (taken)
                    mRemoved.push_back(std::move(taken));
            }
            break;
        case 10:
            if (!mRemoved.empty()) {
                mList->AddTask(std::move(mRemoved.back()));
                mRemoved.pop_back();
            }
            break;
        case 11:
            if (other != nullptr)
                other->SetClock(Pick(3) == 0 ? nullptr : &clock);
            break;
        case 12:
            if (other != nullptr)
                other->StartWithTurns();
            break;
        case 13:
            if (other != nullptr)
                other->SetSlack(Pick(20));
            break;
        case 14:
            if (other != nullptr)
                other->SetEveryFrame(Pick(2) == 0);
            break;
        case 15:
            if (self != nullptr)
                mJournal.push_back("due in " + std::to_string(mList->TimeUntilDue()));
            break;
        case 16:
            // A clock goes and another takes its place: its tasks read it as paused.
            if (self == nullptr && Pick(4) == 0) {
                std::unique_ptr<TClock>& gone = mClocks[static_cast<size_t>(Pick(kClocks))];
                gone = std::make_unique<TClock>();
                gone->Start();
            }
            break;
        case 17:
            return self == nullptr || Pick(6) != 0;
        default:
            break;
        }
        return true;
    }

    // What the world's tasks and list say of their times now.
    std::string Times()
    {
        std::string times = "due in " + std::to_string(mList->TimeUntilDue());
        for (TStepTask* task : mAlive) {
            if (task != nullptr)
                times += " " + std::to_string(task->TimeSinceDue());
        }
        return times;
    }

    std::mt19937 mRandom;
    std::array<std::unique_ptr<TClock>, kClocks> mClocks;
    std::vector<TStepTask*> mAlive; // by name; null once deleted
    std::vector<std::unique_ptr<TTask>> mRemoved;
    TJournal mJournal;
    std::unique_ptr<TList> mList = std::make_unique<TList>();
    int mNextName = 0;
};

// Whatever the tasks and the world around them do (time passing or going back, clocks
// paused, started, set and replaced, tasks started, stopped, taken out, added, moved
// between clocks, from outside or from a step of another task or of the same one, during
// every-turn and every-frame passes), the list runs the same steps at the same times as a
// walk that asks every task, and answers the same wake-up time.
TEST(TTaskListAgainstAWalk, RunsTheStepsOfAWalkOverEveryTask)
{
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        TManualTimeSource timer(0xFFFFFF00u + seed * 7919u);
        TStepWorld<TTaskList> listed(seed);
        TStepWorld<TWalkEveryTask> walked(seed);
        std::mt19937 outside(seed * 31u);
        const auto pick = [&outside](int count) {
            return std::uniform_int_distribution<int>(0, count - 1)(outside);
        };
        size_t steps = 0;
        for (int added = 0; added < 30; ++added) {
            listed.Add();
            walked.Add();
        }
        for (int turn = 0; turn < 400; ++turn) {
            const int step = pick(12);
            if (step == 0)
                timer.Set(TTimeSource::Now() - static_cast<uint32_t>(pick(5)));
            else
                timer.Advance(static_cast<uint32_t>(step - 1));
            const int what = pick(24);
            listed.Act(nullptr, what);
            walked.Act(nullptr, what);
            const TTaskPass pass = pick(5) == 0 ? kPassEveryFrame : kPassEveryTurn;
            listed.mList->RunAll(pass);
            walked.mList->RunAll(pass);
            ASSERT_EQ(listed.mJournal, walked.mJournal) << "seed " << seed << " turn " << turn;
            ASSERT_EQ(listed.Times(), walked.Times()) << "seed " << seed << " turn " << turn;
            steps += listed.mJournal.size();
            listed.mJournal.clear();
            walked.mJournal.clear();
        }
        EXPECT_GT(steps, 200u) << "seed " << seed;
    }
}

// A stopped task is dormant: a list of many stopped tasks and a few running ones answers
// from the running ones, and a stopped task started again runs when due.
TEST(TTaskListDormant, StoppedTasksWakeWhenStarted)
{
    TManualTimeSource timer(1000);
    TStepWorld<TTaskList> world(7);
    for (int added = 0; added < 100; ++added) {
        world.Add();
        world.mAlive.back()->Stop();
    }
    EXPECT_EQ(world.mList->TimeUntilDue(), TTask::kNeverDue);
    world.mList->RunAll(kPassEveryTurn);
    EXPECT_TRUE(world.mJournal.empty());
    EXPECT_FALSE(world.mList->IsEmpty());

    world.mAlive[42]->SetClock(nullptr);
    world.mAlive[42]->Start(5, false, true, false);
    EXPECT_EQ(world.mList->TimeUntilDue(), 5);
    timer.Advance(5);
    world.mList->RunAll(kPassEveryTurn);
    ASSERT_FALSE(world.mJournal.empty());
    EXPECT_EQ(world.mJournal.front(), "42@1005");
}

} // namespace
