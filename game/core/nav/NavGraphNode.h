#pragma once

// A point of the navigation graph on the floor, in the coordinates of entity positions;
// z takes part in every distance. The extra pointer is the owner's (not owned; null for
// the nodes a graph file makes).

#include "engine/foundation/math/TVec3.h"
#include "game/core/nav/GraphNode.h"

namespace YOLT::Core::GraphNavigation {

class NavGraphNode : public GraphNode
{
public:
    NavGraphNode() = default;
    NavGraphNode(int32_t index, const TVec3& position, void* extraInfo = nullptr)
        : GraphNode(index), position(position), extraInfo(extraInfo)
    {
    }

    TVec3 position;
    void* extraInfo = nullptr;
};

} // namespace YOLT::Core::GraphNavigation
