// Screen transitions on the tests' in-process engine: the photograph of every dialog, the
// opening of the next window between its callbacks, the length of the fade, and the game
// object's fades through them.

#include "game/core/windows/WndTransition.h"

#include "engine/graphics/TRenderer.h"
#include "engine/graphics/TTexture.h"
#include "engine/script/TScript.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/game/BaseGame.h"
#include "game/core/windows/TransitionCallback.h"
#include "game/core/windows/TransitionFade.h"
#include "game/core/windows/TransitionStarts.h"
#include "game/core/windows/WindowTransitions.h"
#include "tests/game/core/game/GameTestSupport.h"
#include "tests/game/core/graphics/TexturePixels.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/TEngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace YOLT::Core;

// Two different colours, so that one pixel of the photograph tells which window drew it; only the
// low 24 bits are compared, so the alpha byte does not matter.
constexpr uint32_t kFrontColour = 0xFF20A040;
constexpr uint32_t kDialogColour = 0xFFC03020;

// A window that fills itself with the colour its name gives ("front" or "dialog").
class SolidWindow final : public TWindow
{
public:
    static std::unique_ptr<TWindow> Create() { return std::make_unique<SolidWindow>(); }
    // The colour is chosen by the window's name, so one registered type serves both the front
    // window and the dialog.
    void Draw() override
    {
        const uint32_t colour = GetName() == "dialog" ? kDialogColour : kFrontColour;
        if (TRenderer* renderer = TRenderer::Get())
            renderer->FillRect(0, 0, GetWidth(), GetHeight(), colour);
    }
};

class WndTransitionOnEngine : public EngineStateTest
{
protected:
    // Solid and WndTransition are registered in the started hook, before the main loop opens the
    // front window.
    void SetUp() override
    {
        mEngine.WriteContent("scripts/mainloop.lua",
                             "return function() DoMainWindow('scripts/windows/front.lua') end");
        mEngine.WriteContent(
            "scripts/windows/front.lua",
            "MakeDialog { Solid { name = 'front', x = 0, y = 0, w = 800, h = 600 } }");
        mEngine.WriteContent("scripts/windows/dialog.lua",
                             "MakeDialog { Solid { name = 'dialog', x = 300, y = 200, w = 200, "
                             "h = 100 } }");
        // Tiny windows for the transitions to open; wndlevelselectorx is the one the game's end of
        // an activity opens in the last test.
        for (const char* name : {"next", "above", "wndlevelselectorx"})
            mEngine.WriteContent(std::string("scripts/windows/") + name + ".lua",
                                 std::string("MakeDialog { Window { name = '") + name +
                                     "', w = 10, h = 10 } }");
        // A WndTransition made directly by a window script, not through a start function.
        mEngine.WriteContent("scripts/windows/scripted.lua",
                             "MakeDialog { WndTransition { name = 'scripted' } }");
        TEngineFixture::TOptions options;
        options.started = [](TPlatform&) {
            GetWindowManager()->RegisterWindowType("Solid", &SolidWindow::Create);
            GetWindowManager()->RegisterWindowType("WndTransition", &WndTransition::Create);
        };
        ASSERT_TRUE(mEngine.Start(options));
        TWindowManager& windows = mEngine.Windows();
        ASSERT_TRUE(windows.RunScriptFile(windows.GetRootWindow(), "scripts/mainloop.lua"));
        mEngine.Step(16);
        // Each test begins with the front window on top.
        ASSERT_NE(Top()->FindChild("front"), nullptr);
    }

    TModalWindow* Top() { return mEngine.Windows().GetTopModal(); }
    bool HasTop(const char* name) { return Top() != nullptr && Top()->FindChild(name) != nullptr; }
    // Steps of the transition's period until no transition lives; the steps taken.
    int StepUntilDone()
    {
        int steps = 0;
        while (WndTransition::IsTransitionActive() && steps < 100) {
            mEngine.Step(WndTransition::kStepMs);
            ++steps;
        }
        return steps;
    }

    TEngineFixture mEngine;
};

