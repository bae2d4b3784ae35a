#pragma once

// The keys the game stores in the player file (UserManager.h says what each holds), listed
// once: one table gives each key its owner (every player, or the shared values), the keys
// the game always writes together with it, and how many bytes its value may take. The
// lists and questions below are read from that table; a new key is one line of it.
//
// The high-score table is the keys "hs0" to "hs4", always written together (the whole
// table at once); whether a key belongs to it is asked (HighScoreRank), never told by its
// place in a list.

#include "engine/foundation/core/TString.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class TPrefs;

namespace YOLT::Core {

class PlayerFileKeys
{
public:
    static constexpr const char* kName = "name";
    static constexpr const char* kFirstTime = "firsttime";
    static constexpr const char* kSoundVolume = "soundvolume";
    static constexpr const char* kMusicVolume = "musicvolume";
    static constexpr const char* kUserData = "userdata";
    static constexpr const char* kCurrentUser = "currentuser";
    static constexpr const char* kFullscreen = "fullscreen";
    static constexpr int kHighScoreCount = 5;

    // The user number of the shared values.
    static constexpr int kShared = -1;

    // The bytes a value's chunk may take in the file (TPrefsFormat::PairChunkSize, written
    // with its owner or before owners were): from least to most, in whole cipher blocks.
    struct TChunkBytes
    {
        size_t least = 0;
        size_t most = 0;
    };

    // The keys of every player, and the shared ones, in the store's (sorted) order.
    static const std::vector<TString>& PlayerKeys();
    static const std::vector<TString>& SharedKeys();
    // PlayerKeys for a player, SharedKeys for kShared.
    static const std::vector<TString>& KeysOf(int user);
    // Whether key is one of the game's keys for user.
    static bool IsKeyOf(const TString& key, int user);

    // "hs" followed by rank.
    static TString HighScoreKey(int rank);
    // The rank of a high-score key ("hs3": 3), or -1 for any other key.
    static int HighScoreRank(const TString& key);

    // Whether every owner of key holds it (every player has a name).
    static bool IsAlwaysStored(const TString& key);
    // The keys the game always writes together with key, key itself among them (only key
    // for a key written alone, or one that is not the game's).
    static std::vector<TString> GroupOf(const TString& key);
    // The bytes key's chunk takes in the file with every value the game writes under it;
    // {0, 0} for a key that is not the game's.
    static TChunkBytes ChunkBytes(const TString& key, bool owned = true);

    // Whether prefs holds a value under key for user.
    static bool IsStored(const TPrefs& prefs, const TString& key, int user);
    // The block stored under key for user, when it holds exactly size bytes. The size is
    // asked first, so a shorter block is never copied in part; one of another size is
    // logged and not used.
    static std::optional<std::vector<uint8_t>> ReadBlock(const TPrefs& prefs, const TString& key,
                                                         int user, size_t size);
};

} // namespace YOLT::Core
