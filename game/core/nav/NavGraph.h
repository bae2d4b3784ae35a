#pragma once

// The navigation graph of a spa level: numbered points on the floor joined by one-way
// edges, along which the characters walk. Nodes are numbered from 0 in the order they
// were added; each node has the list of the edges that leave it, in insertion order. The
// graph only grows. A search (GraphSearchDijkstra) keeps pointers into the edge lists,
// so the graph must not change while one lives. Main thread only.

#include "engine/foundation/math/TVec3.h"
#include "game/core/nav/GraphEdge.h"
#include "game/core/nav/NavGraphNode.h"

#include <cstdint>
#include <vector>

namespace YOLT::Core::GraphNavigation {

class NavGraph
{
public:
    // A directed graph stores each edge once, from -> to; an undirected one also adds
    // the reverse edge. The level's graph is directed.
    explicit NavGraph(bool directed = true) : mDirected(directed) {}

    // node.index from 0 to below the node count overwrites that node and returns the
    // count; any other index appends the node (with an empty edge list) and returns its
    // number.
    int32_t AddNode(const NavGraphNode& node);
    // Stores the edge when both of its nodes exist and are active and it is unique (the
    // first edge from -> to keeps its cost). An edge naming a node that does not exist
    // is refused with a log line. True when it was stored.
    bool AddEdge(const GraphEdge& edge);
    // False when the from node already has an edge to `to` (also for a missing node).
    bool IsUniqueEdge(int32_t from, int32_t to) const;

    // The node at index; an inactive node at (0, 0, 0) for an index that is not a node.
    const NavGraphNode& GetNode(int32_t index) const;
    bool HasNode(int32_t index) const;
    // The edges leaving the node (none for an index that is not a node).
    const std::vector<GraphEdge>& GetEdges(int32_t index) const;
    int32_t GetNodeCount() const { return static_cast<int32_t>(mNodes.size()); }
    int32_t GetNextNodeIndex() const { return GetNodeCount(); }
    bool IsDirected() const { return mDirected; }

    // The index of the node nearest to position in three dimensions (inactive nodes
    // included); the lowest index wins a tie. 0 for an empty graph, and when every node
    // is 10,000,000 or farther away.
    int32_t GetClosestNode(const TVec3& position) const;

private:
    std::vector<NavGraphNode> mNodes;
    std::vector<std::vector<GraphEdge>> mEdges; // beside mNodes: the edges leaving each
    bool mDirected;
};

} // namespace YOLT::Core::GraphNavigation
