/*
 * Checks TDXContext against a TFakeScreen that TFakeOutputScope installs as its output for the
 * scope, then reads back what reached that screen. The checks cover whether a window fits the
 * desktop, opening and closing with recovery from a failed open, presenting frames, and mapping
 * the pointer from window pixels to display pixels when the picture is stretched or fitted between
 * side bars. They also cover how cursor images and side-bar pictures are converted, and that
 * repeated show or hide requests are passed on only when the state changes. MakeTexture fills
 * textures through Lock and Unlock for the image cases.
 */
#include "engine/graphics/TDXContext.h"

#include "engine/graphics/TTexture.h"
#include "engine/graphics/device/TSurface.h"
#include "tests/support/DisplayTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using TDXContextTest = EngineStateTest;

// A width-wide texture holding texels row after row.
std::shared_ptr<TTexture> MakeTexture(int width, const std::vector<uint32_t>& texels)
{
    // Integer division gives the row count, so a trailing partial row is dropped; four texels at
    // width 2 give height 2.
    const int height = static_cast<int>(texels.size()) / width;
    std::shared_ptr<TTexture> texture = TTexture::Create(width, height, false);
    uint32_t* rows = nullptr;
    int pitch = 0;
    EXPECT_TRUE(texture->Lock(rows, pitch));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            rows[y * pitch + x] = texels[static_cast<size_t>(y) * width + x];
    // The writes are ended with Unlock before the texture is returned, so callers receive it
    // unlocked.
    texture->Unlock();
    return texture;
}

TEST_F(TDXContextTest, AWindowFitsOnlyWhenSmallerThanTheDesktopBothWays)
{
    struct TCase
    {
        int width;
        int height;
        bool tooSmall;
    };
    // Against an 800 x 600 desktop a window fits only when it is smaller both ways: 799 x 599
    // fits, while 799 x 600, 800 x 599 and 1200 x 10 do not, and 0 x 0 fits.
    const TCase cases[] = {{800, 600, true}, {799, 599, false}, {799, 600, true},
                           {800, 599, true}, {1200, 10, true},  {0, 0, false}};
    TDXContext context;
    context.SetDesktopMode(-1, 800, 600);
    for (const TCase& c : cases)
        EXPECT_EQ(context.IsDesktopTooSmall(c.width, c.height), c.tooSmall)
            << c.width << "x" << c.height;
}

TEST_F(TDXContextTest, CreateChecksTheDesktopAndRecoversFromAFailure)
{
    TFakeScreen screen;
    screen.desktop = {800, 600, 75};
    TFakeOutputScope fake(screen);
    TDXContext context;
    // A windowed 800 x 600 on an 800 x 600 desktop is refused before any open is tried, so opens
    // stays empty.
    EXPECT_FALSE(context.Create(false, 800, 600)); // a window that does not fit
    EXPECT_TRUE(screen.opens.empty());
    // The next open fails once, which leaves the context closed; the retry then succeeds and takes
    // its refresh rate, 75, from the desktop.
    screen.failOpens = 1;
    EXPECT_FALSE(context.Create(true, 800, 600));
    EXPECT_FALSE(context.IsOpen());
    EXPECT_TRUE(context.Create(true, 800, 600));
    EXPECT_TRUE(context.IsOpen());
    EXPECT_EQ(context.GetRefreshRate(), 75);
    context.Destroy();
    EXPECT_FALSE(context.IsOpen());
}

TEST_F(TDXContextTest, PresentShowsTheBackBufferOfTheOpenSize)
{
    TFakeScreen screen;
    TFakeOutputScope fake(screen);
    TDXContext context;
    TSurface frame(4, 2);
    frame.At(3, 1) = 0xFF112233u;
    // Present fails while nothing is open, and also when the surface size differs from the open
    // size, as with 2 x 2 against 4 x 2.
    EXPECT_FALSE(context.Present(frame)); // nothing open
    ASSERT_TRUE(context.Create(false, 4, 2));
    EXPECT_FALSE(context.Present(TSurface(2, 2)));
    ASSERT_TRUE(context.Present(frame));
    EXPECT_EQ(screen.lastFrame, std::vector<uint32_t>(frame.GetPixels(), frame.GetPixels() + 8));
}

TEST_F(TDXContextTest, ThePointerIsStoredInDisplayPixels)
{
    TFakeScreen screen;
    screen.desktop = {1600, 1200, 60};
    TFakeOutputScope fake(screen);
    TDXContext context;
    // Full screen at 800 x 600 on a 1600 x 1200 desktop doubles both axes, so (801, 599) maps to
    // 801 / 2 = 400 and 599 / 2 = 299, and the position reads -1 until the first move.
    ASSERT_TRUE(context.Create(true, 800, 600)); // stretched over 1600 x 1200
    EXPECT_EQ(context.GetMousePosition().x, -1);
    const TDXContext::TPoint moved = context.MoveMouse(801, 599);
    EXPECT_EQ(moved.x, 400);
    EXPECT_EQ(moved.y, 299);
    ASSERT_EQ(screen.pointer.size(), 1u);
    EXPECT_EQ(screen.pointer[0], std::make_pair(801, 599));
    // The cursor thread's question reaches nothing but the stored position.
    const TDXContext::TPoint asked = context.MoveMouse(-1, -1);
    EXPECT_EQ(asked.x, 400);
    EXPECT_EQ(asked.y, 299);
    EXPECT_EQ(screen.pointer.size(), 1u);
    // Hiding the cursor resets the stored position to (-1, -1).
    context.HideCursor();
    EXPECT_EQ(context.GetMousePosition().x, -1);
    EXPECT_EQ(context.GetMousePosition().y, -1);
    // Windowed, window and display pixels are the same.
    ASSERT_TRUE(context.Create(false, 800, 600));
    EXPECT_EQ(context.MoveMouse(801, 599).x, 801);
}

