// The display output on SDL's dummy video driver, each case once through the window's
// surface and once through a renderer: frames are read back from what shows them.

#include "engine/platform/sdl/TSdlDisplayOutput.h"

#include "SdlWindowTest.h"
#include "engine/platform/TDisplayOutput.h"
#include "engine/platform/sdl/TSdlNativeWindow.h"
#include "tests/support/TScopedEnvironment.h"

#include <string>
#include <vector>

namespace {

class TSdlDisplayOutputTest : public SdlWindowTest,
                              public ::testing::WithParamInterface<TSdlPresentation>
{
protected:
    SDL_Window* Window() { return static_cast<TSdlNativeWindow&>(*mWindow).GetSdlWindow(); }

    std::unique_ptr<TDisplayOutput> CreateOutput()
    {
        return std::make_unique<TSdlDisplayOutput>(Window(), nullptr, GetParam());
    }

    // The window's pixels as the renderer or the window's surface holds them after the
    // last presentation.
    std::vector<uint32_t> ReadBack(int width, int height)
    {
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
        if (GetParam() == TSdlPresentation::Renderer) {
            EXPECT_EQ(SDL_RenderReadPixels(SDL_GetRenderer(Window()), nullptr,
                                           SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4),
                      0)
                << SDL_GetError();
            return pixels;
        }
        SDL_Surface* surface = SDL_GetWindowSurface(Window());
        EXPECT_NE(surface, nullptr) << SDL_GetError();
        if (surface == nullptr)
            return pixels;
        EXPECT_EQ(surface->w, width);
        EXPECT_EQ(surface->h, height);
        EXPECT_EQ(SDL_ConvertPixels(width, height, surface->format->format, surface->pixels,
                                    surface->pitch, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                    width * 4),
                  0)
            << SDL_GetError();
        return pixels;
    }
};

std::string PresentationName(const ::testing::TestParamInfo<TSdlPresentation>& info)
{
    return info.param == TSdlPresentation::Renderer ? "Renderer" : "WindowSurface";
}

// Four quadrants of different colours; the alpha bytes mean nothing on the screen.
std::vector<uint32_t> Quadrants(int width, int height)
{
    const uint32_t colours[4] = {0x00FF0000u, 0x8000FF00u, 0xFF0000FFu, 0x40FFFF00u};
    std::vector<uint32_t> frame;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            frame.push_back(colours[(y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1)]);
    return frame;
}

TEST_P(TSdlDisplayOutputTest, AWindowShowsTheFrameAsItIs)
{
    std::unique_ptr<TDisplayOutput> output = CreateOutput();
    ASSERT_NE(output, nullptr);
    ASSERT_TRUE(output->Open(64, 48, false, false));
    EXPECT_TRUE(output->IsOpen());
    EXPECT_FALSE(output->Describe().empty());
    int width = 0;
    int height = 0;
    output->GetWindowSize(width, height);
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 48);
    const std::vector<uint32_t> frame = Quadrants(64, 48);
    ASSERT_TRUE(output->Present(frame.data(), 64));
    const std::vector<uint32_t> shown = ReadBack(64, 48);
    for (size_t i = 0; i < frame.size(); ++i)
        ASSERT_EQ(shown[i] & 0xFFFFFFu, frame[i] & 0xFFFFFFu) << i;
    // A renderer that lost its textures gets new ones.
    EXPECT_TRUE(output->RestoreSurfaces());
    EXPECT_TRUE(output->Present(frame.data(), 64));
    output->Close();
    output->Close();
    EXPECT_FALSE(output->IsOpen());
    EXPECT_FALSE(output->Present(frame.data(), 64));
}

TEST_P(TSdlDisplayOutputTest, AFrameChangedInAPartShowsTheWholeNewFrame)
{
    std::unique_ptr<TDisplayOutput> output = CreateOutput();
    ASSERT_NE(output, nullptr);
    ASSERT_TRUE(output->Open(64, 48, false, false));
    std::vector<uint32_t> frame = Quadrants(64, 48);
    // Before any frame, a part stands for the whole.
    ASSERT_TRUE(output->PresentPart(frame.data(), 64, {10, 10, 12, 12}));
    for (int y = 20; y < 30; ++y)
        for (int x = 5; x < 40; ++x)
            frame[static_cast<size_t>(y) * 64 + x] = 0x00123456u + static_cast<uint32_t>(x);
    ASSERT_TRUE(output->PresentPart(frame.data(), 64, {5, 20, 40, 30}));
    std::vector<uint32_t> shown = ReadBack(64, 48);
    for (size_t i = 0; i < frame.size(); ++i)
        ASSERT_EQ(shown[i] & 0xFFFFFFu, frame[i] & 0xFFFFFFu) << i;
    // Nothing changed: the frame stays; a part reaching beyond the frame is cut.
    ASSERT_TRUE(output->PresentPart(frame.data(), 64, {0, 0, 0, 0}));
    frame[0] = 0x00ABCDEFu;
    ASSERT_TRUE(output->PresentPart(frame.data(), 64, {-4, -4, 1, 1}));
    shown = ReadBack(64, 48);
    for (size_t i = 0; i < frame.size(); ++i)
        ASSERT_EQ(shown[i] & 0xFFFFFFu, frame[i] & 0xFFFFFFu) << i;
}

