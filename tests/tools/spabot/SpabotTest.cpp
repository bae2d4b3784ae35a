// spabot as its users run it: one command line plays any activity of the catalogue with
// the player of its kind (a spa day, a minigame's tier, the dressing room) and prints
// what it came to; what no player plays is refused with the reason; and the folders it is
// given relative to the current folder are the ones it uses, as are recordmaker's: a
// relative data folder never sends the player's files into the real home folder.

#include "tests/tools/ToolTest.h"

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using SpabotTest = ToolTest;

size_t CountLines(const std::string& text)
{
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST_F(SpabotTest, PlaysEachKindOfCatalogueActivityToItsEndOnOneLine)
{
    const struct
    {
        std::vector<std::string> arguments;
        const char* line; // the whole first line
        size_t lines;     // lines printed
    } cases[] = {
        {{"--activity", "spa1", "--number", "1"},
         "spa1 day 1: score [0-9.]+ \\(minimum 225, expert 260\\), rank [1-3]; served [0-9]+, .*",
         2}, // and what the bot did before and during the day
        {{"--activity", "MeditationMiniGame", "--number", "2", "--seed", "5"},
         "MeditationMiniGame tier 2: score [0-9.]+ \\(minimum [0-9]+, expert [0-9]+\\), rank "
         "[0-3]; game [0-9.]+ s, wall [0-9.]+ s",
         1},
        {{"--activity", "Sandalwood", "--number", "3", "--slow"},
         "Sandalwood tier 3 \\(slow\\): score [0-9.]+ \\(minimum 16, expert 32\\), rank [0-3]; "
         "game [0-9.]+ s, wall [0-9.]+ s",
         1},
        {{"--activity", "Mixer", "--number", "2", "--profile", "casual"},
         "Mixer tier 2: score [0-9.]+ \\(minimum 6, expert 18\\), rank [0-3]; game [0-9.]+ s, "
         "wall [0-9.]+ s",
         1},
        {{"--activity", "CustomizeJadeGame", "--shots", "frames"},
         "CustomizeJadeGame: [1-9][0-9]* items clicked, the look kept; game [0-9.]+ s, wall "
         "[0-9.]+ s",
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments[1]);
        const TToolResult played = Run("spabot", c.arguments);
        EXPECT_EQ(played.mStatus, 0) << played.mOut << played.mErr;
        EXPECT_TRUE(
            std::regex_match(played.mOut.substr(0, played.mOut.find('\n')), std::regex(c.line)))
            << played.mOut;
        EXPECT_EQ(CountLines(played.mOut), c.lines) << played.mOut;
    }
    // The frames went to the folder named relative to where spabot was started.
    for (const char* moment : {"start", "dressed"})
        EXPECT_TRUE(fs::is_regular_file(mFolder / "frames" /
                                        (std::string("CustomizeJadeGame_") + moment + ".png")))
            << moment;
}

TEST_F(SpabotTest, RefusesWhatNoPlayerPlaysWithTheReason)
{
    const struct
    {
        std::vector<std::string> arguments;
        const char* said;
    } cases[] = {
        {{"--activity", "spa77"}, "spabot: cannot play spa77 1: \"spa77\" is not in the catalogue"},
        {{"--activity", "spa1", "--number", "6"},
         "spabot: cannot play spa1 6: \"spa1\" has no day 6 in the catalogue"},
        {{"--activity", "Mixer", "--number", "9"},
         "spabot: cannot play Mixer 9: \"Mixer\" has no tier 9 in the catalogue"},
        {{"--activity", "CustomizeJadeGame", "--number", "2"},
         "spabot: cannot play CustomizeJadeGame 2: \"CustomizeJadeGame\" is played without a "
         "number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        const TToolResult refused = Run("spabot", c.arguments);
        EXPECT_EQ(refused.mStatus, 1);
        EXPECT_NE(refused.mErr.find(c.said), std::string::npos) << refused.mErr;
        EXPECT_EQ(refused.mOut, "");
    }
    // A balance table's rows each start a new profile: a kept one is refused, as is a pace
    // of no known profile.
    const TToolResult kept = Run("spabot", {"--balance", "--data", "kept"});
    EXPECT_EQ(kept.mStatus, 2);
    EXPECT_NE(kept.mErr.find("spabot: --balance plays every row on a new player's profile: it "
                             "takes no --data"),
              std::string::npos)
        << kept.mErr;
    EXPECT_FALSE(fs::exists(mFolder / "kept"));
    const TToolResult nobody = Run("spabot", {"--profile", "nobody"});
    EXPECT_EQ(nobody.mStatus, 2);
    EXPECT_NE(nobody.mErr.find("spabot: --profile: nobody is none of casual, skilled"),
              std::string::npos)
        << nobody.mErr;
    const TToolResult empty = Run("spabot", {"--data", ""});
    EXPECT_EQ(empty.mStatus, 2);
    EXPECT_NE(empty.mErr.find("spabot: --data must name a folder, not an empty text"),
              std::string::npos)
        << empty.mErr;
}

// The platform takes XDG_DATA_HOME only when it is absolute (else the player's own folder
// below $HOME): a tool given a relative data folder makes it absolute first.
TEST_F(SpabotTest, ARelativeDataFolderLeavesTheHomeFolderUntouched)
{
    const fs::path home = mFolder / "home";
    fs::create_directories(home);
    mEnvironment = {{"HOME", home.string()}};
    mUnset = {"XDG_DATA_HOME"};
    const struct
    {
        const char* tool;
        std::vector<std::string> arguments;
        const char* data; // the data folder the arguments name
    } cases[] = {
        {"spabot", {"--activity", "CustomizeJadeGame", "--data", "spabot-data"}, "spabot-data"},
        {"recordmaker", {"--data", "./recordmaker-data/", "--won", "2"}, "recordmaker-data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        const TToolResult run = Run(c.tool, c.arguments);
        EXPECT_EQ(run.mStatus, 0) << run.mOut << run.mErr;
        EXPECT_TRUE(fs::is_regular_file(mFolder / c.data / "yolt" / "velmora" / "prefs.dat"));
        EXPECT_TRUE(fs::is_empty(home)) << "something was written below " << home;
    }
}

} // namespace
