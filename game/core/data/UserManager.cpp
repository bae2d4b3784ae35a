/*
 * Owns the preferences that hold every player's values and the shared ones, and keeps the current
 * player's name plus a name-to-index map over them. Construction loads the file and repairs it in
 * a fixed order: losses are found, high scores loaded, lost names given back, empty players
 * removed, the index built, and an unknown current player forgotten. Per-player reads and writes
 * go through CurrentIndex, so they do nothing, or give defaults, while no player is current. Saves
 * report failure once per failing run, or again for each result; a later save or SaveHeldProgress
 * writes what was held.
 */
#include "game/core/data/UserManager.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/files/TPathMap.h"
#include "engine/foundation/prefs/TPrefs.h"
#include "engine/platform/TFileSystem.h"
#include "engine/sound/TSoundManager.h"
#include "game/core/data/GameUserData.h"
#include "game/core/data/PlayerFileKeys.h"
#include "game/core/data/PlayerFileLosses.h"
#include "game/core/data/PlayerFileNotice.h"
#include "game/core/data/PlayerName.h"
#include "game/core/data/PlayerNameRecovery.h"
#include "game/core/script/WindowScript.h"
#include "game/core/sound/SoundTypeMap.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

namespace YOLT::Core {

namespace {

using Keys = PlayerFileKeys;

constexpr int kShared = Keys::kShared;
constexpr const char* kName = Keys::kName;
constexpr const char* kFirstTime = Keys::kFirstTime;
constexpr const char* kSoundVolume = Keys::kSoundVolume;
constexpr const char* kMusicVolume = Keys::kMusicVolume;
constexpr const char* kUserData = Keys::kUserData;
constexpr const char* kCurrentUser = Keys::kCurrentUser;
constexpr const char* kFullscreen = Keys::kFullscreen;
// The player file's path, resolved through ResolvePath to find the data folder that must exist
// before a save.
constexpr const char* kPlayerFile = "user:prefs.dat";

std::unique_ptr<UserManager>& TheInstance()
{
    static std::unique_ptr<UserManager> instance;
    return instance;
}

// A volume from 0 to 1 as the stored per-mille value.
int PerMille(float volume)
{
    // Truncates toward zero: 0.7555 is stored as 755, and 0.5 as 500.
    return static_cast<int>(std::trunc(volume * 1000.0f));
}

} // namespace

UserManager& UserManager::Instance()
{
    std::unique_ptr<UserManager>& instance = TheInstance();
    if (instance == nullptr)
        instance = std::make_unique<UserManager>(std::make_unique<TPrefs>(true));
    return *instance;
}

void UserManager::Destroy()
{
    TheInstance().reset();
}

UserManager::UserManager(std::unique_ptr<TPrefs> prefs) : mPrefs(std::move(prefs))
{
    PublishScriptFunctions(WindowScript::GetState());
    mCurrentUser = mPrefs->GetString(kCurrentUser, "", kShared);
    mLost = PlayerFileLosses::Find(*mPrefs);
    // The notice waits only for a file that was there but not whole; a missing file is a first
    // start.
    mPlayerFileNoticePending = mPrefs->GetFileState() != TPrefs::TFileState::kMissing &&
                               mPrefs->GetFileState() != TPrefs::TFileState::kWhole;
    // High scores are loaded before names are recovered, since a record's earnings are matched
    // against them.
    LoadHighScores();
    GiveLostNamesBack();
    PlayerFileNotice::Order(mLost);
    PlayerFileNotice::Log(mLost);
    // Empty players are removed after name recovery, which needs to see them to judge whether a
    // player may be missing, and before indexing, so the stored indices match the file.
    RemoveEmptyPlayers();
    const int count = mPrefs->GetUserCount();
    for (int n = 0; n < count; ++n)
        mUserIndex.emplace(mPrefs->GetString(kName, "", n), static_cast<uint16_t>(n));
    // Needs the finished index to tell whether the current name is still a stored player.
    ForgetMissingCurrentPlayer();
    ApplyVolumes();
}

UserManager::~UserManager()
{
    // A last try, made only while earlier saves were failing, so held progress is not lost at
    // exit.
    if (mSaveFailing && WriteFile())
        TraceLog("players: what the failed save could not write was saved at the end");
}

void UserManager::SetPlayerChangedHandler(std::function<void()> handler)
{
    mPlayerChanged = std::move(handler);
}

void UserManager::SetSaveFailedHandler(std::function<void()> handler)
{
    mSaveFailed = std::move(handler);
}

bool UserManager::WriteFile()
{
    // The folder's result is not needed here: Save alone decides success, and the folder only
    // matters when it had been removed.
    MakeDataFolderAgain();
    return mPrefs->Save();
}

bool UserManager::MakeDataFolderAgain() const
{
    const std::string file = ResolvePath(kPlayerFile, false).CStr();
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    TFileSystem& files = TFileSystem::Get();
    // Returns false when there is nothing to make: no parent folder, or it already exists.
    if (folder.empty() || files.Exists(folder.string()))
        return false;
    // Every missing level, from the first one missing down.
    std::vector<std::filesystem::path> missing;
    // Walks up from the folder until an existing level or the root (whose parent is itself); for
    // /a/b/c with only /a present, missing is [/a/b/c, /a/b].
    for (std::filesystem::path at = folder;
         !at.empty() && at != at.parent_path() && !files.Exists(at.string()); at = at.parent_path())
        missing.push_back(at);
    // Levels are made from the top down, since each needs its parent.
    for (auto level = missing.rbegin(); level != missing.rend(); ++level) {
        if (!files.MakeFolder(level->string())) {
            TraceLog("ERROR: players: the data folder %s is gone and could not be made again",
                     folder.string().c_str());
            return false;
        }
    }
    TraceLog("ERROR: players: the data folder %s was gone; it is made again for the save",
             folder.string().c_str());
    return true;
}

bool UserManager::Save(TSaveKind kind)
{
    if (WriteFile()) {
        mSaveFailing = false;
        return true;
    }
    // first is true only for the first failure after a success or at start, so a run of failing
    // ordinary saves calls the handler once.
    const bool first = !mSaveFailing;
    mSaveFailing = true;
    if (kind == TSaveKind::kResult)
        TraceLog("ERROR: players: a result could not be saved; it is kept in memory and "
                 "written by the next save that succeeds");
    // A failed result always calls the handler again, because a result is the progress the player
    // would lose.
    if ((first || kind == TSaveKind::kResult) && mSaveFailed)
        mSaveFailed();
    return false;
}

bool UserManager::SaveHeldProgress()
{
    // Nothing is held while saves succeed, so there is nothing to write.
    if (!mSaveFailing)
        return true;
    if (WriteFile()) {
        mSaveFailing = false;
        TraceLog("players: what the failed saves could not write is saved now");
        return true;
    }
    TraceLog("ERROR: players: what the failed saves could not write still cannot be saved");
    return false;
}

bool UserManager::HasPlayerFileNotice() const
{
    return mPlayerFileNoticePending;
}

TString UserManager::TakePlayerFileNotice()
{
    if (!mPlayerFileNoticePending)
        return TString();
    // Cleared before the text is built, so the notice is handed out at most once.
    mPlayerFileNoticePending = false;
    return PlayerFileNotice::TextToShow(*mPrefs, mLost, &TPlatform::LocalTextWith);
}

TString UserManager::PlayerFileNoticeText(const PlayerFileLosses::TLocalText& text) const
{
    return PlayerFileNotice::Text(*mPrefs, mLost, text);
}

TString UserManager::CleanPlayerName(TString text)
{
    return PlayerName::Clean(text);
}

int UserManager::GetPlayerNameLength()
{
    return PlayerName::kMaxLength;
}

int UserManager::UserCount() const
{
    return mPrefs->GetUserCount();
}

TString UserManager::GetUserName(int index) const
{
    if (index < 0)
        return TString();
    return mPrefs->GetString(kName, "", index);
}

bool UserManager::UserExists(TString name) const
{
    return mUserIndex.count(name) != 0;
}

void UserManager::InsertUser(TString text)
{
    const TString name = PlayerName::Clean(text);
    if (name.Length() == 0) {
        TraceLog("ERROR: players: a player needs a name (\"%s\" has none); none inserted",
                 text.CStr());
        return;
    }
    // The log shows the change only when cleaning altered the text.
    if (name != text)
        TraceLog("players: the name \"%s\" is taken as \"%s\" (at most %d characters, no "
                 "control characters, no blanks at either end)",
                 text.CStr(), name.CStr(), PlayerName::kMaxLength);
    mCurrentUser = name;
    // An existing name just becomes current again. A new one gets the next index and the
    // first-time flag, which FirstTimePlayed reads and MarkAsPlayed clears.
    if (mUserIndex.count(name) == 0) {
        const int n = UserCount();
        mUserIndex.emplace(name, static_cast<uint16_t>(n));
        mPrefs->SetString(kName, name, n);
        mPrefs->SetInt(kFirstTime, 1, n);
    }
    // Handlers and volumes follow the new player before the choice is stored and saved as a
    // result.
    PlayerChanged();
    mPrefs->SetString(kCurrentUser, mCurrentUser, kShared);
    Save(TSaveKind::kResult);
}

void UserManager::DeleteUser(int index)
{
    // The name is read before deletion, since afterwards the index points at another player or
    // none.
    const TString name = GetUserName(index);
    if (mPrefs->DeleteUser(index)) {
        if (UserCount() == 0)
            mUserIndex.clear();
        // Players after the deleted one move down by one, so their indexed positions are lowered
        // to match.
        for (auto& entry : mUserIndex)
            if (entry.second > index)
                --entry.second;
        std::erase_if(mUserIndex, [&](const auto& entry) { return entry.first == name; });
    }
    // The first remaining player becomes current, or none ("") when no player is left.
    mCurrentUser = GetUserName(0);
    SaveCurrentUser();
}

void UserManager::ChangeUser(int index)
{
    mCurrentUser = GetUserName(index);
    // An index without a name leaves no player current in memory, and nothing is saved and no
    // handler is called.
    if (mCurrentUser.Length() == 0)
        return;
    PlayerChanged();
    SaveCurrentUser();
}

void UserManager::SaveCurrentUser()
{
    mPrefs->SetString(kCurrentUser, mCurrentUser, kShared);
    Save();
}

std::optional<GameUserData> UserManager::ReadUserData() const
{
    const int user = CurrentIndex();
    if (user < 0)
        return std::nullopt;
    // No record is read while no player is current; ReadBlock or FromBytes giving nothing yields
    // nullopt too.
    const auto bytes = Keys::ReadBlock(*mPrefs, kUserData, user, GameUserData::kRecordSize);
    if (!bytes)
        return std::nullopt;
    return GameUserData::FromBytes(bytes->data(), bytes->size());
}

void UserManager::LoadUserData()
{
    if (mUserData == nullptr)
        return;
    const std::optional<GameUserData> record = ReadUserData();
    if (!record) {
        // An unreadable record resets the held record to a fresh one, so no other player's values
        // stay in it.
        ClearUserData();
        return;
    }
    *mUserData = *record;
}

void UserManager::ClearUserData()
{
    if (mUserData != nullptr)
        *mUserData = GameUserData();
}

bool UserManager::SaveUserData(const GameUserData& record)
{
    // No current player means SetUserData fails, and && then skips the save.
    return SetUserData(record) && Save(TSaveKind::kResult);
}

bool UserManager::SetUserData(const GameUserData& record)
{
    const int user = CurrentIndex();
    if (user < 0)
        return false;
    const std::vector<uint8_t> bytes = record.ToBytes();
    return mPrefs->SetBinary(kUserData, bytes.data(), static_cast<int>(bytes.size()), user);
}

bool UserManager::SaveDayResult(const GameUserData& record, float score)
{
    if (!SetUserData(record)) {
        TraceLog("ERROR: players: a day ended without a current player; its record and "
                 "score are not stored");
        return false;
    }
    // The record and the high score go into one save.
    EnterHighScore(score);
    return Save(TSaveKind::kResult);
}

bool UserManager::FirstTimePlayed() const
{
    return GetPlayerInt(kFirstTime, 0) == 1;
}

void UserManager::MarkAsPlayed()
{
    // Saves only when a current player took the flag.
    if (SetPlayerInt(kFirstTime, 0))
        Save();
}

void UserManager::SaveWindowMode()
{
    TPlatform* platform = TPlatform::GetInstance();
    const bool fullScreen = platform != nullptr && platform->IsFullScreen();
    mPrefs->SetInt(kFullscreen, fullScreen ? 1 : 0, kShared);
    Save();
}

bool UserManager::IsFullscreenSaved() const
{
    return mPrefs->GetInt(kFullscreen, 0, kShared) == 1;
}

void UserManager::SaveVolumeLevels(float sound, float music)
{
    // The music volume is set only if the sound volume was, and the save happens only when both
    // were set.
    if (SetPlayerInt(kSoundVolume, PerMille(sound)) && SetPlayerInt(kMusicVolume, PerMille(music)))
        Save();
}

float UserManager::GetSoundVolume() const
{
    // With no current player, or no stored value, kDefaultVolume is used; 755 per mille gives
    // 0.755.
    return static_cast<float>(GetPlayerInt(kSoundVolume, kDefaultVolume)) / 1000.0f;
}

float UserManager::GetMusicVolume() const
{
    return static_cast<float>(GetPlayerInt(kMusicVolume, kDefaultVolume)) / 1000.0f;
}

int UserManager::FindHighScoreSlot(float score) const
{
    // Scans from the lowest rank up and returns the first entry scoring below score, which is the
    // lowest one when the table is sorted best first. -1 means the score beats none.
    for (int rank = static_cast<int>(mHighScores.size()) - 1; rank >= 0; --rank)
        if (mHighScores[rank].GetScore() < score)
            return rank;
    return -1;
}

void UserManager::AddHighScore(float score)
{
    if (EnterHighScore(score))
        Save();
}

bool UserManager::EnterHighScore(float score)
{
    const int slot = FindHighScoreSlot(score);
    if (slot < 0)
        return false;
    // The chosen entry is replaced, then the table is re-sorted: [50, 40, 30] with 45 becomes [50,
    // 40, 45], then [50, 45, 40]. stable_sort keeps equal scores in their order.
    mHighScores[slot] = HighScoreEntry(mCurrentUser, score);
    std::stable_sort(mHighScores.begin(), mHighScores.end(),
                     [](const HighScoreEntry& a, const HighScoreEntry& b) {
                         return a.GetScore() > b.GetScore();
                     });
    // Every rank is rewritten, since the sort may have moved any entry.
    for (int rank = 0; rank < static_cast<int>(mHighScores.size()); ++rank) {
        const auto bytes = mHighScores[rank].ToBytes();
        mPrefs->SetBinary(Keys::HighScoreKey(rank), bytes.data(), static_cast<int>(bytes.size()),
                          kShared);
    }
    return true;
}

void UserManager::LoadHighScores()
{
    mHighScores.clear();
    for (int rank = 0; rank < kHighScoreCount; ++rank) {
        std::optional<HighScoreEntry> entry;
        if (auto bytes =
                Keys::ReadBlock(*mPrefs, Keys::HighScoreKey(rank), kShared, HighScoreEntry::kSize))
            entry = HighScoreEntry::FromBytes(bytes->data(), bytes->size());
        // Each rank always has an entry; an unreadable one becomes a default entry, so mHighScores
        // has kHighScoreCount entries.
        mHighScores.push_back(entry.value_or(HighScoreEntry()));
    }
}

void UserManager::RemoveEmptyPlayers()
{
    // Only a damaged file can leave a player without values; a whole file is left as it is.
    if (mPrefs->GetFileState() != TPrefs::TFileState::kDamaged)
        return;
    // A player the damage left without a single value: nothing of it is left to show.
    // The first few are named in the log, then how many more.
    size_t removed = 0;
    // Runs from the last player down, so a deletion never shifts an index still to be checked.
    for (int n = mPrefs->GetUserCount() - 1; n >= 0; --n) {
        const auto& keys = Keys::PlayerKeys();
        const bool empty = std::none_of(keys.begin(), keys.end(), [&](const TString& key) {
            return Keys::IsStored(*mPrefs, key, n);
        });
        // removed counts only players actually deleted, because && stops before ++ otherwise;
        // players are shown numbered from 1.
        if (empty && mPrefs->DeleteUser(n) && ++removed <= kNamesLogged)
            TraceLog("ERROR: players: player %d has nothing left after the damage; removed (the "
                     "kept copy still holds what the damage left)",
                     n + 1);
    }
    if (removed > kNamesLogged)
        TraceLog("ERROR: players: %zu more players had nothing left after the damage; removed",
                 removed - kNamesLogged);
}

void UserManager::GiveLostNamesBack()
{
    // A whole file may hold players without a name too (written so by another program):
    // they are named, and nothing is said to be damaged or lost.
    const bool damaged = mPrefs->GetFileState() == TPrefs::TFileState::kDamaged;
    std::map<int, TString> newNames;
    size_t named = 0;
    // Runs for whole files too, so players stored without a name always get one before indexing.
    for (const auto& given :
         PlayerNameRecovery::Recover(*mPrefs, mHighScores, mCurrentUser, mLost)) {
        mPrefs->SetString(kName, given.name, given.user);
        // The first few are named in the log, then how many more, so that thousands of
        // them cannot push everything else out of it.
        if (++named <= kNamesLogged && damaged)
            TraceLog("ERROR: players: player %d lost its name in the damaged player file; it is "
                     "named \"%s\" again, from %s (stored with the next save)",
                     given.user + 1, given.name.CStr(), given.from);
        else if (named <= kNamesLogged)
            TraceLog("players: player %d is stored without a name; it is named \"%s\" (stored "
                     "with the next save)",
                     given.user + 1, given.name.CStr());
        // Only unproven names in a damaged file are passed to the losses, for the notice to
        // mention.
        if (!given.proven && damaged)
            newNames.emplace(given.user, given.name);
    }
    if (named > kNamesLogged)
        TraceLog("%splayers: %zu more players without a name were named so",
                 damaged ? "ERROR: " : "", named - kNamesLogged);
    PlayerFileLosses::TellNewNames(mLost, newNames);
}

void UserManager::ForgetMissingCurrentPlayer()
{
    // Nothing to do when no player is current or the current one exists.
    if (mCurrentUser.Length() == 0 || HasCurrentPlayer())
        return;
    TraceLog("ERROR: players: the current player \"%s\" is none of the stored players; no player "
             "is current",
             mCurrentUser.CStr());
    mCurrentUser = TString();
}

int UserManager::CurrentIndex() const
{
    if (mCurrentUser.Length() == 0)
        return -1;
    const auto found = mUserIndex.find(mCurrentUser);
    // -1 when no player is current or the name is not indexed; every per-player read and write
    // checks for it.
    return found == mUserIndex.end() ? -1 : found->second;
}

int UserManager::GetPlayerInt(const char* key, int defaultValue) const
{
    const int user = CurrentIndex();
    return user < 0 ? defaultValue : mPrefs->GetInt(key, defaultValue, user);
}

bool UserManager::SetPlayerInt(const char* key, int value)
{
    const int user = CurrentIndex();
    return user >= 0 && mPrefs->SetInt(key, value, user);
}

void UserManager::PlayerChanged()
{
    // What is heard follows the player whose options the options dialog shows.
    ApplyVolumes();
    // The handler is optional; without one only the volumes change.
    if (mPlayerChanged)
        mPlayerChanged();
}

void UserManager::ApplyVolumes() const
{
    TSoundManager* sound = TSoundManager::Get();
    // Without a sound manager there is nothing to apply the volumes to.
    if (sound == nullptr)
        return;
    const SoundTypeMap& types = SoundTypeMap::Instance();
    sound->SetGroupVolume(types.GetGroup("sfx_type"), GetSoundVolume());
    sound->SetGroupVolume(types.GetGroup("music_type"), GetMusicVolume());
}

} // namespace YOLT::Core