// The dialog spans (300, 200) to (500, 300), so (400, 250) lies on it and (10, 10) only on the
// front window.
TEST_F(WndTransitionOnEngine, ThePhotographShowsTheFrontWindowAndTheDialogsAboveIt)
{
    mEngine.Windows().RunScriptString(Top(), "DoModal('scripts/windows/dialog.lua')");
    mEngine.Step(16);
    ASSERT_TRUE(HasTop("dialog"));
    WndTransition* fade = StartFadeTransition();
    ASSERT_NE(fade, nullptr);
    ASSERT_NE(fade->GetSnapshot(), nullptr);
    TTexture& photo = *fade->GetSnapshot();
    EXPECT_EQ(photo.GetWidth(), 800);
    EXPECT_EQ(photo.GetHeight(), 600);
    EXPECT_EQ(PixelAt(photo, 10, 10) & 0xFFFFFF, kFrontColour & 0xFFFFFF);
    EXPECT_EQ(PixelAt(photo, 400, 250) & 0xFFFFFF, kDialogColour & 0xFFFFFF);
}

TEST_F(WndTransitionOnEngine, AFadeOpensNothingAndEndsAfterItsSteps)
{
    // A fade alone must leave the modal stack as deep as it found it.
    const size_t depth = mEngine.Windows().GetModalStack().size();
    WndTransition* fade = StartFadeTransition();
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(WndTransition::IsTransitionActive());
    EXPECT_EQ(StepUntilDone(), 24);
    EXPECT_EQ(mEngine.Windows().GetModalStack().size(), depth);
    EXPECT_TRUE(HasTop("front"));
}

TEST_F(WndTransitionOnEngine, TheFadeTakes24StepsFromFullAlpha)
{
    // Built with no target and not begun, the fade has nothing to do and reports done.
    TransitionFade fade(nullptr);
    EXPECT_TRUE(fade.IsDone()) << "nothing to fade before Begin";
    ASSERT_TRUE(fade.Begin(TTexture::Create(8, 8, false)));
    int steps = 0;
    while (!fade.IsDone() && steps < 100) {
        fade.Step();
        ++steps;
    }
    EXPECT_EQ(steps, 24);
    // After its 24 steps the alpha has fallen to at most kDoneAlpha.
    EXPECT_LE(fade.GetAlpha(), TransitionFade::kDoneAlpha);
}

TEST_F(WndTransitionOnEngine, TheNextWindowOpensBetweenItsCallbacks)
{
    // How the window is opened, which script it opens and the calls expected; an empty script
    // opens nothing and neither callback is called.
    struct TCase
    {
        bool doModal;
        const char* script;
        std::vector<std::string> expected;
    };
    const TCase cases[] = {
        {false, "next", {"before without next", "after with next"}},
        {true, "above", {"before without above", "after with above"}},
        {false, "", {}},
    };
    for (const TCase& test : cases) {
        std::vector<std::string> calls;
        // Each callback records when it ran and whether the script's window was on top then, so
        // before must see it missing and after present.
        auto record = [this, &calls, &test](const char* when) {
            return std::make_unique<TransitionCallback>([this, &calls, &test, when] {
                calls.push_back(std::string(when) + (HasTop(test.script) ? " with " : " without ") +
                                test.script);
            });
        };
        const size_t depth = mEngine.Windows().GetModalStack().size();
        // The script name gets ".lua" added; an empty name stays an empty TString.
        const TString script = test.script[0] != '\0' ? TString(test.script) + ".lua" : TString();
        WndTransition* window = CreateTransitionWindow(script, test.doModal);
        ASSERT_NE(window, nullptr);
        window->SetBeforeOpen(record("before"));
        window->SetAfterOpen(record("after"));
        EXPECT_EQ(StepUntilDone(), 24) << test.script;
        EXPECT_EQ(calls, test.expected) << test.script;
        // A swap replaces the top modal, leaving the depth unchanged, while DoModal adds one.
        const size_t opened = mEngine.Windows().GetModalStack().size() - depth;
        EXPECT_EQ(opened, test.doModal ? 1u : 0u) << test.script;
        if (test.script[0] != '\0') {
            EXPECT_TRUE(HasTop(test.script));
        }
        // The modal is popped and a step taken so the next case starts from the same depth.
        if (test.doModal)
            mEngine.Windows().PopModal();
        mEngine.Step(16);
    }
}

