// The display set-up, frames and recovery, run inside the engine over a fake display
// output whose desktop size and failures the tests choose.

#include "engine/graphics/TDisplaySetup.h"

#include "engine/foundation/app/TEngine.h"
#include "engine/foundation/app/TEvent.h"
#include "engine/foundation/app/TEventPump.h"
#include "engine/foundation/app/TPlatformData.h"
#include "engine/foundation/assets/TAsset.h"
#include "engine/foundation/assets/TAssetManager.h"
#include "engine/foundation/core/TTask.h"
#include "engine/graphics/TDxDisplayHandler.h"
#include "engine/graphics/TRenderer.h"
#include "tests/support/DisplayTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace {

using TIcon = TDisplayOutput::TMessageIcon;

// The display handler is reached through the renderer returned by TRenderer::Get, so these helpers
// are used only inside Run.
TDxDisplayHandler& Handler()
{
    return TRenderer::Get()->GetDisplayHandler();
}

TDisplaySetup& DisplaySetup()
{
    return Handler().GetSetup();
}

// Keeps the message texts in the order they were shown, so the whole sequence can be compared at
// once.
std::vector<std::string> Texts(const TFakeScreen& screen)
{
    std::vector<std::string> texts;
    for (const TFakeScreen::TMessage& message : screen.messages)
        texts.push_back(message.text);
    return texts;
}

TEST_F(DisplayEngineTest, AWindowThatDoesNotFitTheDesktopOpensFullScreen)
{
    struct TCase
    {
        int desktopWidth;
        int desktopHeight;
        bool fullScreen;
    };
    // Against an 800 x 600 windowed request, 800 x 600 and 801 x 600 desktops are not larger both
    // ways and open full screen, while 1024 x 768 and 801 x 601 open a window.
    const TCase cases[] = {
        {800, 600, true}, {1024, 768, false}, {801, 600, true}, {801, 601, false}};
    for (const TCase& c : cases) {
        // The screen is reset for each case, so opens, messages and the desktop belong to that run
        // alone.
        screen = TFakeScreen();
        screen.desktop = {c.desktopWidth, c.desktopHeight, 60};
        // Starts opposite to the expected value, so a case cannot pass if the lambda never runs.
        bool fullScreen = !c.fullScreen;
        Run([&](TPlatform& platform) {
            platform.SetDisplay(800, 600, false);
            fullScreen = platform.IsFullScreen();
        });
        SCOPED_TRACE(c.desktopWidth);
        EXPECT_EQ(fullScreen, c.fullScreen);
        ASSERT_EQ(screen.opens.size(), 1u);
        EXPECT_EQ(screen.opens[0].fullScreen, c.fullScreen);
        // The small-desktop log line appears exactly when the switch to full screen happened, and
        // no message box is shown.
        EXPECT_EQ(Log().find(TDisplaySetup::kFullScreenForSmallDesktopLog) != std::string::npos,
                  c.fullScreen);
        EXPECT_TRUE(screen.messages.empty());
    }
}

TEST_F(DisplayEngineTest, TheSameModeAgainDoesNothingUnlessForced)
{
    Run([&](TPlatform& platform) {
        platform.SetDisplay(800, 600, false);
        // Asking for the same mode again opens nothing; only force reopens it.
        platform.SetDisplay(800, 600, false);
        EXPECT_EQ(screen.opens.size(), 1u);
        DisplaySetup().SetDisplay({.width = 800, .height = 600, .force = true});
        EXPECT_EQ(screen.opens.size(), 2u);
        EXPECT_TRUE(IsDisplayReady());
    });
    // The window is centred when it first opens, and shown.
    EXPECT_TRUE(screen.shown);
    // On the 1024-wide desktop the 800-wide window is centred at x = (1024 - 800) / 2 = 112.
    EXPECT_EQ(screen.windowX, (1024 - 800) / 2);
}

