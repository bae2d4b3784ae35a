#pragma once

// Memory of a sound buffer's own: whole pages mapped from the system beside the
// allocator's heap, given back to the system the moment the block goes. The mixer keeps
// such blocks from buffers that are gone for the next ones; kept in the heap they would
// stop the freed memory around them from going back to the system, mapped apart they pin
// nothing but themselves. Implemented in engine/platform/posix/.
//
// A value that moves and is never copied. Any thread, one at a time per block.

#include <cstddef>

class TPageBlock
{
public:
    // The log line of a mapping that failed: the bytes asked for and the cause.
    static constexpr const char* kUnmappedLog =
        "sound: cannot map %zu bytes of memory for a buffer: %s";

    // An empty block: no memory, size 0.
    TPageBlock() = default;
    // Unmaps the pages; nothing for an empty block.
    ~TPageBlock();
    TPageBlock(TPageBlock&& other) noexcept;
    TPageBlock& operator=(TPageBlock&& other) noexcept;
    TPageBlock(const TPageBlock&) = delete;
    TPageBlock& operator=(const TPageBlock&) = delete;

    // At least bytes bytes of zeros, rounded up to whole pages. The pages come from the
    // system only as they are first written, and that first write costs a fault per page.
    // Empty for 0 bytes, and with a log line naming the cause when the system gives no
    // memory.
    static TPageBlock Map(size_t bytes);
    // The size of the block Map(bytes) makes: bytes rounded up to whole pages; 0 for 0
    // bytes and for more than whole pages can count.
    static size_t SizeFor(size_t bytes);

    bool IsEmpty() const { return mData == nullptr; }
    // The first byte, aligned to a page; null when empty.
    void* GetData() const { return mData; }
    // The mapped bytes: whole pages, at least what Map was asked for; 0 when empty.
    size_t GetSize() const { return mSize; }

    // Keeps the first SizeFor(bytes) bytes, with what they hold, and returns the pages past
    // them as a block of their own, so that they can be given back to the system later
    // and on another thread; empty when the block is no larger. For 0 bytes the whole
    // block moves to the result. No system call.
    TPageBlock SplitAt(size_t bytes);

    // Sets every byte to zero. On fresh pages this also takes their faults, so that the
    // thread which writes them next finds them present: called off the thread that is to
    // use the block, it moves that cost away from it.
    void Clear();

private:
    TPageBlock(void* data, size_t size) : mData(data), mSize(size) {}

    void Unmap();

    void* mData = nullptr;
    size_t mSize = 0;
};