// On a wide screen the frame keeps its shape, centred between bars: the pointer maps
// through the same fit, and a point on a bar lands outside the display.
TEST_F(TDXContextTest, OnAWideScreenThePointerMapsThroughTheFittedPicture)
{
    struct TCase
    {
        int desktopWidth;
        int desktopHeight;
        int windowX;
        int windowY;
        int x;
        int y;
    };
    // At 1920 x 1080 the 800 x 600 frame is scaled by 1080 / 600 = 1.8 to 1440 wide, leaving
    // 240-pixel bars; x = 960 maps to (960 - 240) / 1.8 = 400, and x = 100, on the left bar, gives
    // -78.
    const TCase cases[] = {
        {1920, 1080, 240, 0, 0, 0},         {1920, 1080, 960, 540, 400, 300},
        {1920, 1080, 1679, 1079, 799, 599}, {1920, 1080, 100, 540, -78, 300},
        {1280, 800, 106, 400, 0, 300},      {1280, 800, 1172, 799, 799, 599},
        {1280, 800, 1279, 0, 879, 0},
    };
    for (const TCase& c : cases) {
        TFakeScreen screen;
        screen.desktop = {c.desktopWidth, c.desktopHeight, 60};
        TFakeOutputScope fake(screen);
        TDXContext context;
        ASSERT_TRUE(context.Create(true, 800, 600));
        const TDXContext::TPoint point = context.MoveMouse(c.windowX, c.windowY);
        EXPECT_EQ(point.x, c.x) << c.desktopWidth << " at " << c.windowX;
        EXPECT_EQ(point.y, c.y) << c.desktopWidth << " at " << c.windowY;
    }
}

TEST_F(TDXContextTest, TheCursorImageBecomesThePointer)
{
    TFakeScreen screen;
    TFakeOutputScope fake(screen);
    TDXContext context;
    // The 2 x 1 cursor image holds magenta and then white; magenta becomes the transparent 0, and
    // the white texel arrives as 0xFFFEFEFE.
    const std::shared_ptr<TTexture> image = MakeTexture(2, {0xFFFF00FFu, 0xFFFFFFFFu});
    ASSERT_TRUE(context.SetMouseImage(image, 1, 0));
    EXPECT_EQ(screen.cursorPixels, (std::vector<uint32_t>{0u, 0xFFFEFEFEu}));
    EXPECT_EQ(screen.hotX, 1);
    EXPECT_EQ(screen.hotY, 0);
    EXPECT_TRUE(context.HasMouseImage());
    // No image: the system's arrow.
    ASSERT_TRUE(context.SetMouseImage(nullptr, 2, 2));
    EXPECT_TRUE(screen.cursorPixels.empty());
    EXPECT_EQ(screen.cursorImages, 2);
}

// The side bars' picture goes to the output as the texture's rows, without the texture's
// pitch gaps and with magenta kept (it is no cursor); null clears it.
TEST_F(TDXContextTest, TheSideBarPictureGoesToTheOutputRowByRow)
{
    TFakeScreen screen;
    TFakeOutputScope fake(screen);
    TDXContext context;
    const std::shared_ptr<TTexture> picture =
        MakeTexture(2, {0xFFFF00FFu, 0xFF102030u, 0xFF405060u, 0xFF708090u});
    // Unlike the cursor, the side-bar picture keeps magenta unchanged, and the screen is given its
    // width of 2.
    ASSERT_TRUE(context.SetSideBarPicture(picture));
    EXPECT_EQ(screen.sideBarPixels,
              (std::vector<uint32_t>{0xFFFF00FFu, 0xFF102030u, 0xFF405060u, 0xFF708090u}));
    EXPECT_EQ(screen.sideBarWidth, 2);
    ASSERT_TRUE(context.SetSideBarPicture(nullptr));
    EXPECT_TRUE(screen.sideBarPixels.empty());
}

TEST_F(TDXContextTest, ShowingThePointerTwiceShowsItOnce)
{
    TFakeScreen screen;
    TFakeOutputScope fake(screen);
    TDXContext context;
    // Only changes are passed on, so four calls give one true followed by one false.
    context.ShowMouse(true);
    context.ShowMouse(true);
    context.ShowMouse(false);
    context.ShowMouse(false);
    EXPECT_EQ(screen.cursorShows, (std::vector<bool>{true, false}));
}

} // namespace
