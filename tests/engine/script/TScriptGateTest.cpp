// The gate from the engine into script code: every way the engine can start script code,
// each hostile in three forms (a loop that never ends, an allocation that never ends, an
// error), ends within the budget or runs no script code at all; the state goes on, its
// memory stays under the limit, a stop request is heard, and an error never ends the
// process. The engine's and the game's sources go through the gate.

#include "engine/script/TScriptGate.h"

#include "engine/script/TLuaTable.h"
#include "engine/script/TScriptBudget.h"
#include "tests/support/ScriptTestSupport.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <unistd.h>
#include <vector>

namespace ScriptGateCensus {

constexpr std::size_t kMemoryLimit = std::size_t{4} << 20;
constexpr long kSteps = 200000;

// Limits by steps, so that every case ends alike on any machine.
TScriptLimits StepLimits()
{
    TScriptLimits limits;
    limits.instructions = kSteps;
    limits.memory = kMemoryLimit;
    return limits;
}

struct TForm
{
    const char* name;
    const char* function; // a function expression
    const char* closeLog; // the line of a state that closes with it as a finaliser
};

const TForm kForms[] = {
    {"loop", "function() while true do end end",
     "script: finalisers stopped as the state closed: "},
    {"allocation",
     "function() local t, i = {}, 0 while true do i = i + 1 t[i] = string.rep('x', 4096) .. i "
     "end end",
     "script: finalisers ran out of memory as the state closed (a block of "},
    {"error", "function() error('hostile') end", nullptr},
};

// One way the engine starts script code: a script (HOSTILE stands for the form's
// function) that sets the hostile code up, then what the engine does that may reach it.
struct TEntryKind
{
    const char* name;
    const char* setup;
    std::function<void(TScript&)> trigger;
    bool runsScript; // false: the engine reaches no script code at all
};

void CallGlobal(TScript& script, const char* name)
{
    TScriptGate::PushGlobal(script.GetState(), name);
    script.RunFunction(0, 0);
}

const TEntryKind kKinds[] = {
    {"engine call", "Hostile = HOSTILE", [](TScript& s) { CallGlobal(s, "Hostile"); }, true},
    {"engine lookup of globals", "_ALERT = nil setmetatable(_G, {__index = HOSTILE})",
     [](TScript& s) {
         s.GetGlobalNumber("absent");
         s.GetGlobalTable("absent");
         lua_pushnumber(s.GetState(), 1);
         s.RunFunction(0, 0); // its handler "_ALERT" is looked up, then the call fails
     },
     false},
    {"engine store of globals", "setmetatable(_G, {__newindex = HOSTILE})",
     [](TScript& s) { s.SetGlobalString("absent", "text"); }, false},
    {"field read with __index", "Settings = setmetatable({}, {__index = HOSTILE})",
     [](TScript& s) {
         std::unique_ptr<TLuaTable> table = s.GetGlobalTable("Settings");
         ASSERT_NE(table, nullptr);
         table->GetNumber("absent", 1);
     },
     true},
    {"finaliser at a collection",
     "Hostile = function() local u = newproxy(true) getmetatable(u).__gc = HOSTILE u = nil "
     "collectgarbage() end",
     [](TScript& s) { CallGlobal(s, "Hostile"); }, true},
    {"finaliser of a collection between calls",
     "gKeep = newproxy(true) getmetatable(gKeep).__gc = HOSTILE",
     [](TScript& s) {
         // A collection outside any call: its finaliser runs as a call of its own.
         lua_pushnil(s.GetState());
         TScriptGate::SetGlobal(s.GetState(), "gKeep");
         lua_setgcthreshold(s.GetState(), 0);
     },
     true},
    {"error handler _ALERT", "_ALERT = HOSTILE Failing = function() error('first') end",
     [](TScript& s) { CallGlobal(s, "Failing"); }, true},
    {"error handler of xpcall",
     "Hostile = function() xpcall(function() error('first') end, HOSTILE) end",
     [](TScript& s) { CallGlobal(s, "Hostile"); }, true},
    {"error handler of a stop",
     "Hostile = function() xpcall(function() while true do end end, HOSTILE) end",
     [](TScript& s) { CallGlobal(s, "Hostile"); }, true},
    {"coroutine resume",
     "Task = function() return function() coroutine.yield() local f = HOSTILE f() end end",
     [](TScript& s) {
         TScriptGate::PushGlobal(s.GetState(), "Task");
         s.RunFunction(0, 1); // the function Task hands back starts, up to its yield
         lua_pop(s.GetState(), 1);
         s.Resume(0);
     },
     true},
    {"metamethod of an API operation between calls",
     "Settings = setmetatable({}, {__index = HOSTILE})",
     [](TScript& s) {
         lua_State* L = s.GetState();
         TScriptGate::PushGlobal(L, "Settings");
         lua_pushstring(L, "absent");
         lua_gettable(L, -2); // a call of its own: bounded, and its error ends nothing
         lua_pop(L, 2);
     },
     true},
    {"lua_call between calls", "Hostile = HOSTILE",
     [](TScript& s) {
         TScriptGate::PushGlobal(s.GetState(), "Hostile");
         lua_call(s.GetState(), 0, 0);
     },
     true},
};

struct TCase
{
    const TEntryKind* kind;
    const TForm* form;
    std::string name;
};

// Every kind in every form; with loopsOnly, every kind in the form of a loop.
std::vector<TCase> Cases(bool loopsOnly)
{
    std::vector<TCase> cases;
    for (const TEntryKind& kind : kKinds)
        for (const TForm& form : kForms)
            if (!loopsOnly || std::string(form.name) == "loop")
                cases.push_back({&kind, &form, std::string(kind.name) + " " + form.name});
    return cases;
}

std::string SetupText(const TCase& c)
{
    std::string text = c.kind->setup;
    const std::string placeholder = "HOSTILE";
    for (size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at))
        text.replace(at, placeholder.size(), c.form->function);
    return text;
}

