/*
 * Tests how TScript runs Lua chunks, turns a handed-back function into a coroutine scheduled on a
 * TTaskList, reports errors to the log, pops typed values, reads and writes globals, holds table
 * arguments, and loads script files with or without a shared compiled-code cache. Each script
 * added through the fixture gets a few C functions published into its state. Those functions write
 * to file-level globals that the tests then inspect. Step moves the fixture's clock and runs every
 * task once, so a coroutine's wait ends only once enough steps have passed.
 */
#include "engine/script/TScript.h"

#include "engine/foundation/assets/TAssetManager.h"
#include "engine/foundation/assets/TAssetMap.h"
#include "engine/foundation/core/TTaskList.h"
#include "engine/script/LuaBinder.h"
#include "engine/script/TLuaFunction.h"
#include "engine/script/TLuaTable.h"
#include "engine/script/TScriptCode.h"
#include "tests/support/ScriptTestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Record calls from every script append here in call order, so the sequence shows which coroutine
// resumed first.
std::vector<std::string> gTrace;

void Record(TString text)
{
    gTrace.push_back(text.CStr());
}

// Wait(ms): the running script's task becomes due again in ms; the coroutine yields.
int Wait(lua_State* L)
{
    // Lua numbers are doubles and the cast truncates, so Wait(2.9) schedules 2 ms.
    TScript::ForState(L)->Start(static_cast<int>(lua_tonumber(L, 1)), true, true, false);
    // Start has already set when the task is due, so this only hands control back to the resume
    // that is running the coroutine.
    return lua_yield(L, 0);
}

// No Start call here, so the task keeps its previous timing; the first test expects the 100 ms of
// the preceding Wait to apply again.
int Yield(lua_State* L)
{
    return lua_yield(L, 0);
}

// Owner(): the script the calling state or coroutine belongs to, in gOwners.
std::vector<const TScript*> gOwners;
// Returns no Lua values. Called from a coroutine, it records the script created for that
// coroutine, which lets a test check the state-to-script lookup.
int Owner(lua_State* L)
{
    gOwners.push_back(TScript::ForState(L));
    return 0;
}

// Keeps the pointer after the call returns; a test uses its address as the registry key to see
// when the table reference is dropped.
TLuaTable* gTakenTable = nullptr;
void TakeTable(TLuaTable* table)
{
    gTakenTable = table;
}

// Runs more script before reading its table argument.
double gReadAfterNestedRun = -1;
// The nested DoLuaString is a second run of the same script. A test expects x to still read 9
// afterwards, so the argument must survive runs made while its taker is still working.
void ReadAfterNestedRun(TLuaTable* table)
{
    TScript::ForState(table->GetState())->DoLuaString("nested = { 1, 2, 3 }");
    gReadAfterNestedRun = table->GetNumber("x");
}

// AddScript calls this on each state, including thread scripts that share globals with their
// parent, so the same names are registered again with the same functions.
void PublishTestFunctions(lua_State* L)
{
    Publish<&ReadAfterNestedRun>(L, "ReadAfterNestedRun");
    Publish<&Record>(L, "Record");
    Publish<&Wait>(L, "Wait");
    Publish<&Yield>(L, "Yield");
    lua_register(L, "Owner", Owner);
    Publish<&TakeTable>(L, "TakeTable");
}

class TScriptTest : public ScriptTest
{
protected:
    // Only the trace and owner lists are reset; tests that read gTakenTable or gReadAfterNestedRun
    // set them first.
    void SetUp() override
    {
        ScriptTest::SetUp();
        gTrace.clear();
        gOwners.clear();
    }
    // A script owned by the task list.
    TScript* AddScript(std::unique_ptr<TScript> script = nullptr)
    {
        // Defaults to a fresh script; a script passed in, such as one from NewThread or a
        // subclass, is used as given.
        if (!script)
            script = std::make_unique<TScript>();
        EXPECT_TRUE(script->IsValid());
        PublishTestFunctions(script->GetState());
        // Taken before the move, which empties the unique_ptr; it stays valid while mTasks owns
        // the script.
        TScript* raw = script.get();
        mTasks.AddTask(std::move(script));
        return raw;
    }
    // Step(0) still runs every task, so a coroutine that is already due resumes without any time
    // passing.
    void Step(int ms)
    {
        mTime.Advance(static_cast<uint32_t>(ms));
        mTasks.RunAll(kPassEveryTurn);
    }
    // Pushes one value and pops one, so the caller's stack is left as it was.
    static bool RegistryHas(lua_State* L, const void* key)
    {
        lua_pushlightuserdata(L, const_cast<void*>(key));
        lua_rawget(L, LUA_REGISTRYINDEX);
        bool present = !lua_isnil(L, -1);
        lua_pop(L, 1);
        return present;
    }

