/*
 * Tests the surface pixel buffer. A new surface starts at zero and is empty for a non-positive
 * side, and a moved-in buffer is taken over. Fill and Copy are cut to the bounds, and MakeOpaque
 * touches only the alpha byte. Each write or new surface gets a new version, and a watcher hears
 * of writes and of destruction. Expected pixels are worked out one by one from TRect::Contains and
 * the surface loops, never from the code under test, so a clipping mistake cannot cancel itself
 * out.
 */
#include "engine/graphics/device/TSurface.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Every pixel gets a distinct nonzero value, 100 * y + x + 1, so (2, 1) holds 103. A zero left in
// a target then shows a pixel that was never written.
TSurface Numbered(int width, int height)
{
    TSurface surface(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            surface.At(x, y) = static_cast<uint32_t>(100 * y + x + 1);
    return surface;
}

TEST(TSurface, NewSurfacesAreZeroAndBadSizesAreEmpty)
{
    TSurface surface(3, 2);
    EXPECT_EQ(surface.GetPitch(), 3);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(surface.At(x, y), 0u);
    // A zero or negative side on either axis is expected to give an empty surface, and a negative
    // width is expected to report zero.
    EXPECT_TRUE(TSurface(0, 5).IsEmpty());
    EXPECT_TRUE(TSurface(5, -1).IsEmpty());
    EXPECT_EQ(TSurface(-3, 4).GetWidth(), 0);
}

// A surface made from a buffer keeps its first rows, adds zero rows when it is short
// and takes the very buffer over when it has just that size (no copy).
TEST(TSurface, ASurfaceTakesABufferOver)
{
    struct Case
    {
        int width, height;
        size_t given;
    };
    // The first case is an exact fit and is taken over without a copy. The second has 16 given for
    // 8 pixels, so only the first 8 stay. The third has 4 given for 9 pixels, so pixels 5 to 9 are
    // zero. The last has zero width and must be empty.
    for (const Case c : {Case{4, 4, 16}, Case{4, 2, 16}, Case{3, 3, 4}, Case{0, 2, 8}}) {
        std::vector<uint32_t> pixels(c.given);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<uint32_t>(i + 1);
        // The data pointer is taken before the move, so the check below can show that the same
        // storage was kept.
        const uint32_t* buffer = pixels.data();
        const TSurface surface(c.width, c.height, std::move(pixels));
        if (c.width <= 0) {
            EXPECT_TRUE(surface.IsEmpty());
            continue;
        }
        const size_t count = static_cast<size_t>(c.width) * static_cast<size_t>(c.height);
        for (size_t i = 0; i < count; ++i) {
            EXPECT_EQ(surface.GetPixels()[i], i < c.given ? i + 1 : 0u) << i;
        }
        if (count == c.given) {
            EXPECT_EQ(surface.GetPixels(), buffer);
        }
    }
}

TEST(TSurface, FillIsCutToTheSurface)
{
    struct Case
    {
        TRect rect;
        int filled;
    };
    // The counts show TRect takes left, top, right, bottom with right and bottom exclusive.
    // (1,1,3,3) covers 2 x 2 = 4 pixels. (-5,-5,2,1) clips to x 0..1 on row 0, giving 2. (2,2,2,4)
    // has zero width, and (3,3,1,1) is inverted, so both fill nothing.
    const Case cases[] = {
        {TRect(1, 1, 3, 3), 4}, {TRect(-5, -5, 2, 1), 2}, {TRect(3, 2, 10, 10), 2},
        {TRect(2, 2, 2, 4), 0}, {TRect(3, 3, 1, 1), 0},   {TRect(-9, -9, 99, 99), 16},
    };
    for (const Case& c : cases) {
        TSurface surface(4, 4);
        surface.Fill(c.rect, 0xAABBCCDDu);
        int filled = 0;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                const bool inside = c.rect.Contains(x, y);
                EXPECT_EQ(surface.At(x, y), inside ? 0xAABBCCDDu : 0u);
                filled += inside ? 1 : 0;
            }
        // Checking the count as well as the pixels stops a case whose rectangle misses the surface
        // by mistake from passing as an empty fill.
        EXPECT_EQ(filled, c.filled);
    }
}

