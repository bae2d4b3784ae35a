// What every tool of tools/ does the same way: --help and -h, a wrong command line,
// numbers on the command line, an input that is a folder, and output folders.

#include "tests/tools/ToolTest.h"

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

using ToolHelpTest = ToolTest;

// Each entry names a tool by its folder or script name under tools/, which is also the name Run
// looks up, so the set of names must match what EveryToolOfTheFolderIsInTheTable finds.
struct TTool
{
    const char* mName;
    // In these tests it is never run on its own: it only carries -h or an unknown option, and the
    // tool must then do nothing, so the files it names need not exist.
    std::vector<std::string> mWork;  // a command line it would act on
    // Refused with exit status 2 and the usage line as the only line on standard error; an empty
    // list means the tool is started with no arguments at all.
    std::vector<std::string> mWrong; // a command line it refuses with its usage line
};

// Every program and script of tools/.
const TTool kTools[] = {
    {"anmconvert", {"a.xml", "out.anm"}, {"a.xml"}},
    {"check-format", {"--fix"}, {"--fix", "--fix"}},
    {"ci-playthrough", {"finish"}, {"now"}},
    {"ci-time", {"--cores", "0,1", "--jobs", "2"}, {"--jobs"}},
    {"colorkey", {"in.png", "out.png"}, {"in.png"}},
    {"contentcheck", {"assets", "names.txt"}, {"assets"}},
    {"hvpack", {"out.hvp", "content"}, {"out.hvp"}},
    {"image-seeds", {"png", "jpeg"}, {"png"}},
    {"install-deps", {}, {"now"}},
    {"luarun", {"--gc-stress"}, {}},
    {"make-fuzz-seeds", {"build"}, {}},
    {"mkmvec", {"font.ttf", "out.mvec"}, {"font.ttf"}},
    {"oggdamage", {"no-granules", "in.ogg", "out.ogg"}, {"no-granules", "in.ogg"}},
    {"oggscore", {"a.score", "out.ogg"}, {"a.score"}},
    {"oggsynth", {"out.ogg", "--seconds", "1"}, {"out.ogg", "--seconds"}},
    {"particledemo", {"out", "1"}, {}},
    {"pngjpeg", {"a.png", "out.jpg"}, {"a.png"}},
    {"prefs-seeds", {"out"}, {}},
    {"recordmaker", {"--data", "out"}, {"--won", "3"}},
    {"run-fuzzers", {"bin", "corpus", "1"}, {"bin"}},
    {"run-shuffled", {"build", "1"}, {}},
    {"savekill", {"--kills", "1"}, {"--kills"}},
    {"scriptlist", {"a.lua"}, {}},
    {"sounddemo", {}, {"loud"}},
    {"spabot", {"--day", "1"}, {"--seed"}},
    {"spritedemo", {"out", "1"}, {}},
    {"svgsheet", {"a.sheet", "out", "work"}, {"a.sheet", "out"}},
    {"textdemo", {"out"}, {}},
    {"texturedemo", {"out"}, {}},
    {"vfsdump", {"."}, {"--resolve"}},
    {"windowplayer", {"--day", "spa1:1"}, {"--seed"}},
    {"xclose", {"Velmora Spa", "1"}, {}},
    {"xpeek", {"1", "0", "0"}, {"1"}},
    {"zxmlpack", {"a.xml", "out.xml"}, {"a.xml"}},
};

// More command lines the tools refuse with their usage line alone, before anything is
// done: an option's value missing at the end (no tool takes the option's name for the
// file or folder it writes), and an option that goes only with another one.
const struct
{
    const char* mName;
    // Added to kTools' own mWrong lines by AWrongCommandLineGetsTheUsageLine, so one tool can have
    // several entries here.
    std::vector<std::string> mWrong;
} kMoreWrong[] = {
    {"particledemo", {"--content"}},
    {"particledemo", {"out", "--content"}},
    {"mkmvec", {"font.ttf", "--codes"}},
    {"contentcheck", {"assets", "names.txt", "--known"}},
    {"spabot", {"--day", "1", "--content"}},
    {"windowplayer", {"--shots", "shots"}},
    {"windowplayer", {"--day", "spa1:1", "--journey-days", "2"}},
    {"run-fuzzers", {"bin", "corpus", "1", "--logs"}},
    {"ci-time", {"--warm", "--cores"}},
    {"ci-playthrough", {"stop", "5"}},
    {"ci-playthrough", {"finish", "soon"}},
    {"ci-playthrough", {"stop", "--owner", "5"}},
    {"ci-playthrough", {"start", "--owner", "now"}},
    {"ci-playthrough", {"start", "--owner"}},
};