TEST_F(DisplayEngineTest, AFailedWindowTriesFullScreenOnceThenGivesUp)
{
    for (bool quiet : {false, true}) {
        screen = TFakeScreen();
        // Two failures: the windowed open fails, then the single full-screen fallback fails too.
        screen.failOpens = 2;
        int lastEvent = 0;
        bool valid = true;
        Run([&](TPlatform& platform) {
            DisplaySetup().SetDisplay({.width = 800, .height = 600, .quiet = quiet});
            valid = IsDisplayReady();
            TEvent event;
            // Pumping is capped at 20 events, so the check ends even if no quit is ever posted.
            for (int i = 0; i < 20 && event.type != TEvent::kQuit; ++i)
                platform.GetEvent(event);
            lastEvent = event.type;
        });
        SCOPED_TRACE(quiet);
        ASSERT_EQ(screen.opens.size(), 2u);
        EXPECT_FALSE(screen.opens[0].fullScreen);
        EXPECT_TRUE(screen.opens[1].fullScreen);
        std::vector<std::string> expected;
        // Quiet mode suppresses only the notice about trying full screen; the final Stop message
        // is shown either way.
        if (!quiet)
            expected.push_back("Failed to initialize windowed mode. Trying full screen.");
        expected.push_back(
            "Failed to initialize window. Please try running the game again. If that doesn't "
            "help, try changing the screen resolution and color depth. If that fails, then "
            "your video card does not support this game.");
        EXPECT_EQ(Texts(screen), expected);
        EXPECT_EQ(screen.messages.back().icon, TIcon::Stop);
        EXPECT_NE(Log().find(TDisplaySetup::kFallbackFailedLog), std::string::npos);
        EXPECT_FALSE(valid);
        EXPECT_EQ(lastEvent, TEvent::kQuit); // the quit was posted
    }
}

// A display that cannot be had fails for good: the game is sent a quit message and runs on
// to its end (nothing ends the process under it), no later set-up or restore opens
// anything, and the run's exit code is -1.
TEST_F(DisplayEngineTest, ADisplayThatCannotBeHadIsReportedUpwardWithoutEndingTheProcess)
{
    struct TCase
    {
        const char* cause; // as the log gives it
        int failOpens;
        const char* switches;
        std::function<void(TPlatform&)> fail;
    };
    const TCase cases[] = {
        {"no display mode could be opened", 2, "",
         [](TPlatform& platform) { platform.SetDisplay(800, 600, false); }},
        {"the host window is lost", 0, "",
         [](TPlatform& platform) {
             // Set before SetDisplay, so the set-up runs in the hosted state this case needs.
             platform.GetData().SetHosted(1);
             platform.SetDisplay(800, 600, false);
         }},
        {"out of video memory in host mode", 0, "-pq=1",
         [](TPlatform& platform) {
             platform.SetDisplay(800, 600, false);
             // The rebuild that follows the out-of-memory report happens inside the pump, so
             // events are pumped until the set-up reports failure, at most 20 times.
             platform.OutOfVideoMemory();
             TEvent event;
             for (int i = 0; i < 20 && !DisplaySetup().HasFailed(); ++i)
                 platform.GetEvent(event); // the pump's restore sets the display up again
         }},
    };
    for (const TCase& c : cases) {
        screen = TFakeScreen();
        screen.failOpens = c.failOpens;
        bool failed = false;
        size_t laterOpens = 0;
        bool quit = false;
        bool ended = false;
        const int code = Run(
            [&](TPlatform& platform) {
                c.fail(platform);
                failed = DisplaySetup().HasFailed();
                // The open count is taken after the failure, so only opens caused by the later
                // SetDisplay and Restore are counted.
                const size_t opens = screen.opens.size();
                platform.SetDisplay(640, 480, false);
                DisplaySetup().Restore();
                laterOpens = screen.opens.size() - opens;
                TEvent event;
                for (int i = 0; i < 20 && !quit; ++i) {
                    platform.GetEvent(event);
                    quit = event.type == TEvent::kQuit;
                }
                // Reaching this line shows that the failure did not end the process inside the
                // lambda.
                ended = true;
            },
            c.switches);
        SCOPED_TRACE(c.cause);
        EXPECT_TRUE(failed);
        EXPECT_EQ(laterOpens, 0u);
        EXPECT_TRUE(quit);
        EXPECT_TRUE(ended);
        // Run returns -1 for every cause, and the cause string fills the placeholder in
        // kFailedLog.
        EXPECT_EQ(code, -1);
        EXPECT_NE(Log().find(TString::Printf(TDisplaySetup::kFailedLog, c.cause).CStr()),
                  std::string::npos);
        EXPECT_NE(Log().find(TEngine::kShutdownAfterDisplayLog), std::string::npos);
    }
}

TEST_F(DisplayEngineTest, AFailedFullScreenRunsInAWindowWithANotice)
{
    // The first open, full screen, fails; the second, in a window, succeeds and leaves the display
    // ready with one notice.
    screen.failOpens = 1;
    bool fullScreen = true;
    bool valid = false;
    Run([&](TPlatform& platform) {
        platform.SetDisplay(800, 600, true);
        fullScreen = platform.IsFullScreen();
        valid = IsDisplayReady();
    });
    ASSERT_EQ(screen.opens.size(), 2u);
    EXPECT_TRUE(screen.opens[0].fullScreen);
    EXPECT_FALSE(screen.opens[1].fullScreen);
    EXPECT_FALSE(fullScreen);
    EXPECT_TRUE(valid);
    EXPECT_EQ(Texts(screen), std::vector<std::string>{"Failed to initialize full screen mode. Your "
                                                      "video card is not supported. Trying to run "
                                                      "in a window."});
}

