#include "game/core/data/UserManager.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/prefs/TPrefs.h"
#include "engine/sound/TSoundManager.h"
#include "game/core/data/GameUserData.h"
#include "game/core/data/PlayerFileLosses.h"
#include "game/core/data/PlayerName.h"
#include "game/core/script/WindowScript.h"
#include "game/core/sound/SoundTypeMap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>

namespace YOLT::Core {

namespace {

constexpr int kShared = -1;
constexpr const char* kName = "name";
constexpr const char* kFirstTime = "firsttime";
constexpr const char* kSoundVolume = "soundvolume";
constexpr const char* kMusicVolume = "musicvolume";
constexpr const char* kUserData = "userdata";
constexpr const char* kCurrentUser = "currentuser";
constexpr const char* kFullscreen = "fullscreen";
constexpr const char* kHighScorePrefix = "hs";

std::unique_ptr<UserManager>& TheInstance()
{
    static std::unique_ptr<UserManager> instance;
    return instance;
}

TString HighScoreKey(int rank)
{
    return TString::Printf("%s%d", kHighScorePrefix, rank);
}

// The block stored under key for user, when it has exactly size bytes. The size is asked
// first, so a shorter block is never copied in part; a block of another size is logged.
std::optional<std::vector<uint8_t>> ReadBlock(const TPrefs& prefs, const TString& key, int user,
                                              size_t size)
{
    const int stored = prefs.GetBinary(key, nullptr, 0, user);
    if (stored < 0)
        return std::nullopt;
    if (static_cast<size_t>(stored) != size) {
        TraceLog("ERROR: players: \"%s\" of user %d holds %d bytes, not %zu; not used", key.CStr(),
                 user, stored, size);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(size);
    if (prefs.GetBinary(key, bytes.data(), static_cast<int>(size), user) != 0)
        return std::nullopt;
    return bytes;
}

// A volume from 0 to 1 as the stored per-mille value.
int PerMille(float volume)
{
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
    for (const PlayerFileLosses::TItem& item : mLost)
        TraceLog("ERROR: players: the player file is damaged: lost %s", LogWords(item).CStr());
    mPlayerFileNoticePending = mPrefs->GetFileState() != TPrefs::TFileState::kMissing &&
                               mPrefs->GetFileState() != TPrefs::TFileState::kWhole;
    RemoveEmptyPlayers();
    LoadHighScores();
    RecoverLostNames();
    const int count = mPrefs->GetUserCount();
    for (int n = 0; n < count; ++n)
        mUserIndex.emplace(mPrefs->GetString(kName, "", n), static_cast<uint16_t>(n));
    ApplyVolumes();
}

UserManager::~UserManager()
{
    if (mSaveFailing && mPrefs->Save())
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

bool UserManager::Save(TSaveKind kind)
{
    if (mPrefs->Save()) {
        mSaveFailing = false;
        return true;
    }
    const bool first = !mSaveFailing;
    mSaveFailing = true;
    if (kind == TSaveKind::kResult)
        TraceLog("ERROR: players: a result could not be saved; it is kept in memory and "
                 "written by the next save that succeeds");
    if ((first || kind == TSaveKind::kResult) && mSaveFailed)
        mSaveFailed();
    return false;
}

bool UserManager::SaveHeldProgress()
{
    if (!mSaveFailing)
        return true;
    if (mPrefs->Save()) {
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
    mPlayerFileNoticePending = false;
    return PlayerFileNoticeText(&TPlatform::LocalTextWith);
}

TString UserManager::PlayerFileNoticeText(const PlayerFileLosses::TLocalText& text) const
{
    // The kept file's name only: where the data folder is, the log says.
    const TString kept(std::filesystem::path(mPrefs->GetKeptName()).filename().string().c_str());
    switch (mPrefs->GetFileState()) {
    case TPrefs::TFileState::kMissing:
    case TPrefs::TFileState::kWhole:
        return TString();
    case TPrefs::TFileState::kFolderUnreadable:
        return text("playerfile_folder_unreadable", {mPrefs->GetUnreadableReason()});
    case TPrefs::TFileState::kUnreadable:
        return text("playerfile_unreadable", {mPrefs->GetUnreadableReason(), kept});
    case TPrefs::TFileState::kDamaged:
        break;
    }
    if (mLost.empty())
        return text("playerfile_damaged_all_read", {kept});
    TString lost;
    for (const PlayerFileLosses::TItem& item : mLost) {
        const TString words = PlayerFileLosses::Words(item, text);
        lost = lost.Length() == 0 ? words : lost + "; " + words;
    }
    return text("playerfile_damaged", {lost, kept});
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
    if (name != text)
        TraceLog("players: the name \"%s\" is taken as \"%s\" (at most %d characters, no "
                 "control characters, no blanks at either end)",
                 text.CStr(), name.CStr(), PlayerName::kMaxLength);
    mCurrentUser = name;
    if (mUserIndex.count(name) == 0) {
        const int n = UserCount();
        mUserIndex.emplace(name, static_cast<uint16_t>(n));
        mPrefs->SetString(kName, name, n);
        mPrefs->SetInt(kFirstTime, 1, n);
    }
    PlayerChanged();
    mPrefs->SetString(kCurrentUser, mCurrentUser, kShared);
    Save(TSaveKind::kResult);
}

void UserManager::DeleteUser(int index)
{
    const TString name = GetUserName(index);
    if (mPrefs->DeleteUser(index)) {
        if (UserCount() == 0)
            mUserIndex.clear();
        for (auto& entry : mUserIndex)
            if (entry.second > index)
                --entry.second;
        std::erase_if(mUserIndex, [&](const auto& entry) { return entry.first == name; });
    }
    mCurrentUser = GetUserName(0);
    SaveCurrentUser();
}

void UserManager::ChangeUser(int index)
{
    mCurrentUser = GetUserName(index);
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
    const auto bytes = ReadBlock(*mPrefs, kUserData, user, GameUserData::kRecordSize);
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
    EnterHighScore(score);
    return Save(TSaveKind::kResult);
}

bool UserManager::FirstTimePlayed() const
{
    return GetPlayerInt(kFirstTime, 0) == 1;
}

void UserManager::MarkAsPlayed()
{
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
    if (SetPlayerInt(kSoundVolume, PerMille(sound)) && SetPlayerInt(kMusicVolume, PerMille(music)))
        Save();
}

float UserManager::GetSoundVolume() const
{
    return static_cast<float>(GetPlayerInt(kSoundVolume, kDefaultVolume)) / 1000.0f;
}

float UserManager::GetMusicVolume() const
{
    return static_cast<float>(GetPlayerInt(kMusicVolume, kDefaultVolume)) / 1000.0f;
}

int UserManager::FindHighScoreSlot(float score) const
{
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
    mHighScores[slot] = HighScoreEntry(mCurrentUser, score);
    std::stable_sort(mHighScores.begin(), mHighScores.end(),
                     [](const HighScoreEntry& a, const HighScoreEntry& b) {
                         return a.GetScore() > b.GetScore();
                     });
    for (int rank = 0; rank < static_cast<int>(mHighScores.size()); ++rank) {
        const auto bytes = mHighScores[rank].ToBytes();
        mPrefs->SetBinary(HighScoreKey(rank), bytes.data(), static_cast<int>(bytes.size()),
                          kShared);
    }
    return true;
}

void UserManager::LoadHighScores()
{
    mHighScores.clear();
    for (int rank = 0; rank < kHighScoreCount; ++rank) {
        std::optional<HighScoreEntry> entry;
        if (auto bytes = ReadBlock(*mPrefs, HighScoreKey(rank), kShared, HighScoreEntry::kSize))
            entry = HighScoreEntry::FromBytes(bytes->data(), bytes->size());
        mHighScores.push_back(entry.value_or(HighScoreEntry()));
    }
}

TString UserManager::LogWords(const PlayerFileLosses::TItem& item)
{
    using TKind = PlayerFileLosses::TItem::TKind;
    const TString player = item.name.Length() > 0 ? TString::Printf("player %d (\"%s\")",
                                                                    item.user + 1, item.name.CStr())
                                                  : TString::Printf("player %d", item.user + 1);
    const TString owner = item.user == kShared ? TString("the shared values") : player;
    switch (item.kind) {
    case TKind::kEverything:
        return "the whole file";
    case TKind::kPlayer:
        return TString("every value of ") + player;
    case TKind::kValue:
        return TString::Printf("\"%s\" of %s", item.key.CStr(), owner.CStr());
    case TKind::kSomeValue:
        return TString("a value of ") + owner + " whose key cannot be told";
    case TKind::kHighScores:
        return "the high scores";
    case TKind::kLaterPlayers:
        return item.user == kShared ? TString("every player")
                                    : TString("any player after ") + player;
    case TKind::kLeftOut:
        return TString::Printf("the values of \"%s\", left out: whose they are cannot be told",
                               item.name.CStr());
    case TKind::kUnplaced:
        return TString::Printf("%zu values, which cannot be told", item.count);
    }
    return TString();
}

void UserManager::RemoveEmptyPlayers()
{
    if (mPrefs->GetFileState() != TPrefs::TFileState::kDamaged)
        return;
    // A player the damage left without a single value: nothing of it is left to show.
    for (int n = mPrefs->GetUserCount() - 1; n >= 0; --n) {
        const auto& keys = PlayerFileLosses::PlayerKeys();
        const bool empty = std::none_of(keys.begin(), keys.end(), [&](const TString& key) {
            return mPrefs->GetBinary(key, nullptr, 0, n) >= 0;
        });
        if (empty && mPrefs->DeleteUser(n))
            TraceLog("ERROR: players: player %d has nothing left after the damage; removed (the "
                     "kept copy still holds what the damage left)",
                     n + 1);
    }
}

void UserManager::RecoverLostNames()
{
    const int count = mPrefs->GetUserCount();
    std::set<TString> taken;
    std::vector<int> nameless;
    for (int n = 0; n < count; ++n) {
        const TString name = mPrefs->GetString(kName, "", n);
        if (name.Length() == 0)
            nameless.push_back(n);
        else
            taken.insert(name);
    }
    auto give = [&](int n, const TString& name, const char* from) {
        taken.insert(name);
        mPrefs->SetString(kName, name, n);
        TraceLog("ERROR: players: player %d lost its name in the damaged player file; it is "
                 "named \"%s\" again, from %s (stored with the next save)",
                 n + 1, name.CStr(), from);
    };
    auto isFree = [&](const TString& name) { return name.Length() > 0 && taken.count(name) == 0; };
    // A record whose earnings are a high score's (the day that entered it was the last
    // the player won): that score's player.
    std::vector<int> left;
    for (const int n : nameless) {
        const auto bytes = ReadBlock(*mPrefs, kUserData, n, GameUserData::kRecordSize);
        const auto record =
            bytes ? GameUserData::FromBytes(bytes->data(), bytes->size()) : std::nullopt;
        const float earnings = record ? record->GetEarnings() : 0.0f;
        const HighScoreEntry* match = nullptr;
        for (const HighScoreEntry& entry : mHighScores) {
            if (earnings > 0.0f && entry.GetScore() == earnings &&
                isFree(PlayerName::Clean(entry.GetName()))) {
                match = &entry;
                break;
            }
        }
        if (match != nullptr)
            give(n, PlayerName::Clean(match->GetName()), "the high score its record earned");
        else
            left.push_back(n);
    }
    // One left: the current player's name, else a high score's that no player has. With
    // more, which is which cannot be told.
    if (left.size() == 1) {
        const TString current = PlayerName::Clean(mCurrentUser);
        const HighScoreEntry* scored = nullptr;
        for (const HighScoreEntry& entry : mHighScores)
            if (scored == nullptr && isFree(PlayerName::Clean(entry.GetName())))
                scored = &entry;
        if (isFree(current)) {
            give(left.front(), current, "the current player's name");
            left.clear();
        } else if (scored != nullptr) {
            give(left.front(), PlayerName::Clean(scored->GetName()), "the high-score table");
            left.clear();
        }
    }
    for (const int n : left) {
        TString name;
        for (int number = n + 1; !isFree(name); ++number)
            name = TString::Printf("Player %d", number);
        give(n, name, "none found: a new name");
    }
}

int UserManager::CurrentIndex() const
{
    if (mCurrentUser.Length() == 0)
        return -1;
    const auto found = mUserIndex.find(mCurrentUser);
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
    if (mPlayerChanged)
        mPlayerChanged();
}

void UserManager::ApplyVolumes() const
{
    TSoundManager* sound = TSoundManager::Get();
    if (sound == nullptr)
        return;
    const SoundTypeMap& types = SoundTypeMap::Instance();
    sound->SetGroupVolume(types.GetGroup("sfx_type"), GetSoundVolume());
    sound->SetGroupVolume(types.GetGroup("music_type"), GetMusicVolume());
}

} // namespace YOLT::Core
