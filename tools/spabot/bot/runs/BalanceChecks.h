#pragma once

// The difficulty curve's rules, checked on the balance table: every catalogue day and
// every minigame tier with its targets and what the casual and the skilled human-paced
// players scored on it (HumanProfile), and the meditation player who falls behind.
//   - within a level the minimum rises from day to day, by at most kMostDayRise;
//   - from one level to the next, each day's minimum rises by at most kMostLevelRise
//     (and does not fall);
//   - within a level the expert score rises from day to day, and it stands above the
//     minimum;
//   - the casual player passes every day of the first kCasualAllLevels levels, at least
//     kCasualShare of all days and tier 1 of every minigame;
//   - the skilled player passes every day and every minigame tier, and reaches the
//     expert score on at least kSkilledExpertShare of the days and on tiers 1 to
//     kSkilledExpertTiers of every minigame that has an expert score;
//   - a meditation player clicking kCatchUpClicksPerSecond times a second (one who fell
//     behind) still raises tier kCatchUpTier's gauge to at least kCatchUpShare of its
//     target.
// Each rule gives one line: whether it holds and, when not, where it breaks.

#include "engine/foundation/core/TString.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace YOLT::Velmora {

struct BalanceScore
{
    bool finished = false;
    float score = 0.0f;
};

struct BalanceRow
{
    TString key;
    int32_t day = 0; // a spa day, or a minigame's tier
    bool miniGame = false;
    float minimumScore = 0.0f;
    float expertScore = 0.0f; // 0: none
    BalanceScore casual{};
    BalanceScore skilled{};
};

struct BalanceRule
{
    std::string name{};
    bool holds = true;
    std::string breaks{}; // where it breaks, "" when it holds
};

class BalanceChecks
{
public:
    static constexpr float kMostDayRise = 0.35f;
    static constexpr float kMostLevelRise = 0.40f;
    static constexpr size_t kCasualAllLevels = 5;
    static constexpr float kCasualShare = 0.7f;
    static constexpr float kSkilledExpertShare = 0.9f;
    static constexpr int32_t kSkilledExpertTiers = 2;
    static constexpr float kCatchUpClicksPerSecond = 1.25f;
    static constexpr int32_t kCatchUpTier = 2;
    static constexpr float kCatchUpShare = 0.5f;

    // rows in catalogue order, the days of one level together; catchUp: the relaxed
    // level the falling-behind meditation player reached and its target (none: not
    // played, the rule is not checked).
    explicit BalanceChecks(std::vector<BalanceRow> rows,
                           std::optional<BalanceRow> catchUp = std::nullopt)
        : mRows(std::move(rows)), mCatchUp(std::move(catchUp))
    {
    }

    std::vector<BalanceRule> Check() const;

    // score ÷ minimum (0 without a minimum).
    static float Margin(float score, float minimum);

private:
    BalanceRule MinimumRisesWithinLevels() const;
    BalanceRule MinimumRisesBetweenLevels() const;
    BalanceRule ExpertInLine() const;
    BalanceRule CasualPassesFirstLevels() const;
    BalanceRule CasualPassesShare() const;
    BalanceRule CasualPassesFirstTiers() const;
    BalanceRule SkilledPassesAll() const;
    BalanceRule SkilledReachesExpertDays() const;
    BalanceRule SkilledReachesExpertTiers() const;
    BalanceRule MeditationCatchesUp() const;
    std::vector<const BalanceRow*> Days() const;
    // The level's place (0-based) of every day, in the order the levels first appear.
    std::vector<size_t> LevelPlaces(const std::vector<const BalanceRow*>& days) const;

    std::vector<BalanceRow> mRows;
    std::optional<BalanceRow> mCatchUp;
};

} // namespace YOLT::Velmora
