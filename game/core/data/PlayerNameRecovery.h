#pragma once

// The names given back to the players a damaged player file left without one. A name
// comes back only when the file proves whose it is, and never a name another player has:
// - the high score the player's progress record earned: its earnings (above 0) are the
//   score of exactly one high-score entry and of no other nameless player's record, and
//   that entry's name is one no cut can have shortened (the table keeps 15 bytes);
// - the current player's name, for the one player still without a name, when no player
//   can have been lost whole (every other player is there, named, so the current one is
//   the nameless one).
// Any other player is called "Player <n>" (n its number in the file, or the next number
// no player goes by), and the notice says so. A player without any value is left alone
// (it is removed).

#include "engine/foundation/core/TString.h"
#include "game/core/data/HighScoreEntry.h"
#include "game/core/data/PlayerFileLosses.h"

#include <set>
#include <vector>

class TPrefs;

namespace YOLT::Core {

class PlayerNameRecovery
{
public:
    struct TName
    {
        int user = 0;
        TString name;
        // Proven by the file (else a new name).
        bool proven = false;
        // Where the name came from, for the log.
        const char* from = "";
    };

    // The names to give (not yet stored); lost lists what the file lost.
    static std::vector<TName> Recover(const TPrefs& prefs,
                                      const std::vector<HighScoreEntry>& scores,
                                      const TString& current,
                                      const std::vector<PlayerFileLosses::TItem>& lost);

private:
    // The players holding some value but no name.
    static std::vector<int> Nameless(const TPrefs& prefs);
    // The names the records of the nameless players prove (see the top); each name given
    // goes into taken.
    static std::vector<TName> ByRecords(const TPrefs& prefs,
                                        const std::vector<HighScoreEntry>& scores,
                                        const std::vector<int>& nameless, std::set<TString>& taken);
    // The name a record that earned earnings proves (the one of no other nameless
    // player), or "".
    static TString ByRecord(const std::vector<HighScoreEntry>& scores, float earnings);
    // Whether a whole player may be missing from what was read.
    static bool MayMissAPlayer(const TPrefs& prefs,
                               const std::vector<PlayerFileLosses::TItem>& lost);
    // "Player <n>", or with the next number free.
    static TString NewName(int n, const std::set<TString>& taken);
};

} // namespace YOLT::Core
