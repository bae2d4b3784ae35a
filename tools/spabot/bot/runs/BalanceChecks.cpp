/*
 * Checks the balance table against fixed difficulty rules and returns one BalanceRule per rule.
 * Each rule walks every row, or only the spa days that Days picks out, and on each violation Break
 * marks the rule broken and appends where it broke. Check runs the nine table rules in a fixed
 * order and adds the meditation catch-up rule only when a catch-up row was given. The rules that
 * compare neighbours rely on rows arriving in catalogue order with a level's days together;
 * LevelPlaces numbers the levels by first appearance so that the same day can be compared across
 * consecutive levels.
 */
#include "tools/spabot/bot/runs/BalanceChecks.h"

#include <cmath>
#include <cstdio>
#include <map>

namespace YOLT::Velmora {

namespace {

// A row of key K reads "K day 3", or "K tier 3" when it is a minigame tier.
std::string Where(const BalanceRow& row)
{
    return std::string(row.key.CStr()) + (row.miniGame ? " tier " : " day ") +
           std::to_string(row.day);
}

// A rule holds until its first break; later breaks are joined with "; ".
void Break(BalanceRule& rule, const std::string& where)
{
    rule.holds = false;
    if (!rule.breaks.empty())
        rule.breaks += "; ";
    rule.breaks += where;
}

// Whole numbers only: 1234.6 prints as "1235".
std::string Number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}

// An unfinished run never passes, whatever its score.
bool Passes(const BalanceScore& score, float minimum)
{
    return score.finished && score.score >= minimum;
}

// Where score misses the minimum: not finished, or below it.
std::string Miss(const BalanceRow& row, const BalanceScore& score, float minimum)
{
    // Finished runs show their score against the target, e.g. "K day 2 180 below 200"; unfinished
    // ones show only "not finished".
    return Where(row) + (score.finished ? " " + Number(score.score) + " below " + Number(minimum)
                                        : std::string(" not finished"));
}

// The whole number of share of count, rounded up.
size_t ShareOf(float share, size_t count)
{
    // Share 0.7 of 10 days gives 7, of 11 days 7.7 and so 8. The small subtraction keeps a product
    // a hair above a whole number from rounding up one more.
    return static_cast<size_t>(std::ceil(share * static_cast<float>(count) - 1e-4f));
}

} // namespace

float BalanceChecks::Margin(float score, float minimum)
{
    // A zero or negative minimum gives 0 instead of dividing by it.
    return minimum > 0.0f ? score / minimum : 0.0f;
}

std::vector<BalanceRule> BalanceChecks::Check() const
{
    std::vector<BalanceRule> rules{
        MinimumRisesWithinLevels(), MinimumRisesBetweenLevels(), ExpertInLine(),
        CasualPassesFirstLevels(),  CasualPassesShare(),         CasualPassesFirstTiers(),
        SkilledPassesAll(),         SkilledReachesExpertDays(),  SkilledReachesExpertTiers()};
    // The catch-up rule is checked only when a catch-up row was given; MeditationCatchesUp relies
    // on this guard.
    if (mCatchUp)
        rules.push_back(MeditationCatchesUp());
    return rules;
}

std::vector<const BalanceRow*> BalanceChecks::Days() const
{
    std::vector<const BalanceRow*> days;
    // Only spa days; the pointers point into mRows and stay valid while it is unchanged.
    for (const BalanceRow& row : mRows)
        if (!row.miniGame)
            days.push_back(&row);
    return days;
}

std::vector<size_t> BalanceChecks::LevelPlaces(const std::vector<const BalanceRow*>& days) const
{
    std::vector<size_t> places;
    std::map<std::string, size_t> seen;
    for (const BalanceRow* row : days) {
        // A new key gets the next free place and a seen key keeps its first one, so keys A, A, B,
        // A give places 0, 0, 1, 0.
        const auto [it, added] = seen.emplace(row->key.CStr(), seen.size());
        places.push_back(it->second);
    }
    return places;
}

BalanceRule BalanceChecks::MinimumRisesWithinLevels() const
{
    BalanceRule rule{"within a level the minimum rises from day to day, by at most " +
                     Number(kMostDayRise * 100.0f) + " %"};
    const std::vector<const BalanceRow*> days = Days();
    for (size_t i = 1; i < days.size(); ++i) {
        const BalanceRow& before = *days[i - 1];
        const BalanceRow& row = *days[i];
        // Only neighbouring rows of the same key are compared. The minimum must rise strictly, and
        // by at most the rise plus 0.5 for rounding: after 100 it may be up to 135.5, so 100 or
        // 136 breaks.
        if (row.key == before.key &&
            (row.minimumScore <= before.minimumScore ||
             row.minimumScore > before.minimumScore * (1.0f + kMostDayRise) + 0.5f))
            Break(rule, Where(row) + " " + Number(row.minimumScore) + " after " +
                            Number(before.minimumScore));
    }
    return rule;
}

BalanceRule BalanceChecks::MinimumRisesBetweenLevels() const
{
    BalanceRule rule{"from one level to the next each day's minimum rises by at most " +
                     Number(kMostLevelRise * 100.0f) + " %"};
    const std::vector<const BalanceRow*> days = Days();
    const std::vector<size_t> places = LevelPlaces(days);
    // The minimum of each (level place, day).
    std::map<std::pair<size_t, int32_t>, const BalanceRow*> byDay;
    for (size_t i = 0; i < days.size(); ++i)
        byDay[{places[i], days[i]->day}] = days[i];
    for (const auto& [place, row] : byDay) {
        // The first level has no level before it to compare with.
        if (place.first == 0)
            continue;
        const auto before = byDay.find({place.first - 1, place.second});
        if (before == byDay.end())
            continue;
        const float previous = before->second->minimumScore;
        // Unlike within a level, an equal minimum is allowed here; after 200 the bound is 280.5.
        if (row->minimumScore < previous ||
            row->minimumScore > previous * (1.0f + kMostLevelRise) + 0.5f)
            Break(rule,
                  Where(*row) + " " + Number(row->minimumScore) + " after " + Number(previous));
    }
    return rule;
}

