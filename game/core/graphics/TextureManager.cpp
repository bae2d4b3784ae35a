/*
 * Implements the texture filters by locking a texture's pixels for the span of each call and
 * rewriting them in place. Per-pixel filters go through ForEachPixel, two-texture filters through
 * ForEachPixelPair after ClipBlitRects, and the box blur copies one channel at a time into a byte
 * plane that BoxRows and BoxColumns smooth in turn. CreateGlowTexture chains the others in a fixed
 * order: tint fill, alpha copy, alpha blur, alpha levels. The red, green, blue, alpha order of
 * kChannelShift is shared by the float helpers, the lookup tables and the blur's channel mask
 * bits.
 */
#include "game/core/graphics/TextureManager.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/graphics/TTexture.h"
#include "game/core/graphics/ColorMatrix.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace YOLT::Core::Texture {

namespace {

// Shifts indexed 0-3 in the order red, green, blue, alpha; GetPixelFloats, SetPixelFloats, the
// lookup tables and Blur's channel loop all rely on this order matching the mask bits 1, 2, 4, 8.
constexpr int kChannelShift[4] = {16, 8, 0, 24}; // red, green, blue, alpha
constexpr int kTableSize = 256;
constexpr float kRoundingGuard = 1e-3f;

// Maps a Channel mask bit, not an index, to its shift; any value other than the three colour bits,
// kAlpha included, gives the alpha shift 24.
int ShiftOf(Channel channel)
{
    switch (channel) {
    case kRed:
        return 16;
    case kGreen:
        return 8;
    case kBlue:
        return 0;
    default:
        return 24;
    }
}

// index is a position 0-3 in kChannelShift's order, unlike ShiftOf which takes a mask bit; for
// example index 1 of 0xFF112233 gives 0x22.
uint32_t ChannelByte(uint32_t pixel, int index)
{
    return pixel >> kChannelShift[index] & 0xFFu;
}

// The pixels of a texture while it is locked; the lock ends with the object.
class LockedPixels
{
public:
    // Lock fills the pixel pointer and the pitch; a failed lock is logged here, and callers check
    // IsLocked before touching Row.
    explicit LockedPixels(TTexture& texture) : mTexture(texture)
    {
        mLocked = texture.Lock(mPixels, mPitch);
        if (!mLocked)
            TraceLog("ERROR: textures: a %dx%d texture cannot be locked; filter skipped",
                     texture.GetWidth(), texture.GetHeight());
    }
    // Unlocks only what was locked, so each early return in the filters still releases the
    // texture.
    ~LockedPixels()
    {
        if (mLocked)
            mTexture.Unlock();
    }
    LockedPixels(const LockedPixels&) = delete;
    LockedPixels& operator=(const LockedPixels&) = delete;

