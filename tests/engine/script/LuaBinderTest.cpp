/*
 * Exercises the Lua binder. Publish registers a member of a TLifeline-derived object, or a free
 * function, as a Lua global, and scripts then check how arguments are converted, how results come
 * back and what a call does once its object is gone. SetUp publishes every TProbe member once, so
 * each test scripts against the same probe. Tests needing other objects publish them themselves,
 * and the last one opens a separate budgeted state to check that engine calls stop once a call
 * runs past its time.
 */
#include "engine/script/LuaBinder.h"

#include "engine/script/TLuaTable.h"
#include "engine/script/TScriptBudget.h"
#include "tests/support/ScriptTestSupport.h"

#include <chrono>
#include <climits>
#include <memory>
#include <string>
#include <thread>

namespace {

// What a bound member received.
struct TReceived
{
    // Each default differs from what a missing argument converts to ("", 0, 0, false, a nil table,
    // 7), so the empty Record call can show that every field was written.
    std::string text = "unset";
    int number = -1;
    float real = -1;
    bool flag = true;
    bool tableIsTable = true;
    double tableField = -1;
};

// Derives from TLifeline; the destroyed-object test shows calls from Lua follow the object's life
// through it. Each member has its own signature, so every argument and result conversion gets
// used.
class TProbe : public TLifeline
{
public:
    void Record(TString text, int number, float real, bool flag, TLuaTable* table)
    {
        mReceived.text = text.CStr();
        mReceived.number = number;
        mReceived.real = real;
        mReceived.flag = flag;
        // With no argument the table is a wrapped nil: IsTable is false and GetNumber returns the
        // default 7.
        mReceived.tableIsTable = table->IsTable();
        mReceived.tableField = table->GetNumber("x", 7);
    }
    int Add(int a, int b) { return a + b; }
    int Sub(int a, int b) { return a - b; }
    // The value is above INT_MAX, so an unsigned result has to be pushed without becoming
    // negative.
    unsigned Big() const { return 4000000000u; }
    short Narrow(short value) { return value; }
    bool Not(bool value) { return !value; }
    double Half(double value) { return value / 2; }
    TString Greet(const TString& name) { return TString("hello ") + name; }
    const char* Label() { return "probe"; }
    TProbe* Self() { return this; }
    TProbe* Nobody() { return nullptr; }
    // Takes the state directly, as a plain Lua C function does, and returns how many results it
    // pushed: the argument count and a string.
    int Raw(lua_State* L)
    {
        lua_pushnumber(L, lua_gettop(L));
        lua_pushstring(L, "raw");
        return 2;
    }