BalanceRule BalanceChecks::ExpertInLine() const
{
    BalanceRule rule{"within a level the expert score rises from day to day, above the "
                     "minimum"};
    const std::vector<const BalanceRow*> days = Days();
    for (size_t i = 0; i < days.size(); ++i) {
        const BalanceRow& row = *days[i];
        // The expert score must stand strictly above the minimum.
        if (row.expertScore <= row.minimumScore)
            Break(rule, Where(row) + " expert " + Number(row.expertScore) + " not above " +
                            Number(row.minimumScore));
        // The expert score is compared only with the previous row of the same level.
        if (i > 0 && days[i - 1]->key == row.key && row.expertScore <= days[i - 1]->expertScore)
            Break(rule, Where(row) + " expert " + Number(row.expertScore) + " after " +
                            Number(days[i - 1]->expertScore));
    }
    return rule;
}

BalanceRule BalanceChecks::CasualPassesFirstLevels() const
{
    BalanceRule rule{"the casual player passes every day of the first " +
                     std::to_string(kCasualAllLevels) + " levels"};
    const std::vector<const BalanceRow*> days = Days();
    const std::vector<size_t> places = LevelPlaces(days);
    for (size_t i = 0; i < days.size(); ++i)
        if (places[i] < kCasualAllLevels && !Passes(days[i]->casual, days[i]->minimumScore))
            Break(rule, Miss(*days[i], days[i]->casual, days[i]->minimumScore));
    return rule;
}

BalanceRule BalanceChecks::CasualPassesShare() const
{
    const std::vector<const BalanceRow*> days = Days();
    size_t passed = 0;
    for (const BalanceRow* row : days)
        passed += Passes(row->casual, row->minimumScore) ? 1 : 0;
    const size_t needed = ShareOf(kCasualShare, days.size());
    BalanceRule rule{"the casual player passes at least " + std::to_string(needed) + " of " +
                     std::to_string(days.size()) + " days (" + std::to_string(passed) + ")"};
    // The break says only how many passes are missing, e.g. "2 days short".
    if (passed < needed)
        Break(rule, std::to_string(needed - passed) + " days short");
    return rule;
}

BalanceRule BalanceChecks::CasualPassesFirstTiers() const
{
    BalanceRule rule{"the casual player passes tier 1 of every minigame"};
    // Minigame rows of tier 1 only; spa days are skipped here.
    for (const BalanceRow& row : mRows)
        if (row.miniGame && row.day == 1 && !Passes(row.casual, row.minimumScore))
            Break(rule, Miss(row, row.casual, row.minimumScore));
    return rule;
}

BalanceRule BalanceChecks::SkilledPassesAll() const
{
    BalanceRule rule{"the skilled player passes every day and every minigame tier"};
    // Every row, days and minigame tiers alike, is checked against its minimum.
    for (const BalanceRow& row : mRows)
        if (!Passes(row.skilled, row.minimumScore))
            Break(rule, Miss(row, row.skilled, row.minimumScore));
    return rule;
}

BalanceRule BalanceChecks::SkilledReachesExpertDays() const
{
    const std::vector<const BalanceRow*> days = Days();
    size_t expert = 0;
    std::string missed;
    for (const BalanceRow* row : days) {
        // A day whose expert score is 0 counts as reached by any finished run, since any score is
        // at least 0.
        if (Passes(row->skilled, row->expertScore))
            ++expert;
        else
            missed += (missed.empty() ? "" : ", ") + Where(*row);
    }
    const size_t needed = ShareOf(kSkilledExpertShare, days.size());
    BalanceRule rule{"the skilled player reaches expert on at least " + std::to_string(needed) +
                     " of " + std::to_string(days.size()) + " days (" + std::to_string(expert) +
                     ")"};
    // The missed days are listed only when the count falls short.
    if (expert < needed)
        Break(rule, "missed on " + missed);
    return rule;
}

BalanceRule BalanceChecks::SkilledReachesExpertTiers() const
{
    BalanceRule rule{"the skilled player reaches expert on tiers 1 to " +
                     std::to_string(kSkilledExpertTiers) +
                     " of every minigame with an expert score"};
    for (const BalanceRow& row : mRows)
        if (row.miniGame && row.day <= kSkilledExpertTiers && row.expertScore > 0.0f &&
            !Passes(row.skilled, row.expertScore))
            Break(rule, Miss(row, row.skilled, row.expertScore));
    return rule;
}

BalanceRule BalanceChecks::MeditationCatchesUp() const
{
    // Two decimals, so 1.25 prints as "1.25" and not as the rounded "1".
    char clicks[16];
    std::snprintf(clicks, sizeof clicks, "%.2f", kCatchUpClicksPerSecond);
    BalanceRule rule{std::string("a meditation player clicking ") + clicks +
                     " times a second raises tier " + std::to_string(kCatchUpTier) +
                     "'s gauge to " + Number(kCatchUpShare * 100.0f) + " % of its target"};
    const BalanceRow& row = *mCatchUp;
    // Half of the relaxed level's target: a minimum of 400 needs 200.
    const float needed = row.minimumScore * kCatchUpShare;
    if (!Passes(row.skilled, needed))
        Break(rule, Miss(row, row.skilled, needed));
    return rule;
}

} // namespace YOLT::Velmora