    // Owns every script added through AddScript until RemoveTask hands it back.
    TTaskList mTasks;
};

using Trace = std::vector<std::string>;

// The chunk returns a function, and that function starts at once, running until its first Wait;
// hence only 'start' is traced and the stack is empty afterwards.
TEST_F(TScriptTest, AHandedBackFunctionRunsAsACoroutineOnTheTaskSchedule)
{
    TScript* script = AddScript();
    EXPECT_TRUE(script->IsStopped()); // created stopped
    script->DoLuaString("return function() Record('start') Wait(100) Record('waited') "
                        "Yield() Record('end') end");
    EXPECT_EQ(gTrace, Trace({"start"}));
    EXPECT_TRUE(script->IsSuspended());
    EXPECT_EQ(lua_gettop(script->GetState()), 0);

    // The clock reaches 0, then 99, then 100 ms; the wait set during DoLuaString ends only at the
    // 100 ms mark.
    Step(0);
    Step(99);
    EXPECT_EQ(gTrace, Trace({"start"}));
    Step(1);
    EXPECT_EQ(gTrace, Trace({"start", "waited"}));
    Step(99); // Yield keeps the 100 ms period of the last Wait
    EXPECT_EQ(gTrace, Trace({"start", "waited"}));
    Step(1);
    EXPECT_EQ(gTrace, Trace({"start", "waited", "end"}));
    EXPECT_FALSE(script->IsSuspended());
    EXPECT_TRUE(script->IsStopped());
    Step(1000);
    EXPECT_EQ(gTrace.size(), 3u);
    EXPECT_EQ(Log(), "");
}

// Two tasks on one state. Worked timeline, with both first lines at t=0: b2 at 20 (next due 40),
// a2 at 30 (next due 60), b3 at 40, a3 at 60. Eight steps reach t=80, past every wait.
TEST_F(TScriptTest, ScriptsResumeInTheOrderTheirWaitsEnd)
{
    TScript* parent = AddScript();
    TScript* child = AddScript(parent->NewThread());
    parent->DoLuaString(
        "return function() Record('a1') Wait(30) Record('a2') Wait(30) Record('a3') end");
    child->DoLuaString(
        "return function() Record('b1') Wait(20) Record('b2') Wait(20) Record('b3') end");
    for (int i = 0; i < 8; i++)
        Step(10);
    EXPECT_EQ(gTrace, Trace({"a1", "b1", "b2", "a2", "b3", "a3"}));
}

TEST_F(TScriptTest, ThreadScriptsShareGlobalsAndHandScriptBack)
{
    // Constructed directly rather than through AddScript, so no task list drives this script and
    // no test functions are published.
    TScript parent;
    std::unique_ptr<TScript> child = parent.NewThread();
    ASSERT_TRUE(child->IsValid());
    child->DoLuaString("shared = 5");
    EXPECT_EQ(parent.GetGlobalNumber("shared"), 5);

    // Reads _SCRIPT from the globals table as light userdata, then pops it so the stack stays
    // balanced.
    auto scriptGlobal = [&parent] {
        lua_State* L = parent.GetState();
        lua_pushstring(L, "_SCRIPT");
        lua_gettable(L, LUA_GLOBALSINDEX);
        void* named = lua_touserdata(L, -1);
        lua_pop(L, 1);
        return named;
    };
    EXPECT_EQ(scriptGlobal(), child.get()); // the newest script of the state
    child.reset();
    EXPECT_EQ(scriptGlobal(), &parent); // never a destroyed one
}

TEST_F(TScriptTest, AThreadScriptOutlivedByItsStateIsInvalidAndSafeToDelete)
{
    // The child still exists once its parent's state is gone. It must report itself invalid, do
    // nothing on DoLuaString, read 0 for globals, and be deletable without touching the closed
    // state.
    auto parent = std::make_unique<TScript>();
    std::unique_ptr<TScript> child = parent->NewThread();
    parent.reset();
    EXPECT_FALSE(child->IsValid());
    child->DoLuaString("x = 1");
    EXPECT_EQ(child->GetGlobalNumber("x"), 0);
    child.reset();
}

