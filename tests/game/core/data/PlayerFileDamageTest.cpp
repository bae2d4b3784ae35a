#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/files/TPathMap.h"
#include "engine/foundation/prefs/TPrefs.h"
#include "game/core/data/GameUserData.h"
#include "game/core/data/PlayerFileKeys.h"
#include "game/core/data/PlayerFileLosses.h"
#include "game/core/data/PlayerFileNotice.h"
#include "game/core/data/UserManager.h"
#include "tests/game/core/data/GameStrings.h"
#include "tests/game/core/data/PlayerFileChunks.h"
#include "tests/support/PlainUser.h"
#include "tests/support/ScriptTestSupport.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using YOLT::Core::GameUserData;
using YOLT::Core::UserManager;
using YOLT::Core::Testing::GameText;

const char* const kPrefsKey = "pvqzrkwmtsHJ";
const char* const kInstall = "velmora";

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
    // Files that lost a value whose chunk is still whole in them.
    int overLoss = 0;
    // Files whose notice names a value "if there was one" that was not there (true words,
    // counted to be seen).
    int perhaps = 0;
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

// A played file: its bytes, every value it holds and the bytes of the chunk that holds it,
// its players' names and the current one.
struct TPlayedFile
{
    std::string bytes;
    TValues values;
    std::map<TSlot, std::string> chunks;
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

    // Players of other installations, played into the file before the game's: "aaa" (its
    // section before the game's) and "zzz" (after it).
    void PlayOtherInstallations() const
    {
        for (const char* install : {"zzz", "aaa"}) {
            UserManager users(std::make_unique<TPrefs>(true, kPrefsKey, install));
            for (const char* name : {"Zed", "Yul"}) {
                users.InsertUser(name);
                users.SaveVolumeLevels(0.3f, 0.4f);
                GameUserData record;
                record.SetEarnings(70.0f);
                users.SaveDayResult(record, 70.0f);
            }
            users.SaveWindowMode();
        }
    }

    // The players played into the file (and, with others, after other installations').
    TPlayedFile Play(const std::vector<TPlay>& plays, int current, bool others = false) const
    {
        TPlayedFile played;
        if (others)
            PlayOtherInstallations();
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
        // Each entry's value chunks follow its user chunk in the order of their keys.
        const int section = others ? 1 : 0;
        for (int user = -1; user < original.GetUserCount(); ++user) {
            const auto chunks = EntryChunks(played.bytes, user + 1, section);
            size_t k = 1;
            for (const auto& [slot, value] : played.values) {
                if (slot.first != user || k >= chunks.size())
                    continue;
                played.chunks[slot] =
                    played.bytes.substr(chunks[k].at, chunks[k].End() - chunks[k].at);
                ++k;
            }
        }
        std::filesystem::remove(PrefsPath());
        return played;
    }

    std::string PrefsPath() const { return mData + "/prefs.dat"; }

