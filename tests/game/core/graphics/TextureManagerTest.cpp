/*
 * Tests the pixel operations of the TextureManager singleton on tiny textures built with
 * MakeTexture and read back with ReadPixels. The operations covered are lookup tables, levels,
 * colour matrices, opaque bounds, blit clipping, channel copies, compositing, blur and glow.
 * Pixels are packed ARGB words, with alpha in the top byte. Most expected values are worked out by
 * hand in each case. The blur is checked against ReferenceBlur, a direct box-filter implementation
 * kept in this file. Every test uses the same Manager() instance, so one operation's output never
 * feeds another test.
 */
#include "game/core/graphics/TextureManager.h"

#include "game/core/graphics/ColorMatrix.h"
#include "tests/game/core/graphics/TexturePixels.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using namespace YOLT::Core;
using namespace YOLT::Core::Texture;

using TextureManagerTest = EngineStateTest;

// Every test goes through the one shared instance; the tests keep no state in it between calls.
TextureManager& Manager()
{
    return TextureManager::Instance();
}

// Each component must be 0..255; a larger value would spill into the next byte, because the shifts
// are not masked.
uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b)
{
    return a << 24 | r << 16 | g << 8 | b;
}

// Each ChannelTable entry is a whole pixel word with the channel already in place. invertRed[i]
// holds 255 - i in the red byte and halveAlpha[i] holds i / 2 in the alpha byte. The first table
// pointer acts on red and the fourth on alpha.
TEST_F(TextureManagerTest, LookupTablesMapEachGivenChannelAndRefuseABadSize)
{
    const std::vector<uint32_t> picture = {Argb(255, 10, 20, 30), Argb(128, 200, 0, 255)};
    ChannelTable invertRed(256);
    ChannelTable halveAlpha(256);
    for (uint32_t i = 0; i < 256; ++i) {
        invertRed[i] = (255 - i) << 16;
        halveAlpha[i] = (i / 2) << 24;
    }
    // Only 255 entries, one short of a full channel, so ApplyLookupTables must refuse it and leave
    // the pixels alone.
    ChannelTable tooShort(255, 0);

    auto texture = MakeTexture(2, 1, picture);
    Manager().ApplyLookupTables(texture, TRect(0, 0, 2, 1), &tooShort, nullptr, nullptr, nullptr);
    EXPECT_EQ(ReadPixels(*texture), picture) << "a table of 255 entries changes nothing";

    // Pixel (255, 10, 20, 30) becomes alpha 255 / 2 = 127 and red 255 - 10 = 245. Pixel (128, 200,
    // 0, 255) becomes alpha 64 and red 55. Green and blue have null tables and keep their values.
    Manager().ApplyLookupTables(texture, TRect(0, 0, 2, 1), &invertRed, nullptr, nullptr,
                                &halveAlpha);
    EXPECT_EQ(ReadPixels(*texture),
              (std::vector<uint32_t>{Argb(127, 245, 20, 30), Argb(64, 55, 0, 255)}));

    texture = MakeTexture(2, 1, picture);
    // The rectangle (1, -5, 9, 9) overlaps the 2 x 1 texture only at column 1, so pixel 0 keeps
    // its red of 10.
    Manager().ApplyLookupTables(texture, TRect(1, -5, 9, 9), &invertRed, nullptr, nullptr, nullptr);
    EXPECT_EQ(ReadPixels(*texture), (std::vector<uint32_t>{picture[0], Argb(128, 55, 0, 255)}))
        << "the rectangle is cut to the texture";
}

