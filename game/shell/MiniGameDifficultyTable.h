#pragma once

// Which difficulty tier of a minigame the level selector loads, from the minigame's
// factory name and the highest level the player has reached: each minigame has three
// tiers (0 to 2) spread over the levels where it is played. A pair the table does not
// list (a level before the minigame's first, or an unknown minigame) gives tier 0.
//
//   minigame               tier 0      tier 1      tier 2
//   "MeditationMiniGame"   2, 3, 4     5, 6, 7     8, 9
//   "Mixer"                1, 2, 3     4, 5, 6     7, 8, 9
//   "Sandalwood"           3, 4, 5     6, 7, 8     9

#include "engine/foundation/core/TString.h"

#include <map>
#include <utility>

namespace YOLT::Core {

class MiniGameDifficultyTable
{
public:
    MiniGameDifficultyTable();

    int GetTier(const TString& miniGame, int highestLevel) const;

private:
    std::map<std::pair<TString, int>, int> mTiers;
};

} // namespace YOLT::Core