    // The game's own account of reading file, in its log.
    void PrintReadersLog(const std::string& what, const std::string& file) const
    {
        mFolder.Write("data/prefs.dat", file);
        InitLog(mFolder.Path().c_str());
        {
            UserManager users(std::make_unique<TPrefs>(false, kPrefsKey, kInstall));
        }
        InitLog(nullptr);
        std::printf("%s\n%s\n", what.c_str(), TTempFolder::Read(mFolder / "logfile.txt").c_str());
        std::filesystem::remove(mFolder / "logfile.txt");
    }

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
        // A value the file never held, named all the same (unless "if there was one").
        if (item.kind == TKind::kValue && !item.maybe &&
            played.values.count({item.user, item.key.CStr()}) == 0)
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
        // A value lost though its chunk is still whole in the file: its owner was proven
        // (each chunk the game writes carries it).
        for (const TSlot& slot : lost) {
            const auto chunk = played.chunks.find(slot);
            if (chunk != played.chunks.end() && damaged.find(chunk->second) != std::string::npos)
                check.Problem(figures.overLoss, "over-loss",
                              "user " + std::to_string(slot.first) + " " + slot.second);
        }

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
            // "Any player stored after" names players that may not have been there, as
            // "if there was one" names values: they misname only what was read. A left-out
            // player's values are those after the damage: those before it may have been
            // read (another damage's doing).
            const bool mayBeNone =
                item.kind == TKind::kUnplaced || item.kind == TKind::kLaterPlayers || item.maybe;
            const bool some = item.kind == TKind::kLeftOut;
            if ((readWhole && !some) || (!any && !mayBeNone))
                check.Problem(check.figures.misnamed, "misnamed",
                              PlayerFileLosses::Words(item, &GameText).CStr());
            if (item.maybe && !any && check.counted.insert(&check.figures.perhaps).second)
                ++check.figures.perhaps;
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
    std::string text =
        std::to_string(f.files) + " files (" + std::to_string(f.withLosses) + " with losses, " +
        std::to_string(f.allRead) + " read whole all the same): " + std::to_string(f.misnamed) +
        " misnamed, " + std::to_string(f.understated) + " understated, " + std::to_string(f.mixed) +
        " mixed, " + std::to_string(f.overLoss) + " over-loss, " + std::to_string(f.unkept) +
        " not told or not kept (" + std::to_string(f.perhaps) +
        " told \"if there was one\" of a value not there)";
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
                    figures.problems.size() > before)
                    PrintReadersLog(what, file);
            }
            std::printf("player file damages, %d a file: %s\n", run.damages,
                        Figures(figures).c_str());
            std::fflush(stdout);
            return figures.problems.empty() ? std::string() : Figures(figures);
        });
        EXPECT_EQ(told, "") << run.damages << " damages a file";
    }
}

// Whole chunks moved about, as a copy or a sync gone wrong leaves a file: every chunk the
// damage leaves is whole, so only the file's order, the owners its chunks carry and its
// end marker can tell what happened. In the five-player file, and in one that also holds
// two other installations' sections (before and after the game's): each chunk taken out,
// each run of 2 to 5 taken out, each chunk and each such run written twice in a row, two
// players' chunks swapped (every two of different players), and each 512-byte sector
// written over every other one. Judged as the random damages are (mixed, understated,
// misnamed, not told or not kept), and for over-loss: a value lost though its chunk is
// still whole in the file, which every owner's chunk proving itself rules out. Read as a
// user without root's rights; each kind of damage prints its figures.
using TChunks = std::vector<YOLT::Core::Testing::TPlayerFileChunk>;

std::string Cut(const std::string& file, const TChunks& chunks, size_t first, size_t count)
{
    const size_t at = chunks[first].at;
    return file.substr(0, at) + file.substr(chunks[first + count - 1].End());
}

std::string Twice(const std::string& file, const TChunks& chunks, size_t first, size_t count)
{
    const size_t end = chunks[first + count - 1].End();
    return file.substr(0, end) + file.substr(chunks[first].at, end - chunks[first].at) +
           file.substr(end);
}

std::string Swapped(const std::string& file, const TChunks& chunks, size_t a, size_t b)
{
    const auto bytes = [&](size_t k) {
        return file.substr(chunks[k].at, chunks[k].End() - chunks[k].at);
    };
    return file.substr(0, chunks[a].at) + bytes(b) +
           file.substr(chunks[a].End(), chunks[b].at - chunks[a].End()) + bytes(a) +
           file.substr(chunks[b].End());
}

// A damage of one kind: its name and the files it makes of a played one.
struct TWholeChunkDamage
{
    const char* name;
    std::function<std::vector<std::pair<std::string, std::string>>(const std::string&)> files;
};

