// The progress bar: the part of the bar picture each value shows, in each direction, and
// when it shows.

#include "game/core/graphics/ProgressBar.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/graphics/sprite/TSprite.h"
#include "tests/game/core/graphics/TexturePixels.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/TEngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using YOLT::Core::ProgressBar;
using Direction = YOLT::Core::ProgressBar::FillDirection;

using ProgressBarTest = EngineStateTest;

// A width x height picture, opaque only inside opaque (right and bottom exclusive).
std::shared_ptr<TTexture> BarPicture(int width, int height, const TRect& opaque)
{
    // Every pixel starts as transparent white, and only those inside opaque get the solid colour.
    // The tests expect the bar's length to span the opaque columns alone: 100 from a 120-wide
    // picture opaque over columns 10 to 109.
    std::vector<uint32_t> pixels(size_t(width) * height, 0x00FFFFFFu);
    for (int y = opaque.top; y < opaque.bottom; ++y)
        for (int x = opaque.left; x < opaque.right; ++x)
            pixels[size_t(y) * width + x] = 0xFF20A040u;
    return MakeTexture(width, height, pixels);
}

// The bar sprite's source rectangle and position: left, top, right, bottom, x, y.
std::vector<int> Clip(const ProgressBar& bar)
{
    // Reads the bar sprite's clip as the last cut left it; a bar that was never cut reports zeros,
    // as the later tests show.
    const TSprite& sprite = *bar.GetBarSprite();
    const TRect& rect = sprite.GetDrawState().sourceRect;
    const TVec2 position = sprite.GetPosition();
    return {rect.left, rect.top, rect.right, rect.bottom, int(position.x), int(position.y)};
}

TEST_F(ProgressBarTest, TheValueShowsItsShareOfTheOpaqueBar)
{
    // 120 x 8 with 10 transparent pixels at either end: a bar of 100 from column 10.
    struct Case
    {
        float value;
        std::vector<int> clip;
    };
    // Value 50 of the default range shows 50 of the 100 opaque columns, 10..60. 150 stops at the
    // opaque end, 110, and -5 shows nothing. 33.3 gives 33.3 columns, truncated to 33, so the
    // right edge is 43.
    const Case cases[] = {
        {50, {10, 0, 60, 8, 10, 0}},
        {150, {10, 0, 110, 8, 10, 0}},
        {-5, {10, 0, 10, 8, 10, 0}},
        {33.3f, {10, 0, 43, 8, 10, 0}}, // truncated
    };
    for (const Case& c : cases) {
        ProgressBar bar(MakeFilledTexture(130, 12, 0xFF000000u),
                        BarPicture(120, 8, TRect(10, 0, 110, 8)), Direction::LeftToRight);
        EXPECT_EQ(bar.GetBarLength(), 100);
        bar.SetValue(c.value);
        // The clip follows the value only after PostDraw; SetValue alone does not cut it.
        bar.PostDraw();
        EXPECT_EQ(Clip(bar), c.clip) << "value " << c.value;
    }
}

TEST_F(ProgressBarTest, EachDirectionGrowsFromItsOwnEdge)
{
    // 20 x 40, opaque over columns 2..17 and rows 5..34; half the value.
    struct Case
    {
        Direction direction;
        int length;
        std::vector<int> clip;
    };
    // Half of 16 columns is 8 and half of 30 rows is 15. The reversed directions count back from
    // the opaque end, so right to left shows columns 10..18, bottom up shows rows 20..35, and the
    // sprite moves to that start.
    const Case cases[] = {
        {Direction::LeftToRight, 16, {2, 5, 10, 45, 2, 5}},
        {Direction::RightToLeft, 16, {10, 5, 18, 45, 10, 5}},
        {Direction::TopDown, 30, {2, 5, 22, 20, 2, 5}},
        {Direction::BottomUp, 30, {2, 20, 22, 35, 2, 20}}, // up from the lowest opaque row
    };
    for (const Case& c : cases) {
        // With no background picture, the bar works from its bar picture alone.
        ProgressBar bar(nullptr, BarPicture(20, 40, TRect(2, 5, 18, 35)), c.direction);
        EXPECT_EQ(bar.GetBarLength(), c.length) << int(c.direction);
        bar.SetValue(50);
        bar.PostDraw();
        EXPECT_EQ(Clip(bar), c.clip) << "direction " << int(c.direction);
    }
}

