/*
 * Tests NavGraph directly: how AddNode places nodes by index, which edges AddEdge keeps, the way
 * back an undirected graph adds, and how GetClosestNode breaks ties. The fixture comes from the
 * script tests only for the log, which is written when an edge names a missing node.
 */
#include "game/core/nav/NavGraph.h"

#include "tests/support/ScriptTestSupport.h"

#include <gtest/gtest.h>

namespace {

using YOLT::Core::GraphNavigation::GraphEdge;
using YOLT::Core::GraphNavigation::NavGraph;
using YOLT::Core::GraphNavigation::NavGraphNode;

using NavGraphTest = ScriptTest; // for the log

// Every helper node sits at Z 1, so only x and y separate them.
NavGraphNode At(int32_t index, float x, float y)
{
    return NavGraphNode(index, TVec3(x, y, 1.0f));
}

TEST_F(NavGraphTest, AddNodeOverwritesAnExistingIndexAndAppendsAnyOther)
{
    NavGraph graph(true);
    EXPECT_EQ(graph.AddNode(At(0, 1.0f, 1.0f)), 0);
    EXPECT_EQ(graph.AddNode(At(1, 2.0f, 2.0f)), 1);
    EXPECT_EQ(graph.AddNode(At(0, 5.0f, 5.0f)), 2); // overwritten: the count is returned
    EXPECT_EQ(graph.GetNode(0).position.x, 5.0f);
    EXPECT_EQ(graph.AddNode(At(-1, 9.0f, 9.0f)), 2); // appended, inactive
    EXPECT_EQ(graph.GetNodeCount(), 3);
    EXPECT_FALSE(graph.GetNode(2).IsActive());
    EXPECT_FALSE(graph.GetNode(3).IsActive()); // no such node
    EXPECT_FALSE(graph.GetNode(-5).IsActive());
    EXPECT_TRUE(graph.GetEdges(7).empty());
}

TEST_F(NavGraphTest, EdgesNeedTwoActiveNodesAndAreStoredOnce)
{
    NavGraph graph(true);
    graph.AddNode(At(0, 0.0f, 0.0f));
    graph.AddNode(At(1, 1.0f, 0.0f));
    graph.AddNode(At(-1, 2.0f, 0.0f));
    // The first 0>1 edge wins; the second is refused and cost 2.0 remains. Node 2 was added with
    // -1, so edges touching it fail without a log line, while node 3 does not exist and is logged.
    EXPECT_TRUE(graph.AddEdge(GraphEdge(0, 1, 2.0)));
    EXPECT_FALSE(graph.AddEdge(GraphEdge(0, 1, 5.0)));
    EXPECT_FALSE(graph.AddEdge(GraphEdge(0, 2)));
    EXPECT_FALSE(graph.AddEdge(GraphEdge(2, 0)));
    EXPECT_FALSE(graph.AddEdge(GraphEdge(0, 3)));
    ASSERT_EQ(graph.GetEdges(0).size(), 1u);
    EXPECT_EQ(graph.GetEdges(0)[0].cost, 2.0);
    EXPECT_TRUE(graph.GetEdges(1).empty()); // directed: no way back
    EXPECT_EQ(CountInLog("nav: edge from 0 to 3 refused"), 1) << Log();
    EXPECT_EQ(CountInLog("nav: edge from 0 to 2"), 0) << Log(); // inactive: silently
}

TEST_F(NavGraphTest, AnUndirectedGraphAddsTheWayBack)
{
    NavGraph graph(false);
    graph.AddNode(At(0, 0.0f, 0.0f));
    graph.AddNode(At(1, 1.0f, 0.0f));
    EXPECT_TRUE(graph.AddEdge(GraphEdge(0, 1, 3.0)));
    ASSERT_EQ(graph.GetEdges(1).size(), 1u);
    EXPECT_EQ(graph.GetEdges(1)[0].to, 0);
    EXPECT_EQ(graph.GetEdges(1)[0].cost, 3.0);
    // The reverse added by the first call makes this explicit 1>0 a duplicate.
    EXPECT_FALSE(graph.AddEdge(GraphEdge(1, 0)));
}

TEST_F(NavGraphTest, TheClosestNodeIsTheFirstOfTheNearest)
{
    NavGraph graph(true);
    EXPECT_EQ(graph.GetClosestNode(TVec3(5.0f, 5.0f, 1.0f)), 0); // empty graph
    graph.AddNode(At(0, 0.0f, 0.0f));
    graph.AddNode(At(1, 10.0f, 0.0f));
    graph.AddNode(At(2, 20.0f, 0.0f));
    struct TCase
    {
        float x;
        int32_t expected;
    };
    // At 5.0, nodes 0 and 1 are equally near and node 0, the first, is chosen; at 15.0 node 1 is
    // likewise picked over 2. Both the empty graph and a point 2e7 away give 0.
    const TCase cases[] = {{1.0f, 0},  {5.0f, 0},  {5.1f, 1},
                           {15.0f, 1}, {19.0f, 2}, {2.0e7f, 0}}; // everything too far
    for (const TCase& test : cases)
        EXPECT_EQ(graph.GetClosestNode(TVec3(test.x, 0.0f, 1.0f)), test.expected) << test.x;
}

} // namespace
