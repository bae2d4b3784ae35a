#include "engine/foundation/core/TMersenneTwister.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

namespace {

TEST(TMersenneTwister, ReferenceOutputs)
{
    TMersenneTwister bySeed;
    bySeed.Seed(5489);
    EXPECT_EQ(bySeed.NextUInt32(), 3499211612u);
    EXPECT_EQ(bySeed.NextUInt32(), 581869302u);

    // The published test key and the start of its published output.
    const uint32_t key[] = {0x123, 0x234, 0x345, 0x456};
    TMersenneTwister byArray;
    byArray.SeedByArray(key, 4);
    const uint32_t expected[] = {1067595299u, 955945823u, 477289528u, 4107218783u, 4228976476u};
    for (uint32_t value : expected)
        EXPECT_EQ(byArray.NextUInt32(), value);
    // The state is regenerated correctly past its first 624 words: output 1000 of the
    // published sequence.
    for (int i = 5; i < 999; ++i)
        byArray.NextUInt32();
    EXPECT_EQ(byArray.NextUInt32(), 3460025646u);
}

TEST(TMersenneTwister, DefaultConstructedAreDeterministic)
{
    TMersenneTwister a;
    TMersenneTwister b;
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(a.NextUInt32(), b.NextUInt32()) << i;

    TMersenneTwister copy = a;
    EXPECT_EQ(copy.NextUInt32(), a.NextUInt32());

    // The fixed array these generators have always been seeded with, whether one draws
    // first or is copied first: the game's plays from a given start stay the same.
    const uint32_t key[] = {0xd4c4cf4bu, 0x3e2019a7u, 0xe6489797u, 0x5746fcb5u};
    TMersenneTwister byKey;
    byKey.SeedByArray(key, 4);
    TMersenneTwister fresh;
    TMersenneTwister copiedFresh = fresh;
    for (int i = 0; i < 700; ++i) {
        const uint32_t expected = byKey.NextUInt32();
        ASSERT_EQ(fresh.NextUInt32(), expected) << i;
        ASSERT_EQ(copiedFresh.NextUInt32(), expected) << i;
    }

    TMersenneTwister reseeded;
    reseeded.Seed(1);
    EXPECT_NE(reseeded.NextUInt32(), TMersenneTwister().NextUInt32());
}

TEST(TMersenneTwister, RealUsesTwoDrawsHighFirst)
{
    TMersenneTwister g;
    g.Seed(42);
    TMersenneTwister raw = g;
    const uint32_t a = raw.NextUInt32();
    const uint32_t b = raw.NextUInt32();
    EXPECT_EQ(g.NextReal(), ((a >> 5) * 67108864.0 + (b >> 6)) / 9007199254740992.0);
    EXPECT_EQ(g.NextUInt32(), raw.NextUInt32());
    for (int i = 0; i < 10000; ++i) {
        const double r = g.NextReal();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
}

TEST(TMersenneTwister, IntRanges)
{
    TMersenneTwister g;
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(g.NextIntInRange(3, 3), 3);

    std::vector<int> seen(11, 0);
    for (int i = 0; i < 5000; ++i) {
        const int v = g.NextIntInRange(0, 9);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 9);
        ++seen[v];
    }
    for (int v = 0; v < 10; ++v)
        EXPECT_GT(seen[v], 0) << v;

    // The whole int range: its span does not fit an int, yet draws reach both far ends.
    int lowest = 0;
    int highest = 0;
    for (int i = 0; i < 1000; ++i) {
        const int v = g.NextIntInRange(INT_MIN, INT_MAX);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        const int w = g.NextIntInRange(-5, -2);
        ASSERT_GE(w, -5);
        ASSERT_LE(w, -2);
    }
    EXPECT_LT(lowest, INT_MIN / 2);
    EXPECT_GT(highest, INT_MAX / 2);
}

TEST(TMersenneTwisterDeathTest, IntRangeWithHiBelowLoAsserts)
{
#ifdef NDEBUG
    GTEST_SKIP() << "assertions are off";
#else
    TMersenneTwister g;
    EXPECT_DEATH(g.NextIntInRange(5, 1), "hi >= lo");
#endif
}

} // namespace
