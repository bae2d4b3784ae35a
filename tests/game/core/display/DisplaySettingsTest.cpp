// The display settings on the tests' in-process engine: the start-up file, the players'
// shared choice of full screen, the switch from scripts and the screen fit that follows
// the mode.

#include "game/core/display/DisplaySettings.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/prefs/TPrefs.h"
#include "engine/graphics/TDXContext.h"
#include "engine/graphics/TDisplaySetup.h"
#include "engine/graphics/TDxDisplayHandler.h"
#include "engine/script/TScript.h"
#include "game/core/data/UserManager.h"
#include "game/core/display/DesktopDisplay.h"
#include "game/core/display/ScreenTransform.h"
#include "game/core/game/BaseGame.h"
#include "tests/game/core/data/TestUsers.h"
#include "tests/game/core/game/GameTestSupport.h"
#include "tests/support/DisplayTestSupport.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/TEngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using YOLT::Core::BaseGame;
using YOLT::Core::DesktopDisplay;
using YOLT::Core::DisplaySettings;
using YOLT::Core::ScreenTransform;
using YOLT::Core::UserManager;
using YOLT::Core::Testing::OpenTestUsers;
using YOLT::Core::Testing::ScriptedActivity;
using YOLT::Core::Testing::ScriptedActivityStack;

// Each case writes its start-up script to this content path before the engine starts, and the same
// path is then handed to ReadConfig or Load.
constexpr const char* kConfig = "scripts/config.lua";

// Changes the desktop size in the display context of the running engine's display handler, so it
// must be called after the engine has started. The desktop size is what a later switch to full
// screen or screen fit reads.
void SetDesktop(int width, int height)
{
    TDxDisplayHandler::Get()->GetSetup().GetContext().SetDesktopMode(-1, width, height);
}

using DisplaySettingsOnEngine = EngineStateTest;

// Each key keeps its default unless the script gives it a value of the right type. The defaults
// are 800 by 600, windowed, with the cursor shown.
TEST_F(DisplaySettingsOnEngine, TheStartUpFileGivesOnlyValuesOfTheRightType)
{
    // A row pairs one start-up script with the four values expected after reading it.
    struct TCase
    {
        const char* config; // null: no file
        int width;
        int height;
        bool fullScreen;
        bool cursor;
    };
    // Numbers for fullscreen or cursor are ignored, as are strings anywhere. Fractions are cut
    // toward zero, so 700.9 gives 700 and -640.5 gives -640. A size too large for an int, such as
    // 1e30, falls back to 800. A script that fails before its assignment leaves every default in
    // place, and so does a missing file.
    const TCase cases[] = {
        {"width = 1024 height = 768 fullscreen = true cursor = false", 1024, 768, true, false},
        {"fullscreen = 1 cursor = 0", 800, 600, false, true},
        {"width = '1024' height = 700.9 fullscreen = 'yes'", 800, 700, false, true},
        {"width = -640.5 height = nil", -640, 600, false, true},
        {"width = 1e30", 800, 600, false, true},
        {"error('broken') width = 1024", 800, 600, false, true},
        {nullptr, 800, 600, false, true},
    };
    for (const TCase& test : cases) {
        // A fresh engine for each row, so that no file or setting from an earlier row carries
        // over.
        TEngineFixture engine;
        if (test.config != nullptr)
            engine.WriteContent(kConfig, test.config);
        ASSERT_TRUE(engine.Start());
        ScreenTransform transform;
        DisplaySettings settings(transform);
        settings.ReadConfig(kConfig);
        // Rows are labelled by their script text, because a row has no name of its own.
        const char* name = test.config != nullptr ? test.config : "(no file)";
        EXPECT_EQ(settings.GetWidth(), test.width) << name;
        EXPECT_EQ(settings.GetHeight(), test.height) << name;
        EXPECT_EQ(settings.IsFullScreenConfigured(), test.fullScreen) << name;
        EXPECT_EQ(settings.IsCursorShown(), test.cursor) << name;
    }
}