    bool IsLocked() const { return mLocked; }
    // The pitch is counted in 32-bit pixels, not bytes, because it is added to a uint32_t pointer;
    // the product is formed in ptrdiff_t rather than int.
    uint32_t* Row(int y) const { return mPixels + static_cast<ptrdiff_t>(y) * mPitch; }

private:
    TTexture& mTexture;
    uint32_t* mPixels = nullptr;
    int mPitch = 0;
    bool mLocked = false;
};

// rect cut to texture; false when nothing remains.
bool ClipToTexture(const TTexture& texture, const TRect& rect, TRect& clipped)
{
    clipped.Intersect(rect, TRect(0, 0, texture.GetWidth(), texture.GetHeight()));
    // An intersection with no width or no height counts as nothing to do, so callers return before
    // locking.
    return clipped.right > clipped.left && clipped.bottom > clipped.top;
}

// Calls change(pixel) -> pixel for every pixel of rect (cut to the texture).
template <class TChange>
void ForEachPixel(const std::shared_ptr<TTexture>& texture, const TRect& rect,
                  const TChange& change)
{
    TRect clipped;
    // A null texture or a rectangle wholly outside it returns before any lock is taken.
    if (!texture || !ClipToTexture(*texture, rect, clipped))
        return;
    LockedPixels pixels(*texture);
    if (!pixels.IsLocked())
        return;
    // Rows are visited top to bottom and indexed by absolute x, since Row gives the texture row's
    // start, not the rectangle's.
    for (int y = clipped.top; y < clipped.bottom; ++y) {
        uint32_t* row = pixels.Row(y);
        for (int x = clipped.left; x < clipped.right; ++x)
            row[x] = change(row[x]);
    }
}

// A copy of rect's pixels (rect inside the texture), row after row; empty when the
// texture cannot be locked.
std::vector<uint32_t> ReadRegion(TTexture& texture, const TRect& rect)
{
    // Used only on a rectangle already clipped by ClipBlitRects, so no bounds are checked here;
    // the lock ends when this returns, before the caller locks the texture again.
    LockedPixels pixels(texture);
    if (!pixels.IsLocked())
        return {};
    const int width = rect.right - rect.left;
    // Example: a 3 x 2 rectangle gives 6 pixels, the second row starting at index 3.
    std::vector<uint32_t> copy(static_cast<size_t>(width) * (rect.bottom - rect.top));
    for (int y = rect.top; y < rect.bottom; ++y)
        std::copy_n(pixels.Row(y) + rect.left, width,
                    copy.begin() + static_cast<ptrdiff_t>(y - rect.top) * width);
    return copy;
}

// Calls combine(from[column], to[column]) -> to[column] for each of width pixels.
template <class TCombine>
void CombineRow(const uint32_t* from, uint32_t* to, int width, const TCombine& combine)
{
    for (int column = 0; column < width; ++column)
        to[column] = combine(from[column], to[column]);
}

// Calls combine(source pixel, destination pixel) -> pixel for every pixel pair of a blit
// of rect to (x, y), after ClipBlitRects. A texture blitted onto itself has its source
// region read first; two textures never share pixels (each owns its surface), so between
// two the pixels go straight across.
template <class TCombine>
void ForEachPixelPair(const TextureManager& manager, const std::shared_ptr<TTexture>& source,
                      const std::shared_ptr<TTexture>& destination, TRect rect, int x, int y,
                      const TCombine& combine)
{
    // Clipping rewrites rect, x and y in place, so from here on rect is the source area and (x, y)
    // its top-left corner in the destination.
    if (!manager.ClipBlitRects(source, destination, rect, x, y))
        return;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // Two distinct textures are locked together; the destination lock is released first when the
    // scope ends.
    if (source != destination) {
        LockedPixels from(*source);
        LockedPixels to(*destination);
        if (!from.IsLocked() || !to.IsLocked())
            return;
        for (int row = 0; row < height; ++row)
            CombineRow(from.Row(rect.top + row) + rect.left, to.Row(y + row) + x, width, combine);
        return;
    }
    // For one texture the source rows are copied out first, so a blit whose source and destination
    // overlap reads the original pixels rather than ones already combined, and the texture is
    // never locked twice at once.
    const std::vector<uint32_t> region = ReadRegion(*source, rect);
    if (region.empty())
        return;
    LockedPixels pixels(*destination);
    if (!pixels.IsLocked())
        return;
    for (int row = 0; row < height; ++row)
        CombineRow(region.data() + static_cast<ptrdiff_t>(row) * width, pixels.Row(y + row) + x,
                   width, combine);
}

// The colour a blend mode forms from one source and one destination channel (0-255).
float BlendChannel(CompositeMode mode, float s, float d)
{
    // Both helpers are computed up front because the two mix modes combine them. Nothing is
    // clamped here: Add can exceed 255 and Subtract can fall below 0 until SetPixelFloats clamps
    // the final pixel.
    const float multiply = s * d / 255.0f;
    const float screen = 255.0f - (255.0f - d) * (255.0f - s) / 255.0f;
    switch (mode) {
    case CompositeMode::Normal:
        return s;
    case CompositeMode::Multiply:
        return multiply;
    case CompositeMode::Screen:
        return screen;
    case CompositeMode::Lighten:
        return std::max(s, d);
    case CompositeMode::Darken:
        return std::min(s, d);
    case CompositeMode::Difference:
        return std::fabs(s - d);
    case CompositeMode::Add:
        return s + d;
    case CompositeMode::Subtract:
        return d - s;
    case CompositeMode::Invert:
        return 255.0f - d;
    case CompositeMode::MixByDestination:
        // Example: for d = 255 the mix is (0·M + 255·S)/255 = S, pure screen; for d = 0 it is pure
        // multiply.
        return ((255.0f - d) * multiply + d * screen) / 255.0f;
    case CompositeMode::MixBySource:
        return ((255.0f - s) * multiply + s * screen) / 255.0f;
    }
    return s;
}

uint32_t Composite(uint32_t source, uint32_t destination, CompositeMode mode)
{
    const std::array<float, 4> s = TextureManager::GetPixelFloats(source);
    const std::array<float, 4> d = TextureManager::GetPixelFloats(destination);
    // Alphas become 0-1 fractions while the colour channels stay 0-255.
    const float as = s[3] / 255.0f;
    const float ad = d[3] / 255.0f;
    // Source-over alpha; example: source alpha 128 over an opaque destination gives 0.502 + 0.498
    // · 1 = 1.
    const float outAlpha = as + (1.0f - as) * ad;
    // Only Normal writes the combined alpha; the other modes keep the destination's alpha byte, so
    // over a clear destination they return 0 just below.
    const float written = mode == CompositeMode::Normal ? outAlpha * 255.0f : d[3];
    // Returning here also keeps the loop below from dividing by a zero outAlpha.
    if (written <= 0.0f || outAlpha <= 0.0f)
        return 0;
    // kRoundingGuard keeps results that are whole numbers in exact arithmetic (a source
    // over a clear destination) from truncating one lower.
    std::array<float, 4> out{};
    // Example: an opaque source has as = 1, so each channel is BlendChannel's result divided by 1,
    // plus the guard.
    for (int i = 0; i < 3; ++i)
        out[i] = ((1.0f - as) * d[i] * ad + as * BlendChannel(mode, s[i], d[i])) / outAlpha +
                 kRoundingGuard;
    out[3] = written + kRoundingGuard;
    return TextureManager::SetPixelFloats(out);
}

// sum / divisor for 0 <= sum < 2^17 and 1 <= divisor <= 511, by a multiplication: the
// reciprocal is rounded up, and its error stays below what could change the quotient.
class ExactDivider
{
public:
    // Example: divisor 3 gives factor 2^40/3 + 1 = 366503875926, and sum 765 times it, shifted
    // right by 40, gives 255. Blur's bounds fit: radius at most 255 makes the divisor at most 511,
    // and 511 · 255 = 130305 stays below 2^17.
    explicit ExactDivider(uint32_t divisor) : mFactor((uint64_t{1} << 40) / divisor + 1) {}
    // With sum below 2^17 and the factor near 2^40 the product stays below 2^58, inside 64 bits.
    uint8_t operator()(uint32_t sum) const { return static_cast<uint8_t>(sum * mFactor >> 40); }

private:
    uint64_t mFactor;
};

// One horizontal box pass over a width x height plane.
void BoxRows(const uint8_t* in, uint8_t* out, int width, int height, int radius)
{
    // Pixels past either end of the row add nothing to the sum, yet the divisor is always the full
    // window.
    const ExactDivider divide(static_cast<uint32_t>(2 * radius + 1));
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = in + static_cast<ptrdiff_t>(y) * width;
        uint8_t* target = out + static_cast<ptrdiff_t>(y) * width;
        uint32_t sum = 0;
        // The initial sum is the window of x = 0, columns 0..radius, cut at the row's end when the
        // row is shorter.
        for (int x = 0; x <= std::min(radius, width - 1); ++x)
            sum += row[x];
        // The window enters (x + radius + 1 < width) and leaves (x >= radius) the row:
        // three stretches, so that the middle one runs without tests.
        const int entering = std::max(width - radius - 1, 0);
        // Example, width 5 and radius 1: entering is 3, so x = 0 only adds column 2, x = 1 and 2
        // add column x + 2 and drop column x - 1, and x = 3 and 4 only drop column x - 1.
        int x = 0;
        for (; x < std::min(radius, entering); ++x) {
            target[x] = divide(sum);
            sum += row[x + radius + 1];
        }
        // Runs only when entering is below radius: for these x nothing enters or leaves the
        // window, so the sum stays.
        for (; x < radius && x < width; ++x)
            target[x] = divide(sum);
        for (; x < entering; ++x) {
            target[x] = divide(sum);
            // The byte difference is an int that may be negative; added to the unsigned sum it
            // wraps back to the exact total.
            sum += row[x + radius + 1] - row[x - radius];
        }
        for (; x < width; ++x) {
            target[x] = divide(sum);
            if (x >= radius)
                sum -= row[x - radius];
        }
    }
}

