#pragma once

// One shortest-path search over a navigation graph (Dijkstra's algorithm over an indexed
// binary heap), run to completion by the constructor. An edge weighs its length in three
// dimensions times its cost. Among paths of equal cost the first found stays: nodes are
// expanded in the order they leave the queue, each node's edges in list order, and an
// equal cost never replaces an earlier predecessor. The search keeps pointers into the
// graph's edge lists: the graph must not change while the search lives.

#include "game/core/nav/GraphEdge.h"

#include <cstdint>
#include <vector>

namespace YOLT::Core::GraphNavigation {

class NavGraph;

class GraphSearchDijkstra
{
public:
    // A source or target that is not a node of the graph (also on an empty graph) runs
    // no search and gives an empty path.
    GraphSearchDijkstra(const NavGraph& graph, int32_t source, int32_t target);

    // The node indices from source to target. Source equal to target gives [target]; a
    // target the search did not reach gives [target] as well.
    std::vector<int32_t> GetPathToTarget() const;
    // The cost of the path to the target (0 when it was not reached).
    double GetCostToTarget() const;

private:
    bool IsValid() const;
    void Search();

    const NavGraph& mGraph;
    std::vector<const GraphEdge*> mShortestPathTree;
    std::vector<double> mCostToNode;
    std::vector<const GraphEdge*> mSearchFrontier;
    int32_t mSource;
    int32_t mTarget;
};

} // namespace YOLT::Core::GraphNavigation
