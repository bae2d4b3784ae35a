// The soak's and the playthrough's reading of the game's log: which lines report a
// problem and which an error (a table of lines), a watch of errors only,
// each problem line counted once however often the file is read, the remains of an old
// line past the newest one (after the log went round) not counted again, and a missing
// file read as one without lines.

#include "tools/spabot/bot/runs/LogWatch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace YOLT::Velmora {
namespace {

namespace fs = std::filesystem;

TEST(LogWatchTest, LinesThatReportAProblem)
{
    const struct
    {
        const char* line;
        bool problem;
        bool error;
    } cases[] = {
        {"Sun Dec 13 01:00:00 2026: ERROR: credits: cannot open \"x\"", true, true},
        {"Sun Dec 13 01:00:00 2026: Lua error: scripts/a.lua:3: boom", true, true},
        {"Sun Dec 13 01:00:00 2026: lua_resume ERROR: cannot resume dead coroutine", true, true},
        {"Sun Dec 13 01:00:00 2026: xml: a.xml: packed data corrupt", true, false},
        {"Sun Dec 13 01:00:00 2026: ui: window script: the script x failed", true, false},
        {"Sun Dec 13 01:00:00 2026: graphics: image: a.png: Not Found", true, false},
        {"Sun Dec 13 01:00:00 2026: players: the player file is damaged", true, false},
        {"Sun Dec 13 01:00:00 2026: engine started, display 800 x 600", false, false},
        {"Sun Dec 13 01:00:00 2026: shell: level selector: spa2 day 1 chosen", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LogWatch::IsProblem(c.line), c.problem) << c.line;
        EXPECT_EQ(LogWatch::IsError(c.line), c.error) << c.line;
    }
}

class LogWatchFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "velmora_logwatch_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mFolder = pattern;
    }
    void TearDown() override { fs::remove_all(mFolder); }
    void Write(const std::string& text) const
    {
        std::ofstream(File(), std::ios::binary | std::ios::trunc) << text;
    }
    fs::path File() const { return mFolder / "logfile.txt"; }

    fs::path mFolder;
};

TEST_F(LogWatchFile, EachProblemLineCountsOnceAndTheRemainsOfOneAreNoNewLine)
{
    LogWatch watch;
    EXPECT_TRUE(watch.ReadNew(mFolder / "missing.txt").empty());
    const std::string first = "t1: ERROR: entity: constructor \"X\" failed";
    const std::string second = "t2: Lua error: day.lua:4: attempt to call a nil value";
    Write("t0: started\n" + first + "\n");
    EXPECT_EQ(watch.ReadNew(File()), std::vector<std::string>{first});
    Write("t0: started\n" + first + "\n" + second + "\n");
    EXPECT_EQ(watch.ReadNew(File()), std::vector<std::string>{second});
    EXPECT_EQ(watch.GetProblemCount(), 2);
    // The log went round: a newer line overwrote the start of the older ones, whose ends
    // (one of them a problem line's) lie past it; a byte of zeros ends the file.
    Write("t0: started\nt3: a quiet line\n" + second.substr(9) + "\n" + std::string(3, '\0'));
    EXPECT_TRUE(watch.ReadNew(File()).empty());
    EXPECT_EQ(watch.GetProblemCount(), 2);
}

// A watch of errors passes over the other problem lines.
TEST_F(LogWatchFile, AWatchOfErrorsCountsOnlyTheErrorLines)
{
    LogWatch watch(LogWatch::Watched::Errors);
    const std::string error = "t2: ERROR: spa: reminders: x made no window y";
    Write("t0: started\nt1: graphics: image: a.png: not found\n" + error + "\n");
    EXPECT_EQ(watch.ReadNew(File()), std::vector<std::string>{error});
    EXPECT_EQ(watch.GetProblemCount(), 1);
}

} // namespace
} // namespace YOLT::Velmora