// One vertical box pass, row by row with a running sum per column.
void BoxColumns(const uint8_t* in, uint8_t* out, int width, int height, int radius)
{
    // The same window as BoxRows, but kept as one running sum per column so each row is read
    // contiguously.
    const ExactDivider divide(static_cast<uint32_t>(2 * radius + 1));
    std::vector<uint32_t> sums(static_cast<size_t>(width), 0);
    const auto row = [&](int y) { return in + static_cast<ptrdiff_t>(y) * width; };
    // Seeds each column's sum with rows 0..radius, the window of row 0.
    for (int y = 0; y <= std::min(radius, height - 1); ++y)
        for (int x = 0; x < width; ++x)
            sums[static_cast<size_t>(x)] += row(y)[x];
    for (int y = 0; y < height; ++y) {
        uint8_t* target = out + static_cast<ptrdiff_t>(y) * width;
        for (int x = 0; x < width; ++x)
            target[x] = divide(sums[static_cast<size_t>(x)]);
        // After row y is written the window moves down one: row y - radius leaves and row y +
        // radius + 1 enters, each only if it lies inside the plane.
        if (y - radius >= 0) {
            const uint8_t* leaving = row(y - radius);
            for (int x = 0; x < width; ++x)
                sums[static_cast<size_t>(x)] -= leaving[x];
        }
        if (y + radius + 1 < height) {
            const uint8_t* entering = row(y + radius + 1);
            for (int x = 0; x < width; ++x)
                sums[static_cast<size_t>(x)] += entering[x];
        }
    }
}

