/*
 * Tests GraphSearchDijkstra on NavGraphs, either built in place by Graph or loaded from the spa
 * fixture. A search returns a path as node indices from source to target, and a cost equal to the
 * sum of each edge's length times its cost. The cases cover ties, cycles, unreachable targets (the
 * path holds the target alone), and bad indices (an empty path and cost 0). Random grids are also
 * checked against Floyd-Warshall distances. Weight recomputes an edge's cost the same way, so the
 * brute-force test can price any path it is given.
 */
#include "game/core/nav/GraphSearchDijkstra.h"

#include "game/core/nav/NavGraph.h"
#include "game/core/nav/NavGraphLoader.h"
#include "tests/game/core/nav/NavFixtures.h"
#include "tests/support/ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using YOLT::Core::GraphNavigation::GraphEdge;
using YOLT::Core::GraphNavigation::GraphSearchDijkstra;
using YOLT::Core::GraphNavigation::NavGraph;
using YOLT::Core::GraphNavigation::NavGraphLoader;
using YOLT::Core::GraphNavigation::NavGraphNode;
using TPath = std::vector<int32_t>;

using GraphSearchDijkstraTest = ScriptTest; // the loader may log

// Nodes get indices in the order of positions, so position k is node k. Edges may then refer to
// those indices directly.
NavGraph Graph(const std::vector<TVec3>& positions, const std::vector<GraphEdge>& edges)
{
    NavGraph graph(true);
    for (const TVec3& position : positions)
        graph.AddNode(NavGraphNode(graph.GetNextNodeIndex(), position));
    for (const GraphEdge& edge : edges)
        graph.AddEdge(edge);
    return graph;
}

double Weight(const NavGraph& graph, const GraphEdge& edge)
{
    const float length =
        (graph.GetNode(edge.to).position - graph.GetNode(edge.from).position).Length();
    // The length is a float, so sums of these weights agree with the search's cost only to within
    // rounding; hence the 1e-6 tolerance further down.
    return length * edge.cost;
}

TEST_F(GraphSearchDijkstraTest, PathsOnTheSpaFloorTakeTheCheapestWay)
{
    NavGraph graph(true);
    NavGraphLoader().Load(NavFixture("spa.xml").c_str(), graph);
    struct TCase
    {
        int32_t source, target;
        TPath path;
        double cost;
    };
    const TCase cases[] = {
        {0, 4, {0, 1, 3, 4}, 500.0}, // not through the till: 5 -> 4 costs three times
        {5, 3, {5, 1, 3}, 200.0},    // 5 -> 1 is free
        {4, 2, {4, 3, 1, 2}, 500.0},
        {3, 0, {0}, 0.0}, // the door is entered only
        {2, 2, {2}, 0.0},
    };
    // Each search runs in its constructor, so the getters only read the finished result.
    for (const TCase& test : cases) {
        GraphSearchDijkstra search(graph, test.source, test.target);
        EXPECT_EQ(search.GetPathToTarget(), test.path) << test.source << " to " << test.target;
        EXPECT_DOUBLE_EQ(search.GetCostToTarget(), test.cost)
            << test.source << " to " << test.target;
    }
}

TEST_F(GraphSearchDijkstraTest, CostsMultiplyTheEdgesLengths)
{
    struct TCase
    {
        double cost;
        double expected;
    };
    // The edge from (0, 0, 1) to (3, 4, 1) is 5 long, so cost 3 gives 15 and cost 0 makes the step
    // free.
    const TCase cases[] = {{0.0, 0.0}, {1.0, 5.0}, {3.0, 15.0}};
    for (const TCase& test : cases) {
        NavGraph graph = Graph({TVec3(0, 0, 1), TVec3(3, 4, 1)}, {GraphEdge(0, 1, test.cost)});
        GraphSearchDijkstra search(graph, 0, 1);
        EXPECT_EQ(search.GetPathToTarget(), TPath({0, 1}));
        EXPECT_DOUBLE_EQ(search.GetCostToTarget(), test.expected) << test.cost;
    }
}

TEST_F(GraphSearchDijkstraTest, AnEqualCostKeepsTheEdgeExaminedFirst)
{
    // A square: 0 reaches 3 through 1 or through 2 at the same cost.
    const std::vector<TVec3> square = {TVec3(0, 0, 1), TVec3(10, 0, 1), TVec3(0, 10, 1),
                                       TVec3(10, 10, 1)};
    struct TCase
    {
        std::vector<GraphEdge> edges;
        TPath path;
    };
    // Both routes cost 20. The path found follows whichever of the edges 0 -> 1 and 0 -> 2 was
    // added first.
    const TCase cases[] = {
        {{GraphEdge(0, 1), GraphEdge(0, 2), GraphEdge(1, 3), GraphEdge(2, 3)}, {0, 1, 3}},
        {{GraphEdge(0, 2), GraphEdge(0, 1), GraphEdge(1, 3), GraphEdge(2, 3)}, {0, 2, 3}},
    };
    for (const TCase& test : cases) {
        NavGraph graph = Graph(square, test.edges);
        EXPECT_EQ(GraphSearchDijkstra(graph, 0, 3).GetPathToTarget(), test.path);
    }
}

