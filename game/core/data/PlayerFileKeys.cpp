/*
 * Describes every preference key the game writes in one table, built on first use, and answers
 * questions about it. These are whether a key belongs to a player or to the shared section, which
 * keys are written together, which one every player holds, and how many bytes its stored pair can
 * take. It also reads binary blocks of a fixed size and refuses blocks of any other size.
 */
#include "game/core/data/PlayerFileKeys.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/prefs/TPrefs.h"
#include "game/core/data/GameUserData.h"
#include "game/core/data/HighScoreEntry.h"
#include "game/core/data/PlayerName.h"

#include <algorithm>
#include <cstdio>

namespace YOLT::Core {

namespace {

// What the game writes under a key.
struct TKey
{
    TString key;
    // True for keys stored once for all players rather than per player.
    bool shared = false;
    // Keys of one group (not 0) are always written together.
    int group = 0;
    // Every owner holds it.
    bool always = false;
    // Value bytes, the NUL of a text among them.
    size_t leastValue = 0;
    size_t mostValue = 0;
};

// Group ids: 0 means the key is written on its own, and the two volumes and the high-score lines
// each form one group.
constexpr int kAlone = 0;
constexpr int kVolumes = 1;
constexpr int kHighScores = 2;

// A text of up to PlayerName::kMaxLength characters of up to 4 bytes each, and its NUL.
constexpr size_t kMostNameBytes = 4 * PlayerName::kMaxLength + 1;

const std::vector<TKey>& Table()
{
    // Built once, on the first call; the high-score keys are appended after the listed ones.
    static const std::vector<TKey> table = [] {
        std::vector<TKey> keys = {
            {PlayerFileKeys::kFirstTime, false, kAlone, false, 2, 2},     // "0" or "1"
            {PlayerFileKeys::kMusicVolume, false, kVolumes, false, 2, 5}, // "0" to "1000"
            // Every player has a name: one lost is given back before the next save.
            {PlayerFileKeys::kName, false, kAlone, true, 2, kMostNameBytes},
            {PlayerFileKeys::kSoundVolume, false, kVolumes, false, 2, 5},
            {PlayerFileKeys::kUserData, false, kAlone, false, GameUserData::kRecordSize,
             GameUserData::kRecordSize},
            // "" when there is none.
            {PlayerFileKeys::kCurrentUser, true, kAlone, false, 1, kMostNameBytes},
            {PlayerFileKeys::kFullscreen, true, kAlone, false, 2, 2},
        };
        // Adds one key per rank from 0 to kHighScoreCount - 1, each holding a fixed-size entry in
        // the high-score group.
        for (int rank = 0; rank < PlayerFileKeys::kHighScoreCount; ++rank)
            keys.push_back({PlayerFileKeys::HighScoreKey(rank), true, kHighScores, false,
                            HighScoreEntry::kSize, HighScoreEntry::kSize});
        return keys;
    }();
    return table;
}

const TKey* Find(const TString& key)
{
    // Linear search; the first match wins.
    for (const TKey& entry : Table())
        if (entry.key == key)
            return &entry;
    return nullptr;
}

std::vector<TString> SortedKeys(bool shared)
{
    std::vector<TString> keys;
    for (const TKey& entry : Table())
        if (entry.shared == shared)
            keys.push_back(entry.key);
    // The lists come back in TString order, not table order.
    std::sort(keys.begin(), keys.end());
    return keys;
}

} // namespace

const std::vector<TString>& PlayerFileKeys::PlayerKeys()
{
    static const std::vector<TString> keys = SortedKeys(false);
    return keys;
}

const std::vector<TString>& PlayerFileKeys::SharedKeys()
{
    static const std::vector<TString> keys = SortedKeys(true);
    return keys;
}

const std::vector<TString>& PlayerFileKeys::KeysOf(int user)
{
    // Any user other than kShared gets the per-player keys.
    return user == kShared ? SharedKeys() : PlayerKeys();
}

bool PlayerFileKeys::IsKeyOf(const TString& key, int user)
{
    const TKey* entry = Find(key);
    // A key unknown to the table belongs to no user.
    return entry != nullptr && entry->shared == (user == kShared);
}

TString PlayerFileKeys::HighScoreKey(int rank)
{
    return TString::Printf("hs%d", rank);
}

int PlayerFileKeys::HighScoreRank(const TString& key)
{
    // Compares the key with each generated key, so only ranks 0 to kHighScoreCount - 1 are
    // recognised; anything else, such as "hs05", gives -1.
    for (int rank = 0; rank < kHighScoreCount; ++rank)
        if (key == HighScoreKey(rank))
            return rank;
    return -1;
}

bool PlayerFileKeys::IsAlwaysStored(const TString& key)
{
    const TKey* entry = Find(key);
    return entry != nullptr && entry->always;
}

std::vector<TString> PlayerFileKeys::GroupOf(const TString& key)
{
    const TKey* entry = Find(key);
    // An unknown or ungrouped key forms a group of its own, so the returned list is never empty.
    if (entry == nullptr || entry->group == kAlone)
        return {key};
    std::vector<TString> group;
    for (const TKey& other : Table())
        if (other.group == entry->group)
            group.push_back(other.key);
    return group;
}

PlayerFileKeys::TChunkBytes PlayerFileKeys::ChunkBytes(const TString& key, bool owned)
{
    const TKey* entry = Find(key);
    // An unknown key gives a default TChunkBytes.
    if (entry == nullptr)
        return {};
    const size_t length = size_t(key.Length());
    // The sizes of the whole stored pair for the shortest and the longest value, as TPrefsFormat
    // computes them; owned is passed on unchanged.
    return {TPrefsFormat::PairChunkSize(length, entry->leastValue, owned),
            TPrefsFormat::PairChunkSize(length, entry->mostValue, owned)};
}

bool PlayerFileKeys::IsStored(const TPrefs& prefs, const TString& key, int user)
{
    // A null buffer of size 0 only asks for the stored size; a negative answer means the key is
    // absent.
    return prefs.GetBinary(key, nullptr, 0, user) >= 0;
}

std::optional<std::vector<uint8_t>>
PlayerFileKeys::ReadBlock(const TPrefs& prefs, const TString& key, int user, size_t size)
{
    const int stored = prefs.GetBinary(key, nullptr, 0, user);
    if (stored < 0)
        return std::nullopt;
    // A stored block of another length is logged and refused, so a caller never decodes a block of
    // the wrong size.
    if (static_cast<size_t>(stored) != size) {
        TraceLog("ERROR: players: \"%s\" of user %d holds %d bytes, not %zu; not used", key.CStr(),
                 user, stored, size);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(size);
    // The second call fills the buffer; any nonzero result is treated as a failed read.
    if (prefs.GetBinary(key, bytes.data(), static_cast<int>(size), user) != 0)
        return std::nullopt;
    return bytes;
}

} // namespace YOLT::Core