TEST_F(ProgressBarTest, ANewRangeWaitsForTheNextValueAndAFrame)
{
    ProgressBar bar(MakeFilledTexture(100, 10, 0xFF000000u),
                    BarPicture(100, 10, TRect(0, 0, 100, 10)), Direction::LeftToRight);
    bar.SetValue(50);
    EXPECT_EQ(Clip(bar), (std::vector<int>{0, 0, 0, 0, 0, 0})) << "not before the frame ends";
    bar.Draw(DrawState());
    EXPECT_EQ(Clip(bar), (std::vector<int>{0, 0, 50, 10, 0, 0}));

    // A new maximum changes neither the clip nor the fraction until the next SetValue. After that,
    // 50 of 0..200 gives 0.25 of 100 columns, which is 25.
    bar.SetMax(200);
    bar.Draw(DrawState());
    EXPECT_EQ(Clip(bar)[2], 50) << "the range alone does not move the bar";
    EXPECT_FLOAT_EQ(bar.GetFraction(), 0.5f);
    bar.SetValue(50);
    bar.Draw(DrawState());
    EXPECT_EQ(Clip(bar)[2], 25);

    bar.SetMin(200); // an empty range: full at its maximum, else nothing
    bar.SetValue(200);
    EXPECT_FLOAT_EQ(bar.GetFraction(), 1.0f);
    bar.SetValue(199);
    EXPECT_FLOAT_EQ(bar.GetFraction(), 0.0f);

    // A fraction above 1 is held at 1. The hidden draw leaves the old clip of 25, and the visible
    // one cuts the full 100.
    bar.SetFraction(3.0f);
    EXPECT_FLOAT_EQ(bar.GetFraction(), 1.0f);
    bar.GetSprite()->SetVisible(false);
    bar.Draw(DrawState());
    EXPECT_EQ(Clip(bar)[2], 25) << "a hidden bar is not cut";
    bar.GetSprite()->SetVisible(true);
    bar.Draw(DrawState());
    EXPECT_EQ(Clip(bar)[2], 100);
}

TEST_F(ProgressBarTest, ItsPicturesComeFromTheBaseName)
{
    TEngineFixture engine;
    ASSERT_TRUE(engine.Start());
    ASSERT_TRUE(MakeFilledTexture(64, 16, 0xFF303030u)->Save("user:loading_bg.png", 1.0f));
    ASSERT_TRUE(BarPicture(64, 16, TRect(4, 2, 60, 14))->Save("user:loading_bar.png", 1.0f));

    // The base name picks both pictures, matching loading_bg and loading_bar saved above. The bar
    // sprite hangs under the background sprite, and the opaque span 4..60 gives a length of 56.
    ProgressBar bar("user:loading", Direction::LeftToRight);
    ASSERT_NE(bar.GetSprite()->GetTexture(), nullptr);
    ASSERT_NE(bar.GetBarSprite()->GetTexture(), nullptr);
    EXPECT_EQ(bar.GetBarSprite()->GetParent(), bar.GetSprite().get());
    EXPECT_EQ(bar.GetBarLength(), 56);
    bar.SetValue(100);
    bar.PostDraw();
    EXPECT_EQ(Clip(bar), (std::vector<int>{4, 2, 60, 18, 4, 2}));
    EXPECT_EQ(bar.GetAnchor().x, 0.0f) << "placed by its top-left corner";

    // An empty name loads no picture: the length is 0, and the clip stays all zeros even at value
    // 100.
    ProgressBar none("", Direction::TopDown);
    EXPECT_EQ(none.GetSprite()->GetTexture(), nullptr);
    EXPECT_EQ(none.GetBarLength(), 0);
    none.SetValue(100);
    none.PostDraw();
    EXPECT_EQ(Clip(none), (std::vector<int>{0, 0, 0, 0, 0, 0}));
}

} // namespace
