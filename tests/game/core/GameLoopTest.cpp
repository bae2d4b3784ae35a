// The game's event loop rules on the tests' in-process engine, over a small content of
// the test's own: a front window in a dialog flow, a pause window and a close question.

#include "game/core/GameLoop.h"

#include "engine/foundation/app/TEvent.h"
#include "engine/foundation/app/TPlatform.h"
#include "engine/graphics/TDXContext.h"
#include "engine/graphics/TDisplaySetup.h"
#include "engine/graphics/TDxDisplayHandler.h"
#include "engine/script/TScript.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/message/TMessage.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/GameStartup.h"
#include "game/core/data/UserManager.h"
#include "game/core/display/ScreenTransform.h"
#include "game/core/game/BaseGame.h"
#include "tests/game/core/game/GameTestSupport.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/TEngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using YOLT::Core::BaseGame;
using YOLT::Core::GameLoop;
using YOLT::Core::ScreenTransform;
using YOLT::Core::StartGame;
using YOLT::Core::StopGame;
using YOLT::Core::UserManager;
using YOLT::Core::Testing::ScriptedActivity;
using YOLT::Core::Testing::ScriptedActivityStack;

// Each test writes its own small content into the engine before starting it, so the front window,
// the pause window and the close question all come from the strings below rather than from the
// game's content.
class GameLoopOnEngine : public EngineStateTest
{
protected:
    void SetUp() override
    {
        // The main script opens only the front dialog, which is the window the activation and
        // close tests start from.
        mEngine.WriteContent("scripts/mainloop.lua",
                             "return function() DoMainWindow('scripts/windows/front.lua') end");
        mEngine.WriteContent("scripts/windows/front.lua",
                             "MakeDialog { Window { name = 'front', w = 100, h = 100 } }");
        // The pause window is named 'pausemenu'; the activation test counts windows by that name
        // to tell whether a pause was opened.
        mEngine.WriteContent("scripts/windows/wndpause.lua",
                             "MakeDialog { Window { name = 'pausemenu', w = 50, h = 50 } }");
        // The close question only counts how often it ran in the global gAsked, so the tests can
        // read the number of questions without a real window to answer.
        mEngine.WriteContent("scripts/quitverify.lua", "gAsked = (gAsked or 0) + 1");
        TEngineFixture::TOptions options;
        // The engine is prepared as the game prepares it; width 0 leaves opening the display to
        // the game.
        options.install = YOLT::Core::PrepareGameEngine;
        options.width = 0;
        ASSERT_TRUE(mEngine.Start(options));
        ASSERT_TRUE(StartGame(mEngine.Platform()));
        // One 16 ms step lets the main script's front window appear before any test looks for it.
        mEngine.Step(16);
        // The transform is reset to its default-constructed value so none is left over from
        // start-up; TearDown resets it again so the full-screen test's changes do not reach later
        // tests.
        ScreenTransform::Instance() = ScreenTransform();
    }
    void TearDown() override
    {
        // TearDown runs before the fixture's members are destroyed, so the game stops while
        // mEngine still exists.
        StopGame();
        ScreenTransform::Instance() = ScreenTransform();
    }

    // Hands an event record to the game's loop, then lets the engine turn.
    bool Send(int type, int param = 0)
    {
        TEvent event;
        event.type = type;
        event.param = param;
        // The return value says whether the game's loop goes on; the close test expects it to turn
        // false only on kQuit.
        const bool goesOn = GameLoop::HandleEvent(event);
        // The step comes after the event so that any window the event opens, such as the pause
        // window, exists before the caller counts.
        mEngine.Step(16);
        return goesOn;
    }
    // Windows named "pausemenu" in the whole window tree.
    static int CountNamed(const TWindow& window, const TString& name)
    {
        // Each window counts itself when its name matches and adds its children's counts; a root
        // with one 'pausemenu' child gives 0 + 1 = 1.
        int count = window.GetName() == name ? 1 : 0;
        for (const auto& child : window.GetChildren())
            count += CountNamed(*child, name);
        return count;
    }
    int PauseWindows() { return CountNamed(*mEngine.Windows().GetRootWindow(), "pausemenu"); }
    void StartActivity()
    {
        auto activities = std::make_unique<ScriptedActivityStack>();
        // One scripted activity on the stack gives the game something running that a loss of
        // activation can pause.
        activities->Push(std::make_unique<ScriptedActivity>(1.0f, 0.0f));
        BaseGame::Instance()->SetActivities(std::move(activities));
    }

