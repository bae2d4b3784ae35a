#include "engine/script/lua/runtime/LVirtualMachine.h"

#include "tests/engine/script/lua/LuaTestState.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string Formatted(double n)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.14g", n);
    return text;
}

TEST(LVirtualMachineTest, NumberTextIsTheFourteenDigitGeneralFormat)
{
    const double cases[] = {
        1,
        -1,
        0,
        -0.0,
        7,
        10,
        -10,
        123456789,
        2147483648.0,
        -2147483649.0,
        4294967296.0,
        99999999999999.0,
        -99999999999999.0,
        1e14,
        -1e14,
        1e15,
        9007199254740993.0,
        0.5,
        -0.25,
        1e14 - 0.5,
        1.0 / 3,
        1e300,
        -1e-300,
        1.0 / 0.0,
        -1.0 / 0.0,
    };
    for (double n : cases) {
        char text[64];
        luaV_numbertext(n, text, sizeof text);
        EXPECT_EQ(text, Formatted(n)) << Formatted(n);
    }
}

using LVirtualMachineStateTest = LuaBaseStateTest;

// The message of running code as the chunk "=vm", or "ok".
std::string RunMessage(lua_State* L, const char* code)
{
    if (luaL_loadbuffer(L, code, std::strlen(code), "=vm") != 0 || lua_pcall(L, 0, 0, 0) != 0) {
        std::string message = lua_isstring(L, -1) ? lua_tostring(L, -1) : "not a message";
        lua_settop(L, 0);
        return message;
    }
    lua_settop(L, 0);
    return "ok";
}

// The loop records the running instruction only where it may fail or call out: every
// error still names the line of the instruction that failed, also when the lines
// before it ran only instructions that cannot fail.
TEST_F(LVirtualMachineStateTest, ErrorsNameTheLineOfTheFailingInstruction)
{
    const std::pair<const char*, const char*> cases[] = {
        {"local t = {}\nlocal a = 1\nlocal b = a + 1\nreturn b + t",
         "vm:4: attempt to perform arithmetic on local `t' (a table value)"},
        {"local t = {}\nlocal a = 1\nreturn a < t", "vm:3: attempt to compare number with table"},
        {"local t = {}\nlocal a = 1\nreturn a <= t", "vm:3: attempt to compare number with table"},
        {"local t = {}\nlocal a = 1\nreturn a & t",
         "vm:3: attempt to perform arithmetic on local `t' (a table value)"},
        {"local t = {}\nlocal a = 1\nreturn a ^ t",
         "vm:3: attempt to perform arithmetic on local `t' (a table value)"},
        {"local t = {}\nlocal a = 1\nreturn -t",
         "vm:3: attempt to perform arithmetic on local `t' (a table value)"},
        {"local t = {}\nlocal a = 1\nreturn a .. t",
         "vm:3: attempt to concatenate local `t' (a table value)"},
        // A wstring on the left is the one blamed, in narrow mode and in wide mode.
        {"local t = {}\nlocal w = L\"a\"\nreturn w .. t",
         "vm:3: attempt to concatenate local `w' (a wstring value)"},
        {"local w = L\"a\"\nlocal s = \"b\"\nreturn w .. s",
         "vm:3: attempt to concatenate local `w' (a wstring value)"},
        {"local s = \"a\"\nlocal w = L\"b\"\nlocal t = {}\nreturn s .. t .. w",
         "vm:4: attempt to concatenate local `t' (a table value)"},
        {"local t\nlocal a = 1\nreturn t.x", "vm:3: attempt to index local `t' (a nil value)"},
        {"local t\nlocal a = 1\nreturn t[a]", "vm:3: attempt to index local `t' (a nil value)"},
        {"local t\nlocal a = 1\nt.x = a", "vm:3: attempt to index local `t' (a nil value)"},
        {"local t\nlocal a = 1\nreturn t:m()", "vm:3: attempt to index a nil value"},
        {"local f\nlocal a = 1\nf(a)", "vm:3: attempt to call local `f' (a nil value)"},
        {"local f\nlocal a = 1\nreturn f(a)", "vm:3: attempt to call local `f' (a nil value)"},
        {"local t = {}\nlocal a = 1\nt[nil] = a", "vm:3: table index is nil"},
        {"for i = 1, 3 do\nlocal a = 1\ni = {}\nend", "vm:1: `for' initial value must be a number"},
        {"for i = 1, 3, 1 do\nlocal a = 1\nend\nlocal t = {}\nfor i = 1, t do\nend",
         "vm:5: `for' limit must be a number"},
        {"local a = 1\nundefinedName = a\nlocal b = a + 1\nreturn undefinedName.x.y",
         "vm:4: attempt to index field `x' (a nil value)"},
        {"local t = setmetatable({}, {__index = function() local z = 1\nerror('in handler', 2) "
         "end})\nlocal a = 1\nreturn t.x",
         "vm:4: in handler"},
    };
    for (const auto& [code, message] : cases) {
        EXPECT_EQ(RunMessage(L, code), message) << code;
    }
}

