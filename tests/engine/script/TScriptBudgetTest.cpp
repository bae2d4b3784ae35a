#include "engine/script/TScriptBudget.h"

#include "engine/script/lua/LuaLib.h"
#include "engine/script/lua/objects/LMemory.h"
#include "tests/support/ScriptTestSupport.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

// A case's name as a test name: every character but a letter or digit becomes '_'.
constexpr auto CaseName = [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
};

using namespace std::chrono_literals;

// Short limits, so that a runaway case ends in a fraction of a second.
TScriptLimits ShortLimits()
{
    TScriptLimits limits;
    limits.callTime = 30ms;
    limits.grace = 30ms;
    limits.memory = std::size_t{2} << 20;
    return limits;
}

class TScriptBudgetTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        TScriptBudget::SetLimits(ShortLimits());
        mScript = std::make_unique<TScript>();
        ASSERT_TRUE(mScript->IsValid());
    }
    void TearDown() override
    {
        mScript.reset();
        // The checks the tests install read their locals.
        TScriptBudget::SetQuitCheck(nullptr);
    }

    // Runs text named chunk as one call; the call's status.
    int Call(const std::string& text, const char* chunk = "=runaway")
    {
        lua_State* L = mScript->GetState();
        EXPECT_EQ(luaL_loadbuffer(L, text.data(), text.size(), chunk), 0);
        int status = mScript->RunFunction(0, 0);
        return status;
    }

    std::unique_ptr<TScript> mScript;
};

struct TRunaway
{
    const char* name;
    const char* script;
    int status;
    const char* logged; // the one line that names the script and the cause
    // Stopped by the memory limit alone: the libraries count the work of building a
    // string, so on a slow machine the time limit could stop a hog first.
    bool memoryOnly = false;
};

const TRunaway kRunaways[] = {
    {"endless loop", "local n = 0\nwhile true do n = n + 1 end", LUA_ERRRUN,
     "Lua error: runaway:2: stopped: one call ran longer than 30 ms"},
    {"endless recursion through calls", "local function f() return 1 end\nwhile true do f() end",
     LUA_ERRRUN, "stopped: one call ran longer than 30 ms"},
    {"loop that catches its stop", "while true do\n  pcall(function() while true do end end)\nend",
     LUA_ERRRUN, "stopped: still running 30 ms after it was stopped"},
    {"loop in a coroutine it resumes",
     "local co = coroutine.create(function() while true do end end)\ncoroutine.resume(co)\n"
     "while true do end",
     LUA_ERRRUN, "Lua error: runaway:3: stopped: still running 30 ms after it was stopped"},
    {"memory hog",
     "local t = {}\nlocal i = 0\nwhile true do i = i + 1; t[i] = string.rep('x', 4000) .. i end",
     LUA_ERRMEM, "script: runaway: out of memory (" /* and the limit */, true},
    {"string hog", "local s = 'x'\nwhile true do s = s .. s end", LUA_ERRMEM,
     "would pass the state's limit of 2 MB)", true},
};

class TScriptBudgetRunawayTest : public TScriptBudgetTest,
                                 public ::testing::WithParamInterface<TRunaway>
{
};

TEST_P(TScriptBudgetRunawayTest, IsStoppedWithOneLineAndTheStateGoesOn)
{
    const TRunaway& runaway = GetParam();
    if (runaway.memoryOnly) {
        TScriptLimits limits = ShortLimits();
        limits.callTime = std::chrono::milliseconds(0);
        TScriptBudget::SetLimits(limits);
    }
    EXPECT_EQ(Call(runaway.script), runaway.status);
    EXPECT_EQ(CountInLog(runaway.logged), 1) << Log();
    // The next call starts with a budget of its own.
    ASSERT_EQ(Call("done = 1 + 1"), 0) << Log();
    EXPECT_EQ(mScript->GetGlobalNumber("done"), 2);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TScriptBudgetRunawayTest, ::testing::ValuesIn(kRunaways), CaseName);

// Library calls that loop in C over what the script gives them, each made to run as long or
// grow as large as it can. The libraries count their work as instructions and build their
// results in the state's memory, so each ends within a budget of steps (not of time: these
// run alike on any machine) or within the memory limit, with one line.
constexpr long kHostileSteps = 1000000;

