#pragma once

// The player profiles, their options and the shared high-score table, kept in the
// engine's preferences store "user:prefs.dat" (TPrefs). Every change is written to the
// file at once, in one save per call.
//
// Preference keys (player n is the store's user n; shared is user -1; PlayerFileKeys
// lists them for the code):
//   "name"         player n  string     the player's name
//   "firsttime"    player n  int 1/0    1 until MarkAsPlayed
//   "soundvolume"  player n  int        effects volume per mille (default 850)
//   "musicvolume"  player n  int        music volume per mille (default 850)
//   "userdata"     player n  1128 bytes the progress record (GameUserData)
//   "currentuser"  shared    string     the current player's name
//   "fullscreen"   shared    int        1 = full screen
//   "hs0".."hs4"   shared    20 bytes   the high scores in rank order (HighScoreEntry)
//
// What a damaged player file lost (PlayerFileLosses) is logged at construction; a player
// the damage left without any value is removed (the kept copy still holds it). A player
// whose name was lost gets one back (logged), never a name another player has, and only
// one the file proves to be its own (PlayerNameRecovery); else it goes by "Player <n>",
// and the notice says so. It is stored with the next save. A current player that is
// none of the stored players (lost with the damage) leaves no player current, so no
// player ever plays on in another's record.
//
// Names follow PlayerName's rules whichever way they come in (InsertUser cleans them and
// logs a name it had to change).
//
// What the player file cost, when it was damaged or could not be opened (it or its
// folder), is also put in the player's words for a notice at the start
// (TakePlayerFileNotice, PlayerFileNotice), naming the kept copy; the log names the
// folder.
//
// A save that fails leaves everything in memory as it was, and the next save writes it
// all again; a data folder removed since the last save is made again first. The
// save-failed handler hears the first failure after a save that succeeded, and every
// failed save that carries a result (a day's end, a progress record, a new player); the
// other saves that fail after it (options, the current player) tell nothing more.
// SaveHeldProgress tries again before the game ends, so that the player can be asked; a
// last try is made when the manager goes while its last save failed.
//
// Per-player values are read and written only for a current player that is in the
// store: with no current player, reads give the defaults and writes do nothing, so no
// nameless player is ever made. A stored block of another size than its record is never
// used: the size is asked first, then the block read.
//
// The progress record that LoadUserData and ClearUserData fill is the game object's,
// attached with AttachUserData (none: both do nothing). The Lua functions are published
// in the window script's state at construction (UserManagerBinding.cpp lists them).
// Main thread only.

#include "engine/foundation/core/TString.h"
#include "engine/script/TLifeline.h"
#include "game/core/data/HighScoreEntry.h"
#include "game/core/data/PlayerFileKeys.h"
#include "game/core/data/PlayerFileLosses.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class TPrefs;
struct lua_State;

namespace YOLT::Core {

class GameUserData;

class UserManager
{
public:
    static constexpr int kHighScoreCount = PlayerFileKeys::kHighScoreCount;
    static constexpr int kDefaultVolume = 850;

    // The one manager, created on first use over "user:prefs.dat" with the cipher key of
    // the setting "encryptionkey"; Destroy deletes it (the last step of shutdown).
    static UserManager& Instance();
    static void Destroy();

    // Reads the players, the current player and the high scores from prefs, publishes the
    // Lua functions in the window script's state when there is one, and, when the sound
    // manager exists, sets the effects and music groups to the current player's volumes.
    explicit UserManager(std::unique_ptr<TPrefs> prefs);
    ~UserManager();
    UserManager(const UserManager&) = delete;
    UserManager& operator=(const UserManager&) = delete;

    // The record LoadUserData and ClearUserData fill (the game object's), or null. The
    // caller keeps it alive while it is attached.
    void AttachUserData(GameUserData* record) { mUserData = record; }
    // Called when another player's data takes over (a player inserted or changed), so
    // what was built from the old player's record is dropped.
    void SetPlayerChangedHandler(std::function<void()> handler);
    // Called when a save fails after the last one succeeded (the player is to be told).
    void SetSaveFailedHandler(std::function<void()> handler);
    // Whether the last save failed.
    bool IsSaveFailing() const { return mSaveFailing; }
    // True when nothing is held that a save could not write, or when saving it now
    // succeeds; false while it still cannot be written (the player is to be asked before
    // the game ends).
    bool SaveHeldProgress();

    // Whether the start has something to tell about the player file.
    bool HasPlayerFileNotice() const;
    // The text telling the player what the player file cost, when it was damaged or could
    // not be opened, and where it is kept (from the string table); "" when there is
    // nothing to tell, or it was taken already.
    TString TakePlayerFileNotice();
    // The notice's text with its words looked up through text; "" when there is nothing
    // to tell.
    TString PlayerFileNoticeText(const PlayerFileLosses::TLocalText& text) const;
    // What the player file cost (empty when nothing), in the order the notice and the log
    // name it.
    const std::vector<PlayerFileLosses::TItem>& GetPlayerFileLosses() const { return mLost; }

