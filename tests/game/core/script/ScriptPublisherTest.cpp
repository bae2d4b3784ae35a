/*
 * Checks how ScriptPublisher binds an object's member functions and static functions into a Lua
 * state as global functions, guarded by the object's TLifeline. Two sample classes publish
 * themselves. Counter uses plain Add bindings, which raise a Lua error once the object is
 * destroyed. Door uses an AddOrLog binding, which logs a formatted line instead and lets the
 * script go on, and a static function that works with no object at all. The tests run Lua through
 * the ScriptStateTest helpers and read the results back as globals, from the error text or from
 * the log.
 */
#include "game/core/script/ScriptPublisher.h"

#include "engine/script/TLifeline.h"
#include "game/core/script/WindowScript.h"
#include "tests/support/ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using YOLT::Core::ScriptPublisher;
using YOLT::Core::WindowScript;

class Counter
{
public:
    void Publish(lua_State* L)
    {
        // The lifeline ties these bindings to this object, so after the Counter is destroyed a
        // call fails with the error checked in the first test.
        ScriptPublisher(L, *this, mLifeline)
            .Add<&Counter::Add>("CounterAdd")
            .Add<&Counter::Total>("CounterTotal")
            .Add<&Counter::Label>("CounterLabel");
    }
    void Add(int amount) { mTotal += amount; }
    int Total() const { return mTotal; }
    TString Label(TString prefix) const { return prefix + TString::Printf("%d", mTotal); }

private:
    TLifeline mLifeline;
    int mTotal = 0;
};

// A window-like object: its button's operation may be called after it closed.
class Door
{
public:
    void Publish(lua_State* L)
    {
        ScriptPublisher(L, *this, mLifeline)
            .AddOrLog<&Door::Open>("DoorOpen", "door: %s without a door; ignored")
            .AddFunction<&Door::Knocks>("DoorKnocks");
    }
    void Open() { mOpened++; }
    int Opened() const { return mOpened; }
    static int Knocks() { return 3; }

private:
    TLifeline mLifeline;
    int mOpened = 0;
};

using ScriptPublisherTest = ScriptStateTest;

TEST_F(ScriptPublisherTest, PublishedOperationsReachTheObjectWhileItLives)
{
    auto counter = std::make_unique<Counter>();
    counter->Publish(L);
    // The arguments are converted from Lua: 2.9 gives 2, -1.5 gives -1, and the string '4' gives
    // 4.
    Run(L, "CounterAdd(2.9) CounterAdd(-1.5) CounterAdd('4') total = CounterTotal()\n"
           "label = CounterLabel('n=')");
    EXPECT_EQ(counter->Total(), 5); // 2 - 1 + 4: numbers truncated toward zero
    EXPECT_EQ(GlobalNumber(L, "total"), 5);
    EXPECT_EQ(GlobalString(L, "label"), "n=5");

    counter.reset();
    EXPECT_NE(RunError(L, "CounterAdd(1)").find(":1: CounterAdd: its object no longer exists"),
              std::string::npos);
}

TEST_F(ScriptPublisherTest, AnOperationWithAGoneLineLogsItOnceItsObjectIsGone)
{
    auto door = std::make_unique<Door>();
    door->Publish(L);
    Run(L, "DoorOpen() knocks = DoorKnocks()");
    EXPECT_EQ(door->Opened(), 1);
    EXPECT_EQ(GlobalNumber(L, "knocks"), 3);

    door.reset();
    EXPECT_EQ(RunError(L, "DoorOpen() after = 1"), "") << "no script error";
    EXPECT_EQ(GlobalNumber(L, "after"), 1) << "the script went on";
    // The %s in the AddOrLog format is filled with the published name, DoorOpen.
    EXPECT_EQ(CountInLog("door: DoorOpen without a door; ignored"), 1);
    Run(L, "knocks = DoorKnocks() + 1");
    EXPECT_EQ(GlobalNumber(L, "knocks"), 4) << "a function needs no object";
}

TEST_F(ScriptPublisherTest, AFunctionOnlyPublisherNeedsNoObject)
{
    ScriptPublisher<Door>(L).AddFunction<&Door::Knocks>("Knocks");
    Run(L, "k = Knocks()");
    EXPECT_EQ(GlobalNumber(L, "k"), 3);
}

TEST_F(ScriptPublisherTest, ALaterPublicationReplacesTheEarlierOne)
{
    Counter first, second;
    first.Publish(L);
    // The second Counter registers the same global names over the first, so CounterAdd now reaches
    // only the second.
    second.Publish(L);
    Run(L, "CounterAdd(3)");
    EXPECT_EQ(first.Total(), 0);
    EXPECT_EQ(second.Total(), 3);
}

TEST_F(ScriptPublisherTest, WithoutAStateNothingIsPublished)
{
    Counter counter;
    counter.Publish(nullptr);
    // With a null state Publish registers nothing, so the Lua call fails on a nil global.
    EXPECT_NE(RunError(L, "CounterAdd(1)").find("attempt to call"), std::string::npos);
    EXPECT_EQ(counter.Total(), 0);
}

TEST_F(ScriptPublisherTest, WithoutAWindowManagerThereIsNoWindowScript)
{
    EXPECT_EQ(WindowScript::Get(), nullptr);
    EXPECT_EQ(WindowScript::GetState(), nullptr);
}

} // namespace