// With no player profile, the start-up file's fullscreen value decides. Once any player exists,
// the value saved in the shared prefs wins, even when it contradicts the file.
TEST_F(DisplaySettingsOnEngine, ThePlayersSharedChoiceDecidesOnceAnyPlayerExists)
{
    struct TCase
    {
        bool fileFullScreen;
        const char* player; // null: no profile
        bool savedFullScreen;
        bool expected;
    };
    // The rows pair opposite values for file and prefs, so each expectation shows which source was
    // used.
    const TCase cases[] = {
        {true, nullptr, false, true},
        {false, nullptr, true, false},
        {true, "ann", false, false},
        {false, "ann", true, true},
    };
    for (const TCase& test : cases) {
        TEngineFixture engine;
        engine.WriteContent(kConfig,
                            test.fileFullScreen ? "fullscreen = true" : "fullscreen = false");
        TEngineFixture::TOptions options;
        // Width 0 starts the engine with no display set up yet.
        options.width = 0;
        ASSERT_TRUE(engine.Start(options));
        auto users = OpenTestUsers();
        if (test.player != nullptr)
            users->InsertUser(test.player);
        {
            // The shared choice is stored even without a player.
            TPrefs prefs(true, "wqmzrtkvpsNB", "velmora");
            // The prefs object sits in its own block, so it is gone before the users are opened
            // again and Load reads the choice.
            prefs.SetInt("fullscreen", test.savedFullScreen ? 1 : 0, -1, true);
        }
        // The users are opened again after the prefs are written, so Load works with the manager
        // as it stands after the write.
        users = OpenTestUsers();
        ScreenTransform transform;
        DisplaySettings settings(transform);
        // Load reads the file and the users together, and the resulting mode shows on the platform
        // rather than on the settings object.
        settings.Load(kConfig, *users);
        EXPECT_EQ(engine.Platform().IsFullScreen(), test.expected)
            << test.fileFullScreen << " " << (test.player != nullptr) << " "
            << test.savedFullScreen;
    }
}

// The engine fits the whole picture into a wide screen: the game's own transform stays the
// identity in full screen and back.
TEST_F(DisplaySettingsOnEngine, ScriptsToggleFullScreenAndBackWithThePictureNeverSqueezed)
{
    TEngineFixture engine;
    ASSERT_TRUE(engine.Start());
    ScreenTransform transform;
    DisplaySettings settings(transform);
    // ToggleFullScreen becomes callable from the window script only after this call.
    settings.PublishScriptFunctions(engine.WindowScript().GetState());
    ASSERT_FALSE(engine.Platform().IsFullScreen());

    SetDesktop(1280, 800);
    // The toggle is run inside Lua, so its return value can be kept in a global and checked at the
    // end.
    engine.WindowScript().DoLuaString("first = ToggleFullScreen()");
    EXPECT_TRUE(engine.Platform().IsFullScreen());
    EXPECT_TRUE(transform.IsIdentity()) << "the engine fits the picture at 16:10";

    engine.WindowScript().DoLuaString("second = ToggleFullScreen()");
    EXPECT_FALSE(engine.Platform().IsFullScreen());
    EXPECT_TRUE(transform.IsIdentity());
    // Both calls returned true, once going into full screen and once coming out.
    engine.WindowScript().DoLuaString("both = first == true and second == true");
    // Runs the chunk with one result kept on the stack, which PopBool then takes.
    engine.WindowScript().DoLuaString("return both", -1, 1);
    EXPECT_TRUE(engine.WindowScript().PopBool());
}

