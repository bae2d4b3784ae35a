/*
 * Checks the indexed priority queue against a key vector the test keeps writing to. Nodes go in by
 * index, some keys then fall and are re-sorted with ChangePriority, and pops must come out in
 * non-decreasing key order, with -1 once the queue is empty; indices outside the keys are dropped.
 */
#include "game/core/nav/IndexedPriorityQueue.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using YOLT::Core::GraphNavigation::IndexedPriorityQueue;

TEST(IndexedPriorityQueueTest, NodesLeaveInKeyOrderAfterTheirKeysFell)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> key(0.0, 100.0);
    for (int round = 0; round < 20; ++round) {
        std::vector<double> keys(40);
        IndexedPriorityQueue queue(keys, 40);
        for (int32_t node = 0; node < 40; ++node) {
            keys[static_cast<size_t>(node)] = key(random);
            queue.Insert(node);
        }
        // Every third node, 0 through 39, has its key halved after insertion; without
        // ChangePriority such a node could leave later than its new key allows.
        for (int32_t node = 0; node < 40; node += 3) {
            keys[static_cast<size_t>(node)] /= 2.0;
            queue.ChangePriority(node);
        }
        double last = -1.0;
        for (int i = 0; i < 40; ++i) {
            ASSERT_FALSE(queue.IsEmpty());
            const int32_t node = queue.Pop();
            EXPECT_GE(keys[static_cast<size_t>(node)], last);
            last = keys[static_cast<size_t>(node)];
        }
        EXPECT_TRUE(queue.IsEmpty());
        EXPECT_EQ(queue.Pop(), -1);
    }
}

TEST(IndexedPriorityQueueTest, NodesOutOfRangeAreIgnored)
{
    std::vector<double> keys(2, 1.0);
    IndexedPriorityQueue queue(keys, 5); // no more nodes than keys
    queue.Insert(-1);
    // Node 2 is below 5 but past both keys, so it is dropped too.
    queue.Insert(2);
    queue.ChangePriority(7);
    EXPECT_TRUE(queue.IsEmpty());
    queue.Insert(1);
    EXPECT_EQ(queue.Pop(), 1);
}

} // namespace