constexpr auto CensusCaseName = [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
};

class TScriptGateTest : public ScriptTest, public ::testing::WithParamInterface<TCase>
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        TScriptBudget::SetLimits(StepLimits());
        mScript = std::make_unique<TScript>();
        ASSERT_TRUE(mScript->IsValid());
        mScript->DoLuaString(SetupText(GetParam()).c_str());
        ASSERT_EQ(CountInLog("stopped"), 0) << Log();
    }
    void TearDown() override
    {
        mScript.reset();
        TScriptBudget::SetQuitCheck(nullptr);
    }

    // The state goes on: a plain call works, and it holds no more than its limit.
    void ExpectTheStateGoesOn()
    {
        ASSERT_TRUE(mScript->IsValid());
        mScript->DoLuaString("rawset(_G, 'done', 1 + 1)");
        EXPECT_EQ(mScript->GetGlobalNumber("done"), 2) << Log();
        EXPECT_LE(TScriptBudget::Of(mScript->GetState())->GetMemoryInUse(), kMemoryLimit);
    }

    std::unique_ptr<TScript> mScript;
};

TEST_P(TScriptGateTest, EndsWithinTheBudgetAndTheStateGoesOn)
{
    const TCase& c = GetParam();
    c.kind->trigger(*mScript);
    ExpectTheStateGoesOn();
    if (!c.kind->runsScript) {
        EXPECT_EQ(CountInLog("stopped"), 0) << "no script code ran:\n" << Log();
    }
}

INSTANTIATE_TEST_SUITE_P(Census, TScriptGateTest, ::testing::ValuesIn(Cases(false)),
                         CensusCaseName);

// A stop request while a hostile loop runs: nothing but the request can end it (no clock,
// no step limit), and it ends at the request's first poll.
class TScriptGateStopRequestTest : public TScriptGateTest
{
};

TEST_P(TScriptGateStopRequestTest, IsHeard)
{
    const TCase& c = GetParam();
    TScriptLimits limits;
    limits.callTime = std::chrono::hours(1);
    limits.grace = std::chrono::hours(1);
    limits.memory = kMemoryLimit;
    TScriptBudget::SetLimits(limits);
    int asked = 0;
    TScriptBudget::SetQuitCheck([&asked] { return ++asked > 0; });
    c.kind->trigger(*mScript);
    if (c.kind->runsScript) {
        EXPECT_GE(asked, 1);
    }
    TScriptBudget::SetQuitCheck(nullptr);
    ExpectTheStateGoesOn();
}

