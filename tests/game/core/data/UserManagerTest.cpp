/*
 * Tests UserManager, which keeps the player profiles, options, high scores and progress records in
 * the TPrefs file prefs.dat inside a temporary user folder. Each Open() builds a new manager that
 * reads the file as it stands on disk, and many tests open a second one to see what the next start
 * would read. The first group covers inserting, deleting and renumbering players, high-score
 * placement, progress round trips, volumes and the Lua bindings. UserManagerFileTest damages, cuts
 * or blocks the file and checks the log, the recovered names, the .damaged copy, save-failure
 * reporting, and that a process killed while saving leaves one whole day's end.
 */
#include "game/core/data/UserManager.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/core/Settings.h"
#include "engine/foundation/files/TPathMap.h"
#include "engine/foundation/prefs/TPrefs.h"
#include "engine/foundation/xml/TStringTable.h"
#include "engine/platform/audio/TAudioDevice.h"
#include "engine/script/TScript.h"
#include "engine/sound/TSoundManager.h"
#include "game/core/data/GameUserData.h"
#include "game/core/data/PlayerFileKeys.h"
#include "game/core/data/PlayerFileLosses.h"
#include "game/core/data/PlayerFileNotice.h"
#include "tests/game/core/data/GameStrings.h"
#include "tests/game/core/data/PlayerFileChunks.h"
#include "tests/support/PlainUser.h"
#include "tests/support/ScriptTestSupport.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using YOLT::Core::GameUserData;
using YOLT::Core::HighScoreEntry;
using YOLT::Core::UserManager;

// Every Open uses this key and install pair, so managers opened one after another read each
// other's file. The singleton test sets the same pair as config for the same reason.
const char* const kPrefsKey = "pvqzrkwmtsHJ";
const char* const kInstall = "velmora";

using YOLT::Core::Testing::GameText;

// Player profiles over a real "user:prefs.dat" in a temporary user folder, with the
// debug log beside it.
class UserManagerTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        // Points the data folders at the temporary folder, so "user:prefs.dat" resolves inside
        // mFolder.
        TPathMap::Get().SetDataFolders(mFolder.Path().c_str(), "", "");
    }

    std::unique_ptr<TPrefs> OpenPrefs() const
    {
        return std::make_unique<TPrefs>(true, kPrefsKey, kInstall);
    }
    // A fresh manager over the current file stands in for the next start of the game.
    std::unique_ptr<UserManager> Open() const { return std::make_unique<UserManager>(OpenPrefs()); }

    // Lists names in index order, 0 to UserCount()-1, which is how the manager numbers players.
    static std::vector<std::string> Names(const UserManager& users)
    {
        std::vector<std::string> names;
        for (int n = 0; n < users.UserCount(); ++n)
            names.push_back(users.GetUserName(n).CStr());
        return names;
    }

    using TScores = std::vector<std::pair<std::string, float>>;
    static TScores Scores(const UserManager& users)
    {
        TScores scores;
        for (const HighScoreEntry& entry : users.GetHighScores())
            scores.emplace_back(entry.GetName().CStr(), entry.GetScore());
        return scores;
    }
};

// With no file there are no players and five empty score entries, and both volumes read 0.85.
// FirstTimePlayed is false while no player is current, whereas a newly inserted player reads true.
TEST_F(UserManagerTest, AFirstStartHasNoPlayersAndFiveEmptyScores)
{
    auto users = Open();
    EXPECT_EQ(users->UserCount(), 0);
    EXPECT_EQ(users->GetCurrentUser(), TString(""));
    EXPECT_EQ(Scores(*users), TScores(5, {"", 0.0f}));
    EXPECT_FALSE(users->FirstTimePlayed());
    EXPECT_FALSE(users->IsFullscreenSaved());
    EXPECT_FLOAT_EQ(users->GetSoundVolume(), 0.85f);
    EXPECT_FLOAT_EQ(users->GetMusicVolume(), 0.85f);
}

TEST_F(UserManagerTest, PlayersAreInsertedDeletedAndRenumbered)
{
    using TNames = std::vector<std::string>;
    // Every step runs on one manager and is checked twice: in memory, and through a manager newly
    // opened on the stored file. current and storedCurrent differ where a step changes the current
    // player in memory without storing it.
    struct TStep
    {
        const char* what;
        std::function<void(UserManager&)> step;
        TNames names;
        const char* current;
        const char* storedCurrent; // as the next start reads it
    };
    // Deleting index 1 removes bob and makes index 0 current. ChangeUser(7) leaves no current
    // player in memory but stores nothing, so the file still names cid. Deleting index 5 or -1
    // removes no one, yet makes ann current, and that is stored.
    const TStep steps[] = {
        {"insert ann", [](UserManager& u) { u.InsertUser("ann"); }, {"ann"}, "ann", "ann"},
        {"insert bob", [](UserManager& u) { u.InsertUser("bob"); }, {"ann", "bob"}, "bob", "bob"},
        {"insert cid",
         [](UserManager& u) { u.InsertUser("cid"); },
         {"ann", "bob", "cid"},
         "cid",
         "cid"},
        {"delete 1", [](UserManager& u) { u.DeleteUser(1); }, {"ann", "cid"}, "ann", "ann"},
        {"change to 1", [](UserManager& u) { u.ChangeUser(1); }, {"ann", "cid"}, "cid", "cid"},
        {"change to a missing player saves nothing",
         [](UserManager& u) { u.ChangeUser(7); },
         {"ann", "cid"},
         "",
         "cid"},
        {"delete a missing player",
         [](UserManager& u) { u.DeleteUser(5); },
         {"ann", "cid"},
         "ann",
         "ann"},
        {"delete -1", [](UserManager& u) { u.DeleteUser(-1); }, {"ann", "cid"}, "ann", "ann"},
        {"delete 0", [](UserManager& u) { u.DeleteUser(0); }, {"cid"}, "cid", "cid"},
        {"delete the last", [](UserManager& u) { u.DeleteUser(0); }, {}, "", ""},
        {"a player without a name is refused",
         [](UserManager& u) { u.InsertUser(""); },
         {},
         "",
         ""},
        {"insert after all were deleted",
         [](UserManager& u) { u.InsertUser("dee"); },
         {"dee"},
         "dee",
         "dee"},
    };
    auto users = Open();
    for (const TStep& step : steps) {
        step.step(*users);
        EXPECT_EQ(Names(*users), step.names) << step.what;
        EXPECT_EQ(users->GetCurrentUser(), TString(step.current)) << step.what;
        for (const std::string& name : step.names)
            EXPECT_TRUE(users->UserExists(name.c_str())) << step.what << ": " << name;
        auto reopened = Open();
        EXPECT_EQ(Names(*reopened), step.names) << step.what;
        EXPECT_EQ(reopened->GetCurrentUser(), TString(step.storedCurrent)) << step.what;
    }
    // After the last step only dee remains, so earlier names are gone from the manager that made
    // every change.
    EXPECT_FALSE(users->UserExists("ann"));
    EXPECT_FALSE(users->UserExists("cid"));
}

