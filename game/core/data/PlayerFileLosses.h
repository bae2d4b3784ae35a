#pragma once

// What a damaged player file cost, as the player is told it: from the losses the
// preferences reader lists (TPrefs::GetLosses) and what it did read, the values of the
// game's own keys (PlayerFileKeys) that are gone, per player and for the shared values,
// put together: a player whose every value is gone is "all of player 3", the five high
// scores "the high scores". A value whose key the reader could not tell, and the chunks
// the file's end marker counts and the file does not hold, are found by what is missing
// where they can have stood (PlayerFileSpans): what the file proves was there is named
// as lost, what it leaves open is named with "if there was one" (TItem::maybe); only when
// none of the game's keys can have been there is it "a value of player 2". A player
// whose values were left out (their place in the file could not be told) and who is not
// among the players read is named by the name they still show. Nothing read whole is
// ever named, and each loss is named once.
//
// One translator puts an item in words (Words): the same phrases, through the string
// table ("playerfile_lost_...", a lookup given by the caller: the game's is
// TPlatform::LocalTextWith) for the player, and through the log's own words (LogWords) for
// the developer.

#include "engine/foundation/core/TString.h"

#include <cstddef>
#include <functional>
#include <map>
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
        // The file does not tell whether it was there: lost if it was.
        bool maybe = false;
        // For a lost "name": the name the player goes by now when whose it was could not
        // be told ("Player 2"); "" otherwise.
        TString givenName;
    };
    using TLocalText = std::function<TString(const TString&, const std::vector<TString>&)>;

    // What prefs lost, before lost names are given back.
    static std::vector<TItem> Find(const TPrefs& prefs);
    // Each lost name of a player in newNames (user to name) tells the name the player goes
    // by now; a player whose name was not listed as lost gets such an item.
    static void TellNewNames(std::vector<TItem>& lost, const std::map<int, TString>& newNames);
    // One item in the words text gives the phrases.
    static TString Words(const TItem& item, const TLocalText& text);
    // One item in the log's words.
    static TString LogWords(const TItem& item);
};

} // namespace YOLT::Core
