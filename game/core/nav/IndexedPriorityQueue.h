#pragma once

// A binary min-heap of node indices whose keys live outside it, in the search's cost
// array: the node with the lowest key leaves first. Heap positions count from 1 (the
// root); the inverse array gives each node's position, so a node whose key fell moves up
// in logarithmic time. Each node index from 0 to below the maximum size may be in the
// queue once; an index out of range is ignored.

#include <cstdint>
#include <vector>

namespace YOLT::Core::GraphNavigation {

class IndexedPriorityQueue
{
public:
    // keys must outlive the queue and hold maxSize entries.
    IndexedPriorityQueue(const std::vector<double>& keys, int32_t maxSize);

    bool IsEmpty() const { return mSize == 0; }
    void Insert(int32_t node);
    // Takes the node with the lowest key out (-1 when empty).
    int32_t Pop();
    // Moves node up after its key fell (keys only ever fall).
    void ChangePriority(int32_t node);

private:
    bool IsNode(int32_t node) const { return node >= 0 && node < mMaxSize; }
    void Swap(int32_t a, int32_t b);
    void ReorderUpwards(int32_t position);
    void ReorderDownwards(int32_t position, int32_t heapSize);
    bool Less(int32_t a, int32_t b) const;

    const std::vector<double>& mKeys;
    std::vector<int32_t> mHeap;    // node at each position
    std::vector<int32_t> mInverse; // position of each node
    int32_t mSize = 0;
    int32_t mMaxSize;
};

} // namespace YOLT::Core::GraphNavigation