TEST_F(UserManagerTest, ARenumberedPlayerKeepsItsOwnOptions)
{
    auto users = Open();
    for (const char* name : {"ann", "bob", "cid"})
        users->InsertUser(name);
    users->SaveVolumeLevels(0.25f, 0.5f); // cid's, at index 2
    users->DeleteUser(0);                 // cid moves to index 1
    users->ChangeUser(1);
    users->MarkAsPlayed();

    auto reopened = Open();
    struct TCase
    {
        int index;
        const char* name;
        bool firstTime;
        float sound, music;
    };
    // bob was never marked played and keeps the default volumes. cid's values followed it from
    // index 2 to index 1, so options belong to the player, not to the index.
    const TCase cases[] = {{0, "bob", true, 0.85f, 0.85f}, {1, "cid", false, 0.25f, 0.5f}};
    for (const TCase& test : cases) {
        reopened->ChangeUser(test.index);
        EXPECT_EQ(reopened->GetCurrentUser(), TString(test.name));
        EXPECT_EQ(reopened->FirstTimePlayed(), test.firstTime) << test.name;
        EXPECT_FLOAT_EQ(reopened->GetSoundVolume(), test.sound) << test.name;
        EXPECT_FLOAT_EQ(reopened->GetMusicVolume(), test.music) << test.name;
    }
}

TEST_F(UserManagerTest, WritesWithoutACurrentPlayerMakeNoNamelessPlayer)
{
    struct TCase
    {
        const char* what;
        std::function<void(UserManager&)> write;
    };
    const TCase cases[] = {
        {"volumes", [](UserManager& u) { u.SaveVolumeLevels(0.1f, 0.2f); }},
        {"played", [](UserManager& u) { u.MarkAsPlayed(); }},
        {"progress", [](UserManager& u) { EXPECT_FALSE(u.SaveUserData(GameUserData())); }},
        {"progress loaded", [](UserManager& u) { u.LoadUserData(); }},
        {"high score", [](UserManager& u) { u.AddHighScore(10.0f); }},
    };
    // Each case starts from a file whose currentuser names no stored player. Every write must be
    // ignored rather than create a player, both in memory and on disk, and the sound volume stays
    // at its default.
    for (const TCase& test : cases) {
        std::filesystem::remove(mFolder / "prefs.dat");
        {
            // A current name that no stored player has, as a damaged file may leave it.
            auto prefs = OpenPrefs();
            // -1 is the user index of values kept outside any player, the same index the log
            // reports for hs0 below.
            prefs->SetString("currentuser", "ghost", -1, true);
        }
        auto users = Open();
        GameUserData record;
        // Attaching a record gives LoadUserData a target, so the case also checks that loading
        // into one creates no player.
        users->AttachUserData(&record);
        test.write(*users);
        EXPECT_EQ(users->UserCount(), 0) << test.what;
        EXPECT_EQ(Open()->UserCount(), 0) << test.what;
        EXPECT_FLOAT_EQ(users->GetSoundVolume(), 0.85f) << test.what;
    }
}