    TEngineFixture mEngine;
};

TEST_F(GameLoopOnEngine, LosingActivationDuringAnActivityPausesItOnce)
{
    ASSERT_NE(mEngine.Windows().GetRootWindow()->FindChild("front"), nullptr);
    // Before StartActivity there is no activity, so losing activation opens no pause window.
    EXPECT_TRUE(Send(TEvent::kActivation, 0));
    EXPECT_EQ(PauseWindows(), 0) << "no activity: nothing to pause";
    StartActivity();
    EXPECT_TRUE(Send(TEvent::kActivation, 1));
    EXPECT_EQ(PauseWindows(), 0) << "gaining activation pauses nothing";
    EXPECT_TRUE(Send(TEvent::kActivation, 0));
    EXPECT_EQ(PauseWindows(), 1);
    // A second loss while the pause window is open must not open another one, so the count stays
    // 1.
    EXPECT_TRUE(Send(TEvent::kActivation, 0));
    EXPECT_EQ(PauseWindows(), 1) << "the pause window is open already";
}

TEST_F(GameLoopOnEngine, ACloseRequestAsksTheQuestionAndTheLoopGoesOn)
{
    EXPECT_TRUE(Send(TEvent::kClose));
    EXPECT_TRUE(Send(TEvent::kClose));
    // Two close requests ran the question script twice, so gAsked reads 2.
    EXPECT_EQ(mEngine.WindowScript().GetGlobalNumber("gAsked"), 2);
    for (int i = 0; i < 5; ++i)
        mEngine.Step(16);
    // Five further steps show that asking alone does not end the engine; only kQuit makes Send
    // return false.
    EXPECT_FALSE(mEngine.HasQuit()) << "only the answer ends the game";
    EXPECT_FALSE(Send(TEvent::kQuit));
}

TEST_F(GameLoopOnEngine, ACloseRequestStillReachesTheWindowManager)
{
    // A message waiting in the window manager's queue is handled when an event reaches
    // the manager: here one that closes the front window.
    TModalWindow* front = mEngine.Windows().GetTopModal();
    ASSERT_NE(front, nullptr);
    ASSERT_NE(front->FindChild("front"), nullptr);
    // The queued message is handled only when an event reaches the window manager, so the front
    // window leaving the top proves the game passed the close event on after asking.
    mEngine.Windows().QueueMessage(
        std::make_unique<TMessage>(TMessage::kCloseWindow, front->GetIdString()));
    TEvent close;
    close.type = TEvent::kClose;
    EXPECT_TRUE(GameLoop::HandleEvent(close));
    EXPECT_EQ(mEngine.WindowScript().GetGlobalNumber("gAsked"), 1) << "asked first";
    EXPECT_NE(mEngine.Windows().GetTopModal(), front) << "the manager took the event";
}

TEST_F(GameLoopOnEngine, TheEnginesFullScreenSwitchLeavesThePlayAreaWholeAndIsSaved)
{
    TDxDisplayHandler::Get()->GetSetup().GetContext().SetDesktopMode(-1, 1280, 800);
    // Parameter 1 switches to full screen and 0 switches back; after each switch the transform
    // must still be the identity, and the saved user setting must follow the platform's state.
    EXPECT_TRUE(Send(TEvent::kFullScreenToggled, 1));
    EXPECT_TRUE(ScreenTransform::Instance().IsIdentity()) << "the engine fits the picture";
    EXPECT_EQ(UserManager::Instance().IsFullscreenSaved(), mEngine.Platform().IsFullScreen());
    EXPECT_TRUE(Send(TEvent::kFullScreenToggled, 0));
    EXPECT_TRUE(ScreenTransform::Instance().IsIdentity());
}

} // namespace