// On a 16:10 desktop the window covers the screen, or (X with no window manager) stays a
// window; either way the play area is not squeezed, the engine fitting the picture.
TEST_F(DisplaySettingsOnEngine, ThePlayAreaIsNeverSqueezedWhateverModeTheDisplayRunsIn)
{
    // The same request is tried with full screen granted by the fake screen and with it refused.
    for (const bool granted : {true, false}) {
        TFakeScreen screen;
        screen.desktop = {1280, 800, 60};
        screen.refuseFullScreen = !granted;
        TEngineFixture engine;
        TEngineFixture::TOptions options;
        options.width = 0; // no display yet: the first one comes from the fake
        ASSERT_TRUE(engine.Start(options));
        // After the start, which puts the platform's own window back.
        TFakeOutputScope fake(screen);
        ScreenTransform transform;
        DisplaySettings settings(transform);
        settings.Apply(true);
        EXPECT_EQ(engine.Platform().IsFullScreen(), granted) << granted;
        EXPECT_TRUE(transform.IsIdentity()) << granted;
        // A previous offset of 0 means no earlier fit is waiting to be undone.
        EXPECT_EQ(transform.GetPreviousOffset(), 0) << granted;
        ASSERT_FALSE(screen.opens.empty());
        // The request is full screen even when the screen refuses it.
        EXPECT_TRUE(screen.opens.back().fullScreen) << "full screen was asked for";
        // A granted request opens at the desktop width of 1280. A refused one keeps the 800-wide
        // window.
        EXPECT_EQ(screen.windowWidth, granted ? 1280 : 800) << granted;
        // Stopped inside the loop, so the next iteration can start its own engine.
        engine.Stop();
    }
}

// A fit left in the transform (a process that fitted the play area itself) is undone by
// the next switch, the engine's or the game's own.
TEST_F(DisplaySettingsOnEngine, ASwitchUndoesAFitLeftInTheTransform)
{
    TEngineFixture engine;
    ASSERT_TRUE(engine.Start());
    ScreenTransform transform;
    DisplaySettings settings(transform);
    SetDesktop(1920, 1080);
    // Both directions are checked, first through the toggle callback and then through Apply.
    for (const bool fullScreen : {true, false}) {
        // The transform is fitted again before each switch, so every switch starts with a fit to
        // undo.
        transform.FitToDisplay(1920, 1080);
        settings.OnFullScreenToggled(fullScreen);
        EXPECT_TRUE(transform.IsIdentity()) << fullScreen;
        // Resetting to the identity keeps the undone fit's offset rather than dropping it.
        EXPECT_EQ(transform.GetPreviousOffset(), 100) << "kept to undo the windows' fit";
        transform.FitToDisplay(1920, 1080);
        settings.Apply(fullScreen);
        EXPECT_TRUE(transform.IsIdentity()) << fullScreen;
    }
}

// Once a game has activities, every Apply and every toggle notifies the activity once, and the
// kept offset is committed only after that.
TEST_F(DisplaySettingsOnEngine, TheActivityReplacesItsWindowsThenTheFitCommits)
{
    TEngineFixture engine;
    ASSERT_TRUE(engine.Start());
    ScreenTransform transform;
    DisplaySettings settings(transform);
    SetDesktop(1280, 800);
    transform.FitToDisplay(1280, 800); // a fit left from before
    settings.Apply(true);
    // With no game running, Apply leaves the offset of the earlier fit in place.
    EXPECT_EQ(transform.GetPreviousOffset(), 67) << "no game: nothing re-placed the windows";

    BaseGame& game = BaseGame::Create();
    auto activities = std::make_unique<ScriptedActivityStack>();
    // The pushed activity stays owned by the stack. The reference is used only to count
    // notifications.
    ScriptedActivity& activity = activities->Push(std::make_unique<ScriptedActivity>(0.0f, 0.0f));
    game.SetActivities(std::move(activities));
    settings.Apply(true);
    EXPECT_EQ(activity.displayChanges, 1);
    settings.Apply(false);
    EXPECT_EQ(activity.displayChanges, 2);
    EXPECT_EQ(transform.GetPreviousOffset(), 0) << "committed once the windows were re-placed";
    settings.OnFullScreenToggled(true);
    EXPECT_EQ(activity.displayChanges, 3);
    // Destroys the game made by Create, so the next test starts without one.
    BaseGame::Destroy();
}

TEST_F(DisplaySettingsOnEngine, TheDesktopSizeComesFromTheDisplayContext)
{
    int width = -1;
    int height = -1;
    // Without a running engine the call fails and leaves both outputs as they were.
    EXPECT_FALSE(DesktopDisplay().GetDesktopResolution(width, height)) << "no engine";
    EXPECT_EQ(width, -1);

    TEngineFixture engine;
    ASSERT_TRUE(engine.Start());
    SetDesktop(1280, 1024);
    ASSERT_TRUE(DesktopDisplay().GetDesktopResolution(width, height));
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 1024);
}

} // namespace