INSTANTIATE_TEST_SUITE_P(Census, TScriptGateStopRequestTest, ::testing::ValuesIn(Cases(true)),
                         CensusCaseName);

// Finalisers still pending as the state closes run as one call of their own, on the short
// share of the budget and under the memory limit; the state closes, with one line.
class TScriptGateCloseTest : public ScriptTest, public ::testing::WithParamInterface<TForm>
{
};

TEST_P(TScriptGateCloseTest, FinalisersAtCloseEnd)
{
    TScriptLimits limits = StepLimits();
    if (std::string(GetParam().name) == "allocation")
        limits.instructions = 0; // the memory limit ends it, not the steps its copies count
    TScriptBudget::SetLimits(limits);
    auto script = std::make_unique<TScript>();
    ASSERT_TRUE(script->IsValid());
    const std::string text = std::string("keep = {} for i = 1, 3 do keep[i] = newproxy(true) "
                                         "getmetatable(keep[i]).__gc = ") +
                             GetParam().function + " end";
    script->DoLuaString(text.c_str());
    ASSERT_NE(TScriptBudget::Of(script->GetState()), nullptr);
    script.reset();
    if (GetParam().closeLog != nullptr) {
        EXPECT_EQ(CountInLog(GetParam().closeLog), 1) << Log();
    }
    EXPECT_EQ(CountInLog("script: finalisers"), GetParam().closeLog != nullptr ? 1 : 0) << Log();
}

INSTANTIATE_TEST_SUITE_P(Forms, TScriptGateCloseTest, ::testing::ValuesIn(kForms),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScriptTest, FinalisersAtCloseHearAStopRequestAtOnce)
{
    TScriptLimits limits;
    limits.callTime = std::chrono::hours(1);
    limits.grace = std::chrono::hours(1);
    TScriptBudget::SetLimits(limits);
    auto script = std::make_unique<TScript>();
    script->DoLuaString("keep = newproxy(true) getmetatable(keep).__gc = function() while true "
                        "do end end");
    int asked = 0;
    TScriptBudget::SetQuitCheck([&asked] { return ++asked > 0; });
    script.reset();
    TScriptBudget::SetQuitCheck(nullptr);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(CountInLog("stopped: the program is closing"), 1) << Log();
}

// Once a call has been stopped, every later call into the state runs on the short share,
// said once; a state never stopped keeps the whole budget.
TEST_F(ScriptTest, AStoppedStateGetsTheShortShareFromThenOn)
{
    TScriptBudget::SetLimits(StepLimits());
    TScript script;
    script.DoLuaString("setmetatable(_G, {__index = function() while true do end end})");
    for (int i = 0; i < 3; ++i)
        script.DoLuaString("local x = absent");
    const long shortSteps = kSteps / TScriptBudget::kShortShare;
    EXPECT_EQ(CountInLog("stopped: ran past " + std::to_string(kSteps) + " instructions"), 1)
        << Log();
    EXPECT_EQ(CountInLog("stopped: ran past " + std::to_string(shortSteps) + " instructions"), 2)
        << Log();
    EXPECT_EQ(CountInLog("its calls get"), 1) << Log();
}

// A finaliser belongs to its object, not to the call a collection happens to come in:
// its error, or the budget's stop of it, is a line of its own, and the call runs on to its
// end (a window's script half-way through making its buttons, say).
class TScriptGateFinaliserInACallTest : public ScriptTest,
                                        public ::testing::WithParamInterface<TForm>
{
};

TEST_P(TScriptGateFinaliserInACallTest, FailsAloneAndTheCallGoesOn)
{
    TScriptBudget::SetLimits(StepLimits());
    TScript script;
    const std::string text = std::string("local u = newproxy(true) getmetatable(u).__gc = ") +
                             GetParam().function +
                             " u = nil collectgarbage() finished = 'the call ran on'";
    script.DoLuaString(text.c_str());
    EXPECT_EQ(GlobalString(script.GetState(), "finished"), "the call ran on") << Log();
    EXPECT_EQ(CountInLog("script error in a finaliser: "), 1) << Log();
}