    // ---- players ----
    int UserCount() const;
    // The player's name, "" when there is no such player.
    TString GetUserName(int index) const;
    TString GetCurrentUser() const { return mCurrentUser; }
    // Whether the current player is one of the stored players.
    bool HasCurrentPlayer() const { return CurrentIndex() >= 0; }
    bool UserExists(TString name) const;
    // Adds a player with this name (cleaned by PlayerName::Clean) and makes it current; a
    // known name keeps its index and its values, and no second player of that name is
    // made. A name that cleans to "" is refused (logged). The sound groups take the
    // player's volumes (as ChangeUser). One save.
    void InsertUser(TString name);
    // Removes the player; the later players move down one and player 0 becomes current.
    void DeleteUser(int index);
    // Makes the player current and sets the effects and music groups to its volumes; an
    // index without a player leaves no current player and saves nothing.
    void ChangeUser(int index);
    void SaveCurrentUser();

    // ---- the progress record ----
    // The current player's stored record into the attached one; a missing record, or one
    // of another size (logged), resets it instead.
    void LoadUserData();
    // The current player's stored record, without touching the attached one; nothing
    // when there is no current player or no stored record of the right size (logged).
    std::optional<GameUserData> ReadUserData() const;
    // The attached record := a fresh one.
    void ClearUserData();
    // Stores record as the current player's "userdata". False when there is no current
    // player.
    bool SaveUserData(const GameUserData& record);
    // The end of a day: record as the current player's "userdata" and score entered in
    // the high-score table (as AddHighScore), written to the file in one save, so a kill
    // at any moment leaves either the day before or the day after, never a mixture.
    // False when there is no current player (then the score enters no table either: a
    // day's score belongs to a player) or the file could not be written.
    bool SaveDayResult(const GameUserData& record, float score);

    // ---- options ----
    bool FirstTimePlayed() const;
    void MarkAsPlayed();
    // Stores whether the display is full screen now.
    void SaveWindowMode();
    bool IsFullscreenSaved() const;
    // Volumes from 0 to 1, stored per mille (truncated), both in one save.
    void SaveVolumeLevels(float sound, float music);
    float GetSoundVolume() const;
    float GetMusicVolume() const;

    // ---- high scores ----
    // Enters score for the current player in place of the lowest entry it beats, keeps
    // the table sorted (highest first; equal scores keep their order) and stores it.
    void AddHighScore(float score);
    // The largest index whose score is below score, or -1.
    int FindHighScoreSlot(float score) const;
    void LoadHighScores();
    const std::vector<HighScoreEntry>& GetHighScores() const { return mHighScores; }

    // Publishes the Lua functions in L (UserManagerBinding.cpp).
    void PublishScriptFunctions(lua_State* L);

    // For scripts: PlayerName::Clean, and the name field's length.
    static TString CleanPlayerName(TString text);
    static int GetPlayerNameLength();

private:
    // What a save carries: results are told each time they fail (see the top).
    enum class TSaveKind
    {
        kOption,
        kResult,
    };

    // Writes the file; tells the handler of a failure (see the top).
    bool Save(TSaveKind kind = TSaveKind::kOption);
    // Writes the file, making the data folder again first when it was removed.
    bool WriteFile();
    // Gives every stored player without a name one back (see the top).
    void GiveLostNamesBack();
    // Players named in the log one by one when they are given a name or removed; the rest
    // counted.
    static constexpr size_t kNamesLogged = 12;
    // A current player that is none of the stored players (lost with the damage) leaves
    // no player current.
    void ForgetMissingCurrentPlayer();
    // Makes the data folder again when it was removed; true when it did.
    bool MakeDataFolderAgain() const;
    // Removes the players a damaged file left without any value.
    void RemoveEmptyPlayers();
    // The current player's index in the store, or -1 when there is none.
    int CurrentIndex() const;
    // The current player's "userdata" := record, not yet saved. False without one.
    bool SetUserData(const GameUserData& record);
    // AddHighScore without the save; false when score enters no rank.
    bool EnterHighScore(float score);
    int GetPlayerInt(const char* key, int defaultValue) const;
    // The value is set; false without a current player.
    bool SetPlayerInt(const char* key, int value);
    void PlayerChanged();
    void ApplyVolumes() const;

    TLifeline mLifeline;
    std::map<TString, uint16_t> mUserIndex;
    TString mCurrentUser;
    std::unique_ptr<TPrefs> mPrefs;
    std::vector<HighScoreEntry> mHighScores;
    GameUserData* mUserData = nullptr;
    std::function<void()> mPlayerChanged;
    std::function<void()> mSaveFailed;
    bool mSaveFailing = false;
    // What the player file cost, for the notice; and whether it is yet to show.
    std::vector<PlayerFileLosses::TItem> mLost;
    bool mPlayerFileNoticePending = false;
};

} // namespace YOLT::Core
