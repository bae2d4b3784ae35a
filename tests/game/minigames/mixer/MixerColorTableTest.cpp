/*
 * Tests of MixerColorTable and MixerTier. They cover ordered spoon-into-jar mixing with and
 * without white, colour lookups by kind, which secondaries each primary leads to, and random draws
 * that follow a seeded TMersenneTwister. They also check the per-tier cycle of bottle colours and
 * how the highest level reached maps to a tier. Each test builds its own table on a local
 * generator, so no state carries over between tests.
 */
#include "game/minigames/mixer/MixerColorTable.h"

#include "engine/foundation/core/TMersenneTwister.h"
#include "game/minigames/mixer/MixerTier.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using YOLT::MixerMinigame::MixerColorTable;
using YOLT::MixerMinigame::TierForHighestLevel;

struct MixCase
{
    const char* spoon;
    const char* jar;
    const char* result; // null: no result
    // When true, the pair gives its result only after EnableWhite has been called.
    bool needsWhite;
};

// The order of each pair matters. Two different primaries give a secondary, the same primary twice
// gives black, and a secondary or tint with a primary gives black. White with a primary gives a
// tint. A black spoon, or a jar that is not a red, yellow or blue primary, gives no result.
const MixCase kMixCases[] = {
    {"red", "red", "black", false},         {"red", "yellow", "orange", false},
    {"red", "blue", "purple", false},       {"yellow", "red", "orange", false},
    {"yellow", "yellow", "black", false},   {"yellow", "blue", "green", false},
    {"blue", "red", "purple", false},       {"blue", "yellow", "green", false},
    {"blue", "blue", "black", false},       {"orange", "red", "black", false},
    {"orange", "yellow", "black", false},   {"orange", "blue", "black", false},
    {"purple", "red", "black", false},      {"purple", "yellow", "black", false},
    {"purple", "blue", "black", false},     {"green", "red", "black", false},
    {"green", "yellow", "black", false},    {"green", "blue", "black", false},
    {"white", "red", "pink", true},         {"white", "yellow", "lightYellow", true},
    {"white", "blue", "lightBlue", true},   {"pink", "red", "black", true},
    {"pink", "yellow", "black", true},      {"pink", "blue", "black", true},
    {"lightYellow", "red", "black", true},  {"lightYellow", "yellow", "black", true},
    {"lightYellow", "blue", "black", true}, {"lightBlue", "red", "black", true},
    {"lightBlue", "yellow", "black", true}, {"lightBlue", "blue", "black", true},
    {"black", "red", nullptr, false},       {"black", "yellow", nullptr, false},
    {"black", "blue", nullptr, false},      {"red", "white", nullptr, false},
    {"white", "white", nullptr, true},      {"red", "orange", nullptr, false},
};

TEST(MixerColorTable, MixesOrderedPairsAsTheTableSays)
{
    for (const bool white : {false, true}) {
        TMersenneTwister random;
        MixerColorTable table(random);
        if (white)
            table.EnableWhite();
        for (const MixCase& test : kMixCases) {
            SCOPED_TRACE(std::string(test.spoon) + " into " + test.jar +
                         (white ? " with white" : ""));
            // This marker shows that a failed Mix leaves the output string as it was.
            TString result = "unchanged";
            // A pair succeeds only if it has a result and, when that result needs white, white is
            // enabled.
            const bool expected = test.result != nullptr && (white || !test.needsWhite);
            ASSERT_EQ(table.Mix(test.spoon, test.jar, result), expected);
            EXPECT_STREQ(result.CStr(), expected ? test.result : "unchanged");
        }
    }
}

TEST(MixerColorTable, LooksUpColoursByKind)
{
    TMersenneTwister random;
    MixerColorTable table(random);
    // Nines mark the colour so that the test can tell which channels a lookup wrote.
    TColor colour(9, 9, 9, 9);
    EXPECT_TRUE(table.GetPrimaryRgba("yellow", colour));
    EXPECT_EQ(colour.r, 1.0f);
    EXPECT_EQ(colour.g, 1.0f);
    EXPECT_EQ(colour.b, 0.0f);
    EXPECT_FALSE(table.GetPrimaryRgba("orange", colour)); // a secondary
    // The failed lookup left the blue channel at the 0 that yellow wrote.
    EXPECT_EQ(colour.b, 0.0f);
    EXPECT_TRUE(table.GetSecondaryRgba("orange", colour));
    EXPECT_FLOAT_EQ(colour.g, 0.59f);
    EXPECT_FALSE(table.GetSecondaryRgba("pink", colour)); // only with white
    table.EnableWhite();
    EXPECT_TRUE(table.GetSecondaryRgba("pink", colour));
    EXPECT_FLOAT_EQ(colour.b, 0.96f);
    EXPECT_TRUE(table.GetRgba("white", colour));
    EXPECT_FALSE(table.GetRgba("grey", colour));
}