TEST_F(GraphSearchDijkstraTest, AnUnreachableTargetGivesItselfAndABadQueryNothing)
{
    NavGraph graph = Graph({TVec3(0, 0, 1), TVec3(5, 0, 1)}, {GraphEdge(0, 1)});
    // Node 0 has no edge into it, so the search yields only the target itself, as the loaded door
    // case does.
    EXPECT_EQ(GraphSearchDijkstra(graph, 1, 0).GetPathToTarget(), TPath({0}));
    struct TCase
    {
        int32_t source, target;
    };
    // Negative indices, indices one past the two nodes, and the largest int32 all give an empty
    // path and cost 0.
    const TCase bad[] = {{-1, 0}, {0, -1}, {2, 0}, {0, 2}, {0, 2147483647}};
    for (const TCase& test : bad) {
        GraphSearchDijkstra search(graph, test.source, test.target);
        EXPECT_TRUE(search.GetPathToTarget().empty()) << test.source << " to " << test.target;
        EXPECT_EQ(search.GetCostToTarget(), 0.0);
    }
    NavGraph empty(true);
    EXPECT_TRUE(GraphSearchDijkstra(empty, 0, 0).GetPathToTarget().empty());
}

TEST_F(GraphSearchDijkstraTest, AnEdgeBackToTheSourceDoesNotLoop)
{
    NavGraph graph = Graph({TVec3(0, 0, 1), TVec3(5, 0, 1), TVec3(10, 0, 1)},
                           {GraphEdge(0, 1), GraphEdge(1, 0), GraphEdge(1, 2), GraphEdge(2, 0)});
    EXPECT_EQ(GraphSearchDijkstra(graph, 0, 2).GetPathToTarget(), TPath({0, 1, 2}));
    // 2 reaches 1 only through the edge 2 -> 0; the edge 1 -> 0 leads back into the source without
    // trapping the search.
    EXPECT_EQ(GraphSearchDijkstra(graph, 2, 1).GetPathToTarget(), TPath({2, 0, 1}));
}

// Every pair of nodes of random grids against the Floyd-Warshall distances.
TEST_F(GraphSearchDijkstraTest, PathsOnGridsAreAsCheapAsABruteForceSearchFinds)
{
    constexpr int kSide = 6;
    constexpr int kCount = kSide * kSide;
    constexpr double kNone = std::numeric_limits<double>::infinity();
    std::mt19937 random(35);
    for (int round = 0; round < 8; ++round) {
        std::vector<TVec3> positions;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                positions.emplace_back(x * 40.0f + random() % 7, y * 30.0f, 1.0f + random() % 2);
        std::vector<GraphEdge> edges;
        for (int from = 0; from < kCount; ++from) {
            const int x = from % kSide;
            const int y = from / kSide;
            // Each node tries right, left, down, up and one diagonal, and drops each edge with a 1
            // in 5 chance. Costs are 0..4, so free edges occur. Each ordered pair gets at most one
            // edge.
            for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}}) {
                if (x + dx < 0 || x + dx >= kSide || y + dy < 0 || y + dy >= kSide ||
                    random() % 5 == 0)
                    continue;
                edges.emplace_back(from, (y + dy) * kSide + x + dx, random() % 5);
            }
        }
        const NavGraph graph = Graph(positions, edges);

        std::vector<std::vector<double>> best(kCount, std::vector<double>(kCount, kNone));
        for (int node = 0; node < kCount; ++node)
            best[node][node] = 0.0;
        for (int node = 0; node < kCount; ++node)
            for (const GraphEdge& edge : graph.GetEdges(node))
                best[edge.from][edge.to] = std::min(best[edge.from][edge.to], Weight(graph, edge));
        for (int k = 0; k < kCount; ++k)
            for (int i = 0; i < kCount; ++i)
                for (int j = 0; j < kCount; ++j)
                    best[i][j] = std::min(best[i][j], best[i][k] + best[k][j]);

        for (int32_t source = 0; source < kCount; ++source) {
            for (int32_t target = 0; target < kCount; ++target) {
                const TPath path = GraphSearchDijkstra(graph, source, target).GetPathToTarget();
                ASSERT_FALSE(path.empty());
                EXPECT_EQ(path.back(), target);
                // An unreachable pair must give the path holding only the target.
                if (best[source][target] == kNone) {
                    EXPECT_EQ(path, TPath({target})) << source << " to " << target;
                    continue;
                }
                EXPECT_EQ(path.front(), source);
                double cost = 0.0;
                for (size_t i = 0; i + 1 < path.size(); ++i) {
                    double step = kNone;
                    for (const GraphEdge& edge : graph.GetEdges(path[i]))
                        if (edge.to == path[i + 1])
                            step = Weight(graph, edge);
                    ASSERT_NE(step, kNone) << "no edge " << path[i] << " to " << path[i + 1];
                    cost += step;
                }
                EXPECT_NEAR(cost, best[source][target], 1e-6) << source << " to " << target;
            }
        }
    }
}

} // namespace