TEST_F(UserManagerTest, HighScoresReplaceTheLowestEntryTheyBeat)
{
    using TAdds = std::vector<std::pair<std::string, float>>;
    struct TCase
    {
        const char* what;
        TAdds adds;
        TScores expected;
    };
    // full enters e to a in rising order, and fullTable is that table sorted from highest to
    // lowest.
    const TScores empty(5, {"", 0.0f});
    const TAdds full = {{"e", 10}, {"d", 20}, {"c", 30}, {"b", 40}, {"a", 50}};
    const TScores fullTable = {{"a", 50}, {"b", 40}, {"c", 30}, {"d", 20}, {"e", 10}};
    auto with = [](TAdds adds, std::pair<std::string, float> more) {
        adds.push_back(more);
        return adds;
    };
    // For zed at 25: the score beats only 20 and 10, so the lowest entry (e, 10) is dropped and
    // zed goes between c at 30 and d at 20. A score equal to the lowest entry is not enough to
    // enter.
    const TCase cases[] = {
        {"the first score goes to the top",
         {{"ann", 12.5f}},
         {{"ann", 12.5f}, {"", 0}, {"", 0}, {"", 0}, {"", 0}}},
        {"a score of 0 does not enter", {{"ann", 0}}, empty},
        {"a negative score does not enter", {{"ann", -3}}, empty},
        {"equal scores keep their order",
         {{"ann", 30}, {"bob", 30}},
         {{"ann", 30}, {"bob", 30}, {"", 0}, {"", 0}, {"", 0}}},
        {"a full table sorts", full, fullTable},
        {"equal to the lowest does not enter", with(full, {"zed", 10}), fullTable},
        {"below the lowest does not enter", with(full, {"zed", 5}), fullTable},
        {"beating the lowest replaces it",
         with(full, {"zed", 25}),
         {{"a", 50}, {"b", 40}, {"c", 30}, {"zed", 25}, {"d", 20}}},
        {"a new best goes to the top",
         with(full, {"zed", 60}),
         {{"zed", 60}, {"a", 50}, {"b", 40}, {"c", 30}, {"d", 20}}},
        {"an equal score goes after the one it equals",
         with(full, {"zed", 40}),
         {{"a", 50}, {"b", 40}, {"zed", 40}, {"c", 30}, {"d", 20}}},
        {"a long name keeps fifteen characters",
         {{"twenty_letters_names", 7}},
         {{"twenty_letters_", 7}, {"", 0}, {"", 0}, {"", 0}, {"", 0}}},
    };
    // Each case starts without a file. A player is inserted the first time its name appears, which
    // makes it current, so AddHighScore records the score under that name.
    for (const TCase& test : cases) {
        std::filesystem::remove(mFolder / "prefs.dat");
        auto users = Open();
        for (const auto& [name, score] : test.adds) {
            if (!users->UserExists(name.c_str()))
                users->InsertUser(name.c_str());
            users->AddHighScore(score);
        }
        EXPECT_EQ(Scores(*users), test.expected) << test.what;
        // A second manager must read the same table, so every placement is stored as well as held
        // in memory.
        EXPECT_EQ(Scores(*Open()), test.expected) << test.what << " (stored)";
    }
}

TEST_F(UserManagerTest, ProgressRoundTripsThroughThePreferencesFile)
{
    GameUserData saved;
    saved.OnNotifyNewSublevelReached(3, 1);
    saved.SetSublevelState(3, 1, GameUserData::kPassedExpert);
    saved.SetMoney(512.75f);
    saved.SetUpgradeBought(17, true);
    saved.GetColorData(GameUserData::DressPart::Dress)->SetTextureName("dress_2");
    {
        auto users = Open();
        users->InsertUser("ann");
        users->InsertUser("bob");
        EXPECT_TRUE(users->SaveUserData(saved)); // bob's
    }
    auto users = Open();
    GameUserData loaded;
    // Money is set first, so the load has to overwrite the whole record instead of leaving it
    // alone.
    loaded.SetMoney(1.0f);
    users->AttachUserData(&loaded);
    users->LoadUserData();
    // Both the equality operator and the byte image must match, so a field that one of them
    // ignores still gets checked.
    EXPECT_EQ(loaded, saved);
    EXPECT_EQ(loaded.ToBytes(), saved.ToBytes());

    users->ChangeUser(0); // ann has no record: a fresh one
    users->LoadUserData();
    // Loading for a player without a stored record resets the attached record to a default one.
    EXPECT_EQ(loaded, GameUserData());

    loaded.SetMoney(9.0f);
    // ClearUserData resets the attached record in memory as well.
    users->ClearUserData();
    EXPECT_EQ(loaded, GameUserData());
    // A clean round trip must log nothing.
    EXPECT_EQ(Log(), "");
}

TEST_F(UserManagerTest, TheRecordSavesItselfThroughTheOneManager)
{
    // The singleton reads its key and install string from config, and these match Open() so a
    // plain manager can read what it wrote.
    SetConfig("encryptionkey", kPrefsKey);
    SetConfig("installkey", kInstall);
    {
        // Destroys the singleton when the block ends, even if an assertion leaves it early, so no
        // instance outlives this test.
        struct TDestroy
        {
            ~TDestroy() { UserManager::Destroy(); }
        } destroy;
        UserManager::Instance().InsertUser("ann");
        GameUserData saved;
        saved.SetEarnings(42.5f);
        // Save goes through UserManager::Instance() and stores the record for ann, the player just
        // inserted.
        saved.Save();
    }

    auto users = Open();
    GameUserData loaded;
    users->AttachUserData(&loaded);
    users->LoadUserData();
    EXPECT_EQ(loaded.GetEarnings(), 42.5f);
}

TEST_F(UserManagerTest, AStoredBlockOfTheWrongSizeIsNeverUsed)
{
    // Every size is written both as ann's userdata and as the shared hs0. Each must be refused
    // with a log line that gives its size, leaving a default record and an empty first score.
    const size_t record = GameUserData::kRecordSize;
    // Neither the record's size nor a high-score entry's (20).
    const size_t sizes[] = {1, 19, 21, 1000, record - 1, record + 1, 4 * record};
    for (size_t size : sizes) {
        std::filesystem::remove(mFolder / "prefs.dat");
        Open()->InsertUser("ann");
        {
            const std::vector<uint8_t> block(size, 0x7f);
            auto prefs = OpenPrefs();
            // ann is index 0, so the record is stored as user 0's and hs0 as user -1's, as the log
            // lines expect.
            prefs->SetBinary("userdata", block.data(), int(block.size()), 0, true);
            prefs->SetBinary("hs0", block.data(), int(block.size()), -1, true);
        }
        auto users = Open();
        GameUserData loaded;
        // Money set beforehand shows that the refused block leaves the record reset, not as it
        // was.
        loaded.SetMoney(3.0f);
        users->AttachUserData(&loaded);
        users->LoadUserData();
        EXPECT_EQ(loaded, GameUserData()) << size;
        EXPECT_EQ(CountInLog("\"userdata\" of user 0 holds " + std::to_string(size) +
                             " bytes, not 1128; not used"),
                  1)
            << Log();
        EXPECT_EQ(Scores(*users)[0], std::make_pair(std::string(), 0.0f)) << size;
        EXPECT_EQ(CountInLog("\"hs0\" of user -1 holds " + std::to_string(size) + " bytes"), 1)
            << Log();
    }
}

