// The game window on the tests' in-process engine: the game's pace under loop turns of
// any length (with vertical sync on and off), a stall that is not caught up in full,
// steps sharing a wake-up, the game standing still under a dialog, and the input handed
// to the game object.

#include "game/core/windows/WndGame.h"

#include "engine/foundation/app/TEvent.h"
#include "engine/foundation/core/Settings.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/game/BaseGame.h"
#include "tests/game/core/game/GameTestSupport.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/TEngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using YOLT::Core::BaseGame;
using YOLT::Core::WndGame;
using YOLT::Core::WndYolt;
using YOLT::Core::Testing::ScriptedActivity;
using YOLT::Core::Testing::ScriptedActivityStack;

// The engine with a game object running one scripted activity (a point moving 0.5
// pixels right and 0.25 down per step) in a game window on the root screen.
class GameWindowScene
{
public:
    explicit GameWindowScene(bool vsync)
    {
        if (!mEngine.Start())
            return;
        SetConfig("vsync", vsync ? "1" : "0");
        mEngine.Windows().RegisterWindowType("WndGame", &WndGame::Create);
        BaseGame& game = BaseGame::Create();
        auto activities = std::make_unique<ScriptedActivityStack>();
        mActivity = &activities->Push(std::make_unique<ScriptedActivity>(0.5f, 0.25f));
        game.SetActivities(std::move(activities));
        mEngine.Windows().RunScriptString(
            mEngine.Windows().GetRootWindow(),
            "MakeDialog { WndGame { name = 'game', x = 0, y = 0, w = 800, h = 600 } }");
        mWindow = mEngine.Windows().GetRootWindow()->FindChild("game");
    }
    ~GameWindowScene() { BaseGame::Destroy(); }

    // Loop turns of turnMs until totalMs have passed, then one turn that takes no time
    // (a step due at the last turn's very moment runs at the next turn).
    void Run(int totalMs, int turnMs)
    {
        for (int elapsed = 0; elapsed < totalMs; elapsed += turnMs)
            mEngine.Step(static_cast<uint32_t>(turnMs));
        mEngine.Step(0);
    }

    TEngineFixture mEngine;
    ScriptedActivity* mActivity = nullptr;
    TWindow* mWindow = nullptr;
};

using WndGameOnEngine = EngineStateTest;

TEST_F(WndGameOnEngine, TheGameKeepsItsPaceWhateverALoopTurnTakes)
{
    struct TCase
    {
        int turnMs;
        bool vsync;
    };
    const TCase cases[] = {{1, false}, {1, true},   {8, false},  {16, false}, {16, true},
                           {20, true}, {25, false}, {40, false}, {50, true}};
    for (const TCase& test : cases) {
        GameWindowScene scene(test.vsync);
        ASSERT_NE(scene.mWindow, nullptr) << scene.mEngine.Log();
        ASSERT_EQ(scene.mWindow->GetClassName(), std::string("WndGame"));
        scene.Run(2000, test.turnMs);
        EXPECT_EQ(scene.mActivity->steps, 250) << test.turnMs << " ms, vsync " << test.vsync;
        EXPECT_FLOAT_EQ(scene.mActivity->x, 125.0f) << test.turnMs << " ms";
        EXPECT_FLOAT_EQ(scene.mActivity->y, 62.5f) << test.turnMs << " ms";
    }
}

TEST_F(WndGameOnEngine, AStallIsCaughtUpOnlyInPart)
{
    struct TCase
    {
        int stallMs;
        int steps; // in the turn after the stall
    };
    // Up to a second late the game catches up at most kMostStepsPerTurn steps; later than
    // that the engine's task starts again from now with one step.
    const TCase cases[] = {{100, 12}, {500, WndGame::kMostStepsPerTurn}, {3000, 1}};
    for (const TCase& test : cases) {
        GameWindowScene scene(false);
        ASSERT_NE(scene.mWindow, nullptr);
        scene.Run(800, 16);
        ASSERT_EQ(scene.mActivity->steps, 100);
        scene.mEngine.Step(static_cast<uint32_t>(test.stallMs));
        EXPECT_EQ(scene.mActivity->steps, 100 + test.steps) << test.stallMs;
        // And the pace goes on from there.
        const int afterStall = scene.mActivity->steps;
        scene.Run(800, 16);
        EXPECT_EQ(scene.mActivity->steps, afterStall + 100) << test.stallMs;
    }
}

// Woken only when its task asks, the game window takes one step a wake-up, or as many as
// the activity lets share one, at the same pace: a step every kStepMs (the one due at the
// very moment of a wake-up may wait for the next).
TEST_F(WndGameOnEngine, StepsShareAWakeUpAsTheActivityAllows)
{
    constexpr int kStepMs = WndGame::kStepMs;
    for (int stepsPerWake : {1, 4}) {
        SCOPED_TRACE(stepsPerWake);
        GameWindowScene scene(false);
        ASSERT_NE(scene.mWindow, nullptr);
        scene.mActivity->stepsPerWake = stepsPerWake;
        scene.Run(80, kStepMs);
        const int stepsBefore = scene.mActivity->steps;
        int wakes = 0;
        int elapsed = 0;
        while (elapsed < 2000) {
            const int wait = scene.mWindow->GetAnimTask()->TimeUntilDue();
            ASSERT_GT(wait, 0);
            ASSERT_LE(wait, (stepsPerWake + 1) * kStepMs);
            scene.mEngine.Step(static_cast<uint32_t>(wait));
            elapsed += wait;
            ++wakes;
        }
        EXPECT_NEAR(scene.mActivity->steps - stepsBefore, elapsed / kStepMs, 1);
        EXPECT_NEAR(wakes, elapsed / (stepsPerWake * kStepMs), 1);
    }
}

