/*
 * Bilinearly stretches a 0xAARRGGBB frame over a target of another size, or copies it when the
 * sizes match, and forces every output alpha to 0xFF. SetSizes turns the sizes into one tap per
 * target column and one per target row, and Scale must then get frames and targets of those sizes.
 * Scale stretches each frame row it needs into one of two cached row buffers and blends the pair
 * vertically. A cached row is reused while consecutive target rows fall between the same frame
 * rows.
 */
#include "engine/platform/TFrameScaler.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

// out[0, count) = in[0, count) made opaque. The compiler leaves the plain loop scalar
// (it cannot tell that the rows do not overlap), and this copy is what a present of a
// changed part costs: four pixels a step where SSE2 is there.
void CopyOpaque(const uint32_t* in, uint32_t* out, int count)
{
    int x = 0;
#if defined(__SSE2__)
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
    for (; x + 4 <= count; x += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_or_si128(pixels, opaque));
    }
#endif
    for (; x < count; ++x)
        out[x] = in[x] | kOpaque;
}

} // namespace

// Channel pairs at once: a pair's products stay below 2^16 a channel.
uint32_t TFrameScaler::Blend(uint32_t a, uint32_t b, int weight)
{
    // Because keep + take is 256, a channel's sum is at most 255 * 256 = 65280 and never spills
    // into the channel 16 bits above. Example: weight 64 with channels 0 and 200 gives (0 * 192 +
    // 200 * 64) >> 8 = 50.
    const uint32_t keep = 256u - static_cast<uint32_t>(weight);
    const uint32_t take = static_cast<uint32_t>(weight);
    const uint32_t redBlue = (((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * take) >> 8) & 0xFF00FFu;
    const uint32_t green = (((a & 0xFF00u) * keep + (b & 0xFF00u) * take) >> 8) & 0xFF00u;
    return kOpaque | redBlue | green;
}

TFrameScaler::TTap TFrameScaler::MapPixel(int target, int targetSize, int frameSize)
{
    // (target + 0.5) * frameSize / targetSize - 0.5, in 256ths of a frame pixel.
    const int64_t numerator = (2 * static_cast<int64_t>(target) + 1) * frameSize * 256;
    // Example: target 1 of 4 over a frame side of 2 gives 3 * 2 * 256 / 8 - 128 = 64, which is
    // frame pixel 0 with weight 64 (point 0.25). Target 0 gives -64 and target 3 gives 320 (index
    // 1, the last). Both clamp to an edge pixel with weight 0, which repeats the edge.
    const int64_t position = numerator / (2 * static_cast<int64_t>(targetSize)) - 128;
    if (position <= 0)
        return {0, 0};
    const int index = static_cast<int>(position >> 8);
    if (index >= frameSize - 1)
        return {frameSize - 1, 0};
    return {index, static_cast<int>(position & 255)};
}

void TFrameScaler::SetSizes(int frameWidth, int frameHeight, int targetWidth, int targetHeight)
{
    mColumns.clear();
    mRows.clear();
    mFrameWidth = frameWidth;
    mFrameHeight = frameHeight;
    // The frame sizes are kept even for an empty scaler, but with no taps IsEmpty holds and Scale
    // returns at once.
    if (frameWidth < 1 || frameHeight < 1 || targetWidth < 1 || targetHeight < 1)
        return;
    for (int x = 0; x < targetWidth; ++x)
        mColumns.push_back(MapPixel(x, targetWidth, frameWidth));
    for (int y = 0; y < targetHeight; ++y)
        mRows.push_back(MapPixel(y, targetHeight, frameHeight));
    // Each cached row holds one stretched frame row, with one pixel per target column.
    mUpper.assign(mColumns.size(), 0);
    mLower.assign(mColumns.size(), 0);
}

void TFrameScaler::Scale(const uint32_t* frame, int framePitch, uint32_t* target, int targetPitch)
{
    if (IsEmpty())
        return;
    const int targetWidth = static_cast<int>(mColumns.size());
    const int targetHeight = static_cast<int>(mRows.size());
    if (targetWidth == mFrameWidth && targetHeight == mFrameHeight) {
        CopyRows(frame, framePitch, target, targetPitch);
        return;
    }
    // The rows stretched for the previous frame are stale.
    mUpperRow = -1;
    mLowerRow = -1;
    for (int y = 0; y < targetHeight; ++y) {
        const TTap row = mRows[y];
        const int next = row.index + (row.weight != 0 ? 1 : 0);
        // Moving down, the previous lower row often becomes the new upper one, and swapping the
        // buffers reuses it instead of stretching it again.
        if (mUpperRow != row.index) {
            if (mLowerRow == row.index) {
                std::swap(mUpper, mLower);
                std::swap(mUpperRow, mLowerRow);
            } else {
                StretchRow(frame + static_cast<std::ptrdiff_t>(row.index) * framePitch,
                           mUpper.data());
                mUpperRow = row.index;
            }
        }
        uint32_t* out = target + static_cast<std::ptrdiff_t>(y) * targetPitch;
        // Weight 0 needs no second row, so the stretched upper row is the output as it is.
        if (next == row.index) {
            std::memcpy(out, mUpper.data(), mUpper.size() * sizeof(uint32_t));
            continue;
        }
        // When upscaling, several target rows share one pair of frame rows, so the lower row is
        // stretched only when the pair changes.
        if (mLowerRow != next) {
            StretchRow(frame + static_cast<std::ptrdiff_t>(next) * framePitch, mLower.data());
            mLowerRow = next;
        }
        for (int x = 0; x < targetWidth; ++x)
            out[x] = Blend(mUpper[x], mLower[x], row.weight);
    }
}

bool TFrameScaler::IsOneToOne() const
{
    return !IsEmpty() && static_cast<int>(mColumns.size()) == mFrameWidth &&
           static_cast<int>(mRows.size()) == mFrameHeight;
}

void TFrameScaler::CopyRows(const uint32_t* frame, int framePitch, uint32_t* target,
                            int targetPitch) const
{
    CopyPart(frame, framePitch, target, targetPitch, 0, 0, mFrameWidth, mFrameHeight);
}

bool TFrameScaler::CopyPart(const uint32_t* frame, int framePitch, uint32_t* target,
                            int targetPitch, int left, int top, int right, int bottom) const
{
    if (!IsOneToOne())
        return false;
    // The rectangle is clipped to the frame. An empty or inverted rectangle writes no rows but
    // still returns true.
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, mFrameWidth);
    bottom = std::min(bottom, mFrameHeight);
    for (int y = top; y < bottom && left < right; ++y) {
        const uint32_t* in = frame + static_cast<std::ptrdiff_t>(y) * framePitch;
        uint32_t* out = target + static_cast<std::ptrdiff_t>(y) * targetPitch;
        CopyOpaque(in + left, out + left, right - left);
    }
    return true;
}

void TFrameScaler::StretchRow(const uint32_t* frameRow, uint32_t* out) const
{
    const size_t width = mColumns.size();
    for (size_t x = 0; x < width; ++x) {
        const TTap column = mColumns[x];
        // With weight 0 the next pixel is the same one, so the last column (index frameSize - 1,
        // weight 0) never reads past the row.
        const int next = column.index + (column.weight != 0 ? 1 : 0);
        out[x] = Blend(frameRow[column.index], frameRow[next], column.weight);
    }
}