struct THostileCall
{
    const char* name;
    const char* script; // one line, so that every stop names line 1
    int status;
    const char* logged;
};

const char* const kStoppedBySteps = "Lua error: runaway:1: stopped: ran past 1000000 instructions";
const char* const kRefusedByMemory =
    "script: runaway: out of memory (a block of "; // ... bytes would pass the limit
const char* const kBig = "local big = ('x'):rep(1000000) local t = {} ";

const THostileCall kHostileCalls[] = {
    {"backtracking find", "string.find(('a'):rep(40), ('a?'):rep(40) .. ('a'):rep(40))", LUA_ERRRUN,
     kStoppedBySteps},
    {"backtracking gfind",
     "for w in string.gfind(('a'):rep(40), ('a?'):rep(40) .. ('a'):rep(40)) do end", LUA_ERRRUN,
     kStoppedBySteps},
    {"backtracking gsub", "string.gsub(('a'):rep(40), ('a?'):rep(40) .. ('a'):rep(40), '')",
     LUA_ERRRUN, kStoppedBySteps},
    {"polynomial gsub", "string.gsub(('a'):rep(20000), 'a-b', '')", LUA_ERRRUN, kStoppedBySteps},
    {"nested lazy quantifiers", "string.find(('a'):rep(3000), '.-.-.-b')", LUA_ERRRUN,
     kStoppedBySteps},
    {"balanced match over a long text", "string.find(('('):rep(100000), '%b()')", LUA_ERRRUN,
     kStoppedBySteps},
    {"back-reference", "string.find(('a'):rep(5000), '(a*)%1b')", LUA_ERRRUN, kStoppedBySteps},
    {"a set of ten thousand members",
     "string.find(('a'):rep(100000), '[' .. ('b'):rep(10000) .. ']')", LUA_ERRRUN, kStoppedBySteps},
    {"long plain needle", "string.find(('a'):rep(200000), ('a'):rep(100000) .. 'b', 1, true)",
     LUA_ERRRUN, kStoppedBySteps},
    {"gsub that multiplies its text", "string.gsub(('a'):rep(100000), 'a', ('b'):rep(1000))",
     LUA_ERRRUN, kStoppedBySteps},
    {"huge rep", "string.rep('x', 1073741824)", LUA_ERRMEM, kRefusedByMemory},
    {"rep past the longest string", "string.rep('xy', 2147483648)", LUA_ERRRUN,
     "Lua error: runaway:1: resulting string too large"},
    {"format of a huge text",
     "local big = ('x'):rep(1000000) string.format(('%s'):rep(12), big, big, big, big, big, big, "
     "big, big, big, big, big, big)",
     LUA_ERRMEM, kRefusedByMemory},
    {"upper of a long text", "string.upper(('x'):rep(3000000))", LUA_ERRRUN, kStoppedBySteps},
    {"towstring of a long text", "towstring(('x'):rep(2000000))", LUA_ERRMEM, kRefusedByMemory},
    {"concat of a huge table",
     "local big = ('x'):rep(1000000) local t = {} "
     "for i = 1, 12 do t[i] = big end table.concat(t)",
     LUA_ERRMEM, kRefusedByMemory},
    {"sort by an order that is always true",
     "local t = {} for i = 1, 100 do t[i] = i end table.sort(t, function(a, b) return true end)",
     LUA_ERRRUN, "Lua error: runaway:1: invalid order function for sorting"},
    {"sort by an order that is not strict",
     "local t = {} for i = 1, 100 do t[i] = 1 end table.sort(t, function(a, b) return a <= b end)",
     LUA_ERRRUN, "Lua error: runaway:1: invalid order function for sorting"},
    {"sort by an order that raises", "table.sort({3, 2, 1}, function(a, b) error('no order') end)",
     LUA_ERRRUN, "Lua error: runaway:1: no order"},
    {"sort of long equal texts",
     "local big = ('x'):rep(1000000) local t = {} for i = 1, 200 do t[i] = big end table.sort(t)",
     LUA_ERRRUN, kStoppedBySteps},
    {"insert into a table that claims a huge size", "table.insert({n = 1073741824}, 1, 'x')",
     LUA_ERRRUN, kStoppedBySteps},
    {"remove from a table that claims a huge size", "table.remove({n = 1073741824}, 1)", LUA_ERRRUN,
     kStoppedBySteps},
    {"a published function given a long text again and again",
     "local big = ('x'):rep(100000) for i = 1, 100000 do DebugOut(big) end", LUA_ERRRUN,
     kStoppedBySteps},
    {"collections over a large heap",
     "local t = {} for i = 1, 20000 do t[i] = {} end while true do collectgarbage() end",
     LUA_ERRRUN, kStoppedBySteps},
};

