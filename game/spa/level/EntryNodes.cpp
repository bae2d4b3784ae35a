/*
 * Picks entry nodes at random from the list the level script built. DrawNode stores the index it
 * picks so that the next DrawNode can avoid it, and GetLastNode reads that index. DrawAnyNode and
 * DrawOtherNode are const and leave it as it is.
 */
#include "game/spa/level/EntryNodes.h"

#include "engine/foundation/core/TMersenneTwister.h"

#include <algorithm>

namespace YOLT::Velmora {

size_t EntryNodes::DrawIndex(TMersenneTwister& random) const
{
    // For example, with 3 nodes, r = 0.7 gives 2.1, which becomes index 2; the min clamps an r of
    // exactly 1.0 to the last index.
    const auto index = static_cast<size_t>(random.NextReal() * static_cast<double>(mNodes.size()));
    return std::min(index, mNodes.size() - 1);
}

std::optional<int32_t> EntryNodes::DrawNode(TMersenneTwister& random)
{
    if (mNodes.empty())
        return std::nullopt;
    if (mNodes.size() == 1)
        return mNodes.front();
    size_t index = DrawIndex(random);
    // This ends only because at least two nodes exist here, so the generator can give some other
    // index.
    while (index == mPreviousDraw)
        index = DrawIndex(random);
    mPreviousDraw = index;
    return mNodes[index];
}

std::optional<int32_t> EntryNodes::DrawAnyNode(TMersenneTwister& random) const
{
    if (mNodes.empty())
        return std::nullopt;
    return mNodes[DrawIndex(random)];
}

std::optional<int32_t> EntryNodes::GetLastNode() const
{
    if (mNodes.empty())
        return std::nullopt;
    return mNodes[std::min(mPreviousDraw, mNodes.size() - 1)];
}

std::optional<int32_t> EntryNodes::DrawOtherNode(TMersenneTwister& random, int32_t node) const
{
    if (mNodes.empty())
        return std::nullopt;
    // Without this check, a list holding nothing but node would make the loop below draw forever.
    if (std::all_of(mNodes.begin(), mNodes.end(), [node](int32_t n) { return n == node; }))
        return node;
    int32_t drawn = mNodes[DrawIndex(random)];
    while (drawn == node)
        drawn = mNodes[DrawIndex(random)];
    return drawn;
}

} // namespace YOLT::Velmora
