// Reading script lists and sub-tables through the window script of the tests'
// in-process engine, and content values through ContentReader (the checked reader
// behind ReadNumberInRange): numbers in and out of their range, of the wrong type,
// absent; names, sub-tables and list entries of the wrong type; globals; and the one log
// line each refusal writes.

#include "game/core/script/LuaReading.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/script/TLuaTable.h"
#include "engine/script/TScript.h"
#include "game/core/script/ContentReader.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/LogTail.h"
#include "tests/support/TEngineFixture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using YOLT::Core::ContentReader;
using YOLT::Core::GetSubTable;
using YOLT::Core::ReadLuaStringArray;

// An absent result gives an empty vector, so a failed read compares equal to no strings.
std::vector<std::string> Texts(const std::optional<std::vector<TString>>& strings)
{
    std::vector<std::string> texts;
    for (const TString& text : strings.value_or(std::vector<TString>{}))
        texts.push_back(text.CStr());
    return texts;
}

using LuaReadingOnEngine = EngineStateTest;

// ReadLuaStringArray reads a global list when no table is given, or the key within that table
// otherwise. Numbers come back as their text, "5" and "2.5", while tables and booleans in the list
// are skipped. A missing or non-table value gives no result.
TEST_F(LuaReadingOnEngine, ListsGiveTheirStringsAndNumbersOnly)
{
    EXPECT_FALSE(ReadLuaStringArray("names", nullptr).has_value()) << "no window script";
    TEngineFixture engine;
    ASSERT_TRUE(engine.Start());
    TScript& script = engine.WindowScript();
    script.DoLuaString("names = { 'a', 5, {}, 'b', true }\n"
                       "config = { names = { 'x', 2.5 }, other = 1 }\n"
                       "notalist = 'a'");
    EXPECT_EQ(Texts(ReadLuaStringArray("names", nullptr)),
              (std::vector<std::string>{"a", "5", "b"}));
    EXPECT_FALSE(ReadLuaStringArray("missing", nullptr).has_value());
    EXPECT_FALSE(ReadLuaStringArray("notalist", nullptr).has_value());

    std::unique_ptr<TLuaTable> config = script.GetGlobalTable("config");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(Texts(ReadLuaStringArray("names", config.get())),
              (std::vector<std::string>{"x", "2.5"}));
    EXPECT_FALSE(ReadLuaStringArray("other", config.get()).has_value());
    // GetSubTable answers only for a table value, and a null parent gives null rather than
    // failing.
    EXPECT_NE(GetSubTable(config.get(), "names"), nullptr);
    EXPECT_EQ(GetSubTable(config.get(), "other"), nullptr);
    EXPECT_EQ(GetSubTable(nullptr, "names"), nullptr);
}

// Each test starts the log in its own temporary folder, so LogText reads only what that test wrote
// and NewLines hands out just the lines since its last call.
class ContentReaderTest : public EngineStateTest
{
protected:
    void SetUp() override { InitLog(mFolder.Path().c_str()); }

    std::string LogText() const { return TTempFolder::Read(GetLogPath().CStr()); }
    // The lines logged since the last call.
    std::string NewLines() { return mTail.Take(LogText()); }

    TTempFolder mFolder;
    TLogTail mTail;
};

TEST_F(ContentReaderTest, NumbersOutsideTheirRangeOrOfAnotherTypeTakeTheFallbackWithOneLine)
{
    TScript script;
    script.DoLuaString("t = { good = 4.5, text = '7', nan = 0/0, huge = 1e30, low = -3,"
                       "     word = 'three', list = {}, yes = true, edge = 10 }");
    // The reader joins the place "level/x" and the path "t" with each key to name the value in its
    // log line, as in "level/x: t.low".
    const ContentReader reader(script.GetGlobalTable("t"), "level/x", "t");
    const struct
    {
        const char* key;
        double expected;
        const char* line; // the fragment of its log line, "" for none
    } cases[] = {
        {"good", 4.5, ""},
        {"text", 7.0, ""}, // a numeric string is a number
        {"edge", 10.0, ""},
        {"absent", 1.0, ""},
        {"nan", 1.0, "level/x: t.nan = "},
        {"huge", 1.0, "level/x: t.huge = 1e+30 is outside 0..10; 1 is used"},
        {"low", 1.0, "level/x: t.low = -3 is outside 0..10; 1 is used"},
        {"word", 1.0, "level/x: t.word is a string, not a number; 1 is used"},
        {"list", 1.0, "level/x: t.list is a table, not a number; 1 is used"},
        {"yes", 1.0, "level/x: t.yes is a boolean, not a number; 1 is used"},
    };
    // Discards anything already logged so the first case sees only its own lines.
    NewLines();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The range is inclusive, so 10 passes. An absent key falls back silently, while NaN,
        // out-of-range values and non-numbers each log one line and take 1.
        EXPECT_EQ(reader.Number(c.key, 1.0, {0.0, 10.0}), c.expected);
        const std::string lines = NewLines();
        if (c.line[0] == '\0')
            EXPECT_EQ(lines, "");
        else
            EXPECT_NE(lines.find(c.line), std::string::npos) << lines;
        // Fits is true exactly when Number stayed silent, which includes the absent key.
        EXPECT_EQ(reader.Fits(c.key, {0.0, 10.0}), c.line[0] == '\0');
    }
    // Integers are checked before they are truncated.
    EXPECT_EQ(reader.Integer("good", 0, {0.0, 10.0}), 4);
    // 1e30 fails the range and takes the fallback 2, while 4.5 passed and truncated to 4.
    EXPECT_EQ(reader.Integer("huge", 2, {0.0, 10.0}), 2);
}