TEST(MixerColorTable, LeadsFromEachPrimaryToItsSecondaries)
{
    TMersenneTwister random;
    MixerColorTable table(random);
    const auto names = [&](const char* primary) {
        std::string joined;
        for (const TString& name : table.GetLeadsTo(primary))
            joined += std::string(name.CStr()) + " ";
        return joined;
    };
    EXPECT_EQ(names("red"), "orange purple ");
    EXPECT_EQ(names("yellow"), "orange green ");
    EXPECT_EQ(names("blue"), "purple green ");
    EXPECT_EQ(names("white"), "");
    table.EnableWhite();
    EXPECT_EQ(names("white"), "pink lightYellow lightBlue ");
    EXPECT_EQ(names("red"), "orange purple "); // the tints come only from white
}

TEST(MixerColorTable, WheelColoursAreNeverBlackAndDrawsUseTheRealsIndex)
{
    for (const bool white : {false, true}) {
        TMersenneTwister random;
        // A fixed seed keeps the 2000 draws the same on every run.
        random.Seed(7);
        MixerColorTable table(random);
        if (white)
            table.EnableWhite();
        std::set<std::string> seen;
        for (int draw = 0; draw < 2000; ++draw)
            seen.insert(table.RandomWheelColour().CStr());
        EXPECT_EQ(seen.count("black"), 0u);
        // Three secondaries without white, and six with the three tints.
        EXPECT_EQ(seen.size(), white ? 6u : 3u);
    }
    // The index is the 53-bit real times the count, truncated.
    TMersenneTwister random;
    random.Seed(11);
    // The copy follows the same sequence as the generator given to the table, so it predicts each
    // draw.
    TMersenneTwister copy = random;
    MixerColorTable table(random);
    for (int draw = 0; draw < 50; ++draw) {
        // Example: a real of 0.7 gives 0.7 * 3 = 2.1, so index 2, the third primary.
        const size_t index = static_cast<size_t>(copy.NextReal() * 3.0);
        EXPECT_STREQ(table.RandomPrimary().CStr(), table.GetPrimaries()[index].CStr());
    }
}

TEST(MixerColorTable, EnablingWhiteTwiceListsItsNamesTwice)
{
    TMersenneTwister random;
    MixerColorTable table(random);
    table.EnableWhite();
    table.EnableWhite();
    // Three primaries plus one white for each EnableWhite call.
    ASSERT_EQ(table.GetPrimaries().size(), 5u);
    EXPECT_STREQ(table.GetPrimaries()[3].CStr(), "white");
    EXPECT_STREQ(table.GetPrimaries()[4].CStr(), "white");
    EXPECT_EQ(table.GetSecondaries().size(), 10u);
}

TEST(MixerColorTable, BottlesCycleByTierFromEachReset)
{
    const struct
    {
        int32_t tier;
        int expected[5];
    } cases[] = {{1, {0, 0, 0, 0, 0}}, {2, {0, 1, 0, 1, 0}}, {3, {0, 1, 2, 0, 1}}};
    TMersenneTwister random;
    MixerColorTable table(random);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.tier);
        // Advancing the cycle first shows that ResetBottleCycle, not a fresh table, makes the
        // cycle start at 0.
        table.NextBottleColour(3); // leaves the cycle somewhere
        table.ResetBottleCycle();
        for (int bottle = 0; bottle < 5; ++bottle) {
            const TColor colour = table.NextBottleColour(test.tier);
            const TColor expected = MixerColorTable::GetBottleColour(test.expected[bottle]);
            EXPECT_EQ(colour.r, expected.r) << bottle;
            EXPECT_EQ(colour.g, expected.g) << bottle;
            EXPECT_EQ(colour.b, expected.b) << bottle;
        }
    }
    EXPECT_FLOAT_EQ(MixerColorTable::GetBottleColour(0).r, 0.32f);
    EXPECT_FLOAT_EQ(MixerColorTable::GetBottleColour(2).b, 0.43f);
}

TEST(MixerTier, FollowsTheHighestLevelReached)
{
    const struct
    {
        int32_t highest;
        int32_t tier;
    } cases[] = {{0, 1}, {3, 1}, {4, 2}, {6, 2}, {7, 3}, {9, 3}, {-1, 3}};
    for (const auto& test : cases)
        EXPECT_EQ(TierForHighestLevel(test.highest), test.tier) << test.highest;
}

} // namespace
