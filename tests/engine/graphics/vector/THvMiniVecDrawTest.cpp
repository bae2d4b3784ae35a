/*
 * Tests THvMiniVecDraw, which rasterises glyph outlines as spans into a texture or onto the
 * screen. The tests cover the span cache that replays a glyph drawn again at the same scale and
 * sub-pixel phase, a batch filled to its last slot, quarter-pixel positioning, slot colour tables,
 * input that must draw nothing, and calibration of span offsets against the software display
 * device. The drawing tests follow the order SetTargetModes, SetSlotColor, Begin with an origin
 * and a target, DrawGlyph calls, then Flush. They read the result back pixel by pixel with At and
 * Drawn. Outlines come from QuarterRectangle in quarter pixels, so a 16-unit square covers 4 x 4
 * pixels.
 */
#include "engine/graphics/vector/THvMiniVecDraw.h"

#include "engine/foundation/seams/TEngineSeams.h"
#include "engine/graphics/install/GraphicsInstall.h"
#include "engine/graphics/text/FontCache.h"
#include "tests/engine/graphics/vector/ScanTestSupport.h"
#include "tests/support/RendererTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Each test has a rasteriser of its own.
class THvMiniVecDrawTest : public EngineStateTest
{
protected:
    // Locks the texture for each pixel read. When the lock fails it returns a fixed non-zero
    // value, so the read shows up as a drawn pixel and fails the comparison.
    static uint32_t At(const std::shared_ptr<TTexture>& texture, int x, int y)
    {
        uint32_t* pixels = nullptr;
        int pitch = 0;
        if (!texture->Lock(pixels, pitch))
            return 0xBAD0BAD0u;
        const uint32_t pixel = pixels[y * pitch + x];
        texture->Unlock();
        return pixel;
    }

    // The pixels of texture that are not 0.
    static std::map<std::pair<int, int>, uint32_t> Drawn(const std::shared_ptr<TTexture>& texture)
    {
        // Keys are {row, column}, and only pixels that are not zero are kept, so comparing whole
        // maps also catches stray pixels anywhere in the texture.
        std::map<std::pair<int, int>, uint32_t> drawn;
        for (int y = 0; y < texture->GetHeight(); ++y)
            for (int x = 0; x < texture->GetWidth(); ++x)
                if (const uint32_t pixel = At(texture, x, y))
                    drawn[{y, x}] = pixel;
        return drawn;
    }

    // A fresh rasteriser starts with an empty span cache, so record and glyph counts in each test
    // begin at zero.
    THvMiniVecDraw draw;
};

TEST_F(THvMiniVecDrawTest, ARepeatedGlyphIsReplayedInTheColourInForce)
{
    const std::shared_ptr<TTexture> texture = TTexture::Create(24, 24, true);
    // From -16 to 0 quarter pixels the square sits 4 pixels above the origin.
    const std::vector<uint8_t> square = QuarterRectangle(0, -16, 16, 0);
    draw.SetTargetModes(true, false);
    ASSERT_TRUE(draw.Begin(2.0f, 6.0f, texture));
    draw.SetSlotColor(1, TColor(1, 0, 0, 1), 1.0f);
    draw.DrawGlyph(square.data(), square.size(), 0, 0);
    // The record count after the first drawing is the baseline that a replay must not raise.
    const size_t records = draw.GetSpanCache().GetRecordCount();
    EXPECT_EQ(draw.GetSpanCache().GetGlyphCount(), 1u);

    // Same parameters and phase, another colour and place: a replay.
    draw.Begin(12.0f, 22.0f, texture);
    draw.SetSlotColor(1, TColor(0, 0, 1, 1), 1.0f);
    draw.DrawGlyph(square.data(), square.size(), 0, 0);
    EXPECT_EQ(draw.GetSpanCache().GetRecordCount(), records);
    draw.Flush();

    std::map<std::pair<int, int>, uint32_t> expected;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            expected[{2 + y, 2 + x}] = 0xFFFF0000u; // above the origin: rows 2 to 5
            // Origin 12, 22 minus the 4-pixel height gives rows 18 to 21 and columns 12 to 15.
            expected[{18 + y, 12 + x}] = 0xFF0000FFu;
        }
    EXPECT_EQ(Drawn(texture), expected);

    // Another phase or another scale is another glyph.
    draw.Begin(12.5f, 22.0f, texture);
    draw.DrawGlyph(square.data(), square.size(), 0, 0);
    draw.SetScale(2.0f, 2.0f);
    draw.DrawGlyph(square.data(), square.size(), 0, 0);
    draw.Flush();
    // Counts the original square, the copy at a half-pixel phase and the copy at scale 2.
    EXPECT_EQ(draw.GetSpanCache().GetGlyphCount(), 3u);
}

