/*
 * Checks the score formatting helpers and ComputeScoreFills against tables of cases, each giving
 * an input and the exact strings or fill values it must produce.
 */
#include "game/spa/ui/ScoreDisplay.h"

#include <gtest/gtest.h>

#include <string>

namespace YOLT::Velmora {
namespace {

TEST(ScoreDisplayTest, DollarsAndCents)
{
    struct Case
    {
        float score;
        const char* dollars;
        const char* cents;
    };
    // Cents are always two digits with a leading zero ("05", "00"). 12.07f is stored slightly
    // below 12.07, yet "07" is expected, so the cents must be rounded rather than cut off.
    const Case cases[] = {
        {12.05f, "$12.", "05"}, {12.5f, "$12.", "50"}, {12.07f, "$12.", "07"},
        {0.0f, "$0.", "00"},    {7.99f, "$7.", "99"},  {1234.0f, "$1234.", "00"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(FormatScoreDollars(c.score).CStr(), c.dollars) << c.score;
        EXPECT_STREQ(FormatScoreCents(c.score).CStr(), c.cents) << c.score;
    }
    // The target keeps only whole dollars, with no point or cents: 150.9 reads "$150".
    EXPECT_STREQ(FormatScoreTarget(150.9f).CStr(), "$150");
}

TEST(ScoreDisplayTest, FillsBelowAndAboveTheMinimum)
{
    struct Case
    {
        float score, minimum, expert;
        float target, expertFill;
        bool expertChanged;
    };
    // Below the minimum, target is score over minimum and the expert bar does not move (50/100
    // gives 0.5). From the minimum up, target is 1 and expert is (score - minimum) / (expert -
    // minimum): 150 gives 50/100 = 0.5. The expert fill is not clamped, so 250 gives 1.5. When the
    // limits leave no room above the minimum, both fills are 1.
    const Case cases[] = {
        {50, 100, 200, 0.5f, 0, false},
        {100, 100, 200, 1, 0, true},
        {150, 100, 200, 1, 0.5f, true},
        {250, 100, 200, 1, 1.5f, true},
        // No sublevel table: both limits 0, no division by zero.
        {0, 0, 0, 1, 1, true},
        {30, 0, 0, 1, 1, true},
        // An expert score not above the minimum.
        {100, 100, 80, 1, 1, true},
        {100, 120, 100, 100.0f / 120.0f, 0, false},
    };
    for (const Case& c : cases) {
        const ScoreFills fills = ComputeScoreFills(c.score, c.minimum, c.expert);
        EXPECT_FLOAT_EQ(fills.target, c.target) << c.score << " " << c.minimum;
        EXPECT_FLOAT_EQ(fills.expert, c.expertFill) << c.score << " " << c.minimum;
        EXPECT_EQ(fills.expertChanged, c.expertChanged) << c.score << " " << c.minimum;
    }
}

} // namespace
} // namespace YOLT::Velmora
