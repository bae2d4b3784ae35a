/*
 * Runs Dijkstra's search from the constructor over three arrays, one entry per node: the edge that
 * settled the node, its best cost so far, and the edge that last improved that cost. Search pops
 * the cheapest node, settles it and relaxes its outgoing edges. GetPathToTarget then walks the
 * settled edges back from the target.
 */
#include "game/core/nav/GraphSearchDijkstra.h"

#include "game/core/nav/IndexedPriorityQueue.h"
#include "game/core/nav/NavGraph.h"

#include <algorithm>

namespace YOLT::Core::GraphNavigation {

GraphSearchDijkstra::GraphSearchDijkstra(const NavGraph& graph, int32_t source, int32_t target)
    : mGraph(graph), mSource(source), mTarget(target)
{
    const size_t count = static_cast<size_t>(graph.GetNodeCount());
    mShortestPathTree.assign(count, nullptr);
    // The cost array is also the queue's key array in Search, so it must have one entry per node
    // before the queue is built.
    mCostToNode.assign(count, 0.0);
    mSearchFrontier.assign(count, nullptr);
    if (IsValid())
        Search();
}

bool GraphSearchDijkstra::IsValid() const
{
    return mGraph.HasNode(mSource) && mGraph.HasNode(mTarget);
}

void GraphSearchDijkstra::Search()
{
    IndexedPriorityQueue queue(mCostToNode, mGraph.GetNodeCount());
    queue.Insert(mSource);
    while (!queue.IsEmpty()) {
        const int32_t next = queue.Pop();
        // A node is settled when it is popped: its frontier edge becomes its tree edge, and a
        // non-null tree entry blocks any later improvement below.
        mShortestPathTree[static_cast<size_t>(next)] = mSearchFrontier[static_cast<size_t>(next)];
        if (next == mTarget)
            return;
        const TVec3& from = mGraph.GetNode(next).position;
        for (const GraphEdge& edge : mGraph.GetEdges(next)) {
            const size_t to = static_cast<size_t>(edge.to);
            const float length = (mGraph.GetNode(edge.to).position - from).Length();
            // Example: a node reached at cost 2.0, an edge 3.0 long with cost factor 2, gives 2.0
            // + 3.0 * 2 = 8.0 for the neighbour.
            const double newCost = mCostToNode[static_cast<size_t>(next)] + length * edge.cost;
            if (mSearchFrontier[to] == nullptr) {
                mCostToNode[to] = newCost;
                queue.Insert(edge.to);
                mSearchFrontier[to] = &edge;
            } else if (newCost < mCostToNode[to] && mShortestPathTree[to] == nullptr) {
                mCostToNode[to] = newCost;
                queue.ChangePriority(edge.to);
                mSearchFrontier[to] = &edge;
            }
        }
    }
}

std::vector<int32_t> GraphSearchDijkstra::GetPathToTarget() const
{
    std::vector<int32_t> path;
    if (!IsValid())
        return path;
    int32_t node = mTarget;
    path.push_back(node);
    // Stops at the source, or at a node without a tree edge; for an unreached target that leaves
    // only [target].
    while (node != mSource && mShortestPathTree[static_cast<size_t>(node)] != nullptr) {
        node = mShortestPathTree[static_cast<size_t>(node)]->from;
        path.push_back(node);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

double GraphSearchDijkstra::GetCostToTarget() const
{
    return IsValid() ? mCostToNode[static_cast<size_t>(mTarget)] : 0.0;
}

} // namespace YOLT::Core::GraphNavigation
