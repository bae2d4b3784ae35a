/*
 * Checks how TCommandLine reads switches from a command line string and how it builds one from an
 * argv array. Most tests are tables that pair each line with its expected result. The Options
 * helper copies the parser's key/value pairs into std::string pairs, so EXPECT_EQ can compare and
 * print them. The last test uses the EngineStateTest fixture because SetCurrent sets the line that
 * HasPqSwitch then reads.
 */
#include "engine/foundation/core/TCommandLine.h"

#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using TPairs = std::vector<std::pair<std::string, std::string>>;

TPairs Options(const char* line)
{
    TPairs pairs;
    for (const auto& [key, value] : TCommandLine::GetOptions(line))
        pairs.emplace_back(key.CStr(), value.CStr());
    return pairs;
}

TEST(TCommandLine, OptionPairs)
{
    struct TCase
    {
        const char* line;
        TPairs expected;
    };
    // Pairs split at & or at a blank, and an entry without = is dropped. A blank right after
    // options= yields nothing, and a trailing & adds nothing. Switch names match case-sensitively.
    const TCase cases[] = {
        {"options=a=1&b=2 c", {{"a", "1"}, {"b", "2"}}},
        {"options=a=1 b=2", {{"a", "1"}, {"b", "2"}}},
        {"options=x=1&y", {{"x", "1"}}},
        {"options= a=1", {}},
        {"-wd=/tmp options=memorymax=5", {{"memorymax", "5"}}},
        {"options=k=", {{"k", ""}}},
        {"options=k=v&", {{"k", "v"}}},
        {"Options=a=1", {}},
        {"", {}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Options(c.line), c.expected) << c.line;
}

TEST(TCommandLine, CheatCode)
{
    struct TCase
    {
        const char* line;
        const char* code;
    };
    // The code may follow = or a blank; a bare --cheat gives an empty code.
    const TCase cases[] = {
        {"--cheat=abc def", "abc"}, {"-x --cheat abc", "abc"}, {"--cheat", ""},
        {"--multiple --cheat", ""}, {"--cheat=", ""},          {"--CHEAT=abc", ""},
    };
    for (const TCase& c : cases)
        EXPECT_STREQ(TCommandLine::GetCheatCode(c.line).CStr(), c.code) << c.line;
}

TEST(TCommandLine, WorkingFolder)
{
    struct TCase
    {
        const char* line;
        const char* folder;
    };
    // Quotes keep blanks inside the folder, and an unclosed quote runs to the end of the line.
    const TCase cases[] = {
        {"-wd=/srv/game --multiple", "/srv/game"},
        {"-wd=\"/srv/my game\" --multiple", "/srv/my game"},
        {"-wd=\"/srv/unclosed quote", "/srv/unclosed quote"},
        {"-wd=", ""},
        {"-WD=/srv", ""},
    };
    for (const TCase& c : cases)
        EXPECT_STREQ(TCommandLine::GetWorkingFolder(c.line).CStr(), c.folder) << c.line;
}

TEST(TCommandLine, HostProgramAndWindowHandle)
{
    EXPECT_STREQ(TCommandLine::GetHostProgram("-host=firefox -pq=1").CStr(), "firefox");
    // A 300-character host name comes back cut to 259 characters.
    EXPECT_EQ(
        TCommandLine::GetHostProgram(TString("-host=") + std::string(300, 'x').c_str()).Length(),
        259);
    // The handle is read as hex with either letter case; non-hex text or a missing switch gives 0.
    EXPECT_EQ(TCommandLine::GetWindowHandle("-wnd=1a2B"), 0x1a2bu);
    EXPECT_EQ(TCommandLine::GetWindowHandle("-wnd=zz"), 0u);
    EXPECT_EQ(TCommandLine::GetWindowHandle("--multiple"), 0u);
}

TEST(TCommandLine, BuildQuotesArgumentsWithBlanks)
{
    const char* argv[] = {"velmora", "-wd=/srv/my game", "--multiple", "two words", "options=a=1"};
    // argv[0] is left out, and arguments containing blanks are quoted so GetWorkingFolder can read
    // them back.
    const TString line = TCommandLine::Build(5, argv);
    EXPECT_STREQ(line.CStr(), "-wd=\"/srv/my game\" --multiple \"two words\" options=a=1");
    EXPECT_STREQ(TCommandLine::GetWorkingFolder(line).CStr(), "/srv/my game");
    EXPECT_STREQ(TCommandLine::Build(1, argv).CStr(), "");
}

using TCommandLineTest = EngineStateTest;

TEST_F(TCommandLineTest, PqSwitchIsReadFromTheCurrentLine)
{
    TCommandLine::SetCurrent("-pq=1");
    EXPECT_TRUE(HasPqSwitch());
    TCommandLine::SetCurrent("-PQ=1");
    EXPECT_FALSE(HasPqSwitch());
}

} // namespace