class TScriptBudgetHostileCallTest : public TScriptBudgetTest,
                                     public ::testing::WithParamInterface<THostileCall>
{
};

TEST_P(TScriptBudgetHostileCallTest, EndsWithinTheBudgetWithOneLine)
{
    TScriptLimits limits;
    limits.instructions = kHostileSteps;
    limits.memory = std::size_t{8} << 20;
    TScriptBudget::SetLimits(limits);
    const THostileCall& call = GetParam();
    const int linesBefore = CountInLog("runaway");
    EXPECT_EQ(Call(call.script), call.status);
    EXPECT_EQ(CountInLog(call.logged), 1) << Log();
    EXPECT_EQ(CountInLog("runaway") - linesBefore, 1) << "one line: " << Log();
    ASSERT_EQ(Call("done = 1 + 1"), 0) << Log();
    EXPECT_EQ(mScript->GetGlobalNumber("done"), 2);
}

INSTANTIATE_TEST_SUITE_P(Calls, TScriptBudgetHostileCallTest, ::testing::ValuesIn(kHostileCalls),
                         CaseName);

TEST_F(TScriptBudgetTest, StopGivesErrorHandlersTheirGrace)
{
    ASSERT_EQ(Call("local ok, message = pcall(function() while true do end end)\n"
                   "caught = message"),
              0)
        << Log();
    mScript->DoLuaString("return caught", -1, 1);
    EXPECT_NE(mScript->PopString().Find("stopped: one call ran longer than 30 ms"), -1);
}

TEST_F(TScriptBudgetTest, QuitRequestStopsALongCallAtOnce)
{
    TScriptLimits limits = ShortLimits();
    limits.callTime = std::chrono::hours(1);
    TScriptBudget::SetLimits(limits);
    int asked = 0;
    TScriptBudget::SetQuitCheck([&asked] { return ++asked >= 2; });
    EXPECT_EQ(Call("while true do pcall(function() while true do end end) end"), LUA_ERRRUN);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(CountInLog("stopped: the program is closing"), 1) << Log();
}

TEST_F(TScriptBudgetTest, ShortCallsNeverAskTheQuitCheck)
{
    // Only calls that end before the first poll prove anything; a call the scheduler held
    // up past it may be asked, so it is not counted.
    TScriptBudget::SetLimits(TScriptLimits{});
    int asked = 0;
    int shortCalls = 0;
    TScriptBudget::SetQuitCheck([&asked] {
        ++asked;
        return false;
    });
    for (int i = 0; i < 100; ++i) {
        const int askedBefore = asked;
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(Call("local n = 0 for i = 1, 20000 do n = n + i end"), 0) << Log();
        if (std::chrono::steady_clock::now() - start >= TScriptBudget::kQuitPollAfter)
            continue;
        ++shortCalls;
        EXPECT_EQ(asked, askedBefore);
    }
    EXPECT_GT(shortCalls, 0);
}

TEST_F(TScriptBudgetTest, InstructionLimitStopsACallWithoutWaiting)
{
    TScriptLimits limits;
    limits.instructions = 50000;
    TScriptBudget::SetLimits(limits);
    EXPECT_EQ(Call("while true do end"), LUA_ERRRUN);
    EXPECT_EQ(CountInLog("stopped: ran past 50000 instructions"), 1) << Log();
    // The state goes on, its later calls on the short share of the budget.
    ASSERT_EQ(Call("local n = 0 for i = 1, 1000 do n = n + i end"), 0) << Log();
}

