/*
 * Loads PNG pictures written into a test folder into image widgets and checks four things: the
 * window size, which is the picture's size times the style's scale and turned by rotate; the
 * fallback to the style's size when no picture loads; the pixels drawn when scaled, mirrored or
 * turned; and how an opaque image hides the modal below it. The fixture writes two-coloured PNGs
 * and makes each image a child of a root screen. To draw a frame it fills the back buffer black,
 * invalidates and idles, and tests then read back the buffer or the probe log.
 */
#include "engine/ui/widgets/TImage.h"

#include "engine/graphics/TTexture.h"
#include "engine/graphics/image/PngImage.h"
#include "tests/engine/ui/widgets/OpaqueColours.h"
#include "tests/support/ImageFolder.h"
#include "tests/support/UiTestSupport.h"

namespace {

class TImageTest : public TUiTest
{
protected:
    // A PNG file of width x height whose left half is red and right half blue (top and
    // bottom halves with vertical); its engine name.
    std::string PutPng(const std::string& name, int width, int height, bool vertical = false)
    {
        // One 32-bit colour per pixel, row by row; the count is taken in size_t so width times
        // height is not multiplied as int.
        std::vector<uint32_t> pixels(size_t(width) * height);
        // Pixel (x, y) sits at y * width + x. With vertical false, a 4-wide picture gets columns 0
        // and 1 red and columns 2 and 3 blue; with vertical true the upper rows are red.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels[size_t(y) * width + x] =
                    (vertical ? y < height / 2 : x < width / 2) ? kRed : kBlue;
        const std::string path = "user:" + name;
        // The last argument is the row stride in bytes, four bytes to a pixel.
        EXPECT_TRUE(WritePngImage(path.c_str(), pixels.data(), width, height, width * 4));
        return path;
    }
    // An image made from a style, in the root screen.
    TImage* MakeImage(const TMapStyle& style)
    {
        // The root screen owns the image, and the returned pointer stays usable until the image is
        // removed, as the drawing test does after each case.
        auto* image = mRootScreen->Adopt(std::make_unique<TImage>());
        image->Init(style);
        return image;
    }
    void DrawFrame()
    {
        // Filling black first lets a test treat every pixel still black after the frame as one the
        // image did not draw; the screens here also clear to black.
        BackBuffer().Fill(TRect(0, 0, kWidth, kHeight), kBlack);
        Manager().Invalidate();
        IdleFor(20);
    }

    TImageFolder mFolder;
    // Members are built in declaration order, so mFolder is in place before MakeRoot runs.
    TScreen* mRootScreen = MakeRoot();
};

TEST_F(TImageTest, TheWindowTakesTheScaledPictureSize)
{
    const std::string file = PutPng("a.png", 100, 50);
    struct TCase
    {
        double scale;
        bool rotate;
        int width, height;
    };
    // The size is the picture's 100 by 50 times scale, swapped when rotated: 1.5 turned gives 75
    // by 150, and 0.333 gives 33.3 by 16.65, rounded to 33 by 17.
    const TCase cases[] = {
        {1.0, false, 100, 50}, {1.5, false, 150, 75},  {1.5, true, 75, 150},
        {0.5, true, 25, 50},   {0.333, false, 33, 17}, // rounded to the nearest
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.scale) + (c.rotate ? " rotated" : ""));
        TMapStyle style{{"scale", c.scale}, {"rotate", c.rotate ? 1 : 0}, {"w", 7}, {"h", 7}};
        style.strings["image"] = file;
        TImage* image = MakeImage(style);
        ASSERT_NE(image->GetTexture(), nullptr);
        EXPECT_EQ(image->GetWidth(), c.width); // the style's size does not replace it
        EXPECT_EQ(image->GetHeight(), c.height);
        // Changing rotate after Init swaps the two sides at once.
        image->SetRotate(!c.rotate);
        EXPECT_EQ(image->GetWidth(), c.height);
        EXPECT_EQ(image->GetHeight(), c.width);
    }
}

TEST_F(TImageTest, WithoutAPictureTheStyleGivesTheSizeAndNothingIsDrawn)
{
    TMapStyle style{{"x", 4}, {"y", 6}, {"w", 20}, {"h", 10}};
    style.strings["image"] = "user:missing.png";
    TImage* image = MakeImage(style);
    // A file that cannot be loaded leaves no texture, so the window keeps the style's 20 by 10.
    EXPECT_EQ(image->GetTexture(), nullptr);
    EXPECT_EQ(image->GetWidth(), 20);
    EXPECT_EQ(image->GetHeight(), 10);
    mRootScreen->SetClearColor(TColor(0, 0, 0, 1));
    DrawFrame();
    // (10, 10) lies inside the window, which spans x 4 to 24 and y 6 to 16, yet stays black
    // because nothing is drawn.
    EXPECT_EQ(BackBuffer().At(10, 10), kBlack);
    image->SetImage(nullptr, 2.0f); // no picture: the size stays
    EXPECT_EQ(image->GetWidth(), 20);
}

