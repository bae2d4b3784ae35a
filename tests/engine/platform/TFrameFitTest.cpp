#include "engine/platform/TFrameFit.h"

#include <gtest/gtest.h>

namespace {

struct TFitCase
{
    int targetWidth;
    int targetHeight;
    int left;
    int top;
    int width;
    int height;
    bool bars;
};

TEST(TFrameFit, PlacesAn800x600FrameUniformlyScaledAndCentred)
{
    const TFitCase cases[] = {
        {800, 600, 0, 0, 800, 600, false},      // the frame's own size
        {1024, 768, 0, 0, 1024, 768, false},    // 4:3, larger
        {1280, 800, 106, 0, 1067, 800, true},   // 16:10: 1066.67 wide, rounded
        {1920, 1080, 240, 0, 1440, 1080, true}, // 16:9
        {1920, 1200, 160, 0, 1600, 1200, true}, // 16:10
        {800, 800, 0, 100, 800, 600, true},     // taller than 4:3: bars above and below
        {1280, 1024, 0, 32, 1280, 960, true},   // 5:4
    };
    for (const TFitCase& c : cases) {
        const TFrameFit fit = TFrameFit::Make(800, 600, c.targetWidth, c.targetHeight);
        const std::string at = std::to_string(c.targetWidth) + "x" + std::to_string(c.targetHeight);
        EXPECT_EQ(fit.left, c.left) << at;
        EXPECT_EQ(fit.top, c.top) << at;
        EXPECT_EQ(fit.width, c.width) << at;
        EXPECT_EQ(fit.height, c.height) << at;
        EXPECT_EQ(fit.HasBars(c.targetWidth, c.targetHeight), c.bars) << at;
        // The picture is centred: the two bars differ by at most a pixel.
        const int rightBar = c.targetWidth - fit.left - fit.width;
        EXPECT_LE(rightBar - fit.left, 1) << at;
        EXPECT_GE(rightBar - fit.left, 0) << at;
    }
}

TEST(TFrameFit, MapsWindowPointsBackIntoFramePixels)
{
    const TFrameFit fit = TFrameFit::Make(800, 600, 1920, 1080); // 1440 x 1080 from x 240
    struct TPointCase
    {
        int windowX;
        int windowY;
        int frameX;
        int frameY;
    };
    const TPointCase cases[] = {
        {240, 0, 0, 0},                                  // the picture's top-left
        {1679, 1079, 799, 599},                          // its bottom-right
        {960, 540, 400, 300},                            // the centre
        {240 + 180, 90, 100, 50}, {239, 540, -1, 300},   // on the left bar: left of the frame
        {0, 540, -134, 300},      {1680, 540, 800, 300}, // on the right bar: right of the frame
        {1919, 540, 932, 300},
    };
    for (const TPointCase& c : cases) {
        EXPECT_EQ(fit.ToFrameX(c.windowX), c.frameX) << c.windowX;
        EXPECT_EQ(fit.ToFrameY(c.windowY), c.frameY) << c.windowY;
    }
}

TEST(TFrameFit, SizesBelowOneGiveAnEmptyFitThatMapsPointsUnchanged)
{
    for (const TFrameFit& fit : {TFrameFit::Make(0, 600, 800, 600), TFrameFit::Make(800, 600, 0, 0),
                                 TFrameFit::Make(800, -1, 800, 600)}) {
        EXPECT_TRUE(fit.IsEmpty());
        EXPECT_EQ(fit.ToFrameX(123), 123);
        EXPECT_EQ(fit.ToFrameY(45), 45);
    }
    EXPECT_FALSE(TFrameFit::Make(800, 600, 1280, 800).IsEmpty());
}

} // namespace
