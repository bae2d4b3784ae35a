// Re-placing named text windows for the screen fit, on the tests' in-process engine.

#include "game/core/display/ScreenFit.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/GameStartup.h"
#include "game/core/display/ScreenTransform.h"
#include "game/core/widgets/YoltButton.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/TEngineFixture.h"

#include <gtest/gtest.h>

namespace {

using YOLT::Core::FitButtonWindowToScreen;
using YOLT::Core::FitTextWindowToScreen;
using YOLT::Core::ScreenTransform;

// The engine gets the game's setup and class registration, and a dialog holds a Text window, a
// plain Window and a YoltButton, each with a name.
class ScreenFitOnEngine : public EngineStateTest
{
protected:
    void SetUp() override
    {
        TEngineFixture::TOptions options;
        options.install = YOLT::Core::PrepareGameEngine;
        // The game's types are registered after the start, so the dialog script can create a
        // YoltButton.
        options.started = [](TPlatform&) { YOLT::Core::RegisterGameTypes(); };
        ASSERT_TRUE(mEngine.Start(options));
        mEngine.Windows().RunScriptString(
            mEngine.Windows().GetRootWindow(),
            "MakeDialog { Text { name = 'score', x = 400, y = 30, w = 100, h = 20 },\n"
            "             Window { name = 'panel', x = 400, y = 50, w = 100, h = 20 },\n"
            "             YoltButton { name = 'play', x = 100, y = 70, w = 100, h = 20 } }");
        // The screen transform is one shared instance, so it is reset here and in TearDown to keep
        // earlier fits out of every test.
        ScreenTransform::Instance() = ScreenTransform();
    }
    void TearDown() override { ScreenTransform::Instance() = ScreenTransform(); }

    // Looks a window up by name under the root, so it finds the dialog's windows.
    TWindow* Find(const char* name) { return mEngine.Windows().GetRootWindow()->FindChild(name); }

    TEngineFixture mEngine;
};

TEST_F(ScreenFitOnEngine, ANamedTextWindowMovesWithTheFitAndBack)
{
    TWindow* score = Find("score");
    ASSERT_NE(score, nullptr);
    ASSERT_EQ(score->GetLeft(), 400);
    ScreenTransform::Instance().FitToDisplay(1920, 1080);
    FitTextWindowToScreen("score");
    // At 1920 by 1080 a window at x 400 stays at 400.
    EXPECT_EQ(score->GetLeft(), 400);
    EXPECT_EQ(score->GetTop(), 30);
    ScreenTransform::Instance().ResetToIdentity();
    FitTextWindowToScreen("score");
    EXPECT_EQ(score->GetLeft(), 400);
    // Commits the kept offset before the next fit, so the next reverse move starts with no earlier
    // offset.
    ScreenTransform::Instance().CommitPrevious();

    ScreenTransform::Instance().FitToDisplay(1280, 800);
    score->MoveTo(100, 30);
    FitTextWindowToScreen("score");
    // At 1280 by 800, x 100 moves to 150 and y stays at 30.
    EXPECT_EQ(score->GetLeft(), 150);
    ScreenTransform::Instance().ResetToIdentity();
    FitTextWindowToScreen("score");
    // The way back lands on 99, not 100, so a fit followed by its reverse can be off by one.
    EXPECT_EQ(score->GetLeft(), 99);
    EXPECT_EQ(score->GetTop(), 30);
}

TEST_F(ScreenFitOnEngine, ANamedButtonMovesWithTheFitAndBack)
{
    TWindow* play = Find("play");
    ASSERT_NE(KindCast<YOLT::Core::YoltButton>(play), nullptr);
    ScreenTransform::Instance().FitToDisplay(1280, 800);
    FitButtonWindowToScreen("play");
    EXPECT_EQ(play->GetLeft(), 150);
    EXPECT_EQ(play->GetTop(), 70);
    // The text-window call leaves a button where it is.
    FitTextWindowToScreen("play");
    EXPECT_EQ(play->GetLeft(), 150) << "a button is no text window";
    ScreenTransform::Instance().CommitPrevious();
    // The offset is committed before the reset, and the button still comes back to 99, the same as
    // the text window did.
    ScreenTransform::Instance().ResetToIdentity();
    FitButtonWindowToScreen("play");
    EXPECT_EQ(play->GetLeft(), 99);
}

// Each call finds either no window of the right class or no window at all. Nothing moves and
// nothing fails, and that includes the empty name.
TEST_F(ScreenFitOnEngine, AMissingWindowOrOneOfAnotherClassIsLeftAlone)
{
    ScreenTransform::Instance().FitToDisplay(1280, 800);
    FitButtonWindowToScreen("score");
    FitButtonWindowToScreen("panel");
    FitButtonWindowToScreen("nothing");
    EXPECT_EQ(Find("score")->GetLeft(), 400);
    FitTextWindowToScreen("panel");
    FitTextWindowToScreen("nothing");
    FitTextWindowToScreen("");
    ASSERT_NE(Find("panel"), nullptr);
    EXPECT_EQ(Find("panel")->GetLeft(), 400);
}

} // namespace
