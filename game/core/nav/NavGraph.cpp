/*
 * Stores nodes and their outgoing edge lists in two parallel vectors indexed by node number; they
 * stay the same length because appending in AddNode grows both. Lookups with an index that is not
 * a node answer with shared empty objects instead of failing. AddEdge checks existence, activity
 * and uniqueness before storing, and in an undirected graph also stores the reverse edge.
 */
#include "game/core/nav/NavGraph.h"

#include "engine/foundation/core/DebugLog.h"

#include <algorithm>

namespace YOLT::Core::GraphNavigation {

namespace {

// Returned by reference for indices that are not nodes; default-constructed, so inactive and at
// the origin.
const NavGraphNode kNoNode;
const std::vector<GraphEdge> kNoEdges;

} // namespace

int32_t NavGraph::AddNode(const NavGraphNode& node)
{
    if (HasNode(node.index)) {
        mNodes[static_cast<size_t>(node.index)] = node;
        // Overwriting keeps the node's existing edge list and returns the count, not the
        // overwritten index.
        return GetNextNodeIndex();
    }
    const int32_t number = GetNextNodeIndex();
    mNodes.push_back(node);
    mEdges.emplace_back();
    return number;
}

bool NavGraph::AddEdge(const GraphEdge& edge)
{
    if (!HasNode(edge.from) || !HasNode(edge.to)) {
        TraceLog("ERROR: nav: edge from %d to %d refused: the graph has no node %d (%d nodes)",
                 edge.from, edge.to, HasNode(edge.from) ? edge.to : edge.from, GetNodeCount());
        return false;
    }
    // An edge touching an inactive node is dropped without a log line, unlike one naming a missing
    // node.
    if (!GetNode(edge.from).IsActive() || !GetNode(edge.to).IsActive())
        return false;
    bool stored = false;
    if (IsUniqueEdge(edge.from, edge.to)) {
        mEdges[static_cast<size_t>(edge.from)].push_back(edge);
        stored = true;
    }
    // The reverse is checked on its own, so it can be stored even when the forward edge already
    // existed; the result is true if either direction was added.
    if (!mDirected && IsUniqueEdge(edge.to, edge.from)) {
        mEdges[static_cast<size_t>(edge.to)].emplace_back(edge.to, edge.from, edge.cost);
        stored = true;
    }
    return stored;
}

bool NavGraph::IsUniqueEdge(int32_t from, int32_t to) const
{
    if (!HasNode(from))
        return false;
    const std::vector<GraphEdge>& edges = mEdges[static_cast<size_t>(from)];
    return std::none_of(edges.begin(), edges.end(),
                        [to](const GraphEdge& edge) { return edge.to == to; });
}

const NavGraphNode& NavGraph::GetNode(int32_t index) const
{
    return HasNode(index) ? mNodes[static_cast<size_t>(index)] : kNoNode;
}

bool NavGraph::HasNode(int32_t index) const
{
    return index >= 0 && index < GetNodeCount();
}

const std::vector<GraphEdge>& NavGraph::GetEdges(int32_t index) const
{
    return HasNode(index) ? mEdges[static_cast<size_t>(index)] : kNoEdges;
}

int32_t NavGraph::GetClosestNode(const TVec3& position) const
{
    float best = 10000000.0f;
    int32_t closest = 0;
    for (size_t i = 0; i < mNodes.size(); ++i) {
        const float distance = (position - mNodes[i].position).Length();
        if (distance < best) {
            best = distance;
            closest = static_cast<int32_t>(i);
        }
    }
    return closest;
}

} // namespace YOLT::Core::GraphNavigation