TEST_F(WndGameOnEngine, TheGameStandsStillUnderADialogAndGoesOnWhereItStopped)
{
    GameWindowScene scene(false);
    ASSERT_NE(scene.mWindow, nullptr);
    scene.Run(400, 16);
    ASSERT_EQ(scene.mActivity->steps, 50);
    auto dialog = std::make_unique<TModalWindow>();
    dialog->SetName("pausemenu");
    scene.mEngine.Windows().PushModal(std::move(dialog));
    scene.Run(1000, 16);
    EXPECT_EQ(scene.mActivity->steps, 50);
    scene.mEngine.Windows().DoPopModal("pausemenu");
    scene.Run(400, 16);
    EXPECT_EQ(scene.mActivity->steps, 100);
    EXPECT_FLOAT_EQ(scene.mActivity->x, 50.0f);
}

// The game's own dialog may find its clock running while another dialog lies above it
// (a dialog opened over a window that was not the top one leaves it running): the game
// still waits for the dialog above to close.
TEST_F(WndGameOnEngine, TheGameStandsStillUnderADialogEvenWithItsClockRunning)
{
    GameWindowScene scene(false);
    ASSERT_NE(scene.mWindow, nullptr);
    scene.Run(400, 16);
    ASSERT_EQ(scene.mActivity->steps, 50);
    auto dialog = std::make_unique<TModalWindow>();
    dialog->SetName("story");
    scene.mEngine.Windows().PushModal(std::move(dialog));
    scene.mWindow->GetModalParent()->GetClock().Start();
    scene.Run(1000, 16);
    EXPECT_EQ(scene.mActivity->steps, 50);
    scene.mEngine.Windows().DoPopModal("story");
    scene.Run(400, 16);
    // (the clock started anew may drop the step that was due at that moment)
    EXPECT_NEAR(scene.mActivity->steps, 100, 1);
}

TEST_F(WndGameOnEngine, AStepThatOpensADialogEndsTheTurnsCatchUp)
{
    struct TCase
    {
        int turnMs; // the turn in which step 60 opens the dialog
    };
    const TCase cases[] = {{40}, {100}, {400}};
    for (const TCase& test : cases) {
        GameWindowScene scene(false);
        ASSERT_NE(scene.mWindow, nullptr);
        TWindowManager& windows = scene.mEngine.Windows();
        scene.mActivity->onStep = [&windows](int steps) {
            if (steps != 60)
                return;
            auto dialog = std::make_unique<TModalWindow>();
            dialog->SetName("message");
            windows.PushModal(std::move(dialog));
        };
        scene.Run(464, 16);
        ASSERT_EQ(scene.mActivity->steps, 58);
        scene.mEngine.Step(static_cast<uint32_t>(test.turnMs));
        EXPECT_EQ(scene.mActivity->steps, 60) << test.turnMs << " ms";
        scene.Run(500, 16);
        EXPECT_EQ(scene.mActivity->steps, 60) << "still under the dialog";
        windows.DoPopModal("message");
        scene.Run(80, 16);
        EXPECT_GT(scene.mActivity->steps, 60) << "on again once it closed";
    }
}

TEST_F(WndGameOnEngine, TheWindowHandsInputToTheGame)
{
    GameWindowScene scene(false);
    ASSERT_NE(scene.mWindow, nullptr);
    scene.Run(16, 16);
    EXPECT_EQ(scene.mEngine.Windows().GetFocusWindow(), scene.mWindow);
    WndGame& window = static_cast<WndGame&>(*scene.mWindow);
    for (TClassId kind : {WndGame::ClassId(), WndYolt::ClassId(), TWindow::ClassId()})
        EXPECT_TRUE(window.IsKindOf(kind)) << "a game window, a plain game window, a window";
    EXPECT_NE(KindCast<WndYolt>(scene.mWindow), nullptr);
    EXPECT_TRUE(window.OnMouseDown(TPoint{5, 6}));
    EXPECT_TRUE(window.OnMouseButton(TPoint{7, 8}, TEvent::kRightDown));
    EXPECT_FALSE(window.OnMouseButton(TPoint{7, 8}, TEvent::kMiddleDown));
    EXPECT_TRUE(window.OnMouseMove(TPoint{9, 10}));
    EXPECT_TRUE(window.OnMouseUp(TPoint{11, 12}));
    EXPECT_TRUE(window.OnKeyDown(65, 0));
    EXPECT_EQ(
        scene.mActivity->input,
        (std::vector<std::string>{"down 5,6", "right 7,8", "move 9,10", "up 11,12", "key 65 0"}));
    // Drawn with the window tree, at the next frame.
    EXPECT_TRUE(scene.mEngine.StepUntil([&] { return scene.mActivity->draws > 0; }, 16, 300));
}

} // namespace
