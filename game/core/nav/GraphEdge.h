#pragma once

// A one-way edge of the navigation graph. The cost multiplies the edge's length: 0 makes
// it free to travel, 3 three times as long.

#include <cstdint>

namespace YOLT::Core::GraphNavigation {

class GraphEdge
{
public:
    GraphEdge() = default;
    GraphEdge(int32_t from, int32_t to, double cost = 1.0) : from(from), to(to), cost(cost) {}
    virtual ~GraphEdge() = default;
    GraphEdge(const GraphEdge&) = default;
    GraphEdge& operator=(const GraphEdge&) = default;

    int32_t from = -1;
    int32_t to = -1;
    double cost = 1.0;
};

} // namespace YOLT::Core::GraphNavigation