// Splits text at each '\n'; a last piece with no newline after it is dropped, so "a\nb" gives
// {"a"}, "a\nb\n" gives {"a", "b"} and "" gives nothing, and each line the tests count must end
// with a newline.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // The condition assigns end before each pass, and start moves just past the newline found.
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

TEST_F(ToolHelpTest, EveryToolOfTheFolderIsInTheTable)
{
    std::set<std::string> found;
    for (const fs::directory_entry& entry :
         fs::directory_iterator(fs::path(VELMORA_SOURCE_DIR) / "tools")) {
        const std::string name = entry.path().filename().string();
        // Every folder except support is a built program, and every regular file with the owner's
        // execute bit is a script; other files are not tools.
        const bool program = entry.is_directory() && name != "support";
        const bool script = entry.is_regular_file() && (entry.status().permissions() &
                                                        fs::perms::owner_exec) != fs::perms::none;
        if (program || script)
            found.insert(name);
    }
    std::set<std::string> listed;
    for (const TTool& tool : kTools)
        listed.insert(tool.mName);
    // Comparing sets fails both for a tool missing from kTools and for an entry whose tool is
    // gone; order does not matter, and a name listed twice counts once.
    EXPECT_EQ(found, listed);
}

// --help alone, or -h at the end of a command line the tool would act on, prints what it
// does, its usage and its options, and does nothing else.
TEST_F(ToolHelpTest, EveryToolAnswersHelpAndDoesNothingElse)
{
    for (const TTool& tool : kTools) {
        std::vector<std::string> withWork = tool.mWork;
        withWork.push_back("-h");
        const TToolResult alone = Run(tool.mName, {"--help"});
        const TToolResult atEnd = Run(tool.mName, withWork);
        SCOPED_TRACE(tool.mName);
        // Both ways of asking for help must exit 0 and write nothing to standard error.
        for (const TToolResult* result : {&alone, &atEnd}) {
            EXPECT_EQ(result->mStatus, 0);
            EXPECT_EQ(result->mErr, "");
        }
        // Run removes its .stdout and .stderr files, so an empty folder means the tool itself
        // wrote nothing.
        EXPECT_TRUE(fs::is_empty(mFolder));
        // Identical output shows -h is honoured before the working arguments are acted on.
        EXPECT_EQ(atEnd.mOut, alone.mOut);
        const std::vector<std::string> lines = Lines(alone.mOut);
        // The help needs at least a usage line, a description and the -h line; ASSERT ends the
        // test at the first tool whose help is shorter.
        ASSERT_GE(lines.size(), 3u) << alone.mOut;
        const std::string usage = std::string("usage: ") + tool.mName;
        // rfind(x, 0) == 0 tests for a prefix: the line is "usage: NAME" alone or followed by a
        // space and its arguments, so "usage: NAMEx" fails.
        EXPECT_TRUE(lines[0] == usage || lines[0].rfind(usage + " ", 0) == 0) << lines[0];
        // Checked first because back() on an empty line would be undefined.
        EXPECT_FALSE(lines[1].empty());
        EXPECT_EQ(lines[1].back(), '.') << lines[1];
        EXPECT_EQ(lines.back(), "  -h, --help          print this help and do nothing else");
    }
}

TEST_F(ToolHelpTest, AWrongCommandLineGetsTheUsageLine)
{
    std::vector<std::pair<const char*, std::vector<std::string>>> lines;
    for (const TTool& tool : kTools)
        lines.emplace_back(tool.mName, tool.mWrong);
    for (const auto& more : kMoreWrong)
        lines.emplace_back(more.mName, more.mWrong);
    for (const auto& [name, wrong] : lines) {
        // Only the name and the wrong command line matter here; mWork stays empty.
        const TTool tool{name, {}, wrong};
        const TToolResult result = Run(tool.mName, tool.mWrong);
        std::string words;
        for (const std::string& word : wrong)
            words += " " + word;
        // The trace shows the tool and its arguments, as in "spabot --seed".
        SCOPED_TRACE(tool.mName + words);
        // Exit status 2 marks a command line refused; failures while working give 1, as the folder
        // test below expects.
        EXPECT_EQ(result.mStatus, 2);
        const std::vector<std::string> lines = Lines(result.mErr);
        // Exactly one line: the usage line with no message before it, unlike an unknown option,
        // which adds a line naming it.
        ASSERT_EQ(lines.size(), 1u) << result.mErr;
        EXPECT_EQ(lines[0].rfind(std::string("usage: ") + tool.mName, 0), 0u) << lines[0];
        EXPECT_EQ(result.mOut, "");
        EXPECT_TRUE(fs::is_empty(mFolder));
    }
}