TEST_F(UserManagerTest, WithoutAnAttachedRecordLoadingDoesNothing)
{
    auto users = Open();
    users->InsertUser("ann");
    GameUserData saved;
    saved.SetMoney(42.0f);
    ASSERT_TRUE(users->SaveUserData(saved));
    // Saving needs no attached record, and without one LoadUserData and ClearUserData have nothing
    // to change.
    users->LoadUserData();  // nothing attached to fill
    users->ClearUserData(); // nor to clear: the saved record stays as it was
    EXPECT_EQ(users->UserCount(), 1);
    GameUserData loaded;
    users->AttachUserData(&loaded);
    users->LoadUserData();
    EXPECT_EQ(loaded, saved);
}

// The handler runs on each InsertUser and on a ChangeUser to an existing index. A ChangeUser to a
// missing index does not call it, and neither does DeleteUser, even though a delete makes index 0
// current.
TEST_F(UserManagerTest, InsertingOrChangingThePlayerTellsTheGame)
{
    auto users = Open();
    int changes = 0;
    users->SetPlayerChangedHandler([&] { ++changes; });
    users->InsertUser("ann");
    users->InsertUser("bob");
    EXPECT_EQ(changes, 2);
    users->ChangeUser(0);
    EXPECT_EQ(changes, 3);
    users->ChangeUser(4); // no such player
    users->DeleteUser(0);
    EXPECT_EQ(changes, 3);
}

TEST_F(UserManagerTest, StartingAppliesTheCurrentPlayersVolumes)
{
    {
        auto users = Open();
        users->InsertUser("ann");
        users->SaveVolumeLevels(0.3f, 0.6f);
    }
    // The sound manager is built without an audio device. While it exists, opening a manager
    // applies the current player's stored volumes: sound to group 1000 and music to group 1001.
    TSoundManager sound([]() -> std::unique_ptr<TAudioDevice> { return nullptr; }, false);
    Open();
    EXPECT_FLOAT_EQ(sound.GetGroupVolume(1000), 0.3f);
    EXPECT_FLOAT_EQ(sound.GetGroupVolume(1001), 0.6f);
}

TEST_F(UserManagerTest, StartingWithoutASoundManagerIsFine)
{
    // The assertion makes sure no sound manager is left over from an earlier test, so the start
    // really runs without one.
    ASSERT_EQ(TSoundManager::Get(), nullptr);
    EXPECT_EQ(Open()->UserCount(), 0);
}

TEST_F(UserManagerTest, ScriptsReachThePlayersThroughTheirFunctions)
{
    TScript script;
    lua_State* L = script.GetState();
    auto users = Open();
    // Registers the manager's functions as Lua globals, which the script below calls by name.
    users->PublishScriptFunctions(L);
    // GetUserName(1.9) reads player 1 and an index past the end reads "". After DeleteUser(1)
    // removes bob, ChangeUser(1) makes cid current.
    Run(L,
        "InsertUser('ann') InsertUser('bob') InsertUser('cid')\n"
        "count = UserCount() second = GetUserName(1.9) missing = GetUserName(9)\n"
        "current = GetCurrentUser()\n"
        "known = tostring(UserExists('bob')) unknown = tostring(UserExists('zed'))\n"
        "first = tostring(FirstTimePlayed()) MarkAsPlayed() later = tostring(FirstTimePlayed())\n"
        "DeleteUser(1) ChangeUser(1) afterDelete = GetCurrentUser()\n"
        "SaveWindowMode() LoadUserData() ClearUserData()\n");
    EXPECT_EQ(GlobalNumber(L, "count"), 3);
    EXPECT_EQ(GlobalString(L, "second"), "bob");
    EXPECT_EQ(GlobalString(L, "missing"), "");
    EXPECT_EQ(GlobalString(L, "current"), "cid");
    EXPECT_EQ(GlobalString(L, "known"), "true");
    EXPECT_EQ(GlobalString(L, "unknown"), "false");
    EXPECT_EQ(GlobalString(L, "first"), "true");
    EXPECT_EQ(GlobalString(L, "later"), "false");
    EXPECT_EQ(GlobalString(L, "afterDelete"), "cid");
    EXPECT_EQ(Names(*users), (std::vector<std::string>{"ann", "cid"}));

    // Once the manager is destroyed, a published function raises a Lua error naming itself instead
    // of reaching the freed object.
    users.reset();
    EXPECT_NE(RunError(L, "UserCount()").find(":1: UserCount: its object no longer exists"),
              std::string::npos);
}

} // namespace