TEST_F(TScriptTest, ADeletedScriptTakesOnlyItsOwnStatesOutOfTheLookup)
{
    // Scripts on coroutines of one state, each running a function it handed back; one
    // in the middle goes while the others wait.
    TScript* parent = AddScript();
    // Each child is a coroutine script on the parent's state. It records itself once at the start
    // and once again after its 10 ms wait.
    std::vector<TScript*> children;
    for (int i = 0; i < 4; ++i) {
        children.push_back(AddScript(parent->NewThread()));
        children.back()->DoLuaString("return function() Owner() Wait(10) Owner() end");
    }
    parent->DoLuaString("Owner()");
    EXPECT_EQ(gOwners, std::vector<const TScript*>(
                           {children[0], children[1], children[2], children[3], parent}));

    gOwners.clear();
    // RemoveTask hands back ownership; reset destroys one script while the other three are
    // suspended. The later Owner calls show that their entries and the parent's are still found.
    mTasks.RemoveTask(children[1]).reset();
    children.erase(children.begin() + 1);
    Step(10);
    parent->DoLuaString("Owner()");
    EXPECT_EQ(gOwners,
              std::vector<const TScript*>({children[0], children[1], children[2], parent}));
    EXPECT_EQ(Log(), "");
}

TEST_F(TScriptTest, ErrorsGoToAlertAndTheStateGoesOn)
{
    TScript script;
    // A run-time error is reported once through _ALERT with the "Lua error: " prefix, and not
    // through the DoLuaString report that parse errors use.
    script.DoLuaString("error('first failure')");
    EXPECT_EQ(CountInLog("Lua error: "), 1) << Log();
    EXPECT_EQ(CountInLog("first failure\n"), 1) << Log();
    EXPECT_EQ(CountInLog("DoLuaString"), 0) << Log(); // run-time errors only through _ALERT
    // Clears whatever the failed call left on the stack before the following checks count it.
    lua_settop(script.GetState(), 0);

    script.DoLuaString("x = 41 + 1");
    EXPECT_EQ(script.GetGlobalNumber("x"), 42);

    // A non-string error object is reported by its type instead of its text.
    script.DoLuaString("error({})");
    EXPECT_EQ(CountInLog("Lua error: (error object is a table value)\n"), 1) << Log();
    script.DoLuaString("error(L\"wide\")");
    EXPECT_EQ(CountInLog("wide\n"), 1) << Log();
}

TEST_F(TScriptTest, AFailingCoroutineStopsOnlyItsOwnTask)
{
    // Both coroutines start during DoLuaString. The first Step resumes the failing one into its
    // error, which is logged once and stops that task; steady ticks once at start and once per
    // step, three times in all.
    TScript* failing = AddScript();
    TScript* steady = AddScript();
    failing->DoLuaString("return function() Yield() error('in coroutine') end");
    steady->DoLuaString("return function() while true do Record('tick') Yield() end end");
    Step(1);
    Step(1);
    EXPECT_EQ(CountInLog("lua_resume ERROR: "), 1) << Log();
    EXPECT_EQ(CountInLog("in coroutine\n"), 1) << Log();
    EXPECT_TRUE(failing->IsStopped());
    EXPECT_FALSE(steady->IsStopped());
    EXPECT_EQ(gTrace, Trace({"tick", "tick", "tick"}));
}

TEST_F(TScriptTest, RunFunctionOnASuspendedScriptPassesSixArguments)
{
    TScript* script = AddScript();
    lua_State* L = script->GetState();
    // Lua 5.0 varargs: arg.n counts the arguments Collect received.
    script->DoLuaString("function Collect(...) count = arg.n; first = arg[1]; sixth = arg[6] end "
                        "return function() Yield() end");
    ASSERT_TRUE(script->IsSuspended());
    lua_pushstring(L, "Collect");
    lua_gettable(L, LUA_GLOBALSINDEX);
    for (int i = 1; i <= 8; i++)
        lua_pushnumber(L, i);
    // Eight arguments are pushed, but Collect sees only six, the stack is emptied, and the
    // coroutine stays suspended.
    EXPECT_EQ(script->RunFunction(8, 0), 0);
    EXPECT_EQ(lua_gettop(L), 0);
    EXPECT_EQ(script->GetGlobalNumber("count"), 6);
    EXPECT_EQ(script->GetGlobalNumber("first"), 1);
    EXPECT_EQ(script->GetGlobalNumber("sixth"), 6);
    EXPECT_TRUE(script->IsSuspended());
}