TEST_P(TSdlDisplayOutputTest, FullScreenStretchesTheFrameOverTheDesktopAndBack)
{
    std::unique_ptr<TDisplayOutput> output = CreateOutput();
    const TDisplayOutput::TDesktopMode desktop = output->GetDesktopMode();
    ASSERT_GT(desktop.width, 64);
    ASSERT_TRUE(output->Open(64, 48, true, false));
    output->Show(true); // a hidden window takes its full-screen size when shown
    EXPECT_NE(SDL_GetWindowFlags(Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    EXPECT_TRUE(output->IsFullScreen()) << "granted: the window covers the screen";
    int width = 0;
    int height = 0;
    output->GetWindowSize(width, height);
    EXPECT_EQ(width, desktop.width);
    EXPECT_EQ(height, desktop.height);
    const std::vector<uint32_t> frame = Quadrants(64, 48);
    ASSERT_TRUE(output->Present(frame.data(), 64));
    const std::vector<uint32_t> shown = ReadBack(width, height);
    const auto at = [&](int x, int y) {
        return shown[static_cast<size_t>(y) * width + x] & 0xFFFFFFu;
    };
    EXPECT_EQ(at(width / 4, height / 4), 0xFF0000u);
    EXPECT_EQ(at(3 * width / 4, height / 4), 0x00FF00u);
    EXPECT_EQ(at(width / 4, 3 * height / 4), 0x0000FFu);
    EXPECT_EQ(at(3 * width / 4, 3 * height / 4), 0xFFFF00u);

    ASSERT_TRUE(output->Open(64, 48, false, false));
    EXPECT_EQ(SDL_GetWindowFlags(Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    EXPECT_FALSE(output->IsFullScreen());
    output->GetWindowSize(width, height);
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 48);
}

// A window wider than the frame's shape (a 16:10 or 16:9 screen in full screen) shows the
// frame at the window's height, unstretched, centred between black bars.
TEST_P(TSdlDisplayOutputTest, AWiderWindowShowsTheFrameCentredBetweenBlackBars)
{
    std::unique_ptr<TDisplayOutput> output = CreateOutput();
    ASSERT_TRUE(output->Open(64, 48, false, false));
    SDL_SetWindowSize(Window(), 128, 48);
    const std::vector<uint32_t> frame = Quadrants(64, 48);
    ASSERT_TRUE(output->Present(frame.data(), 64));
    const std::vector<uint32_t> shown = ReadBack(128, 48);
    const auto at = [&](int x, int y) {
        return shown[static_cast<size_t>(y) * 128 + x] & 0xFFFFFFu;
    };
    for (const int y : {0, 11, 36, 47}) {
        EXPECT_EQ(at(0, y), 0u) << y;
        EXPECT_EQ(at(31, y), 0u) << y;
        EXPECT_EQ(at(96, y), 0u) << y;
        EXPECT_EQ(at(127, y), 0u) << y;
    }
    // The frame's quadrants, each 32 pixels wide as in the frame.
    EXPECT_EQ(at(32, 0), 0xFF0000u);
    EXPECT_EQ(at(63, 23), 0xFF0000u);
    EXPECT_EQ(at(64, 0), 0x00FF00u);
    EXPECT_EQ(at(95, 23), 0x00FF00u);
    EXPECT_EQ(at(32, 47), 0x0000FFu);
    EXPECT_EQ(at(95, 47), 0xFFFF00u);
}

// A side bars' picture of the left bar's size: every pixel its own colour, so a mirror
// or a stretch shows.
std::vector<uint32_t> SideBarPicture(int width, int height)
{
    std::vector<uint32_t> picture;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.push_back(0xFF000000u | static_cast<uint32_t>(x * 8) << 16 |
                              static_cast<uint32_t>(y * 5) << 8 | 0x40u);
    return picture;
}

// The picture handed over (before Open, so it is kept for every Open) fills the bars beside
// the frame: the left bar shows it as it is, the right one mirrored; cleared, or with bars
// above and below the frame, the bars are black.
TEST_P(TSdlDisplayOutputTest, SideBarsShowThePictureLeftAndMirroredRight)
{
    struct TCase
    {
        const char* name;
        bool cleared;
        int windowWidth;
        int windowHeight;
    };
    const TCase cases[] = {
        {"wider, picture", false, 128, 48},
        {"wider, cleared", true, 128, 48},
        {"taller, picture", false, 64, 96},
    };
    const std::vector<uint32_t> picture = SideBarPicture(32, 48);
    const std::vector<uint32_t> frame = Quadrants(64, 48);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TDisplayOutput> output = CreateOutput();
        output->SetSideBarPicture(picture.data(), 32, 48);
        ASSERT_TRUE(output->Open(64, 48, false, false));
        if (c.cleared)
            output->SetSideBarPicture(nullptr, 0, 0);
        SDL_SetWindowSize(Window(), c.windowWidth, c.windowHeight);
        ASSERT_TRUE(output->Present(frame.data(), 64));
        const std::vector<uint32_t> shown = ReadBack(c.windowWidth, c.windowHeight);
        const auto at = [&](int x, int y) {
            return shown[static_cast<size_t>(y) * c.windowWidth + x] & 0xFFFFFFu;
        };
        const auto pictureAt = [&](int x, int y) {
            return c.cleared ? 0u : picture[static_cast<size_t>(y) * 32 + x] & 0xFFFFFFu;
        };
        if (c.windowHeight > 48) {
            for (const int x : {0, 31, 63}) {
                EXPECT_EQ(at(x, 0), 0u) << x;
                EXPECT_EQ(at(x, 95), 0u) << x;
            }
            EXPECT_EQ(at(0, 24), 0xFF0000u);
            continue;
        }
        for (const int y : {0, 17, 47})
            for (const int x : {0, 5, 31}) {
                EXPECT_EQ(at(x, y), pictureAt(x, y)) << x << "," << y;
                EXPECT_EQ(at(127 - x, y), pictureAt(x, y)) << x << "," << y;
            }
        EXPECT_EQ(at(32, 0), 0xFF0000u);
        EXPECT_EQ(at(95, 47), 0xFFFF00u);
    }
}

TEST_P(TSdlDisplayOutputTest, APointerTheDriverCannotShowIsDrawnOverTheFrame)
{
    // The dummy driver has no pointer of its own: the output draws the image itself.
    std::unique_ptr<TDisplayOutput> output = CreateOutput();
    ASSERT_TRUE(output->Open(32, 32, false, false));
    const std::vector<uint32_t> frame(32 * 32, 0xFF000000u);
    const uint32_t image[4] = {0xFFFFFFFFu, 0x00000000u, 0x00000000u, 0xFFFFFFFFu};
    output->SetCursorImage(image, 2, 2, 1, 1);
    ASSERT_TRUE(output->Present(frame.data(), 32));
    EXPECT_EQ(ReadBack(32, 32), std::vector<uint32_t>(32 * 32, 0xFF000000u)); // not over it yet
    output->TrackPointer(10, 20);
    std::vector<uint32_t> shown = ReadBack(32, 32);
    EXPECT_EQ(shown[19 * 32 + 9] & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_EQ(shown[19 * 32 + 10] & 0xFFFFFFu, 0u); // transparent
    EXPECT_EQ(shown[20 * 32 + 10] & 0xFFFFFFu, 0xFFFFFFu);
    output->ShowCursor(false);
    shown = ReadBack(32, 32);
    EXPECT_EQ(shown[19 * 32 + 9] & 0xFFFFFFu, 0u);
    output->ShowCursor(true);
    output->TrackPointer(-1, -1); // left the window
    shown = ReadBack(32, 32);
    EXPECT_EQ(shown[19 * 32 + 9] & 0xFFFFFFu, 0u);
}

INSTANTIATE_TEST_SUITE_P(Presentations, TSdlDisplayOutputTest,
                         ::testing::Values(TSdlPresentation::WindowSurface,
                                           TSdlPresentation::Renderer),
                         PresentationName);

using TSdlDisplayOutputChoiceTest = SdlWindowTest;

// The window's own surface unless SDL_RENDER_DRIVER names a renderer.
TEST_F(TSdlDisplayOutputChoiceTest, TheWindowsSurfaceShowsFramesUnlessARendererIsNamed)
{
    SDL_Window* window = static_cast<TSdlNativeWindow&>(*mWindow).GetSdlWindow();
    {
        TScopedEnvironment noDriver("SDL_RENDER_DRIVER", nullptr);
        std::unique_ptr<TDisplayOutput> output = mWindow->CreateDisplayOutput();
        ASSERT_TRUE(output->Open(64, 48, false, true));
        EXPECT_EQ(SDL_GetRenderer(window), nullptr);
        EXPECT_EQ(output->Describe(), "window surface, no GL, paced to 60 Hz");
        output->SetVSync(false);
        EXPECT_EQ(output->Describe(), "window surface, no GL");
    }
    {
        TScopedEnvironment software("SDL_RENDER_DRIVER", "software");
        std::unique_ptr<TDisplayOutput> output = mWindow->CreateDisplayOutput();
        ASSERT_TRUE(output->Open(64, 48, false, false));
        EXPECT_NE(SDL_GetRenderer(window), nullptr);
        EXPECT_EQ(output->Describe().rfind("software", 0), 0u) << output->Describe();
    }
}

} // namespace
