/*
 * Checks that EntryNodes, drawing from appended node ids with a seeded TMersenneTwister, never
 * repeats the previous draw and never starts with the first appended node; empty, single and
 * duplicate contents yield nullopt or the only node instead of looping.
 */
#include "game/spa/level/EntryNodes.h"

#include "engine/foundation/core/TMersenneTwister.h"

#include <gtest/gtest.h>

#include <vector>

namespace YOLT::Velmora {
namespace {

TEST(EntryNodesTest, TwoNodesAlternateAndTheFirstDrawIsNeverTheFirstNode)
{
    // Several seeds: with two nodes the no-repeat rule leaves one choice, so 9, 4, 9, ... holds
    // for any generator.
    for (uint32_t seed : {1u, 2u, 77u, 5489u}) {
        TMersenneTwister random;
        random.Seed(seed);
        EntryNodes nodes;
        nodes.Append(4);
        nodes.Append(9);
        EXPECT_EQ(nodes.GetLastNode(), 4);
        std::vector<int32_t> draws;
        for (int i = 0; i < 6; ++i)
            draws.push_back(*nodes.DrawNode(random));
        EXPECT_EQ(draws, (std::vector<int32_t>{9, 4, 9, 4, 9, 4})) << "seed " << seed;
        EXPECT_EQ(nodes.GetLastNode(), 4);
    }
}

TEST(EntryNodesTest, ManyNodesNeverRepeatTheDrawBefore)
{
    TMersenneTwister random;
    random.Seed(3);
    EntryNodes nodes;
    for (int32_t node : {10, 11, 12, 13})
        nodes.Append(node);
    // 10, the first appended node, counts as the draw before the first.
    int32_t previous = 10;
    std::vector<int> seen(4, 0);
    // Four nodes with three allowed each time: 200 draws give about 50 per node, so more than 20
    // each rules out a draw stuck on few nodes.
    for (int i = 0; i < 200; ++i) {
        const int32_t node = *nodes.DrawNode(random);
        EXPECT_NE(node, previous);
        ++seen[static_cast<size_t>(node - 10)];
        previous = node;
        const int32_t other = *nodes.DrawOtherNode(random, node);
        EXPECT_NE(other, node);
    }
    for (int count : seen)
        EXPECT_GT(count, 20);
}

TEST(EntryNodesTest, FewerThanTwoNodesNeitherLoopNorIndexNothing)
{
    TMersenneTwister random;
    random.Seed(1);
    EntryNodes none;
    EXPECT_FALSE(none.DrawNode(random).has_value());
    EXPECT_FALSE(none.DrawAnyNode(random).has_value());
    EXPECT_FALSE(none.GetLastNode().has_value());
    EXPECT_FALSE(none.DrawOtherNode(random, 3).has_value());

    EntryNodes one;
    one.Append(6);
    EXPECT_EQ(one.DrawNode(random), 6);
    EXPECT_EQ(one.DrawNode(random), 6);
    // No other node exists, so the node to avoid comes back.
    EXPECT_EQ(one.DrawOtherNode(random, 6), 6);
    EXPECT_EQ(one.DrawOtherNode(random, 2), 6);

    // Two entries naming the same node: the other node is that node again.
    EntryNodes same;
    same.Append(5);
    same.Append(5);
    EXPECT_EQ(same.DrawOtherNode(random, 5), 5);
}

} // namespace
} // namespace YOLT::Velmora