namespace {

using YOLT::Core::GameUserData;
using YOLT::Core::UserManager;
using YOLT::Core::Testing::EntryChunks;
using YOLT::Core::Testing::LargestChunk;
using YOLT::Core::Testing::PlayerFileChunks;

class UserManagerFileTest : public UserManagerTest
{
protected:
    // The raw file's path, used by the tests below to read, damage or replace it directly.
    std::string PrefsPath() const { return mFolder / "prefs.dat"; }
};

TEST_F(UserManagerFileTest, InsertingAKnownNameKeepsItsPlayer)
{
    using TNames = std::vector<std::string>;
    {
        auto users = Open();
        users->InsertUser("ann");
        users->MarkAsPlayed();
        users->InsertUser("bob");
        // Inserting a name that is already stored makes that player current without adding an
        // entry or resetting its values.
        for (const char* again : {"ann", "bob", "ann"}) {
            users->InsertUser(again);
            EXPECT_EQ(users->GetCurrentUser(), TString(again));
            EXPECT_EQ(Names(*users), (TNames{"ann", "bob"})) << again;
        }
        EXPECT_FALSE(users->FirstTimePlayed()) << "ann keeps her values";
    }
    auto users = Open();
    EXPECT_EQ(Names(*users), (TNames{"ann", "bob"}));
    EXPECT_EQ(users->GetCurrentUser(), TString("ann"));
}

// A played file (players "Anna" with a progress record and "Bo", five high scores),
// damaged in several ways: each load logs in the player's words what was lost, and the
// first save keeps the damaged file beside the new one.
TEST_F(UserManagerFileTest, DamagedPlayerFilesSayWhatWasLostAndAreKept)
{
    {
        auto users = Open();
        users->InsertUser("Anna");
        GameUserData record;
        record.SetMoney(300.0f);
        for (float score : {10.0f, 20.0f, 30.0f, 40.0f, 50.0f})
            users->SaveDayResult(record, score);
        users->InsertUser("Bo");
        users->ChangeUser(0);
    }
    // good is the undamaged file, and each case is built from it by flipping one bit or cutting it
    // at a chunk boundary.
    const std::string good = TTempFolder::Read(PrefsPath());
    ASSERT_GT(PlayerFileChunks(good).size(), 10u);
    // The progress record is the largest chunk, so its offset is where the record cases flip or
    // cut.
    const size_t recordAt = LargestChunk(good).at; // the progress record
    // Flips the lowest bit of one byte, which damages a chunk without changing the file's length.
    auto flipped = [&](size_t at) {
        std::string file = good;
        file[at] = char(file[at] ^ 0x01);
        return file;
    };
    struct TCase
    {
        const char* name;
        std::string file;
        std::string logged;
        int players; // left after the damage
    };
    // recordAt + 8 is where the record's payload begins, as in the name tests below, so +500 lands
    // inside the record. A cut at recordAt drops Anna's record and Bo after it, leaving one
    // player.
    const TCase cases[] = {
        {"a byte of the record flipped", flipped(recordAt + 8 + 500),
         "players: the player file is damaged: lost \"userdata\" of player 1 (\"Anna\")", 2},
        // Anna never set her volumes: only the record is named, and whoever came after.
        // Whether a record followed her name, a file cut there cannot tell.
        {"cut where the record begins", good.substr(0, recordAt),
         "players: the player file is damaged: lost \"userdata\" of player 1 (\"Anna\"), if "
         "there was one\n",
         1},
        {"cut where the record begins, the players after", good.substr(0, recordAt),
         "players: the player file is damaged: lost any player after player 1 (\"Anna\")", 1},
        // The leading install key is repeated by the next chunk: nothing is lost.
        {"the first chunk flipped", flipped(12),
         "the leading install key chunk is damaged; skipped, the rest read", 2},
        // Its length: read with the length the next whole chunk gives.
        {"the first chunk's length flipped", flipped(4),
         "chunk length damaged at byte 0; read with the length the next chunk gives", 2},
        // The record's length: read with the length the next chunk gives.
        {"the record's length flipped", flipped(recordAt + 6),
         "at byte " + std::to_string(recordAt) + "; read with the length the next chunk gives", 2},
        {"cut where the record begins, its first byte kept", good.substr(0, recordAt + 1),
         "players: the player file is damaged: lost \"userdata\" of player 1 (\"Anna\"), if "
         "there was one\n",
         1},
    };
    // Each case removes the earlier .damaged copy, writes the damaged file, restarts the log and
    // opens a manager. The first save must then leave the damaged bytes unchanged in
    // prefs.dat.damaged.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove((PrefsPath() + ".damaged").c_str());
        mFolder.Write("prefs.dat", c.file);
        InitLog(mFolder.Path().c_str());
        auto users = Open();
        EXPECT_NE(Log().find(c.logged), std::string::npos) << Log();
        EXPECT_EQ(users->UserCount(), c.players);
        users->SaveCurrentUser();
        EXPECT_EQ(TTempFolder::Read(PrefsPath() + ".damaged"), c.file);
    }
}

