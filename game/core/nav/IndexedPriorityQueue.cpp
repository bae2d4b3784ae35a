/*
 * Keeps node indices in a binary heap ordered by the caller's key array, with mInverse mapping
 * each node back to its heap position so ChangePriority can find it without a scan. Every swap
 * updates both arrays together. Insert and ChangePriority sift up; Pop sifts down.
 */
#include "game/core/nav/IndexedPriorityQueue.h"

#include <algorithm>
#include <utility>

namespace YOLT::Core::GraphNavigation {

IndexedPriorityQueue::IndexedPriorityQueue(const std::vector<double>& keys, int32_t maxSize)
    : mKeys(keys), mMaxSize(std::clamp(maxSize, 0, static_cast<int32_t>(keys.size())))
{
    // One slot more than the size because position 0 is unused and the root is at 1.
    mHeap.assign(static_cast<size_t>(mMaxSize) + 1, 0);
    mInverse.assign(static_cast<size_t>(mMaxSize) + 1, 0);
}

void IndexedPriorityQueue::Insert(int32_t node)
{
    if (!IsNode(node) || mSize >= mMaxSize)
        return;
    ++mSize;
    mHeap[static_cast<size_t>(mSize)] = node;
    mInverse[static_cast<size_t>(node)] = mSize;
    ReorderUpwards(mSize);
}

int32_t IndexedPriorityQueue::Pop()
{
    if (mSize == 0)
        return -1;
    // Moves the root to the last position, repairs the heap over the other mSize - 1 positions,
    // then returns that last slot while shrinking the size.
    Swap(1, mSize);
    ReorderDownwards(1, mSize - 1);
    return mHeap[static_cast<size_t>(mSize--)];
}

void IndexedPriorityQueue::ChangePriority(int32_t node)
{
    if (IsNode(node))
        ReorderUpwards(mInverse[static_cast<size_t>(node)]);
}

bool IndexedPriorityQueue::Less(int32_t a, int32_t b) const
{
    return mKeys[static_cast<size_t>(mHeap[static_cast<size_t>(a)])] <
           mKeys[static_cast<size_t>(mHeap[static_cast<size_t>(b)])];
}

void IndexedPriorityQueue::Swap(int32_t a, int32_t b)
{
    std::swap(mHeap[static_cast<size_t>(a)], mHeap[static_cast<size_t>(b)]);
    mInverse[static_cast<size_t>(mHeap[static_cast<size_t>(a)])] = a;
    mInverse[static_cast<size_t>(mHeap[static_cast<size_t>(b)])] = b;
}

void IndexedPriorityQueue::ReorderUpwards(int32_t position)
{
    // Example: position 5's parent is 5 / 2 = 2. The walk stops at the root, or when the key is
    // not below its parent's, so equal keys do not move.
    while (position > 1 && Less(position, position / 2)) {
        Swap(position / 2, position);
        position /= 2;
    }
}

void IndexedPriorityQueue::ReorderDownwards(int32_t position, int32_t heapSize)
{
    while (2 * position <= heapSize) {
        int32_t child = 2 * position;
        // child < heapSize means a right child exists; the smaller of the two children is chosen.
        if (child < heapSize && Less(child + 1, child))
            ++child;
        if (!Less(child, position))
            return;
        Swap(child, position);
        position = child;
    }
}

} // namespace YOLT::Core::GraphNavigation
