// The curve's rules on small balance tables: a table that keeps every rule, and one
// broken in each way the rules name, each reporting the day where it breaks.

#include "tools/spabot/bot/BalanceChecks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace YOLT::Velmora {
namespace {

// Seven levels of two days: the minimum rises within and between levels by 10 %, both
// bots pass, the full one with the expert score.
std::vector<BalanceRow> GoodTable()
{
    std::vector<BalanceRow> rows;
    float minimum = 100.0f;
    for (int level = 1; level <= 7; ++level) {
        for (int day = 1; day <= 2; ++day) {
            const float dayMinimum = minimum + static_cast<float>(day) * 5.0f;
            rows.push_back({TString(("spa" + std::to_string(level)).c_str()), day, dayMinimum,
                            dayMinimum * 1.5f, true, dayMinimum * 2.0f, true, dayMinimum * 1.1f});
        }
        minimum *= 1.1f;
    }
    return rows;
}

struct Case
{
    const char* name;
    std::function<void(std::vector<BalanceRow>&)> change;
    size_t brokenRule; // index in Check's answer; -1: none
    const char* where;
};

TEST(BalanceChecksTest, EachRuleHoldsOrNamesTheDayWhereItBreaks)
{
    const std::vector<Case> cases = {
        {"a good table", [](std::vector<BalanceRow>&) {}, size_t(-1), ""},
        {"a minimum that falls within a level",
         [](std::vector<BalanceRow>& rows) { rows[1].minimumScore = rows[0].minimumScore; }, 0,
         "spa1 day 2"},
        {"a level whose minimum jumps by a third",
         [](std::vector<BalanceRow>& rows) {
             // The level's days with their scores as high: only the jump is wrong.
             for (size_t i : {2u, 3u}) {
                 const float minimum = rows[i - 2].minimumScore * 1.34f;
                 rows[i] = {rows[i].key, rows[i].day,    minimum, minimum * 1.5f,
                            true,        minimum * 2.0f, true,    minimum * 1.1f};
             }
         },
         1, "spa2 day 1"},
        {"a level whose minimum falls below the one before",
         [](std::vector<BalanceRow>& rows) { rows[4].minimumScore = rows[2].minimumScore - 1.0f; },
         1, "spa3 day 1"},
        {"a slow player failing in the sixth level",
         [](std::vector<BalanceRow>& rows) { rows[11].slowScore = 0.0f; }, 2, "spa6 day 2"},
        {"a slow player whose day did not finish",
         [](std::vector<BalanceRow>& rows) { rows[12].slowFinished = false; }, 2,
         "spa7 day 1 not finished"},
        {"the full player short of the expert score on two days",
         [](std::vector<BalanceRow>& rows) {
             rows[3].fullScore = 0.0f;
             rows[8].fullScore = 0.0f;
         },
         3, "spa2 day 2, spa5 day 1"},
        {"an expert score below the minimum",
         [](std::vector<BalanceRow>& rows) { rows[5].expertScore = rows[5].minimumScore; }, 4,
         "spa3 day 2"},
    };
    for (const Case& test : cases) {
        std::vector<BalanceRow> rows = GoodTable();
        test.change(rows);
        const std::vector<BalanceRule> rules = BalanceChecks(rows).Check();
        ASSERT_EQ(rules.size(), 5u) << test.name;
        for (size_t i = 0; i < rules.size(); ++i) {
            EXPECT_EQ(rules[i].holds, i != test.brokenRule) << test.name << ": " << rules[i].name;
            if (i == test.brokenRule) {
                EXPECT_NE(rules[i].breaks.find(test.where), std::string::npos)
                    << test.name << ": " << rules[i].breaks;
            }
        }
    }
}

TEST(BalanceChecksTest, TheSlowPlayerMayFailTheLaterDaysOfTheLaterLevels)
{
    std::vector<BalanceRow> rows = GoodTable();
    rows.push_back(rows.back());
    rows.back().day = 3;
    rows.back().minimumScore += 5.0f;
    rows.back().expertScore += 5.0f;
    rows.back().slowScore = 0.0f;
    EXPECT_TRUE(BalanceChecks(rows).Check()[2].holds);
}

} // namespace
} // namespace YOLT::Velmora
