// The player file's keys as the game lists them, the bytes their chunks take, and the
// notice and log lines that tell what a damaged file cost, however much that is.

#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/files/TPathMap.h"
#include "engine/foundation/prefs/TPrefs.h"
#include "game/core/data/GameUserData.h"
#include "game/core/data/HighScoreEntry.h"
#include "game/core/data/PlayerFileKeys.h"
#include "game/core/data/PlayerFileLosses.h"
#include "game/core/data/PlayerFileNotice.h"
#include "tests/game/core/data/GameStrings.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace YOLT::Core {
namespace {

using Testing::GameText;
using TItem = PlayerFileLosses::TItem;

// Checks that the player and shared key lists come back exactly as given here, in alphabetical
// order with no repeats, that only a key of "hs" plus one digit from 0 to 4 gets a high score
// rank, and that GroupOf returns the keys told about together.
TEST(PlayerFileKeys, TheKeysAreListedOnceAndTheHighScoresAskedForByName)
{
    // These keys belong to one player; the shared ones below are written with user -1 in the later
    // tests.
    const std::vector<TString> player = {"firsttime", "musicvolume", "name", "soundvolume",
                                         "userdata"};
    const std::vector<TString> shared = {"currentuser", "fullscreen", "hs0", "hs1",
                                         "hs2",         "hs3",        "hs4"};
    // Vectors are compared whole, so a changed order, a repeat or an extra key fails as surely as
    // a missing one.
    EXPECT_EQ(PlayerFileKeys::PlayerKeys(), player);
    EXPECT_EQ(PlayerFileKeys::SharedKeys(), shared);
    struct TCase
    {
        const char* key;
        // The expected rank, or -1 when the key is no high score.
        int rank;
    };
    // A key that sorts before "hs0" is no high score for that.
    const TCase cases[] = {{"hs0", 0}, {"hs4", 4}, {"hs5", -1},  {"hs", -1},  {"hs00", -1},
                           {"ha", -1}, {"a", -1},  {"name", -1}, {"hs-1", -1}};
    // "hs00" and "hs-1" fail although their digits could read as 0 or -1, so the rank is taken
    // only from the exact five key spellings, not by parsing a number.
    for (const TCase& c : cases)
        EXPECT_EQ(PlayerFileKeys::HighScoreRank(c.key), c.rank) << c.key;
    // The two volumes come back as one group, the five high score keys as another, and "name"
    // alone; an unknown key returns itself so callers still get one entry.
    EXPECT_EQ(PlayerFileKeys::GroupOf("soundvolume"),
              (std::vector<TString>{"musicvolume", "soundvolume"}));
    EXPECT_EQ(PlayerFileKeys::GroupOf("hs2").size(), 5u);
    EXPECT_EQ(PlayerFileKeys::GroupOf("name"), std::vector<TString>{"name"});
    EXPECT_EQ(PlayerFileKeys::GroupOf("other"), std::vector<TString>{"other"});
}

// Points the data folders at a fresh temporary folder before each test, so anything written under
// them lands there and goes when mFolder does.
class PlayerFileKeysOnDisk : public EngineStateTest
{
protected:
    void SetUp() override
    {
        EngineStateTest::SetUp();
        TPathMap::Get().SetDataFolders(mFolder.Path().c_str(), "", "");
    }
    TTempFolder mFolder;
};

// Each key's chunk, as the store writes it, takes from its least to its most bytes with
// the values the game writes under it: the least with the shortest, the most with the
// longest.
TEST_F(PlayerFileKeysOnDisk, ChunkBytesSpanTheValuesTheGameWrites)
{
    // Sixteen times four is 64 bytes, used as the longest value for both "name" and "currentuser".
    const std::string longName = "\xF0\x9F\x8C\xB8\xF0\x9F\x8C\xB8\xF0\x9F\x8C\xB8\xF0\x9F\x8C"
                                 "\xB8\xF0\x9F\x8C\xB8\xF0\x9F\x8C\xB8\xF0\x9F\x8C\xB8\xF0\x9F"
                                 "\x8C\xB8\xF0\x9F\x8C\xB8\xF0\x9F\x8C\xB8\xF0\x9F\x8C\xB8\xF0"
                                 "\x9F\x8C\xB8\xF0\x9F\x8C\xB8\xF0\x9F\x8C\xB8\xF0\x9F\x8C\xB8"
                                 "\xF0\x9F\x8C\xB8"; // sixteen four-byte characters
    struct TCase
    {
        const char* key;
        // -1 for a shared key, otherwise the player the value is written for.
        int user;
        std::string least;
        std::string most;
    };
    // The record and the score always have one fixed size, so their least and most chunks are the
    // same value and must match.
    const std::string record(GameUserData::kRecordSize, 'r');
    const std::string score(HighScoreEntry::kSize, 's');
    const TCase cases[] = {
        {"name", 0, "A", longName},      {"firsttime", 0, "0", "1"},
        {"musicvolume", 0, "0", "1000"}, {"soundvolume", 0, "0", "1000"},
        {"userdata", 0, record, record}, {"currentuser", -1, "", longName},
        {"fullscreen", -1, "0", "1"},    {"hs0", -1, score, score},
    };
    // Player 0 holds a value no case sets, so each case adds one chunk.
    TPrefs prefs(false, "pvqzrkwmtsHJ", "velmora");
    prefs.SetString("zz", "1", 0);
    // Measured once; each case then rebuilds the same file plus one chunk, so the difference in
    // size is that chunk alone.
    const size_t without = prefs.BuildFileImage().size();
    for (const TCase& c : cases) {
        const PlayerFileKeys::TChunkBytes bytes = PlayerFileKeys::ChunkBytes(c.key);
        // "userdata" and "hs0" go through SetBinary with their exact byte count; the rest are
        // written as text.
        const bool text = c.key != std::string("userdata") && c.key != std::string("hs0");
        for (const auto& [value, expected] :
             {std::pair{c.least, bytes.least}, std::pair{c.most, bytes.most}}) {
            TPrefs with(false, "pvqzrkwmtsHJ", "velmora");
            with.SetString("zz", "1", 0);
            if (text)
                with.SetString(c.key, value.c_str(), c.user);
            else
                with.SetBinary(c.key, value.data(), int(value.size()), c.user);
            EXPECT_EQ(with.BuildFileImage().size() - without, expected) << c.key << " " << value;
        }
        // Both bounds must be whole multiples of 8 bytes.
        EXPECT_EQ(bytes.least % 8, 0u) << c.key;
        EXPECT_EQ(bytes.most % 8, 0u) << c.key;
    }
    EXPECT_EQ(PlayerFileKeys::ChunkBytes("firsttime").least, 40u);
    // Leaving out the owner takes 8 bytes off the chunk: 40 becomes 32.
    EXPECT_EQ(PlayerFileKeys::ChunkBytes("firsttime", false).least, 32u) << "without its owner";
    // A key the list does not know has no size, so its most is 0.
    EXPECT_EQ(PlayerFileKeys::ChunkBytes("other").most, 0u);
}

// Builds count losses of "userdata", one per player from user 0, named from "Player1"; for example
// Records(3) gives users 0, 1 and 2 named "Player1" to "Player3".
std::vector<TItem> Records(size_t count)
{
    std::vector<TItem> items;
    for (size_t n = 0; n < count; ++n) {
        TItem item;
        item.kind = TItem::TKind::kValue;
        item.user = int(n);
        item.key = "userdata";
        item.name = TString::Printf("Player%zu", n + 1);
        items.push_back(item);
    }
    return items;
}

// However many values were lost, the notice names a few and counts the rest, the log lists
// them (up to its bound, then counts what it leaves out), and the sentence about the kept
// copy ends the notice.
TEST(PlayerFileWords, AFewLossesAreNamedAndTheRestCounted)
{
    struct TCase
    {
        size_t lost;
        // How many losses the notice names before it counts the rest.
        size_t named;
        std::string more; // the words after the named ones
    };
    // Up to four losses are all named; from five on, three are named and the rest counted, so 5
    // gives "2 more". Past 200 the note in brackets changes because the log stops listing: 201
    // gives 3 named, "198 more" and "the first 200".
    const TCase cases[] = {
        {1, 1, ""},
        {3, 3, ""},
        {4, 4, ""},
        {5, 3, "; and 2 more (the log lists them)"},
        {9, 3, "; and 6 more (the log lists them)"},
        {200, 3, "; and 197 more (the log lists them)"},
        {201, 3, "; and 198 more (the log lists the first 200)"},
        {5000, 3, "; and 4997 more (the log lists the first 200)"},
    };
    for (const TCase& c : cases) {
        const std::vector<TItem> items = Records(c.lost);
        std::string expected;
        // Each named loss shows user plus one: user 0 is "player 1" with the name "Player1".
        for (size_t n = 0; n < c.named; ++n)
            expected += std::string(n == 0 ? "" : "; ") + "the progress record of player " +
                        std::to_string(n + 1) + " (\"Player" + std::to_string(n + 1) + "\")";
        EXPECT_EQ(PlayerFileNotice::LostWords(items, &GameText).CStr(), expected + c.more)
            << c.lost;
    }
}

TEST(PlayerFileWords, TheLogListsTheFirstLossesThenHowManyMore)
{
    TTempFolder folder;
    for (const size_t lost : {size_t(3), size_t(5000)}) {
        // The log is opened in the temporary folder for this one call and closed with nullptr
        // before its file is read back.
        InitLog(folder.Path().c_str());
        PlayerFileNotice::Log(Records(lost));
        InitLog(nullptr);
        const std::string log = TTempFolder::Read(folder / "logfile.txt");
        size_t lines = 0;
        // Counts each listed loss by searching on from just past the last match.
        for (size_t at = log.find("lost \"userdata\" of player"); at != std::string::npos;
             at = log.find("lost \"userdata\" of player", at + 1))
            ++lines;
        // With 3 losses all are listed; with 5000 only kLoggedItems are.
        EXPECT_EQ(lines, std::min(lost, PlayerFileNotice::kLoggedItems)) << lost;
        // 5000 less the 200 listed leaves 4800, so this line only appears when the list was cut
        // short.
        const bool counted = log.find("lost 4800 more values, not listed") != std::string::npos;
        // On failure, shows the last 300 characters of the log, where the count line should be.
        EXPECT_EQ(counted, lost == 5000) << log.substr(log.size() > 300 ? log.size() - 300 : 0);
        // Even 5000 losses must leave the log under 40000 bytes.
        EXPECT_LT(log.size(), 40000u) << "the log keeps its room";
    }
}

// One translator for both: the player's words come from the string table, the log's are
// the developer's, and each names the same loss.
TEST(PlayerFileWords, EachLossIsToldToThePlayerAndTheLog)
{
    using TKind = TItem::TKind;
    struct TCase
    {
        TKind kind;
        int user;
        const char* key;
        const char* name;
        const char* given;
        std::string player;
        std::string log;
        // The file does not prove it was there: told as lost only if it was.
        bool maybe = false;
    };
    // Players are told one-based: user 2 is "player 3". A given name adds "now called", and a key
    // the table does not know falls back to quoting it: "zz" gives "the value \"zz\"". "hs1"
    // becomes rank 2, and kLaterPlayers with user -1 covers every player. With maybe set, each
    // line gains "if there was one" or "if there were any".
    const TCase cases[] = {
        {TKind::kEverything, -1, "", "", "", "every player, their progress and the high scores",
         "the whole file"},
        {TKind::kPlayer, 2, "", "", "", "all of player 3 (name, options and progress)",
         "every value of player 3"},
        {TKind::kValue, 0, "userdata", "Bo", "", "the progress record of player 1 (\"Bo\")",
         "\"userdata\" of player 1 (\"Bo\")"},
        {TKind::kValue, 1, "name", "", "", "the name of player 2", "\"name\" of player 2"},
        {TKind::kValue, 1, "name", "", "Player 2", "the name of player 2 (now called \"Player 2\")",
         "\"name\" of player 2, now called \"Player 2\""},
        {TKind::kValue, 0, "zz", "Bo", "", "the value \"zz\" of player 1 (\"Bo\")",
         "\"zz\" of player 1 (\"Bo\")"},
        {TKind::kValue, -1, "hs1", "", "", "high score rank 2", "\"hs1\" of the shared values"},
        {TKind::kValue, -1, "currentuser", "", "", "the current player's name",
         "\"currentuser\" of the shared values"},
        {TKind::kValue, -1, "zz", "", "", "the shared value \"zz\"", "\"zz\" of the shared values"},
        {TKind::kSomeValue, 0, "", "Bo", "", "a value of player 1 (\"Bo\")",
         "a value of player 1 (\"Bo\") whose key cannot be told"},
        {TKind::kSomeValue, -1, "", "", "", "a shared value",
         "a value of the shared values whose key cannot be told"},
        {TKind::kHighScores, -1, "", "", "", "the high scores", "the high scores"},
        {TKind::kLaterPlayers, 3, "", "Dee", "",
         "any player stored after player 4 (\"Dee\"), if there were any",
         "any player after player 4 (\"Dee\")"},
        {TKind::kLaterPlayers, -1, "", "", "", "every player", "every player"},
        {TKind::kLeftOut, -1, "", "Eve", "",
         "the values of \"Eve\", a player whose place in the file was damaged",
         "the values of \"Eve\", left out: whose they are cannot be told"},
        {TKind::kValue, 1, "soundvolume", "", "",
         "the effects volume of player 2, if there was one",
         "\"soundvolume\" of player 2, if there was one", true},
        {TKind::kValue, -1, "fullscreen", "", "", "the window mode, if there was one",
         "\"fullscreen\" of the shared values, if there was one", true},
        {TKind::kHighScores, -1, "", "", "", "the high scores, if there were any",
         "the high scores, if there were any", true},
        {TKind::kLaterPlayers, -1, "", "", "", "any player, if there were any",
         "any player, if there were any", true},
    };
    for (const TCase& c : cases) {
        TItem item;
        item.kind = c.kind;
        item.user = c.user;
        item.key = c.key;
        item.name = c.name;
        item.givenName = c.given;
        item.maybe = c.maybe;
        // Both translations are checked against the same item, so the player's line and the log's
        // line always describe one loss.
        EXPECT_EQ(PlayerFileLosses::Words(item, &GameText).CStr(), c.player);
        EXPECT_EQ(PlayerFileLosses::LogWords(item).CStr(), c.log);
    }
    struct TCount
    {
        size_t count;
        std::string player;
        std::string log;
    };
    // A kUnplaced item is told by its count alone, and a count of 1 switches to the singular: "1
    // value, which one".
    const TCount counts[] = {
        {7, "7 values, which ones cannot be told", "7 values, which cannot be told"},
        {1, "1 value, which one cannot be told", "1 value, which cannot be told"},
    };
    for (const TCount& c : counts) {
        TItem unplaced;
        unplaced.kind = TKind::kUnplaced;
        unplaced.count = c.count;
        EXPECT_EQ(PlayerFileLosses::Words(unplaced, &GameText).CStr(), c.player);
        EXPECT_EQ(PlayerFileLosses::LogWords(unplaced).CStr(), c.log);
    }
}

} // namespace
} // namespace YOLT::Core