    TReceived mReceived;
};

// A member reached through a base class that is not the first one, and a virtual
// member: both need the member-function pointer in full.
struct TPadding
{
    virtual ~TPadding() = default;
    int mPad = 0;
};
struct TSpeaker
{
    virtual ~TSpeaker() = default;
    virtual TString Speak() { return "base"; }
};
// TSpeaker is not the first base, so reaching Speak needs the this-pointer adjustment held in the
// member pointer, and the virtual call needs the override.
struct TLoudSpeaker final : TPadding, TSpeaker, TLifeline
{
    TString Speak() override { return "derived"; }
};

// Never reset, so ResultsOfEachSignature's expected 2 holds only while no other test calls
// CountCall.
int gFreeCalls = 0;
void CountCall()
{
    gFreeCalls++;
}
int Triple(int value)
{
    return value * 3;
}

class LuaBinderTest : public ScriptStateTest
{
protected:
    void SetUp() override
    {
        ScriptStateTest::SetUp();
        mProbe = std::make_unique<TProbe>();
        TProbe& probe = *mProbe;
        // Each Publish sets a global of that name; the check after the list shows publishing
        // leaves nothing on the stack.
        Publish<&TProbe::Record>(L, "Record", probe);
        Publish<&TProbe::Add>(L, "Add", probe);
        Publish<&TProbe::Sub>(L, "Sub", probe);
        Publish<&TProbe::Big>(L, "Big", probe);
        Publish<&TProbe::Narrow>(L, "Narrow", probe);
        Publish<&TProbe::Not>(L, "Not", probe);
        Publish<&TProbe::Half>(L, "Half", probe);
        Publish<&TProbe::Greet>(L, "Greet", probe);
        Publish<&TProbe::Label>(L, "Label", probe);
        Publish<&TProbe::Self>(L, "Self", probe);
        Publish<&TProbe::Nobody>(L, "Nobody", probe);
        Publish<&TProbe::Raw>(L, "Raw", probe);
        Publish<&CountCall>(L, "CountCall");
        Publish<&Triple>(L, "Triple");
        EXPECT_EQ(lua_gettop(L), 0);
    }
    std::unique_ptr<TProbe> mProbe;
};

TEST_F(LuaBinderTest, ResultsOfEachSignature)
{
    struct Case
    {
        const char* expression;
        const char* expected; // tostring of the result
    };
    // Each argument is converted before the member runs. Add(2.9, -1.9) becomes 2 + -1 = 1, not
    // the 1.0 that adding first would give; Narrow(70000) is clamped to the short maximum, 32767.
    const Case cases[] = {
        {"Add(2.9, -1.9)", "1"},         // truncated toward zero
        {"Add('40', 2)", "42"},          // numeric strings convert
        {"Add({}, 5)", "5"},             // anything else is 0
        {"Add(1e300, 0)", "2147483647"}, // clamped, never an out-of-range conversion
        {"Narrow(70000)", "32767"},
        {"Big()", "4000000000"}, // unsigned stays non-negative
        {"Not(nil)", "true"},
        {"Not(0)", "false"}, // 0 is true in scripts
        {"Half(5)", "2.5"},
        {"Greet('you')", "hello you"},
        {"Greet(12)", "hello 12"},
        {"Greet({})", "hello "},
        {"Label()", "probe"},
        {"Nobody()", "nil"},
        {"Triple(4)", "12"},
        {"type(Self())", "userdata"},
    };
    for (const Case& c : cases) {
        Run(L, std::string("result = tostring(") + c.expression + ")");
        EXPECT_EQ(GlobalString(L, "result"), c.expected) << c.expression;
    }
    // Extra arguments to a function that takes none are ignored, so both calls count.
    Run(L, "CountCall() CountCall(1, 2, 3)");
    EXPECT_EQ(gFreeCalls, 2);
}

TEST_F(LuaBinderTest, ArgumentsOfEachKindAndMissingOnes)
{
    // 3.7 arrives as 3 by truncation, and 0.25 survives the conversion to float exactly.
    Run(L, "Record('text', 3.7, 0.25, true, { x = 11 })");
    EXPECT_EQ(mProbe->mReceived.text, "text");
    EXPECT_EQ(mProbe->mReceived.number, 3);
    EXPECT_EQ(mProbe->mReceived.real, 0.25f);
    EXPECT_TRUE(mProbe->mReceived.flag);
    EXPECT_TRUE(mProbe->mReceived.tableIsTable);
    EXPECT_EQ(mProbe->mReceived.tableField, 11);

    // With no arguments each parameter gets what a nil converts to.
    Run(L, "Record()");
    EXPECT_EQ(mProbe->mReceived.text, "");
    EXPECT_EQ(mProbe->mReceived.number, 0);
    EXPECT_EQ(mProbe->mReceived.real, 0.0f);
    EXPECT_FALSE(mProbe->mReceived.flag);
    EXPECT_FALSE(mProbe->mReceived.tableIsTable); // a wrapped nil
    EXPECT_EQ(mProbe->mReceived.tableField, 7);   // which reads as empty, never raises
}

TEST_F(LuaBinderTest, RawFormWorksOnTheStack)
{
    Run(L, "count, word = Raw('a', 'b', 'c')");
    EXPECT_EQ(GlobalNumber(L, "count"), 3);
    EXPECT_EQ(GlobalString(L, "word"), "raw");
}

// Add and Sub share the signature int(int, int), so their globals hold the same C function and
// what picks the member is not the function pointer. Narrow's signature differs, so it gets
// another.
TEST_F(LuaBinderTest, OneThunkPerSignature)
{
    lua_pushstring(L, "Add");
    lua_gettable(L, LUA_GLOBALSINDEX);
    lua_pushstring(L, "Sub");
    lua_gettable(L, LUA_GLOBALSINDEX);
    lua_pushstring(L, "Narrow");
    lua_gettable(L, LUA_GLOBALSINDEX);
    EXPECT_EQ(lua_tocfunction(L, 1), lua_tocfunction(L, 2));
    EXPECT_NE(lua_tocfunction(L, 1), lua_tocfunction(L, 3));
    lua_settop(L, 0);
}

TEST_F(LuaBinderTest, VirtualMembersThroughALaterBase)
{
    TLoudSpeaker speaker;
    // The lifeline object and the object called are passed separately, here the same speaker, with
    // a pointer to the base's virtual member; the call reaches the override.
    PublishMember(L, "Speak", speaker, speaker, &TSpeaker::Speak);
    Run(L, "said = Speak()");
    EXPECT_EQ(GlobalString(L, "said"), "derived");
}

TEST_F(LuaBinderTest, CallingADestroyedObjectIsAScriptError)
{
    auto speaker = std::make_unique<TLoudSpeaker>();
    Publish<&TLoudSpeaker::Speak>(L, "Speak", *speaker);
    // RunError returns an empty string when the script ran without error.
    EXPECT_EQ(RunError(L, "Speak()"), "");
    speaker.reset();
    std::string message = RunError(L, "Speak()");
    EXPECT_NE(message.find("Speak: its object no longer exists"), std::string::npos) << message;
    // The state goes on working.
    EXPECT_EQ(RunError(L, "x = Add(1, 2)"), "");
    EXPECT_EQ(GlobalNumber(L, "x"), 3);
}

TEST_F(LuaBinderTest, AnObjectsCopyHasALifeOfItsOwn)
{
    auto original = std::make_unique<TProbe>();
    // The copy is its own TLifeline, so destroying the original must leave calls on the copy
    // working.
    TProbe copy = *original;
    Publish<&TProbe::Add>(L, "CopyAdd", copy);
    original.reset();
    EXPECT_EQ(RunError(L, "y = CopyAdd(2, 2)"), "");
    EXPECT_EQ(GlobalNumber(L, "y"), 4);
}

// A pointer comes back only from the userdata the binder made for Self. A light userdata holding
// the same address, a userdata made some other way and a number all give null.
TEST_F(LuaBinderTest, BoxedPointersComeBackOnlyAsBoxes)
{
    Run(L, "me = Self()");
    lua_pushstring(L, "me");
    lua_gettable(L, LUA_GLOBALSINDEX);
    EXPECT_EQ(LuaToBoxedPointer(L, -1), mProbe.get());
    lua_pushlightuserdata(L, mProbe.get());
    EXPECT_EQ(LuaToBoxedPointer(L, -1), nullptr);
    lua_newuserdata(L, 8);
    EXPECT_EQ(LuaToBoxedPointer(L, -1), nullptr);
    lua_pushnumber(L, 1);
    EXPECT_EQ(LuaToBoxedPointer(L, -1), nullptr);
    lua_settop(L, 0);
}

int gSlowCalls = 0;
// An engine operation that takes its time (as a save or a load does).
void TakeTwoMilliseconds()
{
    ++gSlowCalls;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

// A loop of a few instructions around a slow operation reaches the count hook only after
// thousands of operations: the operations look at the budget's clock before they run, so
// the call stops within a few operations of its time.
TEST_F(LuaBinderTest, AnOperationAfterTheCallsTimeIsStopped)
{
    // callTime and grace are both 1 ms, so a single TakeTwoMilliseconds call already exceeds them.
    // The loop has so few instructions that the count hook would come far too late, so only the
    // engine-call check can stop it.
    TScriptLimits limits = TScriptBudget::DefaultLimits();
    limits.callTime = std::chrono::milliseconds(1);
    limits.grace = std::chrono::milliseconds(1);
    TScriptBudget::SetLimits(limits);
    lua_State* budgeted = TScriptBudget::OpenState();
    ASSERT_NE(budgeted, nullptr);
    luaopen_base(budgeted);
    lua_settop(budgeted, 0);
    Publish<&TakeTwoMilliseconds>(budgeted, "TakeTwoMilliseconds");
    gSlowCalls = 0;
    const std::string message = RunError(budgeted, "for i = 1, 200 do TakeTwoMilliseconds() end");
    EXPECT_NE(message.find(":1: stopped: one call ran longer than 1 ms"), std::string::npos)
        << message;
    // The bound allows one look's worth of engine calls plus one before the call is stopped.
    EXPECT_LE(gSlowCalls, int(TScriptBudget::kEngineCallsPerLook) + 1);
    // Closing the state and restoring the default limits keeps later tests from running under the
    // 1 ms limit.
    TScriptBudget::CloseState(budgeted);
    TScriptBudget::SetLimits(TScriptBudget::DefaultLimits());
}

} // namespace
