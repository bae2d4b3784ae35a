#pragma once

// The difficulty curve's rules, checked on the balance table (every catalogue day with
// its targets and what the full and the slow bot scored):
//   - within a level the minimum rises from day to day;
//   - from one level to the next, each day's minimum rises by at most kMostRise (and
//     does not fall);
//   - the slow bot reaches the minimum on every day of the first kSlowAllLevels levels
//     and on the first kSlowFirstDays days of every later level;
//   - the full bot reaches the expert score on at least kExpertShare of the days;
//   - within a level the expert score rises from day to day, and it stands above the
//     minimum.
// Each rule gives one line: whether it holds and, when not, where it breaks.

#include "engine/foundation/core/TString.h"

#include <cstdint>
#include <string>
#include <vector>

namespace YOLT::Velmora {

struct BalanceRow
{
    TString key;
    int32_t day = 0;
    float minimumScore = 0.0f;
    float expertScore = 0.0f;
    bool fullFinished = false;
    float fullScore = 0.0f;
    bool slowFinished = false;
    float slowScore = 0.0f;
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
    static constexpr float kMostRise = 0.25f;
    static constexpr size_t kSlowAllLevels = 6;
    static constexpr int32_t kSlowFirstDays = 2;
    static constexpr float kExpertShare = 0.9f;

    // rows in catalogue order, the days of one level together.
    explicit BalanceChecks(std::vector<BalanceRow> rows) : mRows(std::move(rows)) {}

    std::vector<BalanceRule> Check() const;

private:
    BalanceRule MinimumRisesWithinLevels() const;
    BalanceRule MinimumRisesBetweenLevels() const;
    BalanceRule SlowBotPasses() const;
    BalanceRule FullBotReachesExpert() const;
    BalanceRule ExpertInLine() const;
    // The level's place (0-based) of every row, in the order the levels first appear.
    std::vector<size_t> LevelPlaces() const;

    std::vector<BalanceRow> mRows;
};

} // namespace YOLT::Velmora
