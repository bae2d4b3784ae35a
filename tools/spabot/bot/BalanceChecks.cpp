/*
 * Checks the balance table against five rules of the difficulty curve. Each method walks the rows,
 * which are kept in catalogue order, and returns one BalanceRule; Check gathers them in a fixed
 * order. The rules that compare levels number them with LevelPlaces, by first appearance. Each
 * spot where a rule breaks goes through Break, which clears holds.
 */
#include "tools/spabot/bot/BalanceChecks.h"

#include <cmath>
#include <cstdio>
#include <map>

namespace YOLT::Velmora {

namespace {

std::string Day(const BalanceRow& row)
{
    return std::string(row.key.CStr()) + " day " + std::to_string(row.day);
}

// All breaks of a rule gather in its one string, joined by "; ", so the rule prints as one line.
void Break(BalanceRule& rule, const std::string& where)
{
    rule.holds = false;
    if (!rule.breaks.empty())
        rule.breaks += "; ";
    rule.breaks += where;
}

// Whole numbers only in messages: 149.6 prints as "150".
std::string Number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}

} // namespace

std::vector<BalanceRule> BalanceChecks::Check() const
{
    return {MinimumRisesWithinLevels(), MinimumRisesBetweenLevels(), SlowBotPasses(),
            FullBotReachesExpert(), ExpertInLine()};
}

std::vector<size_t> BalanceChecks::LevelPlaces() const
{
    std::vector<size_t> places;
    std::map<std::string, size_t> seen;
    for (const BalanceRow& row : mRows) {
        // Arguments are evaluated before emplace runs, so a new key gets the count of keys seen so
        // far. A key seen again keeps its first place: levels a, a, b, a give places 0, 0, 1, 0.
        const auto [it, added] = seen.emplace(row.key.CStr(), seen.size());
        places.push_back(it->second);
    }
    return places;
}

BalanceRule BalanceChecks::MinimumRisesWithinLevels() const
{
    BalanceRule rule{"within a level the minimum rises from day to day"};
    for (size_t i = 1; i < mRows.size(); ++i) {
        const BalanceRow& before = mRows[i - 1];
        const BalanceRow& row = mRows[i];
        // A row whose key differs from the one before starts a new level and is not compared. An
        // equal minimum counts as a break.
        if (row.key == before.key && row.minimumScore <= before.minimumScore)
            Break(rule, Day(row) + " " + Number(row.minimumScore) + " after " +
                            Number(before.minimumScore));
    }
    return rule;
}

BalanceRule BalanceChecks::MinimumRisesBetweenLevels() const
{
    BalanceRule rule{"from one level to the next each day's minimum rises by at most " +
                     Number(kMostRise * 100.0f) + " %"};
    const std::vector<size_t> places = LevelPlaces();
    // The minimum of each (level place, day).
    std::map<std::pair<size_t, int32_t>, const BalanceRow*> byDay;
    for (size_t i = 0; i < mRows.size(); ++i)
        byDay[{places[i], mRows[i].day}] = &mRows[i];
    // The map is ordered by place, then by day, so the walk goes level by level. Place 0 has no
    // level before it, and a day missing from the level before is skipped.
    for (const auto& [place, row] : byDay) {
        if (place.first == 0)
            continue;
        const auto before = byDay.find({place.first - 1, place.second});
        if (before == byDay.end())
            continue;
        const float previous = before->second->minimumScore;
        // The half point allows for rounding: after 100, a minimum up to 125.5 passes with
        // kMostRise 0.25.
        if (row->minimumScore < previous ||
            row->minimumScore > previous * (1.0f + kMostRise) + 0.5f)
            Break(rule, Day(*row) + " " + Number(row->minimumScore) + " after " + Number(previous));
    }
    return rule;
}

BalanceRule BalanceChecks::SlowBotPasses() const
{
    BalanceRule rule{"a player acting every 2 s passes every day of the first " +
                     std::to_string(kSlowAllLevels) + " levels and the first " +
                     std::to_string(kSlowFirstDays) + " days of every later one"};
    const std::vector<size_t> places = LevelPlaces();
    for (size_t i = 0; i < mRows.size(); ++i) {
        const BalanceRow& row = mRows[i];
        // With kSlowAllLevels 6 and kSlowFirstDays 2, the seventh level (place 6) and later ones
        // are checked only on days 1 and 2.
        if (places[i] >= kSlowAllLevels && row.day > kSlowFirstDays)
            continue;
        if (!row.slowFinished)
            Break(rule, Day(row) + " not finished");
        else if (row.slowScore < row.minimumScore)
            Break(rule,
                  Day(row) + " " + Number(row.slowScore) + " below " + Number(row.minimumScore));
    }
    return rule;
}

BalanceRule BalanceChecks::FullBotReachesExpert() const
{
    size_t expert = 0;
    std::string missed;
    for (const BalanceRow& row : mRows) {
        // A day counts only if the full bot finished it. Every miss is listed, but only reported
        // when the share is not reached.
        if (row.fullFinished && row.fullScore >= row.expertScore) {
            ++expert;
            continue;
        }
        missed += (missed.empty() ? "" : ", ") + Day(row);
    }
    // Rounded up: with 23 days, 0.9 × 23 = 20.7 needs 21 expert days.
    const size_t needed =
        static_cast<size_t>(std::ceil(kExpertShare * static_cast<float>(mRows.size())));
    BalanceRule rule{"the full player reaches expert on at least " + std::to_string(needed) +
                     " of " + std::to_string(mRows.size()) + " days (" + std::to_string(expert) +
                     ")"};
    if (expert < needed)
        Break(rule, "missed on " + missed);
    return rule;
}

BalanceRule BalanceChecks::ExpertInLine() const
{
    BalanceRule rule{"within a level the expert score rises from day to day, above the "
                     "minimum"};
    for (size_t i = 0; i < mRows.size(); ++i) {
        const BalanceRow& row = mRows[i];
        // One row can break both parts and add two entries.
        if (row.expertScore <= row.minimumScore)
            Break(rule, Day(row) + " expert " + Number(row.expertScore) + " not above " +
                            Number(row.minimumScore));
        if (i > 0 && mRows[i - 1].key == row.key && row.expertScore <= mRows[i - 1].expertScore)
            Break(rule, Day(row) + " expert " + Number(row.expertScore) + " after " +
                            Number(mRows[i - 1].expertScore));
    }
    return rule;
}

} // namespace YOLT::Velmora