TEST_F(THvMiniVecDrawTest, ReplaysThatFillTheBatchExactlyLeaveRoomForTheNextGlyph)
{
    // A 4 x 4 pixel square is one span a row: the first square and 255 replays fill the
    // batch to its last slot, and a glyph not cached yet follows at once.
    const std::vector<uint8_t> square = QuarterRectangle(0, -16, 16, 0);
    // Eight by 256 quarter pixels is a bar 2 pixels wide and 64 high.
    const std::vector<uint8_t> bar = QuarterRectangle(0, -256, 8, 0);
    const size_t spansPerSquare = Scan(square).spans.size();
    ASSERT_EQ(spansPerSquare, 4u);
    const int squares = THvMiniVecDraw::kBatchSpans / static_cast<int>(spansPerSquare);
    ASSERT_EQ(squares, 256);

    const std::shared_ptr<TTexture> texture = TTexture::Create(68, 64, true);
    draw.SetTargetModes(true, false);
    // With origin y at 4 pixels, squares that reach 4 pixels above it start at row 0.
    ASSERT_TRUE(draw.Begin(0.0f, 4.0f, texture));
    draw.SetSlotColor(1, TColor(1, 1, 1, 1), 1.0f);
    for (int k = 0; k < squares; ++k)
        draw.DrawGlyph(square.data(), square.size(), 16 * (k % 16), 16 * (k / 16));
    draw.SetSlotColor(1, TColor(1, 0, 0, 1), 1.0f);
    // Column 256 / 4 = 64; rows 4 + 240 / 4 - 64 = 0 to 4 + 60 - 1 = 63.
    draw.DrawGlyph(bar.data(), bar.size(), 256, 240); // columns 64 and 65, rows 0 to 63
    draw.Flush();
    // The square is counted once however often it is replayed, plus the bar.
    EXPECT_EQ(draw.GetSpanCache().GetGlyphCount(), 2u);

    std::map<std::pair<int, int>, uint32_t> expected;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x)
            expected[{y, x}] = 0xFFFFFFFFu;
        expected[{y, 64}] = expected[{y, 65}] = 0xFFFF0000u;
    }
    EXPECT_EQ(Drawn(texture), expected);
}

TEST_F(THvMiniVecDrawTest, GlyphPositionsAddQuarterPixelsToTheOrigin)
{
    const std::shared_ptr<TTexture> texture = TTexture::Create(16, 16, true);
    const std::vector<uint8_t> dot = QuarterRectangle(0, 0, 4, 4);
    draw.SetTargetModes(true, false);
    draw.SetSlotColor(1, TColor(1, 1, 1, 1), 1.0f);
    // Positions are added to this origin in quarter pixels, after it is converted to pixels.
    draw.Begin(3.0f, 2.0f, texture);
    draw.DrawGlyph(dot.data(), dot.size(), 20, -4); // five pixels right, one up
    // Three and a quarter pixels left, two down: a quarter of it in column -1 (cut off),
    // three quarters in column 0.
    draw.DrawGlyph(dot.data(), dot.size(), -13, 8);
    draw.Flush();
    const std::map<std::pair<int, int>, uint32_t> expected = {
        {{1, 8}, 0xFFFFFFFFu}, {{4, 0}, (255u * 12 / 16) << 24 | 0xFFFFFFu}};
    EXPECT_EQ(Drawn(texture), expected);
}

