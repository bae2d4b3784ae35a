// The arguments scripts pass to game functions, checked as the checked reader checks a
// table's values: calls from a script file with numbers, names, nothing, tables, NaN and
// the infinities, each asserting the value taken and the one log line, which names the
// file and the line of the call.

#include "game/core/script/ScriptArguments.h"

#include "engine/script/LuaBinder.h"
#include "game/core/script/ContentReader.h"
#include "tests/support/LogTail.h"
#include "tests/support/ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using YOLT::Core::ContentReader;
using YOLT::Core::ScriptArguments;

// What the last call of the probe took.
struct Taken
{
    double number = 0.0;
    bool table = false;
    double field = 0.0;
};
Taken gTaken;

// Probe(number in 0..10, default 7; a table with a field "speed" in 0..5, default 1).
int Probe(lua_State* L)
{
    const ScriptArguments arguments(L, "Probe", "level/fallback");
    gTaken.number = arguments.Number(1, 7.0, {0.0, 10.0});
    const ContentReader table = arguments.Table(2);
    gTaken.table = table.HasTable();
    gTaken.field = table.Number("speed", 1.0, {0.0, 5.0});
    return 0;
}

class ScriptArgumentsTest : public ScriptStateTest
{
protected:
    // Runs text as the file name, line 1 blank so that the call stands on line 2.
    void RunFile(const std::string& text, const char* name)
    {
        const std::string chunk = "\n" + text;
        const std::string source = std::string("@") + name;
        ASSERT_EQ(luaL_loadbuffer(L, chunk.data(), chunk.size(), source.c_str()), 0);
        ASSERT_EQ(lua_pcall(L, 0, 0, 0), 0) << lua_tostring(L, -1);
    }
    // The lines logged since the last call.
    std::string NewLines() { return mTail.Take(Log()); }
    TLogTail mTail;
};

TEST_F(ScriptArgumentsTest, EachWrongArgumentTakesItsFallbackWithOneLineNamingTheScriptLine)
{
    PublishFunction(L, "Probe", &Probe);
    const struct
    {
        const char* call;
        double number;
        bool table;
        double field;
        const char* line; // the fragment of the one line it writes, "" for none
    } cases[] = {
        {"Probe(4, { speed = 2 })", 4.0, true, 2.0, ""},
        {"Probe('4', { speed = 2 })", 4.0, true, 2.0, ""}, // a number's text is a number
        {"Probe(10, {})", 10.0, true, 1.0, ""},
        {"Probe('x', {})", 7.0, true, 1.0,
         "ERROR: content: level/probe.lua:2: Probe argument 1 is a string, not a number; 7 is "
         "used"},
        {"Probe(nil, {})", 7.0, true, 1.0,
         "ERROR: content: level/probe.lua:2: Probe argument 1 is a nil, not a number; 7 is used"},
        {"Probe(0/0, {})", 7.0, true, 1.0, "level/probe.lua:2: Probe argument 1 = "},
        {"Probe(1/0, {})", 7.0, true, 1.0, "level/probe.lua:2: Probe argument 1 = inf is outside"},
        {"Probe(-1e30, {})", 7.0, true, 1.0,
         "level/probe.lua:2: Probe argument 1 = -1e+30 is outside 0..10; 7 is used"},
        {"Probe({}, {})", 7.0, true, 1.0, "Probe argument 1 is a table, not a number; 7 is used"},
        {"Probe(3, 'x')", 3.0, false, 1.0,
         "ERROR: content: level/probe.lua:2: Probe argument 2 is a string, not a table; it is "
         "left out"},
        {"Probe(3)", 3.0, false, 1.0, "Probe argument 2 is a nil, not a table; it is left out"},
        {"Probe(3, 5)", 3.0, false, 1.0, "Probe argument 2 is a number, not a table"},
        {"Probe(3, { speed = 'fast' })", 3.0, true, 1.0,
         "ERROR: content: level/probe.lua:2: Probe.speed is a string, not a number; 1 is used"},
        {"Probe(3, { speed = 0/0 })", 3.0, true, 1.0, "level/probe.lua:2: Probe.speed = "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        gTaken = Taken();
        NewLines();
        RunFile(c.call, "level/probe.lua");
        EXPECT_EQ(gTaken.number, c.number);
        EXPECT_EQ(gTaken.table, c.table);
        EXPECT_EQ(gTaken.field, c.field);
        const std::string lines = NewLines();
        if (c.line[0] == '\0') {
            EXPECT_EQ(lines, "");
            continue;
        }
        EXPECT_NE(lines.find(c.line), std::string::npos) << lines;
        EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
    }
}

// Called from a string of Lua (no script file on the stack), the line names the fallback
// place; called from a function of a file, the line of the call inside it.
TEST_F(ScriptArgumentsTest, ThePlaceIsTheCallsFileAndLineOrTheFallback)
{
    PublishFunction(L, "Probe", &Probe);
    NewLines();
    Run(L, "Probe('x', {})");
    EXPECT_NE(NewLines().find("ERROR: content: level/fallback: Probe argument 1 is a string"),
              std::string::npos);
    RunFile("function Helper(n)\n  Probe(n, {})\nend\nHelper('y')", "level/helper.lua");
    EXPECT_NE(NewLines().find("ERROR: content: level/helper.lua:3: Probe argument 1"),
              std::string::npos);
}

// An entity's creator gets its argument wrapped by the binder: a wrapped table is read,
// anything else is left out with its line.
TEST_F(ScriptArgumentsTest, AWrappedArgumentIsReadOnlyWhenItIsATable)
{
    NewLines();
    Run(L, "good = { speed = 3 }; word = 'x'");
    for (const char* global : {"good", "word", "absent"}) {
        SCOPED_TRACE(global);
        lua_pushstring(L, global);
        lua_gettable(L, LUA_GLOBALSINDEX);
        TLuaTable wrapped(L);
        const ContentReader reader = ScriptArguments::TableOf(&wrapped, "Maker", "level/x");
        const bool isTable = std::string(global) == "good";
        EXPECT_EQ(reader.HasTable(), isTable);
        EXPECT_EQ(reader.Number("speed", 1.0, {0.0, 5.0}), isTable ? 3.0 : 1.0);
        const std::string lines = NewLines();
        EXPECT_EQ(lines.find("level/x: Maker argument 1 is a ") != std::string::npos, !isTable)
            << lines;
    }
    EXPECT_FALSE(ScriptArguments::TableOf(nullptr, "Maker", "level/x").HasTable());
    EXPECT_NE(NewLines().find("level/x: Maker argument 1 is a nil, not a table"),
              std::string::npos);
}

} // namespace