INSTANTIATE_TEST_SUITE_P(Forms, TScriptGateFinaliserInACallTest, ::testing::ValuesIn(kForms),
                         [](const auto& info) { return std::string(info.param.name); });

// A run of failing finalisers writes its first lines and then counts the rest.
TEST_F(ScriptTest, ManyFailingFinalisersAreCountedInOneLine)
{
    TScript script;
    script.DoLuaString("local keep = {} for i = 1, 100 do keep[i] = newproxy(true) "
                       "getmetatable(keep[i]).__gc = function() error('hostile') end end "
                       "keep = nil collectgarbage() finished = 'yes'");
    EXPECT_EQ(GlobalString(script.GetState(), "finished"), "yes") << Log();
    EXPECT_EQ(CountInLog("script error in a finaliser: "), 4) << Log();
    EXPECT_EQ(CountInLog("script error in a finaliser: 97 more finalisers failed"), 1) << Log();
}

// print counts the bytes it writes before it writes them: a budget that stops the call
// stops the output.
TEST_F(ScriptTest, PrintIsChargedBeforeItWrites)
{
    TScriptLimits limits;
    limits.instructions = 100000;
    TScriptBudget::SetLimits(limits);
    TScript script;
    testing::internal::CaptureStdout();
    script.DoLuaString("local s = string.rep('x', 1000000) while true do print(s) end");
    const std::string out = testing::internal::GetCapturedStdout();
    // 100000 steps and as many again of grace, at 64 bytes a step, and a check interval.
    EXPECT_LT(out.size(), std::size_t{3} * 100000 * kLuaBytesPerStep);
    EXPECT_EQ(CountInLog("stopped: "), 1) << Log();
}

// print never waits for its output: on a pipe that nobody reads (full after a few pieces)
// the call goes on, drops what the pipe does not take, and is stopped by its budget.
TEST_F(ScriptTest, PrintNeverWaitsOnAnOutputNobodyReads)
{
    TScriptLimits limits;
    limits.instructions = 100000;
    TScriptBudget::SetLimits(limits);
    int unread[2] = {};
    ASSERT_EQ(pipe(unread), 0);
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    ASSERT_GE(dup2(unread[1], STDOUT_FILENO), 0);
    TScript script;
    script.DoLuaString("local s = string.rep('x', 100000) while true do print(s) end");
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    close(unread[0]);
    close(unread[1]);
    EXPECT_EQ(CountInLog("stopped: "), 1) << Log();
}

// The engine's and the game's sources make no call into a script and look no global up
// with a metamethod but through the gate.
TEST(TScriptGateSources, EveryEntryGoesThroughTheGate)
{
    const std::filesystem::path root = VELMORA_SOURCE_DIR;
    const std::regex entry(R"(\blua_(pcall|cpcall|resume|dostring|dobuffer|dochunk|dofile)\s*\()");
    const std::regex globals(R"(\blua_(gettable|settable)\s*\([^;]*LUA_GLOBALSINDEX)");
    const std::filesystem::path gate = root / "engine/script/TScriptGate.cpp";
    const std::filesystem::path interpreter = root / "engine/script/lua";
    int files = 0;
    for (const char* area : {"engine", "game"}) {
        for (const auto& item : std::filesystem::recursive_directory_iterator(root / area)) {
            const std::filesystem::path& path = item.path();
            const std::string ext = path.extension().string();
            if (ext != ".cpp" && ext != ".h" && ext != ".inl")
                continue;
            if (path == gate || path.string().rfind(interpreter.string() + "/", 0) == 0)
                continue;
            ++files;
            std::ifstream in(path);
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                const bool marked = line.find(TScriptGate::kInCallMarker) != std::string::npos;
                const std::string code = line.substr(0, line.find("//"));
                if (std::regex_search(code, entry) || (!marked && std::regex_search(code, globals)))
                    ADD_FAILURE() << path.lexically_relative(root).string() << ":" << number << ": "
                                  << line;
            }
        }
    }
    EXPECT_GT(files, 500);
}

} // namespace ScriptGateCensus