std::vector<TWholeChunkDamage> WholeChunkDamages()
{
    using TFiles = std::vector<std::pair<std::string, std::string>>;
    constexpr size_t kSector = 512;
    auto runs = [](const std::string& file, size_t least, size_t most, auto make) {
        const TChunks chunks = YOLT::Core::Testing::PlayerFileChunks(file);
        TFiles files;
        // A copy of the end marker lands after it, where bytes are ignored (a file read
        // whole): runs end before it.
        const size_t last = chunks.size() - (make == Twice ? 1 : 0);
        for (size_t count = least; count <= most; ++count)
            for (size_t first = 0; first + count <= last; ++first)
                files.emplace_back("chunks " + std::to_string(first) + "+" + std::to_string(count),
                                   make(file, chunks, first, count));
        return files;
    };
    return {
        {"each chunk taken out", [=](const std::string& f) { return runs(f, 1, 1, Cut); }},
        {"each run of 2-5 taken out", [=](const std::string& f) { return runs(f, 2, 5, Cut); }},
        {"each chunk written twice", [=](const std::string& f) { return runs(f, 1, 1, Twice); }},
        {"each run of 2-5 written twice",
         [=](const std::string& f) { return runs(f, 2, 5, Twice); }},
        {"two players' chunks swapped",
         [](const std::string& f) {
             // The chunks of each player, by their "USER" chunk's place among the users.
             const TChunks chunks = YOLT::Core::Testing::PlayerFileChunks(f);
             std::vector<int> owner(chunks.size(), -1);
             int user = -1;
             for (size_t k = 0; k < chunks.size(); ++k) {
                 if (chunks[k].tag == "IKEY")
                     user = -1;
                 else if (chunks[k].tag == "USER")
                     ++user;
                 owner[k] = chunks[k].tag == "USER" || chunks[k].tag == "KVPR" ? user : -1;
             }
             TFiles files;
             for (size_t a = 0; a < chunks.size(); ++a)
                 for (size_t b = a + 1; b < chunks.size(); ++b)
                     if (owner[a] > 0 && owner[b] > 0 && owner[a] != owner[b] &&
                         chunks[a].tag == chunks[b].tag)
                         files.emplace_back("chunks " + std::to_string(a) + "<>" +
                                                std::to_string(b),
                                            Swapped(f, chunks, a, b));
             return files;
         }},
        {"each sector written over another",
         [](const std::string& f) {
             TFiles files;
             const size_t sectors = (f.size() + kSector - 1) / kSector;
             for (size_t from = 0; from < sectors; ++from)
                 for (size_t to = 0; to < sectors; ++to) {
                     if (from == to)
                         continue;
                     std::string file = f;
                     const size_t n =
                         std::min({kSector, f.size() - from * kSector, f.size() - to * kSector});
                     file.replace(to * kSector, n, f.substr(from * kSector, n));
                     if (file != f)
                         files.emplace_back("sector " + std::to_string(from) + " over " +
                                                std::to_string(to),
                                            file);
                 }
             return files;
         }},
    };
}

TEST_F(PlayerFileDamage, WholeChunkDamagesAreToldAsTheyAre)
{
    std::vector<TPlay> five;
    for (int n = 0; n < kPlayers; ++n)
        five.push_back({kNames[n], true, 0.0f, 50.0f * float(n + 1)});
    const TPlayedFile sections = Play(five, 2, true);
    const std::string told = PlainUser::Run([&] {
        std::string problems;
        for (const TPlayedFile* played : {static_cast<const TPlayedFile*>(&mPlayed), &sections}) {
            for (const TWholeChunkDamage& damage : WholeChunkDamages()) {
                TFigures figures;
                int shown = 0;
                const char* only = std::getenv("VELMORA_WHOLE_CHUNKS_ONLY");
                for (const auto& [what, file] : damage.files(played->bytes)) {
                    if (only != nullptr && what != only)
                        continue;
                    const size_t before = figures.problems.size();
                    Check(what, file, figures, played);
                    if (std::getenv("VELMORA_PLAYERFILE_DAMAGES_LOG") != nullptr &&
                        figures.problems.size() > before && ++shown <= 3)
                        PrintReadersLog(what, file);
                }
                std::printf("whole chunks, %s, %s: %s\n",
                            played == &mPlayed ? "one installation" : "three installations",
                            damage.name, Figures(figures).c_str());
                std::fflush(stdout);
                if (!figures.problems.empty())
                    problems += Figures(figures) + "\n";
                // With VELMORA_WHOLE_CHUNKS_SHOW=n, the first n problems of each kind.
                const char* show = std::getenv("VELMORA_WHOLE_CHUNKS_SHOW");
                const size_t most = show != nullptr ? size_t(std::atoi(show)) : 0;
                for (size_t k = 0; k < figures.problems.size() && k < most; ++k)
                    std::printf("    %s\n", figures.problems[k].c_str());
            }
        }
        return problems;
    });
    EXPECT_EQ(told, "");
}

} // namespace