// A save that fails tells the handler once, however many options fail after it, and
// again after one succeeded; every result that fails (a day, a record) tells it again; nothing in
// memory is lost, the next save writes it all, and the manager tries once more when it goes while
// its last save failed. A day that ends without a current player stores nothing, not even a
// nameless high score.
TEST_F(UserManagerFileTest, AFailingSaveIsToldOnceAndTriedAgain)
{
    // While a folder sits at this path every save fails, and removing it lets the next save
    // succeed.
    const std::string blocker = PrefsPath() + ".tmp"; // a folder where the copy goes
    int told = 0;
    {
        auto users = Open();
        users->SetSaveFailedHandler([&told] { ++told; });
        users->InsertUser("Anna");
        std::filesystem::create_directory(blocker);
        users->SaveVolumeLevels(0.3f, 0.6f);
        GameUserData record;
        record.SetEarnings(40.0f);
        // The volumes fail and are told once, and MarkAsPlayed failing afterwards is not told
        // again. The day's result is told on its own, giving 2.
        EXPECT_FALSE(users->SaveDayResult(record, 40.0f));
        users->MarkAsPlayed();
        EXPECT_EQ(told, 2) << "the options once, the day's result as well";
        EXPECT_FALSE(users->SaveUserData(record));
        EXPECT_EQ(told, 3) << "each result that fails is told";
        // SaveHeldProgress retries the held data and returns false while the folder still blocks
        // it.
        EXPECT_FALSE(users->SaveHeldProgress()) << "still failing: the player is to be asked";
        EXPECT_TRUE(users->IsSaveFailing());
        EXPECT_FLOAT_EQ(users->GetSoundVolume(), 0.3f);
        // A second manager reads the disk, which still lacks the day's high score.
        EXPECT_EQ(Open()->GetHighScores().front().GetScore(), 0.0f) << "not on the disk yet";

        std::filesystem::remove(blocker);
        // The first save that succeeds writes everything held: the failed day, the played mark and
        // the new volumes.
        users->SaveVolumeLevels(0.3f, 0.65f);
        EXPECT_FALSE(users->IsSaveFailing());
        auto stored = Open();
        EXPECT_FLOAT_EQ(stored->GetMusicVolume(), 0.65f);
        EXPECT_EQ(stored->GetHighScores().front().GetScore(), 40.0f) << "the day, saved later";
        EXPECT_FALSE(stored->FirstTimePlayed());

        std::filesystem::create_directory(blocker);
        users->SaveVolumeLevels(0.1f, 0.1f);
        // The success cleared the failing state, so this new failure is told again.
        EXPECT_EQ(told, 4) << "a new failure after a save that succeeded";
        std::filesystem::remove(blocker);
        EXPECT_TRUE(users->SaveHeldProgress());
        EXPECT_FALSE(users->IsSaveFailing());
        // With nothing held, SaveHeldProgress returns true.
        EXPECT_TRUE(users->SaveHeldProgress()) << "nothing held";
    }
    EXPECT_FLOAT_EQ(Open()->GetSoundVolume(), 0.1f) << "saved as the manager went";

    std::filesystem::remove(PrefsPath());
    {
        auto users = Open();
        // With no file and no player, the day's end is refused and stores no nameless score.
        EXPECT_FALSE(users->SaveDayResult(GameUserData(), 70.0f));
    }
    EXPECT_EQ(Open()->GetHighScores().front().GetScore(), 0.0f);
}