TEST_F(ContentReaderTest, NamesSubTablesListsAndGlobalsOfTheWrongTypeAreLeftOut)
{
    TScript script;
    script.DoLuaString("t = { name = 'a', number = 5, list = { {x = 1}, 'b', {x = 1e9} },"
                       "      table = {}, flag = 3 }\n"
                       "belt = 'x'");
    const ContentReader reader(script.GetGlobalTable("t"), "level/y", "t");
    NewLines();
    // String turns the number 5 into "5". A table gives an empty name with a line, and an absent
    // key gives one silently.
    EXPECT_EQ(std::string(reader.String("name").CStr()), "a");
    EXPECT_EQ(std::string(reader.String("number").CStr()), "5");
    EXPECT_EQ(std::string(reader.String("table").CStr()), "");
    EXPECT_NE(NewLines().find("level/y: t.table is a table, not a name"), std::string::npos);
    EXPECT_EQ(std::string(reader.String("absent").CStr()), "");
    // Bool treats the number 3 as true.
    EXPECT_TRUE(reader.Bool("flag"));

    EXPECT_FALSE(reader.Sub("name").HasTable());
    EXPECT_NE(NewLines().find("level/y: t.name is a string, not a table; it is left out"),
              std::string::npos);
    const ContentReader list = reader.Sub("list");
    ASSERT_TRUE(list.HasTable());
    // SubAt counts from 1, and the path grows with each level, so a bad field three deep is named
    // "t.list[3].x".
    EXPECT_EQ(list.SubAt(1).Number("x", 0, {0.0, 2.0}), 1.0);
    EXPECT_FALSE(list.SubAt(2).HasTable());
    EXPECT_NE(NewLines().find("level/y: t.list[2] is a string, not a table"), std::string::npos);
    EXPECT_EQ(list.SubAt(3).Number("x", 0, {0.0, 2.0}), 0.0);
    EXPECT_NE(NewLines().find("level/y: t.list[3].x = 1e+09 is outside 0..2"), std::string::npos);
    // NumberAt reads a list entry directly; entry 1 is a table, so the fallback 3 is taken with a
    // line.
    EXPECT_EQ(list.NumberAt(1, 3.0, {0.0, 10.0}), 3.0);
    EXPECT_NE(NewLines().find("t.list[1] is a table, not a number"), std::string::npos);

    // A reader without a table answers its fallbacks and says nothing.
    const ContentReader none = reader.Sub("absent");
    EXPECT_FALSE(none.HasTable());
    EXPECT_EQ(none.Number("x", 7.0, {0.0, 1.0}), 7.0);
    EXPECT_EQ(NewLines(), "");

    // Global names the value by its bare global name. A string is logged, an absent global and a
    // table are not, and a null state gives no table.
    EXPECT_FALSE(ContentReader::Global(script.GetState(), "belt", "level/z").HasTable());
    EXPECT_NE(NewLines().find("level/z: belt is a string, not a table"), std::string::npos);
    EXPECT_FALSE(ContentReader::Global(script.GetState(), "nothing", "level/z").HasTable());
    EXPECT_TRUE(ContentReader::Global(script.GetState(), "t", "level/z").HasTable());
    EXPECT_EQ(NewLines(), "");
    EXPECT_FALSE(ContentReader::Global(nullptr, "t", "level/z").HasTable());
}

} // namespace
