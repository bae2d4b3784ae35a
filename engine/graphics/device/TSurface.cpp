/*
 * Implements the surface's storage, its version bookkeeping and its three rectangle operations.
 * Constructors and assignments set the size and the pixel vector. Both assignments, and every
 * surface moved from, count a change through Touch, so a watcher hears of it first; assignments
 * also take a fresh identity. Fill, Copy and MakeOpaque first cut their rectangles to the bounds
 * with Cut, then write row by row through the non-const Row, which counts a change at each call.
 */
#include "engine/graphics/device/TSurface.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

// rect cut to bounds; empty (right <= left or bottom <= top) when nothing is left.
TRect Cut(const TRect& rect, const TRect& bounds)
{
    TRect cut;
    cut.Intersect(rect, bounds);
    return cut;
}

} // namespace

uint64_t TSurface::NewIdentity()
{
    // Surfaces are made on loading threads too.
    static std::atomic<uint64_t> sNext{1};
    // fetch_add gives every caller a distinct value, also across threads; counting from 1 means no
    // surface ever gets identity 0.
    return sNext.fetch_add(1, std::memory_order_relaxed);
}

TSurface::TSurface(const TSurface& other)
    : mWidth(other.mWidth), mHeight(other.mHeight), mPixels(other.mPixels)
{
}

TSurface::TSurface(TSurface&& other) noexcept
    : mWidth(other.mWidth), mHeight(other.mHeight), mPixels(std::move(other.mPixels))
{
    // The source loses its pixels, so its watcher is told first and its change count rises.
    other.Touch();
    other.mWidth = 0;
    other.mHeight = 0;
    other.mPixels.clear();
}

TSurface& TSurface::operator=(const TSurface& other)
{
    if (this == &other)
        return *this;
    Touch();
    mWidth = other.mWidth;
    mHeight = other.mHeight;
    mPixels = other.mPixels;
    mIdentity = NewIdentity();
    return *this;
}

TSurface& TSurface::operator=(TSurface&& other) noexcept
{
    if (this == &other)
        return *this;
    Touch();
    other.Touch();
    mWidth = other.mWidth;
    mHeight = other.mHeight;
    mPixels = std::move(other.mPixels);
    mIdentity = NewIdentity();
    other.mWidth = 0;
    other.mHeight = 0;
    other.mPixels.clear();
    return *this;
}

TSurface::~TSurface()
{
    if (mWatcher != nullptr)
        mWatcher->OnSurfaceGone(*this);
}

TSurface::TSurface(int width, int height)
{
    // Non-positive sizes leave the default empty surface with both sides 0, and the caller's
    // vector is not taken.
    if (width <= 0 || height <= 0)
        return;
    mWidth = width;
    mHeight = height;
    mPixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0u);
}

TSurface::TSurface(int width, int height, std::vector<uint32_t>&& pixels)
{
    if (width <= 0 || height <= 0)
        return;
    mWidth = width;
    mHeight = height;
    mPixels = std::move(pixels);
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    // resize drops extra values or pads with zeros: a 2 x 2 surface given 6 values keeps the first
    // 4, and one given 3 gets one zero.
    mPixels.resize(count, 0u);
    // After dropping values the vector keeps its old capacity (6 in that example), so it is
    // shrunk.
    if (mPixels.capacity() > count)
        mPixels.shrink_to_fit();
}

void TSurface::Fill(const TRect& rect, uint32_t pixel)
{
    const TRect cut = Cut(rect, GetBounds());
    if (cut.IsEmpty())
        return;
    for (int y = cut.top; y < cut.bottom; ++y)
        std::fill(Row(y) + cut.left, Row(y) + cut.right, pixel);
}

void TSurface::Copy(const TSurface& source, const TRect& sourceRect, int x, int y)
{
    TRect from = Cut(sourceRect, source.GetBounds());
    // Move the destination corner along with what the cut took off the source.
    x += from.left - sourceRect.left;
    y += from.top - sourceRect.top;
    const TRect to =
        Cut(TRect(x, y, x + (from.right - from.left), y + (from.bottom - from.top)), GetBounds());
    // Tested after both cuts: a source area that is not empty can still fall wholly outside this
    // surface.
    if (from.IsEmpty() || to.IsEmpty())
        return;
    // The destination cut is carried back the same way: if to starts 2 columns right of x, reading
    // starts 2 columns later in from.
    from.left += to.left - x;
    from.top += to.top - y;
    const size_t bytes = static_cast<size_t>(to.right - to.left) * sizeof(uint32_t);
    for (int row = 0; row < to.bottom - to.top; ++row)
        std::memmove(Row(to.top + row) + to.left, source.Row(from.top + row) + from.left, bytes);
}

void TSurface::MakeOpaque(const TRect& rect)
{
    const TRect cut = Cut(rect, GetBounds());
    if (cut.IsEmpty())
        return;
    for (int y = cut.top; y < cut.bottom; ++y)
        for (uint32_t* p = Row(y) + cut.left; p != Row(y) + cut.right; ++p)
            *p |= 0xFF000000u;
}
