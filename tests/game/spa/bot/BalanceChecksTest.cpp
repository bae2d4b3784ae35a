// The curve's rules on small balance tables: a table that keeps every rule, and one
// broken in each way the rules name, each reporting the day or tier where it breaks;
// the rules' shares and limits at their edges.

#include "tools/spabot/bot/runs/BalanceChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace YOLT::Velmora {
namespace {

// Where each rule stands in Check's answer.
enum Rule : size_t
{
    // The enum values are indexes into `Check`'s list of rules: nine rules, or ten when a catch-up
    // row is given.
    kWithinLevel,
    kBetweenLevels,
    kExpertInLine,
    kCasualFirstLevels,
    kCasualShare,
    kCasualFirstTiers,
    kSkilledAll,
    kSkilledExpertDays,
    kSkilledExpertTiers,
    kCatchUp,
    // `size_t(-1)` matches no index, so the good table expects every rule to hold.
    kNone = size_t(-1),
};

// A day keyed "spa<level>", with expert at 1.5 times the minimum. The casual player finishes at
// 1.1 times the minimum and the skilled one at 2 times, so the skilled score beats the expert
// score. The third field is false here and true in `Tier`.
BalanceRow Day(int level, int day, float minimum)
{
    return {TString(("spa" + std::to_string(level)).c_str()),
            day,
            false,
            minimum,
            minimum * 1.5f,
            {true, minimum * 1.1f},
            {true, minimum * 2.0f}};
}

// The casual player scores exactly the minimum. The skilled one scores the larger of twice the
// minimum and the expert score. For example, Mixer tier 2 has minimum 6 and expert 16, so the
// skilled player scores 16.
BalanceRow Tier(const char* key, int tier, float minimum, float expert)
{
    return {TString(key),
            tier,
            true,
            minimum,
            expert,
            {true, minimum},
            {true, std::max(minimum * 2.0f, expert)}};
}

// Seven levels of two days (the minimum rises within and between levels by 10 %), then
// two minigames of three tiers, one without an expert score. The casual player passes
// every day, the skilled one reaches every expert score.
std::vector<BalanceRow> GoodTable()
{
    // Day rows come first at index 2·(level−1)+(day−1), so spa7 day 2 is rows[13]. Tier rows then
    // alternate from 14: Mixer tier t at 12+2t, meditation tier t at 13+2t.
    std::vector<BalanceRow> rows;
    float minimum = 100.0f;
    for (int level = 1; level <= 7; ++level) {
        rows.push_back(Day(level, 1, minimum));
        rows.push_back(Day(level, 2, minimum * 1.1f));
        // Each level's day 1 equals the previous level's day 2: 100 and 110, then 110 and 121.
        minimum *= 1.1f;
    }
    for (int tier = 1; tier <= 3; ++tier) {
        rows.push_back(Tier("Mixer", tier, 3.0f * static_cast<float>(tier), 8.0f * tier));
        // An expert score of 0 stands for the meditation tiers having no expert score.
        rows.push_back(Tier("MeditationMiniGame", tier, 90.0f, 0.0f));
    }
    return rows;
}

BalanceRow CatchUp(float relaxed)
{
    // A meditation tier 2 with minimum 100. The relaxed score sits in the skilled slot and the
    // casual entry is left default.
    return {TString("MeditationMiniGame"), 2, true, 100.0f, 0.0f, {}, {true, relaxed}};
}

struct Case
{
    const char* name;
    std::function<void(std::vector<BalanceRow>&)> change;
    size_t brokenRule;
    const char* where;
};

TEST(BalanceChecksTest, EachRuleHoldsOrNamesWhereItBreaks)
{
    const std::vector<Case> cases = {
        {"a good table", [](std::vector<BalanceRow>&) {}, kNone, ""},
        {"a minimum that falls within a level",
         [](std::vector<BalanceRow>& rows) { rows[1].minimumScore = rows[0].minimumScore; },
         kWithinLevel, "spa1 day 2"},
        {"a minimum that jumps 36 % from one day to the next",
         [](std::vector<BalanceRow>& rows) { rows[13] = Day(7, 2, rows[12].minimumScore * 1.36f); },
         kWithinLevel, "spa7 day 2"},
        {"a level whose minimum jumps by 41 %",
         [](std::vector<BalanceRow>& rows) {
             // The level's days with their scores as high: only the jump is wrong.
             rows[2] = Day(2, 1, rows[0].minimumScore * 1.41f);
             rows[3] = Day(2, 2, rows[2].minimumScore * 1.1f);
         },
         kBetweenLevels, "spa2 day 1"},
        {"a level whose minimum falls below the one before",
         [](std::vector<BalanceRow>& rows) { rows[4].minimumScore = rows[2].minimumScore - 1.0f; },
         kBetweenLevels, "spa3 day 1"},
        {"an expert score below the minimum",
         [](std::vector<BalanceRow>& rows) { rows[5].expertScore = rows[5].minimumScore; },
         kExpertInLine, "spa3 day 2"},
        {"the casual player failing in the fifth level",
         [](std::vector<BalanceRow>& rows) { rows[9].casual.score = 0.0f; }, kCasualFirstLevels,
         "spa5 day 2 0 below"},
        {"the casual player's day not finished",
         [](std::vector<BalanceRow>& rows) { rows[0].casual.finished = false; }, kCasualFirstLevels,
         "spa1 day 1 not finished"},
        {"the casual player failing a tier 1",
         [](std::vector<BalanceRow>& rows) { rows[15].casual.score = 1.0f; }, kCasualFirstTiers,
         "MeditationMiniGame tier 1 1 below 90"},
        {"the skilled player failing a tier 3",
         [](std::vector<BalanceRow>& rows) { rows[18].skilled.score = 8.0f; }, kSkilledAll,
         "Mixer tier 3 8 below 9"},
        {"the skilled player short of a tier 2's expert score",
         [](std::vector<BalanceRow>& rows) { rows[16].skilled.score = 15.0f; }, kSkilledExpertTiers,
         "Mixer tier 2 15 below 16"},
        {"the skilled player short of the expert score on two days",
         [](std::vector<BalanceRow>& rows) {
             // spa2 day 2 and spa5 day 1 drop to the minimum, under the 1.5× expert score. That
             // leaves 12 of 14 days at expert, below nine tenths (12.6).
             rows[3].skilled.score = rows[3].minimumScore;
             rows[8].skilled.score = rows[8].minimumScore;
         },
         kSkilledExpertDays, "missed on spa2 day 2, spa5 day 1"},
    };
    for (const Case& test : cases) {
        std::vector<BalanceRow> rows = GoodTable();
        test.change(rows);
        const std::vector<BalanceRule> rules = BalanceChecks(rows).Check();
        ASSERT_EQ(rules.size(), 9u) << test.name;
        for (size_t i = 0; i < rules.size(); ++i) {
            // Every rule holds except the one the case breaks, and that one's text names the
            // place.
            EXPECT_EQ(rules[i].holds, i != test.brokenRule) << test.name << ": " << rules[i].name;
            if (i == test.brokenRule) {
                EXPECT_NE(rules[i].breaks.find(test.where), std::string::npos)
                    << test.name << ": " << rules[i].breaks;
            }
        }
    }
}

TEST(BalanceChecksTest, TheCasualPlayerMayFailTheLaterLevelsWithinItsShare)
{
    // Fifty days: the casual player fails days of levels 6 to 10, fifteen (70 % pass)
    // keeps the rule, sixteen breaks it.
    for (const int fails : {15, 16}) {
        std::vector<BalanceRow> rows;
        // With the minimum at 100+10·level+day, rises stay far below both limits. For example, 115
        // to 121 between levels 1 and 2.
        for (int level = 1; level <= 10; ++level)
            for (int day = 1; day <= 5; ++day)
                rows.push_back(Day(level, day, 100.0f + static_cast<float>(level * 10 + day)));
        // Failures are counted back from the last row, so 15 or 16 of them stay inside levels 6 to
        // 10 and the first-levels rule still holds.
        for (int i = 0; i < fails; ++i)
            rows[rows.size() - 1 - static_cast<size_t>(i)].casual.score = 0.0f;
        const std::vector<BalanceRule> rules = BalanceChecks(rows).Check();
        EXPECT_TRUE(rules[kCasualFirstLevels].holds) << fails;
        EXPECT_EQ(rules[kCasualShare].holds, fails == 15)
            << fails << ": " << rules[kCasualShare].name;
        // 35 of 50 is 70%: 15 failures leave 35 passes, and 16 leave 34.
        EXPECT_NE(rules[kCasualShare].name.find("at least 35 of 50"), std::string::npos);
    }
}

TEST(BalanceChecksTest, TheSkilledPlayerMayMissExpertOnATenthOfTheDays)
{
    for (const int misses : {5, 6}) {
        std::vector<BalanceRow> rows;
        for (int level = 1; level <= 10; ++level)
            for (int day = 1; day <= 5; ++day)
                rows.push_back(Day(level, day, 100.0f + static_cast<float>(level * 10 + day)));
        // Misses fall on rows 0, 7, 14, … Five misses leave 45 of 50 at expert, which holds; six
        // leave 44, which breaks.
        for (int i = 0; i < misses; ++i)
            rows[static_cast<size_t>(i * 7)].skilled.score =
                rows[static_cast<size_t>(i * 7)].minimumScore;
        const BalanceRule rule = BalanceChecks(rows).Check()[kSkilledExpertDays];
        EXPECT_EQ(rule.holds, misses == 5) << misses << ": " << rule.name;
        EXPECT_NE(rule.name.find("at least 45 of 50"), std::string::npos) << rule.name;
    }
}

TEST(BalanceChecksTest, RisesAtTheirLimitsHold)
{
    // 35 % within a level, 40 % between levels, to the whole point.
    std::vector<BalanceRow> rows = {Day(1, 1, 100.0f), Day(1, 2, 135.0f), Day(2, 1, 140.0f),
                                    Day(2, 2, 189.0f)};
    const std::vector<BalanceRule> rules = BalanceChecks(rows).Check();
    EXPECT_TRUE(rules[kWithinLevel].holds) << rules[kWithinLevel].breaks;
    EXPECT_TRUE(rules[kBetweenLevels].holds) << rules[kBetweenLevels].breaks;
}

TEST(BalanceChecksTest, TheMeditationCatchUpNeedsHalfTheTarget)
{
    const struct
    {
        float relaxed;
        bool holds;
    } cases[] = {{0.0f, false}, {49.0f, false}, {50.0f, true}, {120.0f, true}};
    for (const auto& test : cases) {
        const std::vector<BalanceRule> rules =
            BalanceChecks(GoodTable(), CatchUp(test.relaxed)).Check();
        ASSERT_EQ(rules.size(), 10u);
        EXPECT_EQ(rules[kCatchUp].holds, test.holds)
            << test.relaxed << ": " << rules[kCatchUp].breaks;
    }
}

TEST(BalanceChecksTest, TheMarginIsTheScoreOverTheMinimum)
{
    // The margin is score over minimum, and 0 when the minimum is 0 instead of dividing by it.
    EXPECT_FLOAT_EQ(BalanceChecks::Margin(150.0f, 100.0f), 1.5f);
    EXPECT_FLOAT_EQ(BalanceChecks::Margin(0.0f, 90.0f), 0.0f);
    EXPECT_FLOAT_EQ(BalanceChecks::Margin(12.0f, 0.0f), 0.0f);
}

} // namespace
} // namespace YOLT::Velmora
