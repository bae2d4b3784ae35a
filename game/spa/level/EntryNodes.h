#pragma once

// The navigation nodes where customers and the villain enter the spa, in the order the
// level script gave them ("SetCustomerEntryNodes", which appends), and the draws among
// them. A draw takes index = trunc(r x count) with r from the game's generator.
//
// DrawNode never gives the previous draw's index again (the previous index starts at 0,
// so the first draw is never the first node); with fewer than two nodes it gives the only
// node, or none. DrawOtherNode draws until the node differs from the given one; when no
// entry differs it gives the given node back. Main thread only.

#include <cstdint>
#include <optional>
#include <vector>

class TMersenneTwister;

namespace YOLT::Velmora {

class EntryNodes
{
public:
    void Append(int32_t node) { mNodes.push_back(node); }
    const std::vector<int32_t>& GetNodes() const { return mNodes; }

    // With the repetition rule above; remembered as the previous draw.
    std::optional<int32_t> DrawNode(TMersenneTwister& random);
    // Without the repetition rule, not remembered.
    std::optional<int32_t> DrawAnyNode(TMersenneTwister& random) const;
    // The node of the previous draw (the first node before any draw); none without nodes.
    std::optional<int32_t> GetLastNode() const;
    std::optional<int32_t> DrawOtherNode(TMersenneTwister& random, int32_t node) const;

private:
    size_t DrawIndex(TMersenneTwister& random) const;

    std::vector<int32_t> mNodes;
    size_t mPreviousDraw = 0;
};

} // namespace YOLT::Velmora
