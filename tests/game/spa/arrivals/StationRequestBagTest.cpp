/*
 * Checks the bag that deals station request values. Each round deals every loaded value once, in
 * an order picked by the generator, and the last value of a round takes no draw. A bag that is
 * empty or never loaded deals 1.
 */
#include "game/spa/arrivals/StationRequestBag.h"

#include "engine/foundation/core/TMersenneTwister.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace YOLT::Velmora {
namespace {

// Draws `count` values in order from one bag and generator. Asking for the list's length from a
// fresh round covers exactly one round.
std::vector<uint16_t> DrawMany(StationRequestBag& bag, TMersenneTwister& random, int count)
{
    std::vector<uint16_t> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back(bag.Draw(random));
    return draws;
}

TEST(StationRequestBagTest, EveryRoundDealsEachValueOnce)
{
    // Several seeds, so that passing doesn't depend on one generator sequence.
    for (uint32_t seed : {1u, 7u, 5489u}) {
        TMersenneTwister random;
        random.Seed(seed);
        StationRequestBag bag;
        // The duplicate 3 stays two entries, so every round deals it twice.
        bag.Load({1, 2, 3, 3});
        for (int round = 0; round < 5; ++round) {
            std::vector<uint16_t> dealt = DrawMany(bag, random, 4);
            std::sort(dealt.begin(), dealt.end());
            EXPECT_EQ(dealt, (std::vector<uint16_t>{1, 2, 3, 3})) << "seed " << seed;
            EXPECT_EQ(bag.GetLeftInRound(), 0u);
        }
    }
}

TEST(StationRequestBagTest, TheDealOrderFollowsTheGenerator)
{
    TMersenneTwister random;
    random.Seed(1);
    StationRequestBag bag;
    bag.Load({10, 20, 30});
    // The last value of a round is dealt without a draw.
    TMersenneTwister check;
    check.Seed(1);
    std::vector<uint16_t> left = {10, 20, 30};
    std::vector<uint16_t> expected;
    while (left.size() > 1) {
        // Mirrors the bag: pick an index in [0, size-1] among the values left, then remove it.
        // With three values that makes two draws, and the last value comes for free.
        const int at = check.NextIntInRange(0, static_cast<int>(left.size()) - 1);
        expected.push_back(left[static_cast<size_t>(at)]);
        left.erase(left.begin() + at);
    }
    expected.push_back(left.front());
    EXPECT_EQ(DrawMany(bag, random, 3), expected);
    // Equal next raw numbers prove the bag used exactly as many draws as the check did.
    EXPECT_EQ(random.NextUInt32(), check.NextUInt32());
}

TEST(StationRequestBagTest, AnEmptyListDealsOne)
{
    TMersenneTwister random;
    StationRequestBag bag;
    EXPECT_EQ(DrawMany(bag, random, 3), (std::vector<uint16_t>{1, 1, 1}));
    bag.Load({});
    EXPECT_EQ(bag.Draw(random), 1);
}

TEST(StationRequestBagTest, ASingleValueIsDealtWithoutDrawing)
{
    TMersenneTwister random;
    random.Seed(3);
    TMersenneTwister untouched;
    untouched.Seed(3);
    StationRequestBag bag;
    bag.Load({4});
    EXPECT_EQ(DrawMany(bag, random, 3), (std::vector<uint16_t>{4, 4, 4}));
    // The generator is unchanged, so a one-value round made no draw at all.
    EXPECT_EQ(random.NextUInt32(), untouched.NextUInt32());
}

} // namespace
} // namespace YOLT::Velmora
