#pragma once

// What a damaged player file cost, as the player is told it: from the losses the
// preferences reader lists (TPrefs::GetLosses) and what it did read, the values of the
// game's own keys that are gone, per player and for the shared values, put together:
// a player whose every value is gone is "all of player 3", the five high scores "the high
// scores". A value whose key the reader could not tell is found by what is missing where
// it stood; only when none of the game's keys is missing there is it "a value of player
// 2". A player whose values were left out (their place in the file could not be told) is
// named by the name they still show. Nothing read whole is ever named.
//
// The words come from the string table ("playerfile_lost_..."), through a lookup given by
// the caller (the game's is TPlatform::LocalText).

#include "engine/foundation/core/TString.h"

#include <cstddef>
#include <functional>
#include <vector>

class TPrefs;

namespace YOLT::Core {

class PlayerFileLosses
{
public:
    struct TItem
    {
        enum class TKind
        {
            kEverything,   // nothing of the file could be read
            kPlayer,       // every value of user
            kValue,        // the value under key of user (-1: shared)
            kSomeValue,    // a value of user whose key cannot be told
            kHighScores,   // the whole high-score table
            kLaterPlayers, // any player stored after user (-1: every player)
            kLeftOut,      // a player left out, named by the name the file still shows
            kUnplaced,     // count values, which ones cannot be told
        };
        TKind kind = TKind::kEverything;
        int user = -1;
        TString key;
        // The player's name as read ("" when it was lost), or the name a left-out player
        // shows.
        TString name;
        size_t count = 0;
    };
    using TLocalText = std::function<TString(const TString&, const std::vector<TString>&)>;

    // What prefs lost, before lost names are given back.
    static std::vector<TItem> Find(const TPrefs& prefs);
    // One item in the player's words.
    static TString Words(const TItem& item, const TLocalText& text);
    // The keys every player may hold, and the shared ones, in the store's order.
    static const std::vector<TString>& PlayerKeys();
    static const std::vector<TString>& SharedKeys();
};

} // namespace YOLT::Core