TEST_F(WndTransitionOnEngine, TheSecondOfTwoTransitionsKeepsTheFlagUntilItEnds)
{
    StartFadeTransition();
    // The second fade starts ten steps into the first, which ends fourteen steps later; at step 20
    // only the second, 20 of its 24 steps in, can hold the flag.
    mEngine.Step(WndTransition::kStepMs * 10);
    StartFadeTransition();
    int steps = 0;
    bool activeAfterFirstEnded = false;
    while (WndTransition::IsTransitionActive() && steps < 100) {
        mEngine.Step(WndTransition::kStepMs);
        ++steps;
        if (steps == 20)
            activeAfterFirstEnded = WndTransition::IsTransitionActive();
    }
    EXPECT_TRUE(activeAfterFirstEnded);
    EXPECT_FALSE(WndTransition::IsTransitionActive());
}

TEST_F(WndTransitionOnEngine, AWindowDeletedElsewhereEndsItsAnimator)
{
    WndTransition* window = StartTransitionSwapToModal("next.lua");
    ASSERT_NE(window, nullptr);
    // RemoveOverlay hands back the window and reset destroys it; the flag must clear at once,
    // before any step.
    mEngine.Windows().RemoveOverlay(window).reset();
    EXPECT_FALSE(WndTransition::IsTransitionActive());
    EXPECT_FALSE(WndTransition::IsTransitionActive());
    mEngine.Step(WndTransition::kStepMs * 5);
    // The deleted transition never swapped in next.lua, so the front window stays on top.
    EXPECT_TRUE(HasTop("front")) << "the deleted transition opened nothing";
}

TEST_F(WndTransitionOnEngine, AWindowScriptsTransitionHasNoEffectAndEndsOnlyWhenDeleted)
{
    mEngine.Windows().RunScriptString(Top(), "DoModal('scripts/windows/scripted.lua')");
    mEngine.Step(16);
    ASSERT_NE(Top()->FindChild("scripted"), nullptr);
    // Forty periods are well past the 24 of a fade, yet a script-made transition still holds the
    // flag.
    mEngine.Step(WndTransition::kStepMs * 40);
    EXPECT_TRUE(WndTransition::IsTransitionActive());
    // The swap replaces the dialog that holds the transition, deleting it, which ends the flag.
    mEngine.Windows().RunScriptString(Top(), "SwapToModal('scripts/windows/next.lua')");
    mEngine.Step(16);
    EXPECT_FALSE(WndTransition::IsTransitionActive());
}

// The game object's end of an activity through the real transitions: its activities are
// popped just before the level selector opens, and nothing more starts meanwhile.
TEST_F(WndTransitionOnEngine, TheGameEndsAnActivityThroughAFade)
{
    BaseGame& game = BaseGame::Create();
    // The stack's pointer is kept before ownership moves into the game, to count its pops.
    auto activities = std::make_unique<Testing::ScriptedActivityStack>();
    Testing::ScriptedActivityStack* stack = activities.get();
    game.SetActivities(std::move(activities));
    game.SetTransitions(std::make_unique<WindowTransitions>());
    stack->Push(std::make_unique<Testing::ScriptedActivity>(1.0f, 0.0f, 1));
    // The first update starts the fade, the second must leave the activity in place, and one
    // period later the activities are popped and the level selector opened.
    game.Update();
    EXPECT_TRUE(WndTransition::IsTransitionActive());
    game.Update();
    EXPECT_EQ(stack->popAlls, 0) << "the activity stays until the photograph is taken";
    mEngine.Step(WndTransition::kStepMs);
    EXPECT_EQ(stack->popAlls, 1);
    EXPECT_TRUE(HasTop("wndlevelselectorx"));
    StepUntilDone();
    // FadeOut from Lua starts another transition once the first has ended.
    mEngine.WindowScript().DoLuaString("FadeOut()");
    EXPECT_TRUE(WndTransition::IsTransitionActive());
    StepUntilDone();
    // The game object was created in this test, so it is destroyed here.
    BaseGame::Destroy();
}

} // namespace