TEST_F(TextureManagerTest, LevelsTablesFollowTheCurveAndTheIdentityStays)
{
    ByteTable identity;
    // The identity table maps each of the 256 entries to itself, so levels over the full range
    // 0..255 must reproduce it.
    IdentityLut(identity);
    ByteTable table = identity;
    LevelsLut(table, 0, 0.5f, 255, 0, 255);
    EXPECT_EQ(table, identity);

    // Input 0..193, midpoint 0.5: the bend at 96; 193 and above are white.
    LevelsLut(table, 193, 0.5f, 0, 0, 255); // black and white swapped back
    for (int i = 0; i < 256; ++i) {
        // The input range 0..193 with midpoint 0.5 bends at 193 / 2 = 96, which maps to 127. For
        // example, i = 48 gives 127 * 48 / 96 = 63, and i = 145 gives 128 + 127 * 49 / 97 = 192.
        const int expected = i >= 193 ? 255 : i <= 96 ? 127 * i / 96 : 128 + 127 * (i - 96) / 97;
        ASSERT_EQ(table[size_t(i)], expected) << "entry " << i;
    }

    // Output 0..127 squeezes the identity with rounding.
    table = identity;
    LevelsLut(table, 0, 0.5f, 255, 0, 127);
    EXPECT_EQ(table[0], 0);
    EXPECT_EQ(table[1], 0); // 0.498 + 0.5
    EXPECT_EQ(table[3], 1); // 1.494 + 0.5
    EXPECT_EQ(table[255], 127);

    // Levels on a texture touch only the channels given.
    auto texture = MakeTexture(1, 1, {Argb(200, 1, 2, 3)});
    table = identity;
    // An input white point of 100 sends the alpha of 200 to 255. Since only the fourth table
    // pointer is given, red, green and blue keep 1, 2 and 3.
    LevelsLut(table, 0, 0.5f, 100, 0, 255);
    Manager().ApplyLevels(texture, TRect(0, 0, 1, 1), nullptr, nullptr, nullptr, &table);
    EXPECT_EQ(PixelAt(*texture, 0, 0), Argb(255, 1, 2, 3));
}

TEST_F(TextureManagerTest, AColorMatrixWeighsTheChannelsAndClampsTheResult)
{
    struct Case
    {
        const char* name;
        // At(row, column) addresses rows red, green, blue and alpha. Columns 0..3 weigh the source
        // channels, and column 4 adds an offset in 0..255 units. A default ColorMatrix is the
        // identity.
        ColorMatrix matrix;
        uint32_t expected;
    };
    ColorMatrix swap;
    swap.At(0, 0) = 0, swap.At(0, 2) = 1, swap.At(2, 2) = 0, swap.At(2, 0) = 1;
    ColorMatrix half;
    for (int row = 0; row < 4; ++row)
        half.At(row, row) = 0.5f;
    ColorMatrix offsets;
    // Red 200 + 100 is clamped to 255, green 50 - 100 is clamped to 0, and alpha 255 - 300 is
    // clamped to 0. Blue has no offset and keeps 10.
    offsets.At(0, 4) = 100, offsets.At(1, 4) = -100, offsets.At(3, 4) = -300;
    ColorMatrix grey;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            grey.At(row, column) = 1.0f / 3.0f;
    // Halving 255 gives 127.5, which is truncated to 127. Grey takes (200 + 50 + 10) / 3 = 86.7,
    // truncated to 86.
    const Case cases[] = {
        {"identity", ColorMatrix(), Argb(255, 200, 50, 10)},
        {"red and blue swapped", swap, Argb(255, 10, 50, 200)},
        {"halved, truncated", half, Argb(127, 100, 25, 5)},
        {"offsets, clamped", offsets, Argb(0, 255, 0, 10)},
        {"grey: 260 / 3, truncated", grey, Argb(255, 86, 86, 86)},
    };
    for (const Case& c : cases) {
        auto texture = MakeTexture(1, 1, {Argb(255, 200, 50, 10)});
        Manager().ApplyColorMatrix(texture, TRect(0, 0, 1, 1), c.matrix);
        EXPECT_EQ(PixelAt(*texture, 0, 0), c.expected) << c.name;
    }
}