// A failed open while the window or the game is not in front tries no fallback: the
// display counts as broken, and the log line names both states as they are.
TEST_F(DisplayEngineTest, AFailedOpenOutOfFrontIsBrokenAndLoggedWithItsStates)
{
    struct TCase
    {
        const char* what;
        std::function<void(TEventPump&)> leave;
        const char* window;
        const char* game;
    };
    // Losing the window focus and sending the game to the background are the two ways out of
    // front, and each gives the window and game states the log line must name.
    const TCase cases[] = {
        {"the window loses the focus", [](TEventPump& pump) { pump.SetActive(false, true); },
         "inactive", "foreground"},
        {"the game goes to the background", [](TEventPump& pump) { pump.OnActivateApp(false); },
         "inactive", "background"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        screen = TFakeScreen();
        screen.failOpens = 1;
        TDisplayState state = TDisplayState::Closed;
        Run([&](TPlatform& platform) {
            c.leave(platform.GetData().GetPump());
            // Force makes the set-up open even though the mode is unchanged, so the single failing
            // open does happen.
            DisplaySetup().SetDisplay({.width = 800, .height = 600, .force = true});
            state = DisplaySetup().GetState();
        });
        EXPECT_EQ(screen.opens.size(), 1u) << "no fallback";
        EXPECT_EQ(state, TDisplayState::Broken);
        const std::string line =
            TString::Printf(TDisplaySetup::kNotOpenedInactiveLog, c.window, c.game).CStr();
        EXPECT_NE(Log().find(line), std::string::npos) << Log();
        EXPECT_TRUE(screen.messages.empty());
    }
}

TEST_F(DisplayEngineTest, AWindowAsLargeAsTheDesktopIsRefused)
{
    bool answer = true;
    bool fullScreen = false;
    Run([&](TPlatform&) {
        // The fixture's desktop is 1024 x 768, so a 1024 x 768 window is not smaller both ways:
        // leaving full screen is refused and nothing reopens.
        DisplaySetup().SetDisplay({.width = 1024, .height = 768, .fullScreen = true});
        answer = DisplaySetup().SetFullScreen(false);
        fullScreen = DisplaySetup().IsFullScreen();
    });
    EXPECT_FALSE(answer);
    EXPECT_TRUE(fullScreen);
    EXPECT_EQ(screen.opens.size(), 1u);
}

TEST_F(DisplayEngineTest, AltEnterSwitchesModesBothWays)
{
    std::vector<bool> states;
    Run([&](TPlatform& platform) {
        platform.SetDisplay(800, 600, false);
        for (int i = 0; i < 2; ++i) {
            // Each toggle reopens the display, so the initial window plus two switches gives three
            // opens, the second of them full screen.
            EXPECT_TRUE(platform.GetData().SetFullScreen(!platform.IsFullScreen()));
            states.push_back(platform.IsFullScreen());
        }
    });
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
    ASSERT_EQ(screen.opens.size(), 3u);
    EXPECT_TRUE(screen.opens[1].fullScreen);
}

// A window system that leaves the window as it was (X with no window manager): the game
// runs in its window, where the pointer maps one to one, instead of drawing for a screen
// the player cannot see; another Alt+Enter asks again.
TEST_F(DisplayEngineTest, FullScreenTheWindowSystemDoesNotGrantRunsInAWindow)
{
    // Every full-screen open is reported, yet the window stays 800 x 600; IsFullScreen stays false
    // and the corner maps one to one to (799, 599).
    screen.refuseFullScreen = true;
    std::vector<bool> states;
    TDisplaySeam::TPoint corner{};
    bool valid = false;
    Run([&](TPlatform& platform) {
        platform.SetDisplay(800, 600, false);
        for (int i = 0; i < 2; ++i) {
            EXPECT_TRUE(platform.GetData().SetFullScreen(true));
            states.push_back(platform.IsFullScreen());
        }
        corner = DisplaySetup().MoveMouse(799, 599);
        valid = IsDisplayReady();
    });
    EXPECT_EQ(states, (std::vector<bool>{false, false}));
    ASSERT_EQ(screen.opens.size(), 3u);
    EXPECT_TRUE(screen.opens[1].fullScreen);
    EXPECT_TRUE(screen.opens[2].fullScreen);
    EXPECT_EQ(screen.windowWidth, 800);
    EXPECT_EQ(screen.windowHeight, 600);
    EXPECT_EQ(corner.x, 799);
    EXPECT_EQ(corner.y, 599);
    EXPECT_TRUE(valid);
    EXPECT_TRUE(screen.messages.empty()) << "no notice: the window is what the player sees";
    const std::string log = Log();
    EXPECT_NE(log.find(TDisplaySetup::kFullScreenNotGrantedLog), std::string::npos) << log;
}

TEST_F(DisplayEngineTest, RememberedLowVideoMemoryKeepsToFullScreen)
{
    std::filesystem::create_directories(CommonFile("").parent_path());
    // The setting is written before Run, so it is read when the engine starts and forces full
    // screen even for a windowed request.
    std::ofstream(CommonFile("display.xml")) << "<Settings LowMemoryVideo=\"1\"/>\n";
    bool fullScreen = false;
    Run([&](TPlatform& platform) {
        platform.SetDisplay(800, 600, false);
        fullScreen = platform.IsFullScreen();
    });
    EXPECT_TRUE(fullScreen);
    EXPECT_NE(Log().find(TDisplaySetup::kLowMemorySettingLog), std::string::npos);
    EXPECT_NE(Log().find(TDisplaySetup::kFullScreenForLowMemoryLog), std::string::npos);
}

TEST_F(DisplayEngineTest, RunningOutOfVideoMemoryIsRememberedAndRebuildsTheDisplay)
{
    std::string saved;
    Run([&](TPlatform& platform) {
        platform.SetDisplay(800, 600, false);
        platform.OutOfVideoMemory();
        // The second report does nothing: exactly one Reconfiguring message results, and the
        // display stays not ready until the pump rebuilds it.
        platform.OutOfVideoMemory(); // only once
        EXPECT_FALSE(IsDisplayReady());
        std::ifstream file(CommonFile("display.xml"));
        // Using '\0' as the delimiter reads the whole file into saved in one call.
        std::getline(file, saved, '\0');
        TEvent event;
        for (int i = 0; i < 20 && !IsDisplayReady(); ++i)
            platform.GetEvent(event);
        EXPECT_TRUE(platform.IsFullScreen());
    });
    EXPECT_NE(saved.find("LowMemoryVideo=\"1\""), std::string::npos) << saved;
    ASSERT_EQ(screen.messages.size(), 1u);
    EXPECT_EQ(screen.messages[0].caption, "Reconfiguring");
}

TEST_F(DisplayEngineTest, TexelCalibrationKeepsMinusOneHalfAndRunsOnce)
{
    Run([&](TPlatform& platform) {
        platform.SetDisplay(800, 600, false);
        EXPECT_FLOAT_EQ(Handler().GetTexelOffset(), -0.5f);
        // Calibration runs only at the first set-up, so the -0.3 set by hand survives the second
        // set-up.
        Handler().SetTexelOffset(-0.3f);
        platform.SetDisplay(640, 480, false);
        EXPECT_FLOAT_EQ(Handler().GetTexelOffset(), -0.3f);
    });
}

TEST_F(DisplayEngineTest, FramesArePresentedOnlyWhenAsked)
{
    Run([&](TPlatform& platform) {
        platform.SetDisplay(64, 48, false);
        TRenderer& renderer = *TRenderer::Get();
        const int before = screen.presents;
        ASSERT_TRUE(renderer.BeginDraw(false));
        renderer.FillRect(TRect(0, 0, 64, 48), TColor(0, 0, 1, 1));
        renderer.FillRect(TRect(10, 20, 11, 21), TColor(1, 0, 0, 1));
        // EndDraw(false) presents nothing; only EndDraw(true) sends a frame, and it still carries
        // the pixels drawn in the earlier frame.
        renderer.EndDraw(false);
        EXPECT_EQ(screen.presents, before);
        ASSERT_TRUE(renderer.BeginDraw(false));
        renderer.EndDraw(true);
        ASSERT_EQ(screen.presents, before + 1);
        ASSERT_EQ(screen.lastFrame.size(), 64u * 48u);
        // The 1 x 1 rect covers only x = 10, so (11, 20) keeps the blue background; the mask drops
        // alpha and compares 0xRRGGBB.
        EXPECT_EQ(screen.lastFrame[20 * 64 + 10] & 0xFFFFFFu, 0xFF0000u);
        EXPECT_EQ(screen.lastFrame[20 * 64 + 11] & 0xFFFFFFu, 0x0000FFu);
        // Once the display is marked broken, BeginDraw refuses to start a frame.
        DisplaySetup().MarkBroken();
        EXPECT_FALSE(renderer.BeginDraw(false));
    });
}

TEST_F(DisplayEngineTest, TheEventPumpRebuildsABrokenDisplay)
{
    // Fewer than 3 frames since the set-up: rebuilt; more: the surfaces are made anew.
    for (int frames : {0, 3}) {
        screen = TFakeScreen();
        Run([&](TPlatform& platform) {
            platform.SetDisplay(800, 600, false);
            for (int i = 0; i < frames; ++i) {
                TRenderer::Get()->BeginDraw(false);
                TRenderer::Get()->EndDraw(true);
            }
            DisplaySetup().MarkBroken();
            TEvent event;
            // The pump performs the rebuild; up to 20 events are pumped until the display is ready
            // again.
            for (int i = 0; i < 20 && !IsDisplayReady(); ++i)
                platform.GetEvent(event);
            EXPECT_TRUE(IsDisplayReady());
        });
        SCOPED_TRACE(frames);
        // With 0 frames the display is opened again, giving 2 opens and no restore; with 3 frames
        // the surfaces are restored in place, giving 1 open and 1 restore.
        EXPECT_EQ(screen.opens.size(), frames < 3 ? 2u : 1u);
        EXPECT_EQ(screen.restores, frames < 3 ? 0 : 1);
    }
}

TEST_F(DisplayEngineTest, AFrameThatCannotBeShownRebuildsTheDisplay)
{
    screen.failPresents = 1;
    Run([&](TPlatform& platform) {
        platform.SetDisplay(800, 600, false);
        const size_t opens = screen.opens.size();
        // Armed again after the set-up, so that this frame's present fails; the failure causes
        // exactly one more open and leaves the display ready.
        screen.failPresents = 1;
        TRenderer::Get()->BeginDraw(false);
        TRenderer::Get()->EndDraw(true);
        EXPECT_EQ(screen.opens.size(), opens + 1);
        EXPECT_TRUE(IsDisplayReady());
    });
    EXPECT_NE(Log().find(TDisplaySetup::kFrameNotShownLog), std::string::npos);
}

std::vector<std::string> sOrder;

class TRecordingAsset final : public TAsset
{
public:
    void Release() override { sOrder.push_back("release"); }
    void Restore() override { sOrder.push_back("restore"); }
};

class TRecordingTask final : public TTask
{
public:
    bool DoTask() override
    {
        sOrder.push_back("refresh");
        return true;
    }
};

TEST_F(DisplayEngineTest, ASetUpReleasesAssetsThenRestoresThemAndRunsTheRefreshTasks)
{
    sOrder.clear();
    TEngineSeams::Factories().windowManager = [] {
        return std::make_unique<TStandInWindows>([] { sOrder.push_back("invalidate"); });
    };
    Run([&](TPlatform& platform) {
        const auto asset = std::make_shared<TRecordingAsset>();
        platform.GetAssetManager().Add("probe", asset);
        platform.AddRefreshTask(std::make_unique<TRecordingTask>());
        // Cleared after registering, so only the events caused by the following set-up are
        // compared.
        sOrder.clear();
        DisplaySetup().SetDisplay({.width = 800, .height = 600});
        platform.GetAssetManager().Remove("probe");
    });
    // One set-up releases assets, restores them, runs the refresh task, and then invalidates
    // twice.
    const std::vector<std::string> expected = {"release", "restore", "refresh", "invalidate",
                                               "invalidate"};
    EXPECT_EQ(sOrder, expected);
}

TEST_F(DisplayEngineTest, TheFirstDisplayGivesThePlatformsCursor)
{
    Run([&](TPlatform& platform) {
        platform.SetDisplay(800, 600, false);
        platform.SetDisplay(640, 480, false);
    });
    // The built-in arrow, with its magenta ground transparent and the hot spot at (2, 2).
    EXPECT_EQ(screen.cursorImages, 1);
    ASSERT_EQ(screen.cursorPixels.size(), 32u * 32u);
    EXPECT_EQ(screen.cursorPixels[31 * 32 + 31], 0u);
    EXPECT_EQ(screen.cursorPixels[0], 0xFF000000u); // the arrow's outline at its tip
    EXPECT_EQ(screen.hotX, 2);
    EXPECT_EQ(screen.hotY, 2);
    ASSERT_FALSE(screen.cursorShows.empty());
    EXPECT_TRUE(screen.cursorShows.back());
}

} // namespace