TEST_F(THvMiniVecDrawTest, CopiedSpansOfOneDrawingAddUpAndTheNextDrawingReplacesThem)
{
    // Two glyphs that each cover half of pixel (0, 0), the left and the right half.
    const std::shared_ptr<TTexture> texture = TTexture::Create(4, 4, true);
    const std::vector<uint8_t> left = QuarterRectangle(0, 0, 2, 4);
    const std::vector<uint8_t> right = QuarterRectangle(2, 0, 4, 4);
    // Each half covers 8 of 16 sixteenths, giving alpha 127.
    const uint32_t half = (255u * 8 / 16) << 24 | 0xFFFFFFu;
    draw.SetTargetModes(true, false);
    draw.SetSlotColor(1, TColor(1, 1, 1, 1), 1.0f);
    ASSERT_TRUE(draw.Begin(0.0f, 0.0f, texture));
    draw.DrawGlyph(left.data(), left.size(), 0, 0);
    draw.DrawGlyph(right.data(), right.size(), 0, 0);
    draw.Flush();
    // Two halves of 127 add up to 254, so an alpha of 0xFE shows the sum, not 255.
    const std::map<std::pair<int, int>, uint32_t> whole = {{{0, 0}, 0xFEFFFFFFu}};
    EXPECT_EQ(Drawn(texture), whole) << "both halves, not the last one alone";

    // A new drawing copies over what the last one left.
    draw.SetSlotColor(1, TColor(1, 0, 0, 1), 1.0f);
    ASSERT_TRUE(draw.Begin(0.0f, 0.0f, texture));
    draw.DrawGlyph(left.data(), left.size(), 0, 0);
    draw.Flush();
    // The earlier 0xFE alpha is gone; only the half-covered red remains.
    const std::map<std::pair<int, int>, uint32_t> replaced = {{{0, 0}, half & 0xFFFF0000u}};
    EXPECT_EQ(Drawn(texture), replaced);

    // Blending and mixing modes are left as they were.
    draw.SetTargetModes(false, true);
    draw.SetSlotColor(1, TColor(0, 0, 1, 1), 1.0f);
    ASSERT_TRUE(draw.Begin(0.0f, 0.0f, texture));
    draw.DrawGlyph(right.data(), right.size(), 0, 0);
    draw.Flush();
    EXPECT_EQ(At(texture, 0, 0), 0xFE7F007Fu);
}

TEST_F(THvMiniVecDrawTest, SlotColoursFillTheirBufferTables)
{
    draw.SetSlotColor(1, TColor(1, 1, 1, 1), 1.5f); // an eased alpha above 1 saturates
    // As the expected values show, entry 15 holds the full alpha, entry 0 holds 16/256 of it and
    // entry 31 holds 255/256 of it.
    EXPECT_EQ(draw.GetBufferColor(3, 15), 0xFFFFFFFFu);
    EXPECT_EQ(draw.GetBufferColor(3, 0), (255u * 16 / 256) << 24 | 0xFFFFFFu);
    EXPECT_EQ(draw.GetBufferColor(3, 31), (255u * 255 / 256) << 24 | 0xFFFFFFu);
    draw.SetSlotColor(1, TColor(1, 1, 1, 1), -2.0f);
    // A negative eased alpha clamps to zero and keeps the colour bits.
    EXPECT_EQ(draw.GetBufferColor(3, 15), 0x00FFFFFFu);
    // Slots 2 and 200 share buffer 2: the colour set last wins.
    draw.SetSlotColor(2, TColor(1, 0, 0, 1), 1.0f);
    draw.SetSlotColor(200, TColor(0, 1, 0, 0.5f), 1.0f);
    EXPECT_EQ(draw.GetBufferColor(2, 15), 0x7F00FF00u);
    draw.SetSlotColor(255, TColor(0, 0, 1, 1), 1.0f);
    draw.SetSlotColor(254, TColor(1, 1, 0, 1), 1.0f);
    EXPECT_EQ(draw.GetBufferColor(0, 15), 0xFF0000FFu);
    EXPECT_EQ(draw.GetBufferColor(1, 15), 0xFFFFFF00u);
    // No slot set in this test maps to buffer 4, so it stays zero.
    EXPECT_EQ(draw.GetBufferColor(4, 0), 0u);
}

TEST_F(THvMiniVecDrawTest, FarPositionsAndBadScalesDrawNothingAndStaySafe)
{
    const std::shared_ptr<TTexture> texture = TTexture::Create(8, 8, true);
    const std::vector<uint8_t> square = QuarterRectangle(0, 0, 16, 16);
    draw.SetTargetModes(true, false);
    draw.SetSlotColor(1, TColor(1, 1, 1, 1), 1.0f);
    // A far origin and extreme positions must neither draw nor overflow.
    draw.Begin(1.0e12f, -1.0e12f, texture);
    draw.DrawGlyph(square.data(), square.size(), INT32_MAX, INT32_MIN);
    // A NaN origin and then a NaN scale both have to be rejected before scanning.
    draw.Begin(std::numeric_limits<float>::quiet_NaN(), 0.0f, texture);
    draw.SetScale(std::numeric_limits<float>::quiet_NaN(), 1.0f);
    draw.DrawGlyph(square.data(), square.size(), 0, 0);
    draw.SetScale(1.0f, 1.0f);
    // A null outline with zero size must draw nothing.
    draw.DrawGlyph(nullptr, 0, 0, 0);
    draw.Flush();
    EXPECT_TRUE(Drawn(texture).empty());
}