TEST_F(TextureManagerTest, OpaqueBoundsSpanTheSelectedPixels)
{
    // A clear picture with a white colour, so only alpha can select pixels. Row 5 of columns
    // 10..19 gets alpha 1 and row 6 gets alpha 255.
    std::vector<uint32_t> picture(size_t(32) * 16, 0x00FFFFFFu);
    for (int y = 5; y <= 6; ++y)
        for (int x = 10; x <= 19; ++x)
            picture[size_t(y) * 32 + x] = Argb(y == 5 ? 1 : 255, 0, 0, 0);
    const auto texture = MakeTexture(32, 16, picture);

    TRect bounds(-1, -1, -1, -1);
    // With mask 0xFF000000, value 0 and no inversion, a pixel counts when its alpha is not 0, so
    // even alpha 1 counts. Right and bottom are exclusive: columns 10..19 and rows 5..6 give (10,
    // 5, 20, 7).
    EXPECT_TRUE(Manager().GetOpaqueBounds(texture, bounds, 0xFF000000u, 0, false));
    EXPECT_EQ((std::vector<int>{bounds.left, bounds.top, bounds.right, bounds.bottom}),
              (std::vector<int>{10, 5, 20, 7}));

    // Inverted: the pixels equal to the value, here the clear ones everywhere.
    EXPECT_TRUE(Manager().GetOpaqueBounds(texture, bounds, 0xFF000000u, 0, true));
    EXPECT_EQ((std::vector<int>{bounds.left, bounds.top, bounds.right, bounds.bottom}),
              (std::vector<int>{0, 0, 32, 16}));

    TRect untouched(1, 2, 3, 4);
    // No pixel matches, so the call returns false and leaves the caller's rectangle as it was.
    EXPECT_FALSE(Manager().GetOpaqueBounds(MakeFilledTexture(4, 4, 0x00123456u), untouched,
                                           0xFF000000u, 0, false));
    EXPECT_EQ((std::vector<int>{untouched.left, untouched.top, untouched.right, untouched.bottom}),
              (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FALSE(Manager().GetOpaqueBounds(nullptr, untouched, 0xFF000000u, 0, false));
}

TEST_F(TextureManagerTest, BlitRectanglesAreCutToBothTextures)
{
    // The rectangle is left, top, right and bottom in the source, and x and y are the destination
    // point; both are clipped in place.
    struct Case
    {
        TRect rect;
        int x, y;
        bool clipped;
        TRect expectedRect;
        int expectedX, expectedY;
    };
    // Source 10 x 8, destination 6 x 5.
    const Case cases[] = {
        {{0, 0, 4, 4}, 1, 1, true, {0, 0, 4, 4}, 1, 1},
        {{-2, -1, 4, 4}, 1, 1, true, {0, 0, 3, 3}, 3, 2},  // cut to both
        {{2, 2, 10, 8}, 0, 0, true, {2, 2, 8, 7}, 0, 0},   // cut to the destination
        {{0, 0, 10, 8}, -3, -2, true, {3, 2, 9, 7}, 0, 0}, // a negative point becomes 0
        {{0, 0, 4, 4}, 6, 0, false, {}, 0, 0},             // beyond the destination
        {{4, 0, 2, 4}, 0, 0, false, {}, 0, 0},             // inverted
        {{20, 20, 30, 30}, 0, 0, false, {}, 0, 0},         // outside the source
    };
    const auto source = MakeFilledTexture(10, 8, 0);
    const auto destination = MakeFilledTexture(6, 5, 0);
    for (const Case& c : cases) {
        TRect rect = c.rect;
        int x = c.x, y = c.y;
        const bool clipped = Manager().ClipBlitRects(source, destination, rect, x, y);
        ASSERT_EQ(clipped, c.clipped) << c.rect.left << "," << c.rect.top << " to " << c.x;
        // A refused blit promises nothing about the rectangle or the point, so they are not
        // compared.
        if (!clipped)
            continue;
        EXPECT_EQ((std::vector<int>{rect.left, rect.top, rect.right, rect.bottom, x, y}),
                  (std::vector<int>{c.expectedRect.left, c.expectedRect.top, c.expectedRect.right,
                                    c.expectedRect.bottom, c.expectedX, c.expectedY}));
    }
}

TEST_F(TextureManagerTest, ChannelCopiesReadTheSourceAsItWasAlsoWithinOneTexture)
{
    // A row whose alpha counts 10, 20, 30, ...; moved one pixel right within itself.
    std::vector<uint32_t> row;
    for (uint32_t i = 0; i < 6; ++i)
        row.push_back(Argb(10 * (i + 1), i, 0, 0));
    auto texture = MakeTexture(6, 1, row);
    // The source and destination are the same texture, shifted one pixel right. An in-place
    // left-to-right copy that read back what it had just written would spread alpha 10 along the
    // whole row. The expectation demands each pixel take its left neighbour's original alpha.
    Manager().CopyChannel(texture, texture, TRect(0, 0, 6, 1), 1, 0, kAlpha, kAlpha);
    std::vector<uint32_t> expected = row;
    for (size_t i = 1; i < 6; ++i)
        expected[i] = (row[i] & 0x00FFFFFFu) | (row[i - 1] & 0xFF000000u);
    EXPECT_EQ(ReadPixels(*texture), expected);

    // Red into blue of another texture at (1, 1).
    const auto source = MakeFilledTexture(2, 2, Argb(255, 77, 1, 2));
    auto destination = MakeFilledTexture(3, 3, Argb(9, 8, 7, 6));
    Manager().CopyChannel(source, destination, TRect(0, 0, 2, 2), 1, 1, kRed, kBlue);
    const std::vector<uint32_t> pixels = ReadPixels(*destination);
    EXPECT_EQ(pixels[0], Argb(9, 8, 7, 6));
    // Index 4 is (1, 1) and index 8 is (2, 2) of the 3 x 3 destination. Only blue takes the 77,
    // and alpha 9, red 8 and green 7 stay.
    EXPECT_EQ(pixels[4], Argb(9, 8, 7, 77));
    EXPECT_EQ(pixels[8], Argb(9, 8, 7, 77));

    // The lower right 2 x 2 of a 3 x 3 whose red counts 1..9, into green at (0, 0).
    std::vector<uint32_t> counting;
    for (uint32_t i = 1; i <= 9; ++i)
        counting.push_back(Argb(255, i, 0, 0));
    const auto counted = MakeTexture(3, 3, counting);
    auto target = MakeFilledTexture(2, 2, Argb(0, 0, 0, 0));
    // The source rectangle (1, 1, 3, 3) holds the reds 5, 6, 8 and 9, in row order, of the 1..9
    // count.
    Manager().CopyChannel(counted, target, TRect(1, 1, 3, 3), 0, 0, kRed, kGreen);
    EXPECT_EQ(ReadPixels(*target), (std::vector<uint32_t>{Argb(0, 0, 5, 0), Argb(0, 0, 6, 0),
                                                          Argb(0, 0, 8, 0), Argb(0, 0, 9, 0)}));
}

TEST_F(TextureManagerTest, EachCompositeModeBlendsOnePixelPair)
{
    struct Case
    {
        CompositeMode mode;
        uint32_t source, destination, expected;
    };
    // Opaque pairs: the colour is the mode's own (figures worked out by hand from source
    // (200, 100, 50) and destination (100, 150, 250)).
    const uint32_t s = Argb(255, 200, 100, 50);
    const uint32_t d = Argb(255, 100, 150, 250);
    // Multiply takes 200 * 100 / 255 = 78.4 and truncates it to 78. Screen takes 255 - 55 * 155 /
    // 255 = 221.6, giving 221. Add clamps 300 to 255. Subtract is the destination minus the
    // source: 100 - 200 clamps to 0 and 150 - 100 gives 50. Invert gives 255 minus the
    // destination. In the alpha case, red is 200 * 100 / 255 = 78 and blue is 250 * 155 / 255 =
    // 151.
    const Case cases[] = {
        {CompositeMode::Normal, s, d, Argb(255, 200, 100, 50)},
        {CompositeMode::Multiply, s, d, Argb(255, 78, 58, 49)},
        {CompositeMode::Screen, s, d, Argb(255, 221, 191, 250)},
        {CompositeMode::Lighten, s, d, Argb(255, 200, 150, 250)},
        {CompositeMode::Darken, s, d, Argb(255, 100, 100, 50)},
        {CompositeMode::Difference, s, d, Argb(255, 100, 50, 200)},
        {CompositeMode::Add, s, d, Argb(255, 255, 250, 255)},
        {CompositeMode::Subtract, s, d, Argb(255, 0, 50, 200)},
        {CompositeMode::Invert, s, d, Argb(255, 155, 105, 5)},
        {CompositeMode::MixByDestination, s, d, Argb(255, 134, 136, 247)},
        {CompositeMode::MixBySource, s, d, Argb(255, 190, 110, 88)},
        // Alpha: 100/255 of red over opaque blue; over clear it stays itself.
        {CompositeMode::Normal, Argb(100, 200, 0, 0), Argb(255, 0, 0, 250), Argb(255, 78, 0, 151)},
        {CompositeMode::Normal, Argb(100, 200, 7, 0), 0, Argb(100, 200, 7, 0)},
        // Other modes keep the destination's alpha, and a clear destination stays clear.
        {CompositeMode::Multiply, Argb(255, 200, 100, 50), Argb(200, 100, 150, 250),
         Argb(200, 78, 58, 49)},
        {CompositeMode::Multiply, Argb(255, 200, 100, 50), Argb(0, 100, 150, 250), 0},
    };
    for (const Case& c : cases) {
        const auto source = MakeFilledTexture(1, 1, c.source);
        auto destination = MakeFilledTexture(1, 1, c.destination);
        Manager().AlphaComposite(source, destination, TRect(0, 0, 1, 1), 0, 0, true, c.mode);
        EXPECT_EQ(PixelAt(*destination, 0, 0), c.expected)
            << "mode " << int(c.mode) << std::hex << " of " << c.source << " over "
            << c.destination;
    }
    // Without blending the source replaces the destination, alpha included.
    const auto source = MakeFilledTexture(1, 1, Argb(3, 4, 5, 6));
    auto destination = MakeFilledTexture(1, 1, d);
    // With blending off, the mode is ignored and the whole source word, alpha 3 included,
    // overwrites the destination.
    Manager().AlphaComposite(source, destination, TRect(0, 0, 1, 1), 0, 0, false,
                             CompositeMode::Multiply);
    EXPECT_EQ(PixelAt(*destination, 0, 0), Argb(3, 4, 5, 6));
}

// The blur as its definition reads: for every pixel the truncated mean over the full
// window, missing pixels counted as 0; horizontal, then vertical, each pass.
std::vector<uint32_t> ReferenceBlur(std::vector<uint32_t> pixels, int width, int height, int radius,
                                    int passes, uint32_t channels)
{
    // The window always has 2 * radius + 1 cells. Cells outside the picture add 0 but still count
    // in the divisor, which is what makes the edges fade.
    const int divisor = 2 * radius + 1;
    const auto at = [&](const std::vector<uint32_t>& p, int x, int y, int shift) -> int {
        if (x < 0 || x >= width || y < 0 || y >= height)
            return 0;
        return int(p[size_t(y) * width + x] >> shift & 0xFF);
    };
    for (int pass = 0; pass < passes; ++pass)
        for (int vertical = 0; vertical < 2; ++vertical) {
            // Reads come from the pixels as they were before this pass, and writes go to the copy,
            // so no sum sees a value already blurred in the same direction.
            std::vector<uint32_t> out = pixels;
            for (int i = 0; i < 4; ++i) {
                if ((channels & (1u << i)) == 0)
                    continue;
                // Channel bit i selects a byte: bit 0 is red at shift 16, bit 1 green at 8, bit 2
                // blue at 0, and bit 3 alpha at 24.
                constexpr int kShifts[4] = {16, 8, 0, 24};
                const int shift = kShifts[i];
                for (int y = 0; y < height; ++y)
                    for (int x = 0; x < width; ++x) {
                        int sum = 0;
                        for (int k = -radius; k <= radius; ++k)
                            sum += vertical ? at(pixels, x, y + k, shift)
                                            : at(pixels, x + k, y, shift);
                        uint32_t& pixel = out[size_t(y) * width + x];
                        // Only the selected byte is replaced with the truncated mean; the other
                        // bytes of the word are kept.
                        pixel = (pixel & ~(0xFFu << shift)) | uint32_t(sum / divisor) << shift;
                    }
            }
            pixels = out;
        }
    return pixels;
}

TEST_F(TextureManagerTest, BlurFadesAtTheEdgesAndMatchesTheBoxDefinition)
{
    // An opaque 9 x 9 square, radius 2: along the middle row the edge falls off as
    // 3/5 and 4/5 of full; unselected colour channels stay.
    auto square = MakeFilledTexture(9, 9, Argb(255, 1, 2, 3));
    Manager().Blur(square, TRect(0, 0, 9, 9), 2, 1, kAlpha);
    const std::vector<uint32_t> pixels = ReadPixels(*square);
    std::vector<uint32_t> middle;
    for (int x = 0; x < 9; ++x)
        middle.push_back(pixels[size_t(4) * 9 + x] >> 24);
    EXPECT_EQ(middle, (std::vector<uint32_t>{153, 204, 255, 255, 255, 255, 255, 204, 153}));
    EXPECT_EQ(pixels[0], Argb(91, 1, 2, 3)) << "corner: 153 x 3/5, truncated";

    // Any picture, radius and passes: the same as the definition.
    std::mt19937 random(5);
    std::vector<uint32_t> noise(size_t(23) * 17);
    for (uint32_t& pixel : noise)
        pixel = random();
    for (int radius : {1, 3, 12, 30})
        for (int passes : {1, 2}) {
            auto texture = MakeTexture(23, 17, noise);
            Manager().Blur(texture, TRect(0, 0, 23, 17), radius, passes, kRed | kAlpha);
            ASSERT_EQ(ReadPixels(*texture),
                      ReferenceBlur(noise, 23, 17, radius, passes, kRed | kAlpha))
                << "radius " << radius << ", passes " << passes;
        }
}

TEST_F(TextureManagerTest, AGlowIsTheWidenedSilhouetteInTheGlowColour)
{
    // The radius of 8 adds a margin of 8 on each side, so the 32 x 32 source gives a 48 x 48 glow.
    // The colour's 0.5 green becomes 127.
    const auto source = MakeFilledTexture(32, 32, Argb(255, 9, 9, 9));
    const auto glow =
        Manager().CreateGlowTexture(source, TRect(0, 0, 32, 32), 8, TColor(1, 0.5f, 0, 1), 1.0f, 1);
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->GetWidth(), 48);
    EXPECT_EQ(glow->GetHeight(), 48);
    const std::vector<uint32_t> pixels = ReadPixels(*glow);
    for (uint32_t pixel : pixels)
        ASSERT_EQ(pixel & 0x00FFFFFFu, 0xFF7F00u) << "the glow colour everywhere";
    // The horizontal pass gives corner (0, 0) the value 255 / 17 = 15. The vertical pass then
    // gives 15 / 17 = 0.
    EXPECT_EQ(pixels[0] >> 24, 0u) << "the margin's corner stays clear";
    EXPECT_EQ(pixels[size_t(24) * 48 + 24] >> 24, 255u) << "the middle is solid";
    // Along the middle row the edge rises over the 17 pixels of the window.
    EXPECT_EQ(pixels[size_t(24) * 48 + 0] >> 24, 255u * 1 / 17);
    EXPECT_EQ(pixels[size_t(24) * 48 + 8] >> 24, 255u * 9 / 17);
    EXPECT_EQ(pixels[size_t(24) * 48 + 16] >> 24, 255u * 17 / 17);
}

TEST_F(TextureManagerTest, StrengthLevelsTheGlowsAlpha)
{
    // One row of every alpha; radius 0 leaves the silhouette as it is, so the glow's
    // alpha is the levels table itself.
    std::vector<uint32_t> ramp;
    for (uint32_t i = 0; i < 256; ++i)
        ramp.push_back(Argb(i, 0, 0, 0));
    const auto source = MakeTexture(256, 1, ramp);
    const auto alphaAt = [&](float strength) {
        const auto glow = Manager().CreateGlowTexture(source, TRect(0, 0, 256, 1), 0,
                                                      TColor(1, 1, 1, 1), strength, 1);
        std::vector<int> alpha;
        for (uint32_t pixel : ReadPixels(*glow))
            alpha.push_back(int(pixel >> 24));
        return alpha;
    };

    const std::vector<int> dense = alphaAt(3.2f); // white point 255 - 62 = 193
    EXPECT_EQ(dense[193], 255);
    // Strength 3.2 follows the same curve as the levels test above: the bend at 96 reaches 127,
    // and 193 and above are solid.
    EXPECT_EQ(dense[192], 128 + 127 * (192 - 96) / 97);
    EXPECT_EQ(dense[96], 127);
    const std::vector<int> faint = alphaAt(0.5f);
    EXPECT_EQ(*std::max_element(faint.begin(), faint.end()), 127);
    EXPECT_EQ(faint[0], 0);
    // Strength 25 is limited to 10: alpha 0 stays 0, and alpha 1 already reaches 255.
    const std::vector<int> full = alphaAt(25.0f); // limited to 10: everything above 0 is solid
    EXPECT_EQ(full[0], 0);
    EXPECT_EQ(full[1], 255);
    std::vector<int> identity(256);
    for (int i = 0; i < 256; ++i)
        identity[size_t(i)] = i;
    // Strength 1 leaves alpha unchanged, column for column.
    EXPECT_EQ(alphaAt(1.0f), identity);
}

TEST_F(TextureManagerTest, NullTexturesAndEmptyRectanglesChangeNothing)
{
    auto texture = MakeFilledTexture(2, 2, Argb(255, 1, 2, 3));
    const std::vector<uint32_t> before = ReadPixels(*texture);
    Manager().ApplyColorMatrix(nullptr, TRect(0, 0, 2, 2), ColorMatrix());
    // (2, 2, 2, 2) has zero width and height, so the blur has nothing to do.
    Manager().Blur(texture, TRect(2, 2, 2, 2), 3, 1, kAllChannels);
    Manager().AlphaComposite(nullptr, texture, TRect(0, 0, 2, 2), 0, 0, false,
                             CompositeMode::Normal);
    Manager().CopyChannel(texture, nullptr, TRect(0, 0, 2, 2), 0, 0, kRed, kRed);
    EXPECT_EQ(ReadPixels(*texture), before);
    EXPECT_EQ(Manager().CreateGlowTexture(nullptr, TRect(0, 0, 2, 2), 2, TColor(), 1, 1), nullptr);
    // A rectangle lying wholly outside the 2 x 2 texture gets no glow texture at all, the same as
    // a null source.
    EXPECT_EQ(Manager().CreateGlowTexture(texture, TRect(5, 5, 9, 9), 2, TColor(), 1, 1), nullptr);
}

} // namespace