// An option the tool does not know, first or last on a command line it would act on, is
// refused by name with the usage line before anything is done: no tool takes it for a
// file or folder to write.
TEST_F(ToolHelpTest, AnUnknownOptionIsRefusedWithTheUsageLine)
{
    const std::string unknown = "--no-such-option";
    for (const TTool& tool : kTools) {
        std::vector<std::string> first{unknown};
        first.insert(first.end(), tool.mWork.begin(), tool.mWork.end());
        std::vector<std::string> last = tool.mWork;
        last.push_back(unknown);
        // The option goes both before and after the working arguments, so a tool that stops
        // parsing options after its first positional argument fails the last case.
        for (const std::vector<std::string>* arguments : {&first, &last}) {
            const TToolResult result = Run(tool.mName, *arguments);
            SCOPED_TRACE(std::string(tool.mName) + (arguments == &first ? " first" : " last"));
            EXPECT_EQ(result.mStatus, 2);
            const std::vector<std::string> lines = Lines(result.mErr);
            // The first line names the option and the second is the usage line.
            ASSERT_EQ(lines.size(), 2u) << result.mErr;
            EXPECT_EQ(lines[0], std::string(tool.mName) + ": unknown option " + unknown);
            EXPECT_EQ(lines[1].rfind(std::string("usage: ") + tool.mName, 0), 0u) << lines[1];
            EXPECT_EQ(result.mOut, "");
            EXPECT_TRUE(fs::is_empty(mFolder));
        }
    }
}

// A number that is not one, or lies outside its range, is refused by the option's name
// before anything is done.
TEST_F(ToolHelpTest, NumbersOnTheCommandLineAreReadStrictly)
{
    struct TCase
    {
        const char* mTool;
        std::vector<std::string> mArguments;
        std::string mMessage;
    };
    // Shared prefixes: each message ends with the refused text in double quotes, so "abc" gives
    // ...600, not "abc".
    const std::string seconds = "oggsynth: --seconds must be a number from 0.001 to 600, not ";
    const std::string rate = "oggsynth: --rate must be a whole number from 8000 to 192000, not ";
    const std::string frames = "spritedemo: FRAMES must be a whole number from 1 to 100, not ";
    // The oggsynth case with 600 seconds and 8 channels has each value in range, but 600 x 44100 x
    // 8 = 211680000 exceeds 134217728 samples, so the product is refused; in the xpeek case with
    // 0x2a the message concerns W, so that value gets past WINDOW.
    const TCase cases[] = {
        {"oggsynth", {"out.ogg", "--seconds", "abc"}, seconds + "\"abc\""},
        {"oggsynth", {"out.ogg", "--seconds", "1e9"}, seconds + "\"1e9\""},
        {"oggsynth", {"out.ogg", "--seconds", "nan"}, seconds + "\"nan\""},
        {"oggsynth", {"out.ogg", "--seconds", "1e999"}, seconds + "\"1e999\""},
        {"oggsynth", {"out.ogg", "--seconds", ""}, seconds + "\"\""},
        {"oggsynth", {"out.ogg", "--seconds", " 1"}, seconds + "\" 1\""},
        {"oggsynth", {"out.ogg", "--rate", "1e12"}, rate + "\"1e12\""},
        {"oggsynth", {"out.ogg", "--rate", "-44100"}, rate + "\"-44100\""},
        {"oggsynth", {"out.ogg", "--rate", "44100.5"}, rate + "\"44100.5\""},
        {"oggsynth",
         {"out.ogg", "--channels", "9"},
         "oggsynth: --channels must be a whole number from 1 to 8, not \"9\""},
        {"oggsynth",
         {"out.ogg", "--quality", "2"},
         "oggsynth: --quality must be a number from -0.1 to 1, not \"2\""},
        {"oggsynth",
         {"out.ogg", "--loud", "1"},
         "oggsynth: unknown option --loud\nusage: oggsynth OUT.ogg [--OPTION VALUE]..."},
        {"oggsynth",
         {"out.ogg", "--seconds", "600", "--channels", "8"},
         "oggsynth: 600 s at 44100 Hz in 8 channels is larger than 134217728 samples"},
        {"spritedemo", {"out", "5x"}, frames + "\"5x\""},
        {"spritedemo", {"out", "0"}, frames + "\"0\""},
        {"particledemo",
         {"out", "1001"},
         "particledemo: FRAMES must be a whole number from 1 to 1000, not \"1001\""},
        {"anmconvert",
         {"--version", "3", "a.xml", "b.anm"},
         "anmconvert: --version must be a whole number from 1 to 2, not \"3\""},
        {"xclose",
         {"Velmora Spa", "1.5"},
         "xclose: SECONDS must be a whole number from 1 to 3600, not \"1.5\""},
        {"xpeek",
         {"0", "1", "1"},
         "xpeek: WINDOW must be a whole number from 1 to 4294967295, not \"0\""},
        {"xpeek",
         {"0x2a", "1", "1", "0", "1"},
         "xpeek: W must be a whole number from 1 to 32767, not \"0\""},
        {"recordmaker",
         {"--data", "out", "--won", "51"},
         "recordmaker: --won must be a whole number from 0 to 50, not \"51\""},
        {"run-fuzzers",
         {"bin", "corpus", "0"},
         "run-fuzzers: SECONDS must be a whole number from 1 to 86400, not \"0\""},
    };
    // Standard error is compared whole, message plus newline, so the --loud case's two lines,
    // message and usage, are both checked.
    for (const TCase& c : cases) {
        const TToolResult result = Run(c.mTool, c.mArguments);
        SCOPED_TRACE(c.mTool);
        EXPECT_EQ(result.mStatus, 2);
        EXPECT_EQ(result.mErr, c.mMessage + "\n");
        EXPECT_EQ(result.mOut, "");
        EXPECT_TRUE(fs::is_empty(mFolder));
    }
}

