/*
 * Expands the tier rows into a map keyed by minigame name and level; a lookup that finds no entry
 * falls back to tier 0.
 */
#include "game/shell/MiniGameDifficultyTable.h"

#include <initializer_list>

namespace YOLT::Core {

namespace {

struct TierRow
{
    const char* miniGame;
    int tier;
    std::initializer_list<int> levels;
};

const TierRow kRows[] = {
    {"MeditationMiniGame", 0, {2, 3, 4}},
    {"MeditationMiniGame", 1, {5, 6, 7}},
    {"MeditationMiniGame", 2, {8, 9}},
    {"Mixer", 0, {1, 2, 3}},
    {"Mixer", 1, {4, 5, 6}},
    {"Mixer", 2, {7, 8, 9}},
    {"Sandalwood", 0, {3, 4, 5}},
    {"Sandalwood", 1, {6, 7, 8}},
    {"Sandalwood", 2, {9}},
};

} // namespace

MiniGameDifficultyTable::MiniGameDifficultyTable()
{
    for (const TierRow& row : kRows) {
        // Each level of a row maps to that row's tier; if a key were repeated, the later row's
        // tier would win.
        for (int level : row.levels)
            mTiers[{TString(row.miniGame), level}] = row.tier;
    }
}

int MiniGameDifficultyTable::GetTier(const TString& miniGame, int highestLevel) const
{
    const auto found = mTiers.find({miniGame, highestLevel});
    // GetTier("Mixer", 5) finds tier 1; ("Mixer", 10) finds nothing and gives 0.
    return found != mTiers.end() ? found->second : 0;
}

} // namespace YOLT::Core
