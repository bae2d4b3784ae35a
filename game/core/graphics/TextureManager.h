#pragma once

// Image filters on the processor, over the pixels of engine textures: lookup tables and
// levels, a colour matrix, opaque bounds, channel copies, compositing with blend modes,
// a box blur, and the glow builder that combines them (CreateGlowTexture; GlowManager
// caches its results). The manager holds no state: Instance is one process-wide object.
//
// Pixels are 0xAARRGGBB as TTexture::Lock gives them. A channel is named by a mask bit
// (Channel). Arithmetic on pixels is done in floats 0-255 (GetPixelFloats); results are
// clamped to 0-255 and truncated (SetPixelFloats).
//
// Every filter takes its textures as shared pointers and does nothing when one is null or
// cannot be locked (logged); a rectangle is cut to the texture, and an empty result does
// nothing. Filters run once per change, never per frame. Main thread only.

#include "engine/foundation/math/TColor.h"
#include "engine/foundation/math/TRect.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TTexture;

namespace YOLT::Core {
struct ColorMatrix;
}

namespace YOLT::Core::Texture {

// Mask bits of the four channels; masks combine them.
enum Channel : uint32_t
{
    kRed = 1,
    kGreen = 2,
    kBlue = 4,
    kAlpha = 8,
    kAllChannels = 15,
};

// How AlphaComposite forms a blended pixel's colour c from source s and destination d.
enum class CompositeMode : uint8_t
{
    Normal,           // s
    Multiply,         // s·d/255
    Screen,           // 255 - (255-d)(255-s)/255
    Lighten,          // the larger
    Darken,           // the smaller
    Difference,       // |s - d|
    Add,              // s + d
    Subtract,         // d - s
    Invert,           // 255 - d
    MixByDestination, // multiply M and screen S: ((255-d)·M + d·S)/255
    MixBySource,      // ((255-s)·M + s·S)/255
};

// A channel's lookup table: exactly 256 entries, each already shifted into the channel's
// place (red << 16, green << 8, blue, alpha << 24). Any other size is refused.
using ChannelTable = std::vector<uint32_t>;
// A levels table: one output byte per input byte.
using ByteTable = std::array<uint8_t, 256>;

// table = 0..255.
void IdentityLut(ByteTable& table);
// Rebuilds table as a levels curve unless the input is the identity (inputBlack 0,
// midpoint 0.5, inputWhite 255, where table is left as it is): input black and white
// (swapped when white < black), midpoint 0..1 (clamped) where the curve passes 128; then,
// unless the output range is 0..255, every entry is squeezed into outputBlack..outputWhite.
void LevelsLut(ByteTable& table, int inputBlack, float midpoint, int inputWhite, int outputBlack,
               int outputWhite);

class TextureManager
{
public:
    using TexturePtr = std::shared_ptr<TTexture>;

    static TextureManager& Instance();

    // The channel's byte of pixel (a mask of one channel bit).
    static uint8_t GetChannel(uint32_t pixel, Channel channel);
    // pixel with the channel's byte replaced by value.
    static uint32_t SetChannel(uint32_t pixel, Channel channel, uint8_t value);
    // r, g, b, a as floats 0-255.
    static std::array<float, 4> GetPixelFloats(uint32_t pixel);
    // The pixel of r, g, b, a floats, each clamped to 0-255 and truncated.
    static uint32_t SetPixelFloats(const std::array<float, 4>& channels);

    // Every pixel of rect becomes the sum over the channels of the channel's table entry
    // at its value, or of the unchanged channel where a table is null. A table whose size
    // is not 256 makes the whole call do nothing (logged).
    void ApplyLookupTables(const TexturePtr& texture, const TRect& rect, const ChannelTable* red,
                           const ChannelTable* green, const ChannelTable* blue,
                           const ChannelTable* alpha) const;
    // Each given byte table is widened into a channel table, then ApplyLookupTables.
    void ApplyLevels(const TexturePtr& texture, const TRect& rect, const ByteTable* red,
                     const ByteTable* green, const ByteTable* blue, const ByteTable* alpha) const;
    // Every pixel of rect through the matrix (see ColorMatrix.h).
    void ApplyColorMatrix(const TexturePtr& texture, const TRect& rect,
                          const ColorMatrix& matrix) const;

    // Scans the whole texture for pixels where (pixel & mask) differs from (value & mask),
    // or, with invert, equals it. out becomes (least x, first row, greatest x + 1, last
    // row + 1) of them and the answer is true; with none out is left as it is (false).
    bool GetOpaqueBounds(const TexturePtr& texture, TRect& out, uint32_t mask, uint32_t value,
                         bool invert) const;

    // Cuts source rect to the source texture and, moved to (x, y), to the destination; a
    // negative x or y becomes 0 and the rectangle's start moves with it, so every pixel
    // still lands where it would have. False when a rectangle is inverted or nothing
    // remains.
    bool ClipBlitRects(const TexturePtr& source, const TexturePtr& destination, TRect& rect, int& x,
                       int& y) const;
    // After ClipBlitRects, each destination pixel's destinationChannel receives the source
    // pixel's sourceChannel. Source and destination may be one texture.
    void CopyChannel(const TexturePtr& source, const TexturePtr& destination, const TRect& rect,
                     int x, int y, Channel sourceChannel, Channel destinationChannel) const;
    // After ClipBlitRects, each destination pixel becomes the source pixel (blend false),
    // or the source composited over it with mode (blend true): out alpha = as + (1 - as)·ad,
    // out colour = ((1 - as)·d·ad + as·c) / out alpha, written alpha out alpha in Normal
    // mode and the destination's in the others; a written alpha of 0 leaves colour 0.
    // Source and destination may be one texture.
    void AlphaComposite(const TexturePtr& source, const TexturePtr& destination, const TRect& rect,
                        int x, int y, bool blend, CompositeMode mode) const;

    // Box blur of the selected channels of rect, passes times, horizontally then
    // vertically over a window of 2 radius + 1 pixels. Pixels outside the rectangle count
    // as 0 but the divisor stays 2 radius + 1, so edges fade toward 0. Radius and passes
    // are cut to 0..255.
    void Blur(const TexturePtr& texture, const TRect& rect, int radius, int passes,
              uint32_t channels) const;

    // A new texture with alpha: the silhouette (alpha) of source's rect, widened by a
    // margin of radius x passes on every side, blurred, and its alpha levelled by
    // strength (at most 10: above 1 denser, full at 10; at most 1 fainter, its alpha
    // limited to strength x 255), in colour's red, green and blue. Null for a null
    // source, an empty rectangle or a source that cannot be locked.
    TexturePtr CreateGlowTexture(const TexturePtr& source, const TRect& rect, uint8_t radius,
                                 const TColor& colour, float strength, uint8_t passes) const;
};

} // namespace YOLT::Core::Texture