// The glow's alpha levels for strength (0..10): denser above 1, fainter up to 1.
ByteTable GlowAlphaLevels(float strength)
{
    ByteTable table;
    IdentityLut(table);
    if (strength > 1.0f) {
        // Example: strength 5.5 gives white 255 - 127 = 128, so every alpha from 128 up becomes
        // 255; strength 10 gives white 0, and every alpha above 0 becomes 255.
        const int white = 255 - static_cast<int>((strength - 1.0f) / 9.0f * 255.0f);
        LevelsLut(table, 0, 0.5f, white, 0, 255);
    } else {
        // The input side stays the identity, so LevelsLut only squeezes: strength 0.5 maps 255 to
        // 127 and 128 to 64, and strength 1 leaves alpha unchanged.
        LevelsLut(table, 0, 0.5f, 255, 0, static_cast<int>(strength * 255.0f));
    }
    return table;
}

} // namespace

void IdentityLut(ByteTable& table)
{
    for (int i = 0; i < kTableSize; ++i)
        table[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
}

void LevelsLut(ByteTable& table, int inputBlack, float midpoint, int inputWhite, int outputBlack,
               int outputWhite)
{
    // Swapping keeps the ramp rising whichever order the ends come in.
    if (inputWhite < inputBlack)
        std::swap(inputWhite, inputBlack);
    midpoint = std::clamp(midpoint, 0.0f, 1.0f);
    // An identity input leaves the table's current contents in place, so a caller can squeeze an
    // existing curve without rebuilding it.
    if (inputBlack != 0 || midpoint != 0.5f || inputWhite != 255) {
        // bend is the input width below the midpoint: inputs up to inputBlack + bend ramp to 127,
        // the rest from 128 to 255. Example: black 0, white 128, midpoint 0.5 give bend 64, so 32
        // maps to 63 and 96 to 128 + 127·32/64 = 191.
        const int bend = static_cast<int>(midpoint * static_cast<float>(inputWhite - inputBlack));
        for (int i = 0; i < kTableSize; ++i) {
            int value;
            // The first two tests take every input at or beyond the ends, so the divisions below
            // see only inputs strictly inside, where both divisors are positive.
            if (i <= inputBlack)
                value = 0;
            else if (i >= inputWhite)
                value = 255;
            else if (i <= inputBlack + bend)
                value = 127 * (i - inputBlack) / bend;
            else
                value = 128 + 127 * (i - inputBlack - bend) / (inputWhite - inputBlack - bend);
            table[static_cast<size_t>(i)] = static_cast<uint8_t>(std::clamp(value, 0, 255));
        }
    }
    if (outputBlack == 0 && outputWhite == 255)
        return;
    for (uint8_t& entry : table) {
        // Example: output 0..127 maps entry 255 to 127 + 0.5, truncated to 127; the added 0.5
        // rounds to nearest.
        const float squeezed = static_cast<float>(outputBlack) +
                               static_cast<float>(outputWhite - outputBlack) * entry / 255.0f +
                               0.5f;
        entry = static_cast<uint8_t>(std::clamp(static_cast<int>(squeezed), 0, 255));
    }
}

TextureManager& TextureManager::Instance()
{
    // A function-local static, built on the first call.
    static TextureManager instance;
    return instance;
}

uint8_t TextureManager::GetChannel(uint32_t pixel, Channel channel)
{
    return static_cast<uint8_t>(pixel >> ShiftOf(channel) & 0xFFu);
}

uint32_t TextureManager::SetChannel(uint32_t pixel, Channel channel, uint8_t value)
{
    const int shift = ShiftOf(channel);
    // Example: green 0xAA into 0xFF112233 clears bits 8-15 and gives 0xFF11AA33.
    return (pixel & ~(0xFFu << shift)) | uint32_t{value} << shift;
}

std::array<float, 4> TextureManager::GetPixelFloats(uint32_t pixel)
{
    std::array<float, 4> channels{};
    for (int i = 0; i < 4; ++i)
        channels[static_cast<size_t>(i)] = static_cast<float>(ChannelByte(pixel, i));
    return channels;
}

uint32_t TextureManager::SetPixelFloats(const std::array<float, 4>& channels)
{
    uint32_t pixel = 0;
    for (int i = 0; i < 4; ++i) {
        // Clamping before the cast keeps negative or oversized results of the blend and matrix
        // code from spilling into a neighbouring byte.
        const float value = std::clamp(channels[static_cast<size_t>(i)], 0.0f, 255.0f);
        pixel |= static_cast<uint32_t>(value) << kChannelShift[i];
    }
    return pixel;
}

void TextureManager::ApplyLookupTables(const TexturePtr& texture, const TRect& rect,
                                       const ChannelTable* red, const ChannelTable* green,
                                       const ChannelTable* blue, const ChannelTable* alpha) const
{
    // All four sizes are checked before any work, so a wrongly sized table leaves the texture
    // untouched.
    const ChannelTable* tables[4] = {red, green, blue, alpha};
    for (const ChannelTable* table : tables)
        if (table != nullptr && table->size() != kTableSize) {
            TraceLog("ERROR: textures: a lookup table has %zu entries, not 256; nothing changed",
                     table->size());
            return;
        }
    // A channel without a table keeps its value: its own table then shifts it into place.
    std::array<std::array<uint32_t, kTableSize>, 4> lookup{};
    // Building 4 x 256 entries once turns each pixel into four lookups and three additions; the
    // additions combine the channels because each entry sits in its own byte.
    for (int i = 0; i < 4; ++i)
        for (uint32_t value = 0; value < kTableSize; ++value)
            lookup[i][value] =
                tables[i] != nullptr ? (*tables[i])[value] : value << kChannelShift[i];
    ForEachPixel(texture, rect, [&](uint32_t pixel) {
        return lookup[0][ChannelByte(pixel, 0)] + lookup[1][ChannelByte(pixel, 1)] +
               lookup[2][ChannelByte(pixel, 2)] + lookup[3][ChannelByte(pixel, 3)];
    });
}

void TextureManager::ApplyLevels(const TexturePtr& texture, const TRect& rect, const ByteTable* red,
                                 const ByteTable* green, const ByteTable* blue,
                                 const ByteTable* alpha) const
{
    const ByteTable* bytes[4] = {red, green, blue, alpha};
    // The widened tables live in this call, and given passes a pointer only where a byte table was
    // supplied, so absent channels stay null for ApplyLookupTables.
    ChannelTable widened[4];
    for (int i = 0; i < 4; ++i) {
        if (bytes[i] == nullptr)
            continue;
        widened[i].reserve(kTableSize);
        for (uint8_t entry : *bytes[i])
            widened[i].push_back(uint32_t{entry} << kChannelShift[i]);
    }
    const auto given = [&](int i) { return bytes[i] != nullptr ? &widened[i] : nullptr; };
    ApplyLookupTables(texture, rect, given(0), given(1), given(2), given(3));
}

void TextureManager::ApplyColorMatrix(const TexturePtr& texture, const TRect& rect,
                                      const ColorMatrix& matrix) const
{
    ForEachPixel(texture, rect, [&](uint32_t pixel) {
        const std::array<float, 4> in = GetPixelFloats(pixel);
        std::array<float, 4> out{};
        for (int row = 0; row < ColorMatrix::kRows; ++row) {
            // Column 4 of each row is a constant offset added to the four weighted channels.
            float sum = matrix.At(row, 4);
            for (int column = 0; column < 4; ++column)
                sum += matrix.At(row, column) * in[static_cast<size_t>(column)];
            out[static_cast<size_t>(row)] = sum;
        }
        // Matrix results may lie outside 0-255; SetPixelFloats clamps and truncates them.
        return SetPixelFloats(out);
    });
}

bool TextureManager::GetOpaqueBounds(const TexturePtr& texture, TRect& out, uint32_t mask,
                                     uint32_t value, bool invert) const
{
    if (!texture)
        return false;
    LockedPixels pixels(*texture);
    if (!pixels.IsLocked())
        return false;
    const int width = texture->GetWidth();
    const int height = texture->GetHeight();
    // Starts inverted (left = width, right = -1) so the first match sets every edge; right still
    // below 0 after the scan means no pixel matched.
    TRect found(width, height, -1, -1);
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = pixels.Row(y);
        for (int x = 0; x < width; ++x) {
            // Without invert a pixel counts when its masked bits differ from value's, with invert
            // when they equal them; example: mask 0xFF000000 and value 0 find every pixel with
            // nonzero alpha.
            if (((row[x] & mask) != (value & mask)) == invert)
                continue;
            found.left = std::min(found.left, x);
            found.right = std::max(found.right, x);
            found.top = std::min(found.top, y);
            // Rows come in ascending order, so the latest matching row is the lowest.
            found.bottom = y;
        }
    }
    if (found.right < 0)
        return false;
    out = TRect(found.left, found.top, found.right + 1, found.bottom + 1);
    return true;
}