// A folder given where a file is read is reported by name and reason, never an abort.
TEST_F(ToolHelpTest, AFolderForAnInputFileIsReportedByNameAndReason)
{
    // A folder named where a file is read; the cases name it relatively because Run starts each
    // tool inside mFolder.
    std::filesystem::create_directory(mFolder / "dir");
    // Makes fonts and, inside it, a folder with a font file's name, for textdemo, which reads the
    // fonts it finds in the folder it is given.
    std::filesystem::create_directories(mFolder / "fonts" / "dir.mvec");
    struct TCase
    {
        const char* mTool;
        std::vector<std::string> mArguments;
        const char* mMessage;
    };
    // For hvpack the text after '=' is the file read, and the message names only that part.
    const TCase cases[] = {
        {"zxmlpack", {"dir", "out.zxml"}, "zxmlpack: cannot read dir: Is a directory\n"},
        {"zxmlpack", {"-d", "dir", "out.xml"}, "zxmlpack: cannot read dir: Is a directory\n"},
        {"scriptlist", {"dir"}, "scriptlist: cannot read dir: Is a directory\n"},
        {"hvpack", {"out.hvp", "x=dir"}, "hvpack: cannot read dir: Is a directory\n"},
        {"luarun", {"dir"}, "luarun: cannot read dir: Is a directory\n"},
        {"anmconvert", {"dir", "out.anm"}, "anmconvert: cannot read dir: Is a directory\n"},
        {"mkmvec", {"dir", "out.mvec"}, "mkmvec: cannot read dir: Is a directory\n"},
        {"textdemo", {"out", "fonts"}, "textdemo: cannot read fonts/dir.mvec: Is a directory\n"},
    };
    for (const TCase& c : cases) {
        const TToolResult result = Run(c.mTool, c.mArguments);
        // Exit status 1 is a failure while working, not a refused command line; "Is a directory"
        // is the system's text for that error.
        EXPECT_EQ(result.mStatus, 1) << c.mTool;
        EXPECT_EQ(result.mErr, c.mMessage) << c.mTool;
        EXPECT_EQ(result.mOut, "") << c.mTool;
    }
}

// The folders a tool writes into are made when missing, as the examples of docs/tools.md
// need.
TEST_F(ToolHelpTest, OutputFoldersAreMadeWhenMissing)
{
    // mWritten is relative to mFolder and names one file the tool writes inside the folder it was
    // given.
    struct TCase
    {
        const char* mTool;
        std::vector<std::string> mArguments;
        const char* mWritten;
    };
    // Some paths end in '/' and some do not; both forms must work.
    const TCase cases[] = {
        {"texturedemo", {"a/out/"}, "a/out/frame.png"},
        {"spritedemo", {"b/out", "1"}, "b/out/frame_00.png"},
        {"textdemo", {"c/out/"}, "c/out/screen.png"},
        {"particledemo", {"d/out", "1"}, "d/out/frame_000.png"},
        {"prefs-seeds", {"e/out"}, "e/out/chunks-small"},
        {"image-seeds", {"f/png", "f/jpeg"}, "f/jpeg/baseline.jpg"},
    };
    // None of these folders exist before the run, so each tool must make every level of the path
    // itself.
    for (const TCase& c : cases) {
        const TToolResult result = Run(c.mTool, c.mArguments);
        EXPECT_EQ(result.mStatus, 0) << c.mTool << ": " << result.mErr;
        EXPECT_TRUE(fs::is_regular_file(mFolder / c.mWritten)) << c.mWritten;
    }

    // An empty regular file where a folder of the path would have to go.
    Write("file", "");
    const TToolResult refused = Run("texturedemo", {"file/out"});
    EXPECT_EQ(refused.mStatus, 1);
    // Making a folder under a file fails with the system's "Not a directory", reported with exit
    // status 1 and the path as given.
    EXPECT_EQ(refused.mErr, "texturedemo: cannot make folder file/out: Not a directory\n");
}

} // namespace