class TCapturingScript final : public TScript
{
public:
    // Takes over the call RunFunction would make. The test shows total is still 0 afterwards, so
    // the call is deferred until the stored closure is called.
    bool DeliverClosure() override
    {
        mWasFunction = lua_isfunction(GetState(), -1);
        // Built from the state with the wrapped call at the top; calling it later runs Collect
        // with the arguments given to RunFunction.
        mClosure = std::make_unique<TLuaFunction>(GetState());
        return true;
    }
    bool mWasFunction = false;
    std::unique_ptr<TLuaFunction> mClosure;
};

TEST_F(TScriptTest, DeliverClosureReceivesTheWrappedCall)
{
    auto owned = std::make_unique<TCapturingScript>();
    TCapturingScript* script = owned.get();
    AddScript(std::move(owned));
    lua_State* L = script->GetState();
    script->DoLuaString("function Collect(a, b) total = a + b end return function() Yield() end");
    lua_pushstring(L, "Collect");
    lua_gettable(L, LUA_GLOBALSINDEX);
    lua_pushnumber(L, 2);
    lua_pushnumber(L, 3);
    EXPECT_EQ(script->RunFunction(2, 0), 0);
    EXPECT_EQ(lua_gettop(L), 0);
    EXPECT_TRUE(script->mWasFunction);
    EXPECT_EQ(script->GetGlobalNumber("total"), 0); // not called yet
    ASSERT_TRUE(script->mClosure);
    EXPECT_TRUE(script->mClosure->Call());
    // Drops anything Call left, so the later stack-depth checks start from empty.
    lua_settop(L, 0);
    EXPECT_EQ(script->GetGlobalNumber("total"), 5);

    // A call taken this way leaves what its caller expects: one result for nresults 1
    // (the coroutine yielded nothing: nil), none for 0.
    lua_pushstring(L, "Collect");
    lua_gettable(L, LUA_GLOBALSINDEX);
    // The earlier closure is replaced; this wrapped call is never made.
    EXPECT_EQ(script->RunFunction(0, 1), 0);
    ASSERT_EQ(lua_gettop(L), 1);
    EXPECT_TRUE(lua_isnil(L, -1));
    lua_settop(L, 0);
    // After a captured call, an ordinary run still leaves the stack balanced.
    script->DoLuaString("ignored = 1");
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(TScriptTest, DoLuaStringReportsParseErrors)
{
    TScript script;
    lua_State* L = script.GetState();
    // LuaErrorMessage is a script-defined global; the checks below show that a parse error message
    // is also passed to it.
    script.DoLuaString("function LuaErrorMessage(text) lastMessage = text end");
    EXPECT_EQ(lua_gettop(L), 0); // nresults 0 leaves the stack balanced

    script.DoLuaString("x = = 1");
    EXPECT_EQ(lua_gettop(L), 1); // the error value stays
    lua_settop(L, 0);
    EXPECT_EQ(CountInLog("DoLuaString Lua Error: "), 1) << Log();
    // The report quotes the source text after a tab and "when parsing".
    EXPECT_EQ(CountInLog("\twhen parsing x = = 1\n"), 1) << Log();
    std::string message = GlobalString(L, "lastMessage");
    EXPECT_EQ(message.rfind("Lua Error: ", 0), 0u) << message;
    EXPECT_NE(message.find("\n\twhen parsing"), std::string::npos) << message;

    // The free form: on a script's state, and on a bare one.
    DoLuaString(L, "y = 3");
    EXPECT_EQ(script.GetGlobalNumber("y"), 3);
    lua_State* bare = lua_open();
    DoLuaString(bare, "return (");
    EXPECT_EQ(CountInLog("DoLuaString Lua Error: "), 2) << Log();
    lua_close(bare);
}

TEST_F(TScriptTest, PopOperations)
{
    TScript script;
    lua_State* L = script.GetState();
    // The last argument is the number of results kept, as the stack checks in this test show.
    script.DoLuaString("half = {1, 0.5}", -1, 0);
    lua_pushstring(L, "half");
    lua_gettable(L, LUA_GLOBALSINDEX);
    // Missing array entries read as 0: {1, 0.5} gives r=1, g=0.5, b=a=0. The table is popped.
    TColor color = script.PopColor();
    EXPECT_EQ(color.r, 1.0f);
    EXPECT_EQ(color.g, 0.5f);
    EXPECT_EQ(color.b, 0.0f);
    EXPECT_EQ(color.a, 0.0f);
    lua_pushnumber(L, 3);
    color = script.PopColor(); // not a table: all zeroes
    EXPECT_EQ(color.r, 0.0f);
    EXPECT_EQ(lua_gettop(L), 0);

    struct BoolCase
    {
        const char* expression;
        bool expected;
        const char* logged;
    };
    // Numbers count as true when nonzero. A string, even 'true', is false and logged; a table is
    // false and logged with its type number.
    const BoolCase cases[] = {
        {"nil", false, nullptr},
        {"true", true, nullptr},
        {"0", false, nullptr},
        {"2", true, nullptr},
        {"'true'", false, "PopBool used on lua string true"},
        {"{}", false, "PopBool used on a type that isn't a number, a boolean, or nil. (type: 5)"},
    };
    for (const BoolCase& c : cases) {
        script.DoLuaString(TString("return ") + c.expression, -1, 1);
        EXPECT_EQ(script.PopBool(), c.expected) << c.expression;
        if (c.logged != nullptr) {
            EXPECT_EQ(CountInLog(c.logged), 1) << c.expression;
        }
        EXPECT_EQ(lua_gettop(L), 0) << c.expression;
    }

    // Two results are kept with 'text' on top, so they pop in reverse order.
    script.DoLuaString("return 12.5, 'text'", -1, 2);
    EXPECT_STREQ(script.PopString().CStr(), "text");
    EXPECT_EQ(script.PopNumber(), 12.5);
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(TScriptTest, GlobalsFromEngineCode)
{
    TScript script;
    script.SetGlobalString("greeting", "hello");
    script.DoLuaString("list = { greeting, 4 } count = '7'");
    // Null for a global that is not a table; GetGlobalNumber converts the string '7' and reads 0
    // for an absent name.
    std::unique_ptr<TLuaTable> list = script.GetGlobalTable("list");
    ASSERT_NE(list, nullptr);
    EXPECT_STREQ(list->GetStringByIndex(1).CStr(), "hello");
    EXPECT_EQ(script.GetGlobalTable("count"), nullptr);
    EXPECT_EQ(script.GetGlobalNumber("count"), 7);
    EXPECT_EQ(script.GetGlobalNumber("absent"), 0);
    EXPECT_EQ(lua_gettop(script.GetState()), 0);
}

// A flag set from engine code reads as the chunk's assignment would: through the
// globals' metamethods, and a metamethod's error reaches _ALERT and the state goes on.
TEST_F(TScriptTest, BooleanGlobalsFromEngineCode)
{
    TScript script;
    script.SetGlobalBool("gActive", true);
    script.DoLuaString("on = (gActive == true) and 1 or 0 kind = type(gActive)");
    script.SetGlobalBool("gActive", false);
    script.DoLuaString(
        "off = (gActive == false) and 1 or 0 known = (kind == 'boolean') and 1 or 0");
    EXPECT_EQ(script.GetGlobalNumber("on"), 1);
    EXPECT_EQ(script.GetGlobalNumber("off"), 1);
    EXPECT_EQ(script.GetGlobalNumber("known"), 1);

    // This metamethod records the key it sees, so 'ok' shows that SetGlobalBool went through
    // __newindex rather than a raw set.
    script.DoLuaString("setmetatable(_G, { __newindex = function(t, k, v)"
                       " rawset(t, 'last', k) rawset(t, k, v) end })");
    script.SetGlobalBool("fresh", true);
    script.DoLuaString("ok = (last == 'fresh' and fresh == true) and 1 or 0");
    EXPECT_EQ(script.GetGlobalNumber("ok"), 1);

    script.DoLuaString("setmetatable(_G, { __newindex = function() error('read only') end })");
    // The metamethod's error is logged once and the stack is restored to empty.
    script.SetGlobalBool("refused", true);
    EXPECT_EQ(CountInLog("read only"), 1) << Log();
    EXPECT_EQ(lua_gettop(script.GetState()), 0);
    script.DoLuaString("rawset(_G, 'after', 2)"); // the state still runs
    EXPECT_EQ(script.GetGlobalNumber("after"), 2);
}

TEST_F(TScriptTest, TableArgumentsAreReleasedAtTheNextRun)
{
    TScript* script = AddScript();
    lua_State* L = script->GetState();
    // The table is held in the registry until the script runs again, so it is readable right after
    // the call and gone after the next DoLuaString.
    script->DoLuaString("TakeTable({ x = 1 })");
    ASSERT_NE(gTakenTable, nullptr);
    const void* key = gTakenTable;
    EXPECT_EQ(gTakenTable->GetNumber("x"), 1); // valid until the script runs again
    EXPECT_TRUE(RegistryHas(L, key));
    script->DoLuaString("y = 2");
    EXPECT_FALSE(RegistryHas(L, key));

    // A table taken inside the coroutine goes at the next resume.
    script->DoLuaString("return function() TakeTable({}) Yield() end");
    key = gTakenTable;
    EXPECT_TRUE(RegistryHas(L, key));
    Step(0);
    EXPECT_FALSE(RegistryHas(L, key));
}

TEST_F(TScriptTest, ATableArgumentOutlivesNestedRunsOfItsTaker)
{
    TScript* script = AddScript();
    // The nested run inside the taker does not release the outer argument, so x still reads 9.
    script->DoLuaString("ReadAfterNestedRun({ x = 9 })");
    EXPECT_EQ(gReadAfterNestedRun, 9);
    // nested holds a table, and GetGlobalNumber reads 0 for a non-number.
    EXPECT_EQ(script->GetGlobalNumber("nested"), 0); // a table, not a number
    EXPECT_EQ(Log(), "");
}

TEST_F(TScriptTest, RunScriptStartsTheCoroutineAFileHandsBack)
{
    TScript* script = AddScript();
    lua_State* L = script->GetState();
    std::string path = WriteFile(
        "scripts/mainloop.lua", "Record('loaded')\n"
                                "return function() Record('first') Yield() Record('second') end\n");
    lua_pushnumber(L, 1); // the caller's value stays
    // The file's chunk records 'loaded', then the function it returns runs as a coroutine up to
    // its first Yield; the value pushed beforehand stays on the stack.
    EXPECT_TRUE(script->RunScript(path.c_str(), nullptr));
    EXPECT_EQ(gTrace, Trace({"loaded", "first"}));
    EXPECT_EQ(lua_gettop(L), 1);
    Step(0);
    EXPECT_EQ(gTrace, Trace({"loaded", "first", "second"}));
    EXPECT_TRUE(script->IsStopped());
    EXPECT_EQ(Log(), "");
}

TEST_F(TScriptTest, RunScriptFailures)
{
    TScript script;
    lua_State* L = script.GetState();
    // An empty path and a missing file both fail without a log line.
    EXPECT_FALSE(script.RunScript("", nullptr));
    EXPECT_FALSE(script.RunScript(VirtualPath("missing.lua").c_str(), nullptr));
    EXPECT_EQ(Log(), ""); // no line for a file that is not there

    std::string broken = WriteFile("broken.lua", "x = = 1\n");
    // A parse error is logged once with the file name and line, but without a "Failed to run
    // script" line.
    EXPECT_FALSE(script.RunScript(broken.c_str(), nullptr));
    EXPECT_EQ(CountInLog("Lua error: "), 1) << Log();
    EXPECT_EQ(CountInLog("broken.lua:1:"), 1) << Log();
    EXPECT_EQ(CountInLog("Failed to run script"), 0) << Log();
    EXPECT_EQ(lua_gettop(L), 0);

    std::string failing = WriteFile("failing.lua", "error('stop here')\n");
    // A run-time error logs both the error text and a "Failed to run script" line carrying the
    // path and a status.
    EXPECT_FALSE(script.RunScript(failing.c_str(), nullptr));
    EXPECT_EQ(CountInLog("stop here\n"), 1) << Log();
    EXPECT_EQ(CountInLog("Failed to run script " + failing + ": 1\n"), 1) << Log();
    EXPECT_EQ(lua_gettop(L), 0);

    std::string fine = WriteFile("fine.lua", "fine = 1\n");
    EXPECT_TRUE(script.RunScript(fine.c_str(), nullptr));
    EXPECT_EQ(script.GetGlobalNumber("fine"), 1);
}

TEST_F(TScriptTest, RunScriptSharesCompiledCodeThroughTheCacheGiven)
{
    TAssetManager cache;
    std::string path = WriteFile("counted.lua", "runs = (runs or 0) + 1\n");
    // Compiles the file into the cache and keeps it alive with held.
    std::shared_ptr<TScriptCode> held =
        GetScriptCode(&cache, path.c_str(), gScriptSearchPath, nullptr);
    ASSERT_NE(held, nullptr);
    WriteFile("counted.lua", "runs = 100\n");
    TScript script;
    // The held code runs, not the changed file.
    EXPECT_TRUE(script.RunScript(path.c_str(), &cache));
    EXPECT_TRUE(script.RunScript(path.c_str(), &cache));
    EXPECT_EQ(script.GetGlobalNumber("runs"), 2);
    // Without a cache the file is compiled as it is now.
    EXPECT_TRUE(script.RunScript(path.c_str(), nullptr));
    EXPECT_EQ(script.GetGlobalNumber("runs"), 100);
}

TEST_F(TScriptTest, AssetMapsLoadScriptsAsCompiledCode)
{
    TAssetManager cache;
    // Lets the cache build TScriptCode assets. The map entry, given without an extension, ends up
    // as compiled code under the .lua file's path.
    RegisterScriptCodeLoader(&cache);
    std::string path = WriteFile("scripts/config.lua", "width = 800\n");
    TAssetMap map;
    map.AddAsset(VirtualPath("scripts/config").c_str());
    TAssetMap::RegisterLoader("lua", {});
    EXPECT_EQ(map.GetCount(), 1u);
    EXPECT_NE(AssetCast<TScriptCode>(cache.Find(path.c_str())), nullptr);
    EXPECT_EQ(Log(), "");
}

TEST_F(TScriptTest, DumpTableStopsBelowFiveLevels)
{
    TScript script;
    std::string dumped;
    // Captures debug output in a string so the exact dump can be compared.
    TScript::SetDebugOutHook([&dumped](const TString& text) { dumped += text.CStr(); });
    script.DoLuaString("DumpTable({ a = { b = { c = { d = { e = { f = 1 } } } } } })");
    // Each level adds two spaces. Tables a through e open a brace, and e's contents are replaced
    // by "...", so f is never printed.
    EXPECT_EQ(dumped, "Dump Table: \n"
                      "  a -> {\n"
                      "    b -> {\n"
                      "      c -> {\n"
                      "        d -> {\n"
                      "          e -> {\n"
                      "            ...\n"
                      "          }\n"
                      "        }\n"
                      "      }\n"
                      "    }\n"
                      "  }\n");
    dumped.clear();
    script.DoLuaString("DumpTable({ n = 1 })");
    EXPECT_EQ(dumped, "Dump Table: \n  n -> 1\n");
    EXPECT_EQ(Log(), "");
}

// The helpers are loaded by the first call of any of them, which then goes on as if they
// had been there from the start; a helper a script replaced before keeps its replacement.
TEST_F(TScriptTest, TheDumpTableHelpersAnswerWhicheverIsCalledFirst)
{
    struct TCase
    {
        const char* first;
        const char* then;
        const char* expected;
    };
    // A fresh script for each case. The numeric last argument matches the leading spaces, 1 and 3
    // in the first two cases. Case four keeps a replaced _Internal_DumpTable and finds
    // _accumulated_table_data to be a string. Case five shows both names hold functions before any
    // call.
    const TCase cases[] = {
        {"gText = _Internal_DumpEntry('k', 2, 1)", "", " k -> 2\n"},
        {"gText = _Internal_DumpTable({ n = 1 }, 3)", "", "   n -> 1\n"},
        {"DumpTable({})", "gText = _Internal_DumpTable({ a = 'b' })", "a -> b\n"},
        {"_Internal_DumpTable = function() return 'mine' end gText = DumpTable({})",
         "gText = _Internal_DumpTable() .. type(_accumulated_table_data)", "minestring"},
        {"gText = type(DumpTable) .. type(_Internal_DumpEntry)", "", "functionfunction"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.first);
        TScript script;
        script.DoLuaString(c.first);
        script.DoLuaString(c.then);
        lua_State* L = script.GetState();
        lua_pushstring(L, "gText");
        lua_gettable(L, LUA_GLOBALSINDEX);
        const char* text = lua_tostring(L, -1);
        // lua_tostring gives null for nil or a non-string, printed as "(none)" so a failure stays
        // readable.
        EXPECT_STREQ(text != nullptr ? text : "(none)", c.expected);
        lua_pop(L, 1);
    }
    EXPECT_EQ(Log(), "");
}

} // namespace