// The instruction limit takes the same steps as the clock's: handlers get their grace (so a
// dialog's protection reports and goes on), and code that runs on past it is stopped.
TEST_F(TScriptBudgetTest, InstructionLimitGivesErrorHandlersTheirGrace)
{
    TScriptLimits limits;
    limits.instructions = 50000;
    TScriptBudget::SetLimits(limits);
    ASSERT_EQ(Call("local ok, message = pcall(function() while true do end end)\n"
                   "caught = message"),
              0)
        << Log();
    mScript->DoLuaString("return caught", -1, 1);
    EXPECT_NE(mScript->PopString().Find("stopped: ran past 50000 instructions"), -1);
    // A state never stopped before, for the whole budget.
    mScript = std::make_unique<TScript>();
    EXPECT_EQ(Call("while true do\n  pcall(function() while true do end end)\nend"), LUA_ERRRUN);
    EXPECT_EQ(CountInLog("stopped: still running 50000 instructions after it was stopped"), 1)
        << Log();
}

TEST_F(TScriptBudgetTest, MemoryIsGivenBackWhenTheStateFreesIt)
{
    // Memory is what counts here: no clock, which a loaded machine (or a collection at
    // every block) would run past.
    TScriptLimits limits = ShortLimits();
    limits.callTime = 0ms;
    TScriptBudget::SetLimits(limits);
    TScriptBudget* budget = TScriptBudget::Of(mScript->GetState());
    ASSERT_NE(budget, nullptr);
    const std::size_t before = budget->GetMemoryInUse();
    ASSERT_EQ(Call("big = string.rep('x', 1000000)"), 0) << Log();
    EXPECT_GT(budget->GetMemoryInUse(), std::size_t{1000000});
    ASSERT_EQ(Call("big = nil collectgarbage(0)"), 0) << Log();
    EXPECT_LT(budget->GetMemoryInUse(), before + 100000);
    // Twice the string fits now that the first is gone.
    EXPECT_EQ(Call("big = string.rep('y', 1500000)"), 0) << Log();
}

// A default allocator that counts what it holds, handing the blocks to the C library.
struct TCountingBlocks
{
    static void* Resize(void* ud, void* block, std::size_t oldSize, std::size_t newSize, int, int)
    {
        auto* self = static_cast<TCountingBlocks*>(ud);
        self->held += newSize;
        self->held -= block != nullptr ? oldSize : 0;
        ++self->calls;
        if (newSize == 0) {
            std::free(block);
            return nullptr;
        }
        return std::realloc(block, newSize);
    }
    std::size_t held = 0;
    int calls = 0;
};

TEST(TScriptBudgetStates, BlocksComeFromTheDefaultAllocatorTheStateOpenedWith)
{
    TCountingBlocks blocks;
    luaM_setdefaultallocator(&TCountingBlocks::Resize, &blocks);
    lua_State* L = TScriptBudget::OpenState();
    luaM_setdefaultallocator(nullptr, nullptr); // the open state keeps its allocator
    ASSERT_NE(L, nullptr);
    luaopen_base(L);
    luaopen_string(L);
    lua_settop(L, 0);
    const int calls = blocks.calls;
    const char* garbage = "t = {} for i = 1, 500 do t[i] = {i, 'n' .. i} end t = nil";
    ASSERT_EQ(luaL_loadbuffer(L, garbage, std::strlen(garbage), "=blocks"), 0);
    ASSERT_EQ(lua_pcall(L, 0, 0, 0), 0);
    lua_setgcthreshold(L, 0);
    EXPECT_GT(blocks.calls, calls + 1000);
    EXPECT_EQ(blocks.held, TScriptBudget::Of(L)->GetMemoryInUse())
        << "each block is handed on with its exact size";
    TScriptBudget::CloseState(L);
    EXPECT_EQ(blocks.held, 0u);
}

TEST(TScriptBudgetStates, OnlyStatesItOpenedHaveABudget)
{
    lua_State* plain = lua_open();
    EXPECT_EQ(TScriptBudget::Of(plain), nullptr);
    TScriptBudget::CloseState(plain);
    lua_State* limited = TScriptBudget::OpenState();
    ASSERT_NE(limited, nullptr);
    TScriptBudget* budget = TScriptBudget::Of(limited);
    ASSERT_NE(budget, nullptr);
    EXPECT_EQ(TScriptBudget::GetLimits().memory, TScriptBudget::kMemoryLimit);
    EXPECT_EQ(TScriptBudget::GetLimits().callTime, TScriptBudget::kCallTimeLimit);
    lua_State* thread = lua_newthread(limited);
    EXPECT_EQ(TScriptBudget::Of(thread), budget);
    TScriptBudget::CloseState(limited);
}

} // namespace