TEST(TSurface, CopyIsCutToSourceAndDestination)
{
    const TSurface source = Numbered(4, 3);
    struct Case
    {
        TRect from;
        int x, y;
    };
    const Case cases[] = {
        {TRect(0, 0, 4, 3), 0, 0}, {TRect(1, 1, 3, 3), 2, 3},   {TRect(-2, -1, 2, 2), 0, 0},
        {TRect(0, 0, 4, 3), 3, 4}, {TRect(0, 0, 4, 3), -2, -1}, {TRect(2, 0, 9, 9), 4, 0},
        {TRect(0, 0, 4, 3), 9, 9},
    };
    for (const Case& c : cases) {
        TSurface target(5, 5);
        target.Copy(source, c.from, c.x, c.y);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x) {
                // Each target pixel maps back to its source pixel. For the case {(1,1,3,3), 2, 3},
                // target (3, 4) maps to source (2, 2). For {(-2,-1,2,2), 0, 0}, target (2, 1) maps
                // to source (0, 0), so the part clipped off the source leaves zeros and does not
                // shift the rest.
                const int sx = x - c.x + c.from.left;
                const int sy = y - c.y + c.from.top;
                // A pixel is copied only when it lies inside both the source rectangle and the
                // source bounds. The target bounds need no test because the loop only visits
                // target pixels.
                const bool copied = c.from.Contains(sx, sy) && source.GetBounds().Contains(sx, sy);
                EXPECT_EQ(target.At(x, y), copied ? source.At(sx, sy) : 0u)
                    << "case at " << c.x << "," << c.y << " pixel " << x << "," << y;
            }
    }
}

TEST(TSurface, MakeOpaqueSetsOnlyTheAlphaBytes)
{
    TSurface surface = Numbered(3, 3);
    // The rectangle clips to x 1..2 on rows 0..1. The numbered values have a zero top byte, so (1,
    // 0) must become 0xFF000002 and nothing else may change.
    surface.MakeOpaque(TRect(1, 0, 5, 2));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            const uint32_t number = static_cast<uint32_t>(100 * y + x + 1);
            const bool inside = x >= 1 && y < 2;
            EXPECT_EQ(surface.At(x, y), inside ? (number | 0xFF000000u) : number);
        }
}

} // namespace

TEST(TSurface, EveryWriteAndEveryNewSurfaceGivesANewVersion)
{
    TSurface surface(4, 4);
    const TSurface::TVersion made = surface.GetVersion();
    // Reads go through a const reference, so the non-writing overloads of At and Row are the ones
    // called.
    const TSurface& reading = surface;
    EXPECT_EQ(reading.At(1, 1), 0u);
    (void)reading.Row(2);
    EXPECT_EQ(surface.GetVersion(), made) << "reading changes nothing";
    surface.At(1, 1) = 5;
    const TSurface::TVersion written = surface.GetVersion();
    EXPECT_NE(written, made);
    surface.Fill(TRect(0, 0, 2, 2), 7);
    EXPECT_NE(surface.GetVersion(), written);

    const TSurface copy = surface;
    EXPECT_NE(copy.GetVersion().identity, surface.GetVersion().identity);
    // Another surface in the same place is another surface.
    std::optional<TSurface> place;
    place.emplace(4, 4);
    const TSurface::TVersion first = place->GetVersion();
    place.reset();
    place.emplace(4, 4);
    EXPECT_NE(place->GetVersion(), first);
    *place = copy;
    EXPECT_NE(place->GetVersion().identity, copy.GetVersion().identity);
}

namespace {

struct TNoting final : TSurfaceWatcher
{
    void OnSurfaceChanging(const TSurface&) override { ++changes; }
    void OnSurfaceGone(const TSurface&) override { ++gone; }
    int changes = 0;
    int gone = 0;
};

} // namespace

// The watcher outlives the block. A const read must not notify it, and the copy starts with no
// watcher. Only the watched surface reports OnSurfaceGone when the block ends, so the count is
// exactly 1.
TEST(TSurface, TheWatcherHearsOfWritesAndOfTheEnd)
{
    TNoting watcher;
    {
        TSurface surface(4, 4);
        surface.SetWatcher(&watcher);
        const TSurface& reading = surface;
        (void)reading.GetPixels();
        EXPECT_EQ(watcher.changes, 0);
        surface.MakeOpaque(surface.GetBounds());
        EXPECT_GT(watcher.changes, 0);
        const TSurface copy = surface;
        EXPECT_EQ(copy.GetWatcher(), nullptr);
        EXPECT_EQ(watcher.gone, 0);
    }
    EXPECT_EQ(watcher.gone, 1);
}