// A player whose name chunk is damaged gets a name back that no other player has: the
// name of the high score its record earned; else, the only one without, the current
// player's name or a high score's name; else "Player <n>". The log says which player
// lost what and where the name came from, and the next save stores it.
TEST_F(UserManagerFileTest, APlayerWhoseNameWasLostGetsOneBack)
{
    // Players 1 "Bo" (a day won: 70 earned and entered as a high score), 2 "Cy" (nothing
    // played) and 3 "Anna" (current, a record saved without a day's end).
    {
        auto users = Open();
        GameUserData record;
        users->InsertUser("Bo");
        record.SetEarnings(70.0f);
        users->SaveDayResult(record, 70.0f);
        users->InsertUser("Cy");
        users->InsertUser("Anna");
        record.SetEarnings(0.0f);
        users->SaveUserData(record);
    }
    const std::string good = TTempFolder::Read(PrefsPath());
    // A player's "name" chunk is the second after its "USER" chunk ("firsttime" first).
    std::vector<size_t> nameChunks;
    // EntryChunks gives the chunks of entry 0, which is shared, and of each player. The loop stops
    // at the first entry with no third chunk.
    for (int entry = 0; EntryChunks(good, entry).size() > 2; ++entry)
        nameChunks.push_back(EntryChunks(good, entry)[2].at);
    ASSERT_EQ(nameChunks.size(), 4u); // the shared entry and three players
    struct TCase
    {
        const char* what;
        std::vector<int> players; // whose name chunks are damaged (1 to 3)
        size_t at;                // the damaged byte within each chunk's payload
        std::vector<std::string> names;
        std::vector<std::string> logged;
    };
    const std::string lost = "players: player ";
    // Bo's record earned 70 and a high score of 70 carries his name, so it comes back. Cy has no
    // record or score and becomes Player 2. Anna is current, so the current player's name restores
    // her, even when her chunk is damaged at offset 2, in the key.
    const TCase cases[] = {
        {"the current player's",
         {3},
         12,
         {"Bo", "Cy", "Anna"},
         {"lost \"name\" of player 3",
          lost + "3 lost its name in the damaged player file; it is named \"Anna\" again, "
                 "from the current player's name (stored with the next save)"}},
        {"one the high scores hold",
         {1},
         12,
         {"Bo", "Cy", "Anna"},
         {lost + "1 lost its name in the damaged player file; it is named \"Bo\" again, "
                 "from the high score its record earned"}},
        {"one nowhere to be found",
         {2},
         12,
         {"Bo", "Player 2", "Anna"},
         {lost + "2 lost its name in the damaged player file; it is named \"Player 2\" "
                 "again, from none found: a new name"}},
        {"two, one told by its record",
         {1, 3},
         12,
         {"Bo", "Cy", "Anna"},
         {"from the high score its record earned", "from the current player's name"}},
        {"the current player's, key and all",
         {3},
         2,
         {"Bo", "Cy", "Anna"},
         {"lost \"name\" of player 3", "it is named \"Anna\" again"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string file = good;
        for (const int player : c.players)
            file[nameChunks[size_t(player)] + 8 + c.at] ^= 0x01;
        mFolder.Write("prefs.dat", file);
        InitLog(mFolder.Path().c_str());
        {
            auto users = Open();
            EXPECT_EQ(Names(*users), c.names);
            for (const std::string& line : c.logged)
                EXPECT_NE(Log().find(line), std::string::npos) << line << "\n" << Log();
            // The save stores the recovered names, and a fresh manager then reads them back with
            // no damage.
            users->SaveCurrentUser();
        }
        auto again = Open();
        EXPECT_EQ(Names(*again), c.names) << "stored by the save";
        EXPECT_EQ(again->GetCurrentUser(), TString("Anna"));
    }
}

// A data folder removed while the game runs (by the player, or a cleaning tool) is made
// again by the next save, which writes everything held: no save after it fails, and
// none is told as failed. The game runs as a user without root's rights.
TEST_F(UserManagerFileTest, ADataFolderRemovedDuringADayIsMadeAgainAtTheNextSave)
{
    // Home and data folders are owned by the plain user, so the save running without root's rights
    // can create them again.
    const std::string home = mFolder / "home";
    const std::string data = home + "/velmora";
    std::filesystem::create_directories(data);
    for (const std::string& folder : {mFolder.Path(), home, data})
        PlainUser::Own(folder);
    TPathMap::Get().SetDataFolders(data.c_str(), "", "");
    struct TCase
    {
        const char* what;
        std::string removed;
        std::function<bool(UserManager&)> save;
    };
    const TCase cases[] = {
        {"a day's end", data,
         [](UserManager& users) {
             GameUserData record;
             record.SetEarnings(40.0f);
             return users.SaveDayResult(record, 40.0f);
         }},
        {"the volumes, the folder above it gone too", home,
         [](UserManager& users) {
             users.SaveVolumeLevels(0.3f, 0.6f);
             return !users.IsSaveFailing();
         }},
        {"a new player", data,
         [](UserManager& users) {
             users.InsertUser("Bo");
             return !users.IsSaveFailing();
         }},
    };
    // PlainUser::Run runs the lambda as that user and returns its string, so failures are
    // collected as text instead of assertions.
    const std::string told = PlainUser::Run([&] {
        std::string problems;
        int failed = 0;
        auto users = Open();
        users->SetSaveFailedHandler([&failed] { ++failed; });
        users->InsertUser("Anna");
        // Each case deletes a folder just before a save: the data folder twice and the home folder
        // above it once. The save must still succeed and leave prefs.dat in place.
        for (const TCase& c : cases) {
            std::filesystem::remove_all(c.removed);
            if (!c.save(*users) || !std::filesystem::exists(data + "/prefs.dat"))
                problems += std::string(c.what) + ": not saved; ";
        }
        if (failed != 0)
            problems += std::to_string(failed) + " saves told as failed; ";
        // Anna's volumes and record were saved while she was current, so making her current again
        // lets the reopened manager load them.
        users->ChangeUser(0);
        users.reset();
        auto stored = Open();
        GameUserData record;
        stored->AttachUserData(&record);
        stored->LoadUserData();
        if (record.GetEarnings() != 40.0f || stored->GetSoundVolume() != 0.3f ||
            stored->UserCount() != 2 || stored->GetHighScores().front().GetScore() != 40.0f)
            problems += "not all was stored";
        return problems;
    });
    EXPECT_EQ(told, "");
}

// A lost name comes back only when the file proves whose it is; otherwise the player
// goes by "Player <n>" and the notice says so, and a current player the damage took
// leaves no player current: nobody ever plays on in another player's record. Each file:
// players inserted in order, the last one current; some with a progress record ("earned",
// saved without a day's end) or a day's end ("day": record and high score).
TEST_F(UserManagerFileTest, ALostNameComesBackOnlyWhenTheFileProvesWhoseItIs)
{
    struct TPlayer
    {
        const char* name;
        float earned = 0.0f;
        float day = 0.0f;
    };
    struct TCase
    {
        const char* what;
        std::vector<TPlayer> players;
        int nameLost;  // whose name chunk is damaged (from 1)
        int cutBefore; // the file ends before this player's chunks (0: not cut)
        std::vector<std::string> names;
        std::string current;
        std::string told; // in the notice
    };
    // The first case cuts away Eve, the current player, so the current name proves nothing about
    // player 1. Two equal high scores, or one whose name may have been cut, do not identify the
    // player either. In the fourth case Dee is cut away, so Anna's name cannot be given to player
    // 2 and no one is current. In the last, "Player 2" already belongs to player 1, so the lost
    // name becomes "Player 3".
    const TCase cases[] = {
        {"the current player cut away: no proof",
         {{"Bob", 120.0f}, {"Ann"}, {"Cy"}, {"Eve", 0.0f, 283.2f}},
         1,
         4,
         {"Player 1", "Ann", "Cy"},
         "",
         "the name of player 1 (now called \"Player 1\")"},
        {"two high scores of the record's earnings",
         {{"Bob", 0.0f, 70.0f}, {"Cy", 0.0f, 70.0f}, {"Anna"}},
         1,
         0,
         {"Player 1", "Cy", "Anna"},
         "Anna",
         "the name of player 1 (now called \"Player 1\")"},
        {"a high score's name that may have been cut",
         {{"Bartholomew Jr", 0.0f, 70.0f}, {"Anna"}},
         1,
         0,
         {"Player 1", "Anna"},
         "Anna",
         "the name of player 1 (now called \"Player 1\")"},
        {"the current player's name while a later player is cut away",
         {{"Bo"}, {"Anna"}, {"Dee"}},
         2,
         3,
         {"Bo", "Player 2"},
         "",
         "the name of player 2 (now called \"Player 2\")"},
        {"the current player's name, every other player there",
         {{"Bo"}, {"Cy"}, {"Anna"}},
         3,
         0,
         {"Bo", "Cy", "Anna"},
         "Anna",
         "the name of player 3"},
        {"a name the next number goes by",
         {{"Player 2"}, {"Cy"}, {"Anna"}},
         2,
         0,
         {"Player 2", "Player 3", "Anna"},
         "Anna",
         "the name of player 2 (now called \"Player 3\")"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(PrefsPath());
        std::filesystem::remove(PrefsPath() + ".damaged");
        {
            auto users = Open();
            for (const TPlayer& player : c.players) {
                users->InsertUser(player.name);
                GameUserData record;
                // A day case stores earnings equal to its high score, which lets the record's
                // earnings point at that score.
                record.SetEarnings(player.earned + player.day);
                if (player.day > 0.0f)
                    users->SaveDayResult(record, player.day);
                else if (player.earned > 0.0f)
                    users->SaveUserData(record);
            }
        }
        std::string file = TTempFolder::Read(PrefsPath());
        // A flipped byte in the name's second block: the key still reads "name".
        file[EntryChunks(file, c.nameLost).at(2).Payload() + 12] ^= 0x01;
        // Cutting at the first chunk of player cutBefore removes that player and every player
        // after it.
        if (c.cutBefore > 0)
            file.resize(EntryChunks(file, c.cutBefore).at(0).at);
        mFolder.Write("prefs.dat", file);
        auto users = Open();
        EXPECT_EQ(Names(*users), c.names);
        EXPECT_EQ(users->GetCurrentUser(), TString(c.current.c_str()));
        // With no current player ReadUserData must fail, so no record is loaded for the player the
        // lost name belonged to.
        if (c.current.empty()) {
            EXPECT_FALSE(users->ReadUserData()) << "nobody plays on in another's record";
        }
        // The notice is rendered with the test text table and must name the lost value as the case
        // states.
        const std::string notice = users->PlayerFileNoticeText(&GameText).CStr();
        EXPECT_NE(notice.find("Lost: " + c.told), std::string::npos) << notice;
    }
}

// A child process ends one day after another and is killed, again and again, at random
// moments of its saves (drawn within the length of its own last cycle, so a slow machine
// tests the same). Every time, the file left behind holds one whole day's end: the
// progress record of day n and the high scores of days n, n-1, ... n-4, never the record
// of one day beside the table of another.
TEST_F(UserManagerFileTest, AKillAtADaysEndLeavesTheDayBeforeOrAfter)
{
    using TClock = std::chrono::steady_clock;
    constexpr int kKills = 100;
    Open()->InsertUser("Anna");
    // A fixed seed repeats the same sequence of draws, and each draw is scaled by the cycle just
    // measured.
    std::mt19937 random(5757);
    int daysSeen = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int ended[2];
        ASSERT_EQ(pipe(ended), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child loads the last stored day and then ends days forever, each with earnings and
        // score equal to its number. It writes one byte after each, and the pipe is non-blocking
        // so a full pipe never holds up the saves.
        if (child == 0) {
            close(ended[0]);
            fcntl(ended[1], F_SETFL, O_NONBLOCK);
            auto users = Open();
            GameUserData record;
            users->AttachUserData(&record);
            users->LoadUserData();
            for (int day = int(record.GetEarnings()) + 1;; ++day) {
                record.SetEarnings(float(day));
                users->SaveDayResult(record, float(day));
                (void)!write(ended[1], "d", 1);
            }
        }
        close(ended[1]);
        char signal = 0;
        // The first byte proves a day ended in this child. The second times one whole cycle, and
        // the kill falls at a random point within the next one.
        ASSERT_EQ(read(ended[0], &signal, 1), 1) << "the child died before a day's end";
        const TClock::time_point first = TClock::now();
        ASSERT_EQ(read(ended[0], &signal, 1), 1) << "the child died at a day's end";
        const auto cycle =
            std::chrono::duration_cast<std::chrono::microseconds>(TClock::now() - first);
        std::uniform_int_distribution<long> moment(0, long(cycle.count()));
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ::kill(child, SIGKILL);
        close(ended[0]);
        // Reaping the child makes sure it is gone before the file is opened again.
        waitpid(child, nullptr, 0);

        auto users = Open();
        GameUserData record;
        users->AttachUserData(&record);
        users->LoadUserData();
        const int day = int(record.GetEarnings());
        // The child finished at least the two days behind the two bytes read, so the stored day
        // must be at least two past the last one seen.
        ASSERT_GE(day, daysSeen + 2) << "kill " << kill << ": a finished day's end was lost";
        daysSeen = std::max(daysSeen, day);
        TScores expected;
        // Day n's table holds Anna at n, n-1 and so on down to n-4, with nameless zero entries
        // where that number is not above zero. A record from one day beside the table of another
        // fails here.
        for (int rank = 0; rank < UserManager::kHighScoreCount; ++rank)
            expected.emplace_back(day - rank > 0 ? "Anna" : "", float(std::max(day - rank, 0)));
        ASSERT_EQ(Scores(*users), expected) << "kill " << kill << " after day " << day;
    }
    // Each kill advances at least two days, so this bound holds with room to spare.
    EXPECT_GE(daysSeen, kKills);
}

} // namespace