TEST_F(TImageTest, PicturesAreDrawnScaledMirroredAndTurned)
{
    const std::string file = PutPng("halves.png", 4, 2);
    mRootScreen->SetClearColor(TColor(0, 0, 0, 1));
    struct TCase
    {
        const char* what;
        const char* flag; // a style flag set to 1, or ""
        int width, height;
        // The colour at the top-left and the bottom-right quarter of the window.
        uint32_t topLeft, bottomRight;
    };
    // At scale 2 the 4 by 2 picture fills 8 by 4. A vertical flip leaves the left and right halves
    // where they were, so its corners match the plain case.
    const TCase cases[] = {
        {"plain", "", 8, 4, kRed, kBlue},
        {"mirrored", "hflip", 8, 4, kBlue, kRed},
        {"upside down", "vflip", 8, 4, kRed, kBlue},
        // A quarter turn: the picture's left edge runs along the window's top.
        {"turned", "rotate", 4, 8, kRed, kBlue},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TMapStyle style{{"x", 10}, {"y", 5}, {"scale", 2}};
        if (c.flag[0] != '\0')
            style.numbers[c.flag] = 1;
        style.strings["image"] = file;
        TImage* image = MakeImage(style);
        ASSERT_EQ(image->GetWidth(), c.width);
        ASSERT_EQ(image->GetHeight(), c.height);
        DrawFrame();
        EXPECT_EQ(BackBuffer().At(10, 5), c.topLeft);
        EXPECT_EQ(BackBuffer().At(10 + c.width - 1, 5 + c.height - 1), c.bottomRight);
        // Exactly the window is covered.
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const bool inside = x >= 10 && x < 10 + c.width && y >= 5 && y < 5 + c.height;
                if ((BackBuffer().At(x, y) != kBlack) != inside) {
                    ADD_FAILURE() << "pixel " << x << "," << y;
                    // Setting both counters to their ends stops the scan after the first stray
                    // pixel, so each case reports at most one failure.
                    x = kWidth;
                    y = kHeight;
                }
            }
        }
        // Each image is removed after its case so the next frame draws only the new one.
        EXPECT_NE(mRootScreen->RemoveChild(image), nullptr);
    }
}

TEST_F(TImageTest, AnOpaqueFullSizeImageHidesTheDialogsBelow)
{
    // The picture is as large as the back buffer, so an opaque one covers every pixel of the
    // dialog below.
    const std::string file = PutPng("full.png", kWidth, kHeight);
    for (const bool alpha : {false, true}) {
        SCOPED_TRACE(alpha ? "alpha" : "opaque");
        Manager().PushModal(std::make_unique<TProbeModal>("below"));
        auto* over = Manager().PushModal(std::make_unique<TProbeModal>("over"));
        auto* image = over->Adopt(std::make_unique<TImage>());
        TMapStyle style{{"alpha", alpha ? 1 : 0}};
        style.strings["image"] = file;
        image->Init(style);
        // With alpha 0 the image is opaque and the modal holding it reports opaque too; with alpha
        // 1 neither does.
        EXPECT_EQ((image->GetFlags() & TWindow::kOpaque) != 0, !alpha);
        EXPECT_EQ((over->GetFlags() & TWindow::kOpaque) != 0, !alpha);
        ProbeLog().clear();
        DrawFrame();
        const bool belowDrawn =
            std::find(ProbeLog().begin(), ProbeLog().end(), "below draw") != ProbeLog().end();
        // The dialog below is drawn only when the image above lets it show through.
        EXPECT_EQ(belowDrawn, alpha);
        Manager().DoPopModal("below");
        Idle();
    }
}

TEST_F(TImageTest, ImagesAreCreatedByTypeIdentity)
{
    std::unique_ptr<TWindow> window = TImage::Create();
    // The class identity is the address of the Create function, reinterpreted as a TClassId.
    EXPECT_EQ(TImage::ClassId(), reinterpret_cast<TClassId>(&TImage::Create));
    EXPECT_TRUE(window->IsKindOf(TImage::ClassId()));
    EXPECT_TRUE(window->IsKindOf(TWindow::ClassId()));
    EXPECT_STREQ(window->GetClassName(), "TImage");
    EXPECT_NE(KindCast<TImage>(window.get()), nullptr);
    // An image made without any style is already flagged opaque.
    EXPECT_NE(window->GetFlags() & TWindow::kOpaque, 0u);
}

} // namespace
