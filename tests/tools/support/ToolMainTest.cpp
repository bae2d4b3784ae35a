// What RunTool does around a tool's work: help instead of the work, an option the help
// does not list refused before it, and an exception turned into a message and exit code 1.

#include "tools/support/ToolMain.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const TToolHelp kHelp{"tool", "FILE", "Does a thing.", "  FILE                a file\n"};
const TToolHelp kScriptHelp{"runner", "SCRIPT [ARGS...]", "Runs a script.", "", true};

int sCalls = 0;

int Work(int, char**)
{
    ++sCalls;
    return 7;
}

int RunWith(const TToolHelp& help, std::vector<std::string> arguments, int (*body)(int, char**))
{
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    return RunTool(help, static_cast<int>(argv.size() - 1), argv.data(), body);
}

TEST(ToolMainTest, HelpIsAnsweredInsteadOfTheWork)
{
    struct TCase
    {
        const TToolHelp& mHelp;
        std::vector<std::string> mArguments;
        bool mHelped;
    };
    const TCase cases[] = {
        {kHelp, {"tool", "--help"}, true},
        {kHelp, {"tool", "a", "-h"}, true},
        {kHelp, {"tool", "a"}, false},
        {kScriptHelp, {"runner", "-h", "s.lua"}, true},
        {kScriptHelp, {"runner", "s.lua", "--help"}, false},
    };
    for (const TCase& c : cases) {
        sCalls = 0;
        testing::internal::CaptureStdout();
        const int status = RunWith(c.mHelp, c.mArguments, &Work);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(status, c.mHelped ? 0 : 7) << c.mArguments.back();
        EXPECT_EQ(sCalls, c.mHelped ? 0 : 1) << c.mArguments.back();
        EXPECT_EQ(out, c.mHelped ? HelpText(c.mHelp) : "") << c.mArguments.back();
    }
    EXPECT_EQ(HelpText(kHelp), "usage: tool FILE\nDoes a thing.\n  FILE                a file\n"
                               "  -h, --help          print this help and do nothing else\n");
}

// Every word that begins with "-" and is no number must be an option the help lists,
// except a listed option's value, what follows "--" where the tool passes it on, and
// (for a script runner) what follows the first operand. A listed option whose value is
// missing at the end gets the usage line alone: no tool takes the option's name for its
// operand.
TEST(ToolMainTest, AnOptionTheHelpDoesNotListIsRefusedBeforeTheWork)
{
    const TToolHelp help{"tool", "[--content DIR] [-d] FILE [-- ARGUMENTS...]", "Does a thing.",
                         "  --content DIR       a folder\n"
                         "                      (-x on a line of its own is no option)\n"
                         "  -d, --decode        unpack\n"
                         "  FILE                a file\n"
                         "  -- ARGUMENTS        passed on\n"};
    struct TCase
    {
        const TToolHelp& mHelp;
        std::vector<std::string> mArguments;
        const char* mUnknown; // null: the work runs; "": the usage line alone
    };
    const TCase cases[] = {
        {help, {"tool", "--content", "-x", "a"}, nullptr},
        {help, {"tool", "-d", "a"}, nullptr},
        {help, {"tool", "--decode", "a"}, nullptr},
        {help, {"tool", "a", "-5"}, nullptr},
        {help, {"tool", "a", "-0.25"}, nullptr},
        {help, {"tool", "-"}, nullptr},
        {help, {"tool", "a", "--", "--anything", "-x"}, nullptr},
        {help, {"tool", "a", "--content"}, ""},
        {help, {"tool", "--content"}, ""},
        {help, {"tool", "-d", "--content", "a", "--content"}, ""},
        {help, {"tool", "--bogus", "a"}, "--bogus"},
        {help, {"tool", "a", "-x"}, "-x"},
        {help, {"tool", "a", "--contents", "b"}, "--contents"},
        {help, {"tool", "a", "--helpful"}, "--helpful"},
        {kHelp, {"tool", "--", "a"}, "--"},
        {kScriptHelp, {"runner", "s.lua", "--anything"}, nullptr},
        {kScriptHelp, {"runner", "--anything", "s.lua"}, "--anything"},
    };
    for (const TCase& c : cases) {
        sCalls = 0;
        testing::internal::CaptureStderr();
        const int status = RunWith(c.mHelp, c.mArguments, &Work);
        const std::string err = testing::internal::GetCapturedStderr();
        SCOPED_TRACE(c.mArguments[1] + " " + c.mArguments.back());
        if (c.mUnknown == nullptr) {
            EXPECT_EQ(status, 7);
            EXPECT_EQ(sCalls, 1);
            EXPECT_EQ(err, "");
        } else {
            EXPECT_EQ(status, 2);
            EXPECT_EQ(sCalls, 0);
            const std::string usage =
                std::string("usage: ") + c.mHelp.mName + " " + c.mHelp.mUsage + "\n";
            EXPECT_EQ(err, c.mUnknown[0] == '\0'
                               ? usage
                               : std::string(c.mHelp.mName) + ": unknown option " + c.mUnknown +
                                     "\n" + usage);
        }
    }
}

TEST(ToolMainTest, AnExceptionBecomesAMessageAndExitCodeOne)
{
    struct TCase
    {
        int (*mBody)(int, char**);
        const char* mMessage;
    };
    const TCase cases[] = {
        {[](int, char**) -> int { throw std::bad_alloc(); }, "tool: out of memory\n"},
        {[](int, char**) -> int { throw std::length_error("vector too long"); },
         "tool: vector too long\n"},
        {[](int, char**) -> int { throw 42; }, "tool: stopped by an unexpected failure\n"},
    };
    for (const TCase& c : cases) {
        testing::internal::CaptureStderr();
        const int status = RunWith(kHelp, {"tool", "a"}, c.mBody);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.mMessage);
        EXPECT_EQ(status, 1);
    }
}

} // namespace
