/*
 * Sizes, fills and hands on the padded buffer of a decoded picture. Allocate resets first, so a
 * refusal or a failed allocation leaves an empty image. It checks the sides with SquareSideFor
 * before RowsFor, so RowsFor only sees heights up to kMaxSide.
 */
#include "engine/graphics/image/TDecodedImage.h"

#include <new>

int TDecodedImage::SquareSideFor(int64_t width, int64_t height)
{
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        return 0;
    const int64_t larger = width > height ? width : height;
    int side = 1;
    // Doubling from 1: a 300 x 100 picture gives 512, and RowsFor(100) gives 128, so the buffer is
    // 512 x 128.
    while (side < larger)
        side *= 2;
    return side;
}

int TDecodedImage::RowsFor(int64_t height)
{
    int rows = 1;
    while (rows < height)
        rows *= 2;
    return rows;
}

bool TDecodedImage::Allocate(int64_t width, int64_t height)
{
    Reset();
    const int side = SquareSideFor(width, height);
    if (side == 0)
        return false;
    const int rows = RowsFor(height);
    try {
        mPixels.assign(static_cast<size_t>(side) * static_cast<size_t>(rows), 0u);
    } catch (const std::bad_alloc&) {
        return false;
    }
    mWidth = static_cast<int>(width);
    mHeight = static_cast<int>(height);
    mSize = side;
    mRows = rows;
    return true;
}

void TDecodedImage::Reset()
{
    // Swapping with an empty vector releases the memory, which clear would keep as capacity.
    std::vector<uint32_t>().swap(mPixels);
    mWidth = 0;
    mHeight = 0;
    mSize = 0;
    mRows = 0;
    mHasAlpha = false;
}

bool TDecodedImage::TakeAlphaFrom(const TDecodedImage& mask)
{
    if (mask.mSize != mSize || mPixels.empty())
        return false;
    // The same size: the same row length, so the same index is the same place.
    for (size_t i = 0; i < mPixels.size(); ++i) {
        // A mask buffer with fewer rows ends earlier; pixels past its end get alpha 0.
        const uint32_t red = i < mask.mPixels.size() ? mask.mPixels[i] & 0x00ff0000u : 0u;
        // Red sits in bits 16 to 23, and shifting by 8 moves it into the alpha byte: a mask pixel
        // 0x12AB3456 gives alpha 0xAB.
        mPixels[i] = (mPixels[i] & 0x00ffffffu) | red << 8;
    }
    return true;
}

std::vector<uint32_t> TDecodedImage::TakePixels()
{
    std::vector<uint32_t> pixels;
    pixels.swap(mPixels);
    Reset();
    return pixels;
}