bool TextureManager::ClipBlitRects(const TexturePtr& source, const TexturePtr& destination,
                                   TRect& rect, int& x, int& y) const
{
    // A rectangle with right equal to left passes this test but fails ClipToTexture below.
    if (!source || !destination || rect.right < rect.left || rect.bottom < rect.top)
        return false;
    TRect cut;
    if (!ClipToTexture(*source, rect, cut))
        return false;
    // The source's own cut moves the destination point with it.
    int left = x + cut.left - rect.left;
    int top = y + cut.top - rect.top;
    // Example: x = -3 with rect (0, 0, 10, 10) drops source columns 0-2 and starts at destination
    // column 0; a destination 5 wide then ends the rectangle at column 8.
    if (left < 0) {
        cut.left -= left;
        left = 0;
    }
    if (top < 0) {
        cut.top -= top;
        top = 0;
    }
    // The right and bottom edges are limited by the room left in the destination past the point.
    cut.right = std::min(cut.right, cut.left + destination->GetWidth() - left);
    cut.bottom = std::min(cut.bottom, cut.top + destination->GetHeight() - top);
    if (cut.IsEmpty())
        return false;
    // The in-out arguments are rewritten only on success; a false answer leaves them as given.
    rect = cut;
    x = left;
    y = top;
    return true;
}

