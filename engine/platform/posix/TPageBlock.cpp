/*
 * Maps, splits, clears and unmaps anonymous private pages with mmap and munmap, rounding every
 * size up to whole pages through SizeFor. A block owns its pages until it is moved, and a move
 * empties its source, so one range is unmapped by one block; a tail split off owns only the pages
 * past the kept head.
 */
#include "engine/platform/audio/TPageBlock.h"

#include "engine/platform/TPlatformLog.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

namespace {

size_t BlockPageSize()
{
    // Computed once; when sysconf reports no size, 4096-byte pages are assumed.
    static const size_t size = [] {
        const long reported = sysconf(_SC_PAGESIZE);
        return reported > 0 ? static_cast<size_t>(reported) : size_t{4096};
    }();
    return size;
}

} // namespace

TPageBlock::~TPageBlock()
{
    Unmap();
}

TPageBlock::TPageBlock(TPageBlock&& other) noexcept
    : mData(std::exchange(other.mData, nullptr)), mSize(std::exchange(other.mSize, 0))
{
}

TPageBlock& TPageBlock::operator=(TPageBlock&& other) noexcept
{
    if (this != &other) {
        Unmap();
        mData = std::exchange(other.mData, nullptr);
        mSize = std::exchange(other.mSize, 0);
    }
    return *this;
}

TPageBlock TPageBlock::Map(size_t bytes)
{
    if (bytes == 0)
        return {};
    const size_t size = SizeFor(bytes);
    if (size == 0) {
        TPlatformLog::Write(kUnmappedLog, bytes, "too large");
        return {};
    }
    void* data = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (data == MAP_FAILED) {
        const int error = errno;
        TPlatformLog::Write(kUnmappedLog, bytes, std::strerror(error));
        return {};
    }
    return TPageBlock(data, size);
}

size_t TPageBlock::SizeFor(size_t bytes)
{
    const size_t page = BlockPageSize();
    // Rounding up would overflow here, so 0 tells the caller that the size cannot be counted.
    if (bytes > SIZE_MAX - (page - 1))
        return 0;
    // With 4096-byte pages, 5000 bytes become 8192.
    return (bytes + page - 1) / page * page;
}

TPageBlock TPageBlock::SplitAt(size_t bytes)
{
    if (bytes == 0)
        return std::move(*this);
    const size_t keep = SizeFor(bytes);
    // When keep reaches mSize, no whole page lies past it, so nothing splits off.
    if (keep == 0 || keep >= mSize)
        return {};
    // munmap gives back any whole pages of a mapping, so the tail stands on its own.
    TPageBlock tail(static_cast<char*>(mData) + keep, mSize - keep);
    mSize = keep;
    return tail;
}

void TPageBlock::Clear()
{
    if (mData != nullptr)
        std::memset(mData, 0, mSize);
}

void TPageBlock::Unmap()
{
    if (mData == nullptr)
        return;
    munmap(mData, mSize);
    mData = nullptr;
    mSize = 0;
}
