// One path search on a spa-sized navigation graph, as path planning makes it for a
// character: the nodes nearest to the start and the goal point, the shortest-path search
// between them (GraphSearchDijkstra) and the path taken from it. The graph has 300 nodes
// on a 20 x 15 grid, 40 apart, joined both ways to their four neighbours, with a cost of
// 1 and every fifth crossing three times as dear; the search runs from one corner to the
// far one, so it expands nearly the whole graph. Goal: under 50 µs a search.

#include "bench/support/BenchRun.h"
#include "game/core/nav/GraphSearchDijkstra.h"
#include "game/core/nav/NavGraph.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

using namespace YOLT::Core::GraphNavigation;

constexpr int kColumns = 20;
constexpr int kRows = 15;

NavGraph SpaGraph()
{
    NavGraph graph(true);
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x)
            graph.AddNode(
                NavGraphNode(graph.GetNextNodeIndex(), TVec3(x * 40.0f, y * 40.0f, 1.0f)));
    for (int node = 0; node < kColumns * kRows; ++node) {
        const int x = node % kColumns;
        const int y = node / kColumns;
        const double cost = node % 5 == 0 ? 3.0 : 1.0;
        if (x + 1 < kColumns) {
            graph.AddEdge(GraphEdge(node, node + 1, cost));
            graph.AddEdge(GraphEdge(node + 1, node, cost));
        }
        if (y + 1 < kRows) {
            graph.AddEdge(GraphEdge(node, node + kColumns, cost));
            graph.AddEdge(GraphEdge(node + kColumns, node, cost));
        }
    }
    return graph;
}

void BM_PathSearch300Nodes(benchmark::State& state)
{
    const NavGraph graph = SpaGraph();
    const TVec3 start(5.0f, 3.0f, 1.0f);
    const TVec3 goal((kColumns - 1) * 40.0f - 4.0f, (kRows - 1) * 40.0f + 2.0f, 1.0f);
    size_t length = 0;
    for (auto _ : state) {
        const int32_t source = graph.GetClosestNode(start);
        const int32_t target = graph.GetClosestNode(goal);
        const std::vector<int32_t> path =
            GraphSearchDijkstra(graph, source, target).GetPathToTarget();
        length = path.size();
        benchmark::DoNotOptimize(path.data());
    }
    SetGoal(state, "under 50 us a search");
    state.counters["nodes"] = graph.GetNodeCount();
    state.counters["path length"] = static_cast<double>(length);
}
BENCHMARK(BM_PathSearch300Nodes)->Unit(benchmark::kMicrosecond);

} // namespace