std::vector<std::pair<int, int>> gHookLines; // (the hook's line, the frame's current line)

void RecordLines(lua_State* L, lua_Debug* ar)
{
    const int line = ar->currentline;
    lua_getinfo(L, "l", ar);
    gHookLines.emplace_back(line, ar->currentline);
}

// The lines every hook call saw while code ran with the given hook.
std::vector<std::pair<int, int>> HookLines(lua_State* L, const char* code, int mask, int count,
                                           lua_Hook hook = RecordLines)
{
    gHookLines.clear();
    lua_sethook(L, hook, mask, count);
    EXPECT_EQ(RunMessage(L, code), "ok");
    lua_sethook(L, nullptr, 0, 0);
    return gHookLines;
}

// A line hook, and a count hook alone (counted a straight run at a time, at backward
// jumps, calls and returns), see the line of the instruction the frame is at.
TEST_F(LVirtualMachineStateTest, HooksSeeTheLineOfTheRunningInstruction)
{
    const char* code = "local n = 0\nfor i = 1, 40 do\n  n = n + i\nend\n"
                       "local j = 0\nwhile j < 40 do\n  j = j + 1\nend\nreturn n";

    const auto lines = HookLines(L, code, LUA_MASKLINE, 0);
    ASSERT_GT(lines.size(), 80u);
    for (const auto& [line, current] : lines) {
        EXPECT_EQ(current, line);
    }

    const auto counted = HookLines(L, code, LUA_MASKCOUNT, 7);
    ASSERT_GT(counted.size(), 10u);
    for (const auto& [line, current] : counted) {
        // At a backward jump: the for loop's own line, or the end of the while loop's
        // condition (line 6); the last ones at the return and the call.
        EXPECT_TRUE(current == 2 || current == 6 || current == 9) << current;
    }
}

int gEventsBeforeSwitch = 0;

// A hook that sets a line hook in its place at its given event.
void SwitchToLineHook(lua_State* L, lua_Debug*)
{
    if (--gEventsBeforeSwitch == 0)
        lua_sethook(L, RecordLines, LUA_MASKLINE, 0);
}

// A call or return hook that sets a line hook: the very next line already meets it, in
// the function entered or returned to.
TEST_F(LVirtualMachineStateTest, HooksSetInAHookTakeEffectAtOnce)
{
    const char* code = "local function f()\n  local a = 1\n  return a\nend\n"
                       "local b = f()\nlocal c = b + 1\nreturn c";

    gEventsBeforeSwitch = 2; // the chunk's call, then f's
    const auto afterCall = HookLines(L, code, LUA_MASKCALL, 0, SwitchToLineHook);
    ASSERT_GE(afterCall.size(), 1u);
    EXPECT_EQ(afterCall[0].first, 2); // the called function's first line

    gEventsBeforeSwitch = 1; // f's return
    const auto afterReturn = HookLines(L, code, LUA_MASKRET, 0, SwitchToLineHook);
    ASSERT_GE(afterReturn.size(), 1u);
    EXPECT_EQ(afterReturn[0].first, 6); // the caller's next line
}

} // namespace
