#pragma once

// The base of the navigation graph's nodes: an index, -1 for an inactive node.

#include <cstdint>

namespace YOLT::Core::GraphNavigation {

class GraphNode
{
public:
    static constexpr int32_t kInactive = -1;

    explicit GraphNode(int32_t index = kInactive) : index(index) {}
    virtual ~GraphNode() = default;
    GraphNode(const GraphNode&) = default;
    GraphNode& operator=(const GraphNode&) = default;

    bool IsActive() const { return index != kInactive; }

    int32_t index;
};

} // namespace YOLT::Core::GraphNavigation