TEST_F(THvMiniVecDrawTest, CalibrationFindsExactOffsetsOnTheSoftwareDevice)
{
    TTestDisplay display(800, 600);
    // Draws probe spans on the display's target and measures where the device lights them.
    draw.CalibrateSpanOffsets();
    const THvMiniVecDraw::TSpanOffsets offsets = draw.GetSpanOffsets();
    // The device lights pixels whose centres lie in [x0, x1) on row floor(y + 0.5).
    EXPECT_TRUE(offsets.start > -1.0f && offsets.start <= 0.0f) << offsets.start;
    EXPECT_TRUE(offsets.end > -1.0f && offsets.end <= 0.0f) << offsets.end;
    EXPECT_TRUE(offsets.vertical >= -0.5f && offsets.vertical < 0.5f) << offsets.vertical;
    // After calibration the batch holds its full vertex count.
    EXPECT_EQ(draw.GetBatchVertices(), THvMiniVecDraw::kBatchVertices);

    // Spans on the screen now land where they land in a texture.
    const std::vector<uint8_t> disc = QuarterRectangle(1, -30, 43, -3);
    const std::shared_ptr<TTexture> texture = TTexture::Create(32, 32, true);
    draw.SetSlotColor(1, TColor(1, 1, 1, 1), 1.0f);
    draw.SetTargetModes(true, false);
    // The 5.25 origin puts span ends between pixel centres, which the offsets must place the same
    // way on screen as in a texture.
    draw.Begin(5.25f, 12.0f, texture);
    draw.DrawGlyph(disc.data(), disc.size(), 0, 0);
    draw.Flush();
    // White drawn over black makes each colour channel equal to the coverage, so the low byte
    // compares with the texture's alpha.
    display.BackBuffer().Fill(TRect(0, 0, 800, 600), 0xFF000000u);
    TRenderer& renderer = *display.renderer;
    ASSERT_TRUE(renderer.BeginDraw(false));
    renderer.Begin2d();
    // A null target sends the same spans to the renderer's back buffer.
    draw.Begin(5.25f, 12.0f, nullptr);
    draw.DrawGlyph(disc.data(), disc.size(), 0, 0);
    draw.Flush();
    renderer.End2d();
    renderer.EndDraw(false);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const int coverage = static_cast<int>(At(texture, x, y) >> 24);
            const int shown = static_cast<int>(display.BackBuffer().At(x, y) & 0xFF);
            ASSERT_NEAR(shown, coverage, 1) << x << "," << y;
        }
}

TEST_F(THvMiniVecDrawTest, WithoutARenderTargetCalibrationKeepsFixedOffsets)
{
    // No renderer: there is nothing to draw into a target with.
    ASSERT_EQ(TRenderer::Get(), nullptr);
    TLogCapture log;
    draw.CalibrateSpanOffsets();
    // Without a target the fixed offsets are used: -0.75 for start and end, 0.25 vertically.
    EXPECT_EQ(draw.GetSpanOffsets().start, -0.75f);
    EXPECT_EQ(draw.GetSpanOffsets().end, -0.75f);
    EXPECT_EQ(draw.GetSpanOffsets().vertical, 0.25f);
    EXPECT_TRUE(log.Has(THvMiniVecDraw::kNoCalibrationTargetLog));
}

TEST_F(THvMiniVecDrawTest, ThePlatformsVectorDrawingCalibratesAndEndsText)
{
    TTestDisplay display(800, 600);
    InstallGraphics();
    std::unique_ptr<TVectorDrawSeam> seam = TEngineSeams::CreateVectorDraw();
    ASSERT_NE(seam, nullptr);
    THvMiniVecDraw* live = THvMiniVecDraw::Get();
    // The seam the platform makes is the live rasteriser itself.
    ASSERT_EQ(static_cast<TVectorDrawSeam*>(live), seam.get());
    seam->Calibrate();
    EXPECT_NE(live->GetSpanOffsets().start, 0.25f);
    // After installation the font cache can supply the built-in font.
    TVecFont* font = FontCache::GetFont(FontCache::kBuiltInName);
    EXPECT_NE(font, nullptr);
    seam.reset();
    // The rasteriser went with it; none is made in its place.
    EXPECT_EQ(THvMiniVecDraw::Get(), nullptr);
}

} // namespace