void TextureManager::CopyChannel(const TexturePtr& source, const TexturePtr& destination,
                                 const TRect& rect, int x, int y, Channel sourceChannel,
                                 Channel destinationChannel) const
{
    // Only destinationChannel is replaced; the destination keeps its other channels.
    ForEachPixelPair(*this, source, destination, rect, x, y, [&](uint32_t from, uint32_t to) {
        return SetChannel(to, destinationChannel, GetChannel(from, sourceChannel));
    });
}

void TextureManager::AlphaComposite(const TexturePtr& source, const TexturePtr& destination,
                                    const TRect& rect, int x, int y, bool blend,
                                    CompositeMode mode) const
{
    ForEachPixelPair(*this, source, destination, rect, x, y, [&](uint32_t from, uint32_t to) {
        // Without blend the source pixel replaces the destination outright, alpha included.
        return blend ? Composite(from, to, mode) : from;
    });
}

void TextureManager::Blur(const TexturePtr& texture, const TRect& rect, int radius, int passes,
                          uint32_t channels) const
{
    // The radius bound of 255 keeps the window's sums inside ExactDivider's range.
    radius = std::clamp(radius, 0, 255);
    passes = std::clamp(passes, 0, 255);
    TRect area;
    // A zero radius or zero passes returns before locking, so the texture is untouched.
    if (!texture || radius == 0 || passes == 0 || !ClipToTexture(*texture, rect, area))
        return;
    LockedPixels pixels(*texture);
    if (!pixels.IsLocked())
        return;
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    // One byte plane and one scratch plane serve all selected channels in turn.
    std::vector<uint8_t> plane(static_cast<size_t>(width) * height);
    std::vector<uint8_t> scratch(plane.size());
    for (int i = 0; i < 4; ++i) {
        // Bit i of channels selects kChannelShift[i], so kRed, kGreen, kBlue and kAlpha line up
        // with red, green, blue and alpha.
        if ((channels & (1u << i)) == 0)
            continue;
        const int shift = kChannelShift[i];
        for (int y = 0; y < height; ++y) {
            const uint32_t* row = pixels.Row(area.top + y) + area.left;
            for (int x = 0; x < width; ++x)
                plane[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>(row[x] >> shift);
        }
        // Each pass blurs rows into scratch and columns back into plane, so the result always ends
        // in plane.
        for (int pass = 0; pass < passes; ++pass) {
            BoxRows(plane.data(), scratch.data(), width, height, radius);
            BoxColumns(scratch.data(), plane.data(), width, height, radius);
        }
        // Only this channel's byte is replaced; the other three, and pixels outside area, keep
        // their values.
        const uint32_t keep = ~(0xFFu << shift);
        for (int y = 0; y < height; ++y) {
            uint32_t* row = pixels.Row(area.top + y) + area.left;
            for (int x = 0; x < width; ++x)
                row[x] = (row[x] & keep) | uint32_t{plane[static_cast<size_t>(y) * width + x]}
                                               << shift;
        }
    }
}

TextureManager::TexturePtr TextureManager::CreateGlowTexture(const TexturePtr& source,
                                                             const TRect& rect, uint8_t radius,
                                                             const TColor& colour, float strength,
                                                             uint8_t passes) const
{
    TRect area;
    if (!source || !ClipToTexture(*source, rect, area))
        return nullptr;
    strength = std::clamp(strength, 0.0f, 10.0f);
    // Example: radius 4 and 3 passes give a 12-pixel margin, so a 20 x 10 area yields a 44 x 34
    // glow with room around the silhouette.
    const int margin = radius * passes;
    TexturePtr glow = TTexture::Create(area.right - area.left + 2 * margin,
                                       area.bottom - area.top + 2 * margin, true);
    if (!glow)
        return nullptr;
    // Alpha 0 in the tint makes the fill fully transparent while every pixel takes colour's red,
    // green and blue.
    const uint32_t tint =
        SetPixelFloats({colour.r * 255.0f, colour.g * 255.0f, colour.b * 255.0f, 0.0f});
    ForEachPixel(glow, TRect(0, 0, glow->GetWidth(), glow->GetHeight()),
                 [tint](uint32_t) { return tint; });
    // Only alpha is copied, at (margin, margin), so the glow takes the source's shape but colour's
    // hue; the margin stays at alpha 0.
    CopyChannel(source, glow, area, margin, margin, kAlpha, kAlpha);
    // Blurring alpha alone spreads the silhouette's edge into the margin.
    Blur(glow, TRect(0, 0, glow->GetWidth(), glow->GetHeight()), radius, passes, kAlpha);
    const ByteTable alphaLevels = GlowAlphaLevels(strength);
    // The levels act on alpha alone, leaving the tint as filled.
    ApplyLevels(glow, TRect(0, 0, glow->GetWidth(), glow->GetHeight()), nullptr, nullptr, nullptr,
                &alphaLevels);
    return glow;
}

} // namespace YOLT::Core::Texture
