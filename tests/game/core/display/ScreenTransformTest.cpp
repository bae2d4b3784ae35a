/*
 * Checks how ScreenTransform fits the 800 x 600 play area into a display of a given shape. The fit
 * is a uniform scale plus a horizontal offset that centres the result, and a previous scale and
 * offset are kept beside it. FitToDisplay sets both pairs. ResetToIdentity puts the current pair
 * back to scale 1 and offset 0 while the previous pair keeps the fit, and CommitPrevious copies
 * the current pair into the previous one. FitX moves an x coordinate between these fits.
 */
#include "game/core/display/ScreenTransform.h"

#include <gtest/gtest.h>

namespace {

using YOLT::Core::ScreenTransform;

TEST(ScreenTransformTest, FitsThePlayAreaToTheDesktopShape)
{
    struct TCase
    {
        int width;
        int height;
        float scale;
        int offset;
    };
    // The expected values match scale = (4/3) / (width/height) and offset = 800 × (1 − scale) / 2,
    // rounded. For 16:10 that is 1.3333 / 1.6 = 0.8333, and 800 × 0.1667 / 2 = 66.7, shown as 67.
    // For 21:9 it is 0.5625 and 175.
    const TCase cases[] = {
        {1280, 1024, 1.0f, 0},       // 5:4 is narrower than 4:3: nothing to fit
        {1024, 768, 1.0f, 0},        // 4:3
        {1280, 800, 0.8333334f, 67}, // 16:10
        {1920, 1080, 0.75f, 100},    // 16:9
        {2560, 1080, 0.5625f, 175},  // 21:9
        {800, 600, 1.0f, 0},         // the logical screen itself
    };
    for (const TCase& test : cases) {
        ScreenTransform transform;
        transform.FitToDisplay(test.width, test.height);
        EXPECT_FLOAT_EQ(transform.GetScale(), test.scale) << test.width << "x" << test.height;
        EXPECT_EQ(transform.GetOffset(), test.offset) << test.width << "x" << test.height;
        EXPECT_FLOAT_EQ(transform.GetPreviousScale(), test.scale);
        EXPECT_EQ(transform.GetPreviousOffset(), test.offset);
    }
}

TEST(ScreenTransformTest, ADisplayWithoutSizeLeavesTheFitAsItWas)
{
    ScreenTransform transform;
    transform.FitToDisplay(1280, 800);
    // Zero and negative sizes are each ignored, so the 16:10 fit from before stays.
    for (const auto& [width, height] : {std::pair{1280, 0}, {0, 800}, {-1280, 800}}) {
        transform.FitToDisplay(width, height);
        EXPECT_FLOAT_EQ(transform.GetScale(), 0.8333334f);
        EXPECT_EQ(transform.GetOffset(), 67);
    }
}

TEST(ScreenTransformTest, WindowsMoveWithTheFitAndBackWhenWindowed)
{
    struct TCase
    {
        int x;
        int fitted;   // full screen on 1280 x 800
        int restored; // back in a window
    };
    // With the 16:10 fit, 800 gives 800 × 0.8333 + 67 = 733.7, truncated to 733. Going back, (733
    // − 67) / 0.8333 = 799.2 becomes 799, so a round trip can lose a pixel.
    const TCase cases[] = {{400, 400, 399}, {0, 67, 0}, {800, 733, 799}, {100, 150, 99}};
    for (const TCase& test : cases) {
        ScreenTransform transform;
        transform.FitToDisplay(1280, 800);
        const int fitted = transform.FitX(test.x);
        EXPECT_EQ(fitted, test.fitted) << test.x;
        transform.ResetToIdentity();
        EXPECT_EQ(transform.FitX(fitted), test.restored) << test.x;
        // Once the windows stand where they belong, another refit leaves them there.
        transform.CommitPrevious();
        EXPECT_EQ(transform.FitX(test.restored), test.restored) << test.x;
    }
}

TEST(ScreenTransformTest, ResettingKeepsTheFitAsThePreviousValues)
{
    ScreenTransform transform;
    transform.FitToDisplay(1920, 1080);
    transform.ResetToIdentity();
    EXPECT_TRUE(transform.IsIdentity());
    EXPECT_FLOAT_EQ(transform.GetPreviousScale(), 0.75f);
    EXPECT_EQ(transform.GetPreviousOffset(), 100);
    // CommitPrevious copies the identity that ResetToIdentity left as the current pair, so the
    // previous values become 1 and 0.
    transform.CommitPrevious();
    EXPECT_FLOAT_EQ(transform.GetPreviousScale(), 1.0f);
    EXPECT_EQ(transform.GetPreviousOffset(), 0);
}

} // namespace
