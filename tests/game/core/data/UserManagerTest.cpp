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
        TPathMap::Get().SetDataFolders(mFolder.Path().c_str(), "", "");
    }

    std::unique_ptr<TPrefs> OpenPrefs() const
    {
        return std::make_unique<TPrefs>(true, kPrefsKey, kInstall);
    }
    std::unique_ptr<UserManager> Open() const { return std::make_unique<UserManager>(OpenPrefs()); }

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
    struct TStep
    {
        const char* what;
        std::function<void(UserManager&)> step;
        TNames names;
        const char* current;
        const char* storedCurrent; // as the next start reads it
    };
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
    for (const TCase& test : cases) {
        std::filesystem::remove(mFolder / "prefs.dat");
        {
            // A current name that no stored player has, as a damaged file may leave it.
            auto prefs = OpenPrefs();
            prefs->SetString("currentuser", "ghost", -1, true);
        }
        auto users = Open();
        GameUserData record;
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
    const TScores empty(5, {"", 0.0f});
    const TAdds full = {{"e", 10}, {"d", 20}, {"c", 30}, {"b", 40}, {"a", 50}};
    const TScores fullTable = {{"a", 50}, {"b", 40}, {"c", 30}, {"d", 20}, {"e", 10}};
    auto with = [](TAdds adds, std::pair<std::string, float> more) {
        adds.push_back(more);
        return adds;
    };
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
    for (const TCase& test : cases) {
        std::filesystem::remove(mFolder / "prefs.dat");
        auto users = Open();
        for (const auto& [name, score] : test.adds) {
            if (!users->UserExists(name.c_str()))
                users->InsertUser(name.c_str());
            users->AddHighScore(score);
        }
        EXPECT_EQ(Scores(*users), test.expected) << test.what;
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
    loaded.SetMoney(1.0f);
    users->AttachUserData(&loaded);
    users->LoadUserData();
    EXPECT_EQ(loaded, saved);
    EXPECT_EQ(loaded.ToBytes(), saved.ToBytes());

    users->ChangeUser(0); // ann has no record: a fresh one
    users->LoadUserData();
    EXPECT_EQ(loaded, GameUserData());

    loaded.SetMoney(9.0f);
    users->ClearUserData();
    EXPECT_EQ(loaded, GameUserData());
    EXPECT_EQ(Log(), "");
}

TEST_F(UserManagerTest, TheRecordSavesItselfThroughTheOneManager)
{
    SetConfig("encryptionkey", kPrefsKey);
    SetConfig("installkey", kInstall);
    {
        struct TDestroy
        {
            ~TDestroy() { UserManager::Destroy(); }
        } destroy;
        UserManager::Instance().InsertUser("ann");
        GameUserData saved;
        saved.SetEarnings(42.5f);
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
    const size_t record = GameUserData::kRecordSize;
    // Neither the record's size nor a high-score entry's (20).
    const size_t sizes[] = {1, 19, 21, 1000, record - 1, record + 1, 4 * record};
    for (size_t size : sizes) {
        std::filesystem::remove(mFolder / "prefs.dat");
        Open()->InsertUser("ann");
        {
            const std::vector<uint8_t> block(size, 0x7f);
            auto prefs = OpenPrefs();
            prefs->SetBinary("userdata", block.data(), int(block.size()), 0, true);
            prefs->SetBinary("hs0", block.data(), int(block.size()), -1, true);
        }
        auto users = Open();
        GameUserData loaded;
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
    users->LoadUserData();  // nothing attached to fill
    users->ClearUserData(); // nor to clear: the saved record stays as it was
    EXPECT_EQ(users->UserCount(), 1);
    GameUserData loaded;
    users->AttachUserData(&loaded);
    users->LoadUserData();
    EXPECT_EQ(loaded, saved);
}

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
    TSoundManager sound([]() -> std::unique_ptr<TAudioDevice> { return nullptr; }, false);
    Open();
    EXPECT_FLOAT_EQ(sound.GetGroupVolume(1000), 0.3f);
    EXPECT_FLOAT_EQ(sound.GetGroupVolume(1001), 0.6f);
}

TEST_F(UserManagerTest, StartingWithoutASoundManagerIsFine)
{
    ASSERT_EQ(TSoundManager::Get(), nullptr);
    EXPECT_EQ(Open()->UserCount(), 0);
}

TEST_F(UserManagerTest, ScriptsReachThePlayersThroughTheirFunctions)
{
    TScript script;
    lua_State* L = script.GetState();
    auto users = Open();
    users->PublishScriptFunctions(L);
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
    const std::string good = TTempFolder::Read(PrefsPath());
    ASSERT_GT(PlayerFileChunks(good).size(), 10u);
    const size_t recordAt = LargestChunk(good).at; // the progress record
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
    const TCase cases[] = {
        {"a byte of the record flipped", flipped(recordAt + 8 + 500),
         "players: the player file is damaged: lost \"userdata\" of player 1 (\"Anna\")", 2},
        // Anna never set her volumes: only the record is named, and whoever came after.
        {"cut where the record begins", good.substr(0, recordAt),
         "players: the player file is damaged: lost \"userdata\" of player 1 (\"Anna\")\n", 1},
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
         "players: the player file is damaged: lost \"userdata\" of player 1 (\"Anna\")\n", 1},
    };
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
        EXPECT_FALSE(users->SaveDayResult(record, 40.0f));
        users->MarkAsPlayed();
        EXPECT_EQ(told, 2) << "the options once, the day's result as well";
        EXPECT_FALSE(users->SaveUserData(record));
        EXPECT_EQ(told, 3) << "each result that fails is told";
        EXPECT_FALSE(users->SaveHeldProgress()) << "still failing: the player is to be asked";
        EXPECT_TRUE(users->IsSaveFailing());
        EXPECT_FLOAT_EQ(users->GetSoundVolume(), 0.3f);
        EXPECT_EQ(Open()->GetHighScores().front().GetScore(), 0.0f) << "not on the disk yet";

        std::filesystem::remove(blocker);
        users->SaveVolumeLevels(0.3f, 0.65f);
        EXPECT_FALSE(users->IsSaveFailing());
        auto stored = Open();
        EXPECT_FLOAT_EQ(stored->GetMusicVolume(), 0.65f);
        EXPECT_EQ(stored->GetHighScores().front().GetScore(), 40.0f) << "the day, saved later";
        EXPECT_FALSE(stored->FirstTimePlayed());

        std::filesystem::create_directory(blocker);
        users->SaveVolumeLevels(0.1f, 0.1f);
        EXPECT_EQ(told, 4) << "a new failure after a save that succeeded";
        std::filesystem::remove(blocker);
        EXPECT_TRUE(users->SaveHeldProgress());
        EXPECT_FALSE(users->IsSaveFailing());
        EXPECT_TRUE(users->SaveHeldProgress()) << "nothing held";
    }
    EXPECT_FLOAT_EQ(Open()->GetSoundVolume(), 0.1f) << "saved as the manager went";

    std::filesystem::remove(PrefsPath());
    {
        auto users = Open();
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
    const std::string told = PlainUser::Run([&] {
        std::string problems;
        int failed = 0;
        auto users = Open();
        users->SetSaveFailedHandler([&failed] { ++failed; });
        users->InsertUser("Anna");
        for (const TCase& c : cases) {
            std::filesystem::remove_all(c.removed);
            if (!c.save(*users) || !std::filesystem::exists(data + "/prefs.dat"))
                problems += std::string(c.what) + ": not saved; ";
        }
        if (failed != 0)
            problems += std::to_string(failed) + " saves told as failed; ";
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
        if (c.cutBefore > 0)
            file.resize(EntryChunks(file, c.cutBefore).at(0).at);
        mFolder.Write("prefs.dat", file);
        auto users = Open();
        EXPECT_EQ(Names(*users), c.names);
        EXPECT_EQ(users->GetCurrentUser(), TString(c.current.c_str()));
        if (c.current.empty()) {
            EXPECT_FALSE(users->ReadUserData()) << "nobody plays on in another's record";
        }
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
    std::mt19937 random(5757);
    int daysSeen = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int ended[2];
        ASSERT_EQ(pipe(ended), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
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
        ASSERT_EQ(read(ended[0], &signal, 1), 1) << "the child died before a day's end";
        const TClock::time_point first = TClock::now();
        ASSERT_EQ(read(ended[0], &signal, 1), 1) << "the child died at a day's end";
        const auto cycle =
            std::chrono::duration_cast<std::chrono::microseconds>(TClock::now() - first);
        std::uniform_int_distribution<long> moment(0, long(cycle.count()));
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ::kill(child, SIGKILL);
        close(ended[0]);
        waitpid(child, nullptr, 0);

        auto users = Open();
        GameUserData record;
        users->AttachUserData(&record);
        users->LoadUserData();
        const int day = int(record.GetEarnings());
        ASSERT_GE(day, daysSeen + 2) << "kill " << kill << ": a finished day's end was lost";
        daysSeen = std::max(daysSeen, day);
        TScores expected;
        for (int rank = 0; rank < UserManager::kHighScoreCount; ++rank)
            expected.emplace_back(day - rank > 0 ? "Anna" : "", float(std::max(day - rank, 0)));
        ASSERT_EQ(Scores(*users), expected) << "kill " << kill << " after day " << day;
    }
    EXPECT_GE(daysSeen, kKills);
}

} // namespace

// A five-player file damaged in many ways, each read as a user without root's rights in a
// folder of their own: what the game read, the names it gave, and the notice's words are
// compared with what was played.
// - mixed: a value read under a player (or shared) that is not what that player stored,
//   a player going by another player's name, or a current player that was not current;
// - understated: a value stored and not read that the notice does not name, or a player
//   going by a new name that the notice does not tell;
// - misnamed: the notice names a value (or a player, or the high scores) that was read
//   whole, or that was never there;
// - unkept: the damaged file is not told as damaged (the sentence about the kept copy
//   last) or not kept whole by the next save.
// The random run draws VELMORA_PLAYERFILE_DAMAGES files (40 unless set; the full run is
// 300), first with one damage each, then with five, each damage a flipped byte, bytes
// taken out or put in, a run overwritten, or the file cut, and prints its figures; with
// VELMORA_PLAYERFILE_DAMAGES_LOG set, also the game's log of each file with a problem.

namespace {

using YOLT::Core::PlayerFileKeys;
using YOLT::Core::PlayerFileLosses;
using YOLT::Core::PlayerFileNotice;
using YOLT::Core::Testing::EntryChunks;
using TItem = PlayerFileLosses::TItem;
using TKind = TItem::TKind;

const char* const kNames[] = {"Bob", "Ann", "Cara", "Dee", "Eve"};
constexpr int kPlayers = 5;

// (user, key): user -1 for the shared values.
using TSlot = std::pair<int, std::string>;
using TValues = std::map<TSlot, std::string>;

TValues ReadValues(const TPrefs& prefs)
{
    TValues values;
    auto take = [&](int user, const TString& key) {
        const int size = prefs.GetBinary(key, nullptr, 0, user);
        if (size < 0)
            return;
        std::string bytes(size_t(size), '\0');
        prefs.GetBinary(key, bytes.data(), size, user);
        values[{user, key.CStr()}] = bytes;
    };
    for (const TString& key : PlayerFileKeys::SharedKeys())
        take(-1, key);
    for (int user = 0; user < prefs.GetUserCount(); ++user)
        for (const TString& key : PlayerFileKeys::PlayerKeys())
            take(user, key);
    return values;
}

struct TFigures
{
    int files = 0;
    int mixed = 0;
    int understated = 0;
    int misnamed = 0;
    int unkept = 0;
    int withLosses = 0;
    int allRead = 0;
    std::vector<std::string> problems;
};

// How players are played into a file: in order, each inserted and made current, its
// volumes set when asked, its record saved with earned earnings, a day's end with day;
// then current is made current again and the window mode saved.
struct TPlay
{
    const char* name;
    bool volumes = true;
    float earned = 0.0f;
    float day = 0.0f;
};

// A played file: its bytes, every value it holds, its players' names and the current one.
struct TPlayedFile
{
    std::string bytes;
    TValues values;
    std::vector<std::string> names;
    int current = -1;
};

class PlayerFileDamage : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        // The players' folder, the plain user's.
        mData = mFolder.Path() + "/data";
        std::filesystem::create_directories(mData);
        PlainUser::Own(mFolder.Path());
        PlainUser::Own(mData);
        TPathMap::Get().SetDataFolders(mData.c_str(), "", "");
        std::vector<TPlay> five;
        for (int n = 0; n < kPlayers; ++n)
            five.push_back({kNames[n], true, 0.0f, 50.0f * float(n + 1)});
        mPlayed = Play(five, 2);
        mGood = mPlayed.bytes;
    }

    // Five players who differ: Bob and Eve as above, Ann without volumes, Cara (current)
    // without a record, Dee with neither.
    TPlayedFile PlayVaried() const
    {
        return Play({{"Bob", true, 0.0f, 50.0f},
                     {"Ann", false, 0.0f, 100.0f},
                     {"Cara", true},
                     {"Dee", false},
                     {"Eve", true, 30.0f}},
                    2);
    }

    TPlayedFile Play(const std::vector<TPlay>& plays, int current) const
    {
        TPlayedFile played;
        {
            UserManager users(std::make_unique<TPrefs>(true, kPrefsKey, kInstall));
            for (size_t n = 0; n < plays.size(); ++n) {
                const TPlay& play = plays[n];
                users.InsertUser(play.name);
                if (play.volumes)
                    users.SaveVolumeLevels(0.1f * float(n + 1), 0.05f * float(n + 2));
                GameUserData record;
                record.SetMoney(100.0f * float(n + 5));
                record.SetEarnings(play.earned + play.day);
                if (play.day > 0.0f)
                    users.SaveDayResult(record, play.day);
                else if (play.earned > 0.0f)
                    users.SaveUserData(record);
                users.MarkAsPlayed();
                played.names.push_back(play.name);
            }
            users.ChangeUser(current);
            users.SaveWindowMode();
        }
        played.bytes = TTempFolder::Read(PrefsPath());
        played.current = current;
        TPrefs original(false, kPrefsKey, kInstall);
        played.values = ReadValues(original);
        std::filesystem::remove(PrefsPath());
        return played;
    }

    std::string PrefsPath() const { return mData + "/prefs.dat"; }

    // The slots an item of the notice names.
    static std::set<TSlot> Named(const TItem& item, const TPlayedFile& played)
    {
        std::set<TSlot> slots;
        for (const auto& [slot, value] : played.values) {
            const int user = slot.first;
            bool named = false;
            switch (item.kind) {
            case TKind::kEverything:
                named = true;
                break;
            case TKind::kPlayer:
                named = user == item.user;
                break;
            case TKind::kValue:
                named = user == item.user && slot.second == item.key.CStr();
                break;
            case TKind::kHighScores:
                named = user == -1 && slot.second.rfind("hs", 0) == 0;
                break;
            case TKind::kLaterPlayers:
                named = user > item.user;
                break;
            case TKind::kLeftOut:
                named = user >= 0 && played.names[size_t(user)] == item.name.CStr();
                break;
            default:
                break;
            }
            if (named)
                slots.insert(slot);
        }
        // A value the file never held, named all the same.
        if (item.kind == TKind::kValue && played.values.count({item.user, item.key.CStr()}) == 0)
            slots.insert({item.user, item.key.CStr()});
        return slots;
    }

    // Reads damaged as the game does, compares what was read and the notice with what was
    // played, saves, and checks the kept copy. Adds to figures; the problems name what.
    // The notice's text.
    std::string Check(const std::string& what, const std::string& damaged, TFigures& figures,
                      const TPlayedFile* file = nullptr) const
    {
        const TPlayedFile& played = file != nullptr ? *file : mPlayed;
        for (const auto& entry : std::filesystem::directory_iterator(mData))
            std::filesystem::remove_all(entry.path());
        mFolder.Write("data/prefs.dat", damaged);
        ++figures.files;
        TCheck check{what, played, figures};
        TPrefs read(false, kPrefsKey, kInstall);
        const TValues values = ReadValues(read);
        std::set<TSlot> lost;
        for (const auto& [slot, value] : played.values)
            if (values.count(slot) == 0)
                lost.insert(slot);
        for (const auto& [slot, value] : values) {
            auto stored = played.values.find(slot);
            if (stored == played.values.end() || stored->second != value)
                check.Problem(figures.mixed, "mixed",
                              "user " + std::to_string(slot.first) + " " + slot.second);
        }
        figures.withLosses += lost.empty() ? 0 : 1;
        figures.allRead += lost.empty() ? 1 : 0;

        std::string notice;
        {
            UserManager users(std::make_unique<TPrefs>(true, kPrefsKey, kInstall));
            notice = users.PlayerFileNoticeText(&GameText).CStr();
            CheckItems(users.GetPlayerFileLosses(), lost, check);
            CheckNames(users, values, notice, check);
            if (notice.find("Lost: " + std::string(PlayerFileNotice::LostWords(
                                                       users.GetPlayerFileLosses(), &GameText)
                                                       .CStr())) == std::string::npos &&
                !users.GetPlayerFileLosses().empty())
                check.Problem(figures.understated, "notice", notice);
            users.SaveCurrentUser();
        }
        const bool told = read.GetFileState() == TPrefs::TFileState::kDamaged &&
                          notice.find("#####") == std::string::npos &&
                          notice.find("in its data folder.") == notice.size() - 19;
        const bool kept = TTempFolder::Read(PrefsPath() + ".damaged") == damaged;
        if (!told || !kept)
            check.Problem(figures.unkept, "unkept",
                          told ? "no kept copy" : "not told as damaged: " + notice);
        return notice;
    }

    // One file's check: each kind of problem counts the file once.
    struct TCheck
    {
        const std::string& what;
        const TPlayedFile& played;
        TFigures& figures;
        std::set<int*> counted = {};

        void Problem(int& count, const std::string& kind, const std::string& detail)
        {
            figures.problems.push_back(what + ": " + kind + ": " + detail);
            if (counted.insert(&count).second)
                ++count;
        }
    };

    // What the items name against what was lost: nothing read whole or never there is
    // named (misnamed), every lost value is (understated).
    static void CheckItems(const std::vector<TItem>& items, const std::set<TSlot>& lost,
                           TCheck& check)
    {
        std::set<TSlot> named;
        for (const TItem& item : items) {
            const std::set<TSlot> slots = Named(item, check.played);
            const bool any = std::any_of(slots.begin(), slots.end(),
                                         [&](const TSlot& slot) { return lost.count(slot); });
            const bool readWhole = std::any_of(slots.begin(), slots.end(), [&](const TSlot& slot) {
                return lost.count(slot) == 0;
            });
            // "Any player stored after" names players that may not have been there: it
            // misnames only what was read. A left-out player's values are those after the
            // damage: those before it may have been read (another damage's doing).
            const bool mayBeNone =
                item.kind == TKind::kUnplaced || item.kind == TKind::kLaterPlayers;
            const bool some = item.kind == TKind::kLeftOut;
            if ((readWhole && !some) || (!any && !mayBeNone))
                check.Problem(check.figures.misnamed, "misnamed",
                              PlayerFileLosses::Words(item, &GameText).CStr());
            named.insert(slots.begin(), slots.end());
        }
        for (const TSlot& slot : lost)
            if (named.count(slot) == 0)
                check.Problem(check.figures.understated, "understated",
                              "user " + std::to_string(slot.first) + " " + slot.second);
    }

    // The players the manager keeps (those the damage left a value) under their own names,
    // or under a new one the notice tells; the current player, when there is one, is
    // the one who was current.
    static void CheckNames(const UserManager& users, const TValues& read, const std::string& notice,
                           TCheck& check)
    {
        std::vector<int> kept;
        for (int user = 0; user < int(check.played.names.size()); ++user) {
            const bool any = std::any_of(read.begin(), read.end(), [&](const auto& value) {
                return value.first.first == user;
            });
            if (any)
                kept.push_back(user);
        }
        if (users.UserCount() != int(kept.size())) {
            check.Problem(check.figures.mixed, "mixed",
                          "players kept: " + std::to_string(users.UserCount()));
            return;
        }
        const auto& names = check.played.names;
        for (size_t k = 0; k < kept.size(); ++k) {
            const std::string name = users.GetUserName(int(k)).CStr();
            const std::string own = names[size_t(kept[k])];
            const bool another =
                name != own && std::find(names.begin(), names.end(), name) != names.end();
            if (another || name.empty())
                check.Problem(check.figures.mixed, "mixed",
                              "player " + std::to_string(kept[k] + 1) + " named " + name);
            const std::string told = "the name of player " + std::to_string(kept[k] + 1) +
                                     " (now called \"" + name + "\")";
            if (name != own && notice.find(told) == std::string::npos &&
                notice.find(" more (the log lists") == std::string::npos)
                check.Problem(check.figures.understated, "understated", "not told: " + told);
        }
        const std::string current = users.GetCurrentUser().CStr();
        if (!current.empty() && current != names[size_t(check.played.current)])
            check.Problem(check.figures.mixed, "mixed", "current player " + current);
    }

    TTempFolder mFolder;
    std::string mData;
    TPlayedFile mPlayed;
    std::string mGood;
};

std::string Figures(const TFigures& f)
{
    std::string text = std::to_string(f.files) + " files (" + std::to_string(f.withLosses) +
                       " with losses, " + std::to_string(f.allRead) +
                       " read whole all the same): " + std::to_string(f.misnamed) + " misnamed, " +
                       std::to_string(f.understated) + " understated, " + std::to_string(f.mixed) +
                       " mixed, " + std::to_string(f.unkept) + " not told or not kept";
    for (const std::string& p : f.problems)
        text += "\n  " + p;
    return text;
}

// The damages the notice once named wrongly, and their neighbours, each checked against
// what was read; the first lines also give the notice's words exactly.
TEST_F(PlayerFileDamage, NoticeNamesWhatADamagedFileCost)
{
    // The chunks of player n (-1: the shared values): its "USER" chunk, then firsttime,
    // musicvolume, name, soundvolume, userdata.
    auto userChunk = [&](int player) { return EntryChunks(mGood, player + 1).at(0).at; };
    auto chunkOf = [&](int player, int k) {
        return EntryChunks(mGood, player + 1).at(size_t(k) + 1).at;
    };
    auto flipped = [&](size_t at, int bits) {
        std::string file = mGood;
        file[at] = char(file[at] ^ bits);
        return file;
    };
    auto without = [&](size_t at, size_t count) {
        return mGood.substr(0, at) + mGood.substr(at + count);
    };
    const size_t record3 = chunkOf(2, 4);
    struct TCase
    {
        std::string name;
        std::string file;
        std::string lost; // the notice's "Lost: ..." part, when given
    };
    const TCase cases[] = {
        // Once "a value of player 1": the key hidden, the record found by what is missing.
        {"the record's key hidden", flipped(chunkOf(0, 4) + 8 + 3, 0x10),
         "the progress record of player 1 (\"Bob\")"},
        {"a byte of the record", flipped(chunkOf(0, 4) + 8 + 700, 0x01),
         "the progress record of player 1 (\"Bob\")"},
        // Once "what was stored from player 4 on": only player 4's name.
        {"player 4's name", flipped(chunkOf(3, 2) + 8 + 1, 0x01), "the name of player 4"},
        {"player 4's user chunk", flipped(userChunk(3) + 9, 0x01), ""},
        // Once: Cara vanished, Dee moved into her place and an empty "Player 3" appeared.
        {"two bytes out of Cara's record", without(record3 + 400, 2),
         "the progress record of player 3 (\"Cara\")"},
        {"two bytes out across Cara's user chunk", without(userChunk(2) + 4, 2), ""},
        {"the end of Bob's record and Ann's user chunk", without(userChunk(1) - 3, 6), ""},
        {"four bytes out of Dee's name", without(chunkOf(3, 2) + 23, 4), ""},
        {"Ann's user chunk's tag", flipped(userChunk(1), 'U' ^ 'X'), ""},
        {"Ann's user chunk's tag read as a value's", flipped(userChunk(1), 'U' ^ 'K'), ""},
        {"Ann's user chunk's tag read as an install key's", flipped(userChunk(1), 'U' ^ 'I'), ""},
        {"two bytes in before the section's install key",
         mGood.substr(0, 24) + "jj" + mGood.substr(24), ""},
        // "KVPR" read as "KRPR": read, but told and kept.
        {"a tag byte", flipped(record3 + 1, 0x04), ""},
        {"a high score", flipped(chunkOf(-1, 3) + 8 + 5, 0x01), "high score rank 2"},
        {"the file cut inside Dee's record", mGood.substr(0, chunkOf(3, 4) + 30),
         "the progress record of player 4 (\"Dee\"); any player stored after player 4 "
         "(\"Dee\"), if there were any"},
        // Once only the name: the span, shorter than a record, was taken to hold none.
        {"64 bytes out from Ann's name into her record", without(chunkOf(1, 2) + 8 + 4, 64),
         "the name of player 2 (now called \"Player 2\"); the effects volume of player 2; the "
         "progress record of player 2"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TFigures figures;
        const std::string notice = Check(c.name, c.file, figures);
        EXPECT_TRUE(figures.problems.empty()) << Figures(figures);
        if (c.lost.empty())
            continue;
        EXPECT_NE(notice.find("Lost: " + c.lost + ". Everything else was read."), std::string::npos)
            << notice;
    }
}

// Players who differ in what they stored: a lost chunk is told as the one value it held,
// never as the volumes a player never set; a name comes back when the record proves it.
TEST_F(PlayerFileDamage, NoticeNamesWhatAPlayersOwnValuesCost)
{
    const TPlayedFile varied = PlayVaried();
    const std::string& good = varied.bytes;
    // Player n's chunks: "USER", firsttime, [musicvolume], name, [soundvolume], [userdata].
    auto flipped = [&](int player, const char* key, size_t at) {
        std::vector<std::string> keys = {"firsttime"};
        if (varied.values.count({player - 1, "musicvolume"}) != 0)
            keys.push_back("musicvolume");
        keys.push_back("name");
        const size_t k = size_t(std::find(keys.begin(), keys.end(), key) - keys.begin());
        std::string file = good;
        file[EntryChunks(good, player).at(k < keys.size() ? k + 1 : 0).Payload() + at] ^= 0x01;
        return file;
    };
    auto recordFlipped = [&](int player) {
        std::string file = good;
        file[EntryChunks(good, player).back().Payload() + 3] ^= 0x10;
        return file;
    };
    struct TCase
    {
        std::string name;
        std::string file;
        std::string lost;
    };
    const TCase cases[] = {
        {"Dee's name, its key hidden", flipped(4, "name", 1),
         "the name of player 4 (now called \"Player 4\")"},
        {"Ann's name, its key hidden", flipped(2, "name", 1), "the name of player 2"},
        // The current player's: every other player is there, named.
        {"Cara's name, its key hidden", flipped(3, "name", 1), "the name of player 3"},
        {"Eve's record, its key hidden", recordFlipped(5),
         "the progress record of player 5 (\"Eve\")"},
        {"Ann's record, its key hidden", recordFlipped(2),
         "the progress record of player 2 (\"Ann\")"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TFigures figures;
        const std::string notice = Check(c.name, c.file, figures, &varied);
        EXPECT_TRUE(figures.problems.empty()) << Figures(figures);
        EXPECT_NE(notice.find("Lost: " + c.lost + ". Everything else was read."), std::string::npos)
            << notice;
    }
}

// One random damage of file: a flipped byte, bytes taken out or put in, a run overwritten,
// or the file cut. What it did, in words.
std::string Damage(std::string& file, std::mt19937& random)
{
    const size_t at = random() % file.size();
    const int kind = int(random() % 20);
    if (kind < 6) {
        file[at] = char(file[at] ^ (1 + random() % 255));
        return "byte " + std::to_string(at) + " changed";
    }
    if (kind < 11) {
        const size_t n = 1 + random() % 4;
        file.erase(at, n);
        return std::to_string(n) + " bytes out at " + std::to_string(at);
    }
    if (kind < 15) {
        const size_t n = 1 + random() % 4;
        for (size_t k = 0; k < n; ++k)
            file.insert(file.begin() + long(at), char(random()));
        return std::to_string(n) + " bytes in at " + std::to_string(at);
    }
    if (kind < 19) {
        const size_t n = 2 + random() % 14;
        for (size_t k = at; k < at + n && k < file.size(); ++k)
            file[k] = char(random());
        return std::to_string(n) + " bytes overwritten at " + std::to_string(at);
    }
    file.resize(at);
    return "cut at " + std::to_string(at);
}

// Random damages, read as a user without root's rights: nothing mixed, nothing misnamed
// or understated, every damaged file told and kept. Each file takes one damage, then each
// takes several (a cut among them ends the file where it falls).
TEST_F(PlayerFileDamage, RandomDamagesAreToldAsTheyAre)
{
    const char* asked = std::getenv("VELMORA_PLAYERFILE_DAMAGES");
    const int count = asked != nullptr ? std::atoi(asked) : 40;
    struct TRun
    {
        int damages; // per file
        unsigned seed;
    };
    for (const TRun run : {TRun{1, 104}, TRun{5, 108}}) {
        const std::string told = PlainUser::Run([&] {
            std::mt19937 random(run.seed);
            TFigures figures;
            for (int i = 0; i < count; ++i) {
                std::string file = mGood;
                std::string what;
                for (int d = 0; d < run.damages && !file.empty(); ++d)
                    what += (what.empty() ? "" : ", ") + Damage(file, random);
                if (file == mGood)
                    continue;
                const size_t before = figures.problems.size();
                Check(what, file, figures);
                if (std::getenv("VELMORA_PLAYERFILE_DAMAGES_LOG") != nullptr &&
                    figures.problems.size() > before) {
                    // The reader's own account of a file with a problem.
                    mFolder.Write("data/prefs.dat", file);
                    InitLog(mFolder.Path().c_str());
                    {
                        UserManager users(std::make_unique<TPrefs>(false, kPrefsKey, kInstall));
                    }
                    InitLog(nullptr);
                    std::printf("%s\n%s\n", what.c_str(),
                                TTempFolder::Read(mFolder / "logfile.txt").c_str());
                    std::filesystem::remove(mFolder / "logfile.txt");
                }
            }
            std::printf("player file damages, %d a file: %s\n", run.damages,
                        Figures(figures).c_str());
            std::fflush(stdout);
            return figures.problems.empty() ? std::string() : Figures(figures);
        });
        EXPECT_EQ(told, "") << run.damages << " damages a file";
    }
}

} // namespace
