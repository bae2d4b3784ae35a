// The tutorial's pop-up and arrows on the in-process engine: the pop-up placed at the
// top right with the step's text, hidden between steps, built anew after it went with
// its popped dialog (never reached once freed), and closed for good.

#include "game/spa/tutorial/TutorialWindowView.h"

#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/widgets/TText.h"
#include "engine/ui/window/TModalWindow.h"
#include "engine/ui/window/TWindowRef.h"
#include "game/core/windows/WndTutorialPopUp.h"
#include "tests/support/TEngineFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace YOLT::Velmora;
using YOLT::Core::WndTutorialPopUp;

class TutorialWindowViewOnEngine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mEngine.WriteContent(TutorialWindowView::kScript,
                             "MakeDialog { WndTutorialPopUp { name = 'WndTutorialPopUp',"
                             " w = 240, h = 80,"
                             " Text { name = 'txtEntryDesc', w = 240, h = 80, label = '' } } }");
        ASSERT_TRUE(mEngine.Start());
        mEngine.Windows().RegisterWindowType("WndTutorialPopUp", &WndTutorialPopUp::Create);
    }

    static std::string TextOf(TWindow* popUp)
    {
        auto* text = popUp != nullptr ? popUp->FindChild<TText>("txtEntryDesc") : nullptr;
        return text != nullptr ? text->GetText().CStr() : "(none)";
    }

    TEngineFixture mEngine;
};

TEST_F(TutorialWindowViewOnEngine, ThePopUpShowsEachStepAtTheTopRight)
{
    TutorialWindowView view(20, 20, nullptr);
    TWindow* popUp = view.GetPopUp();
    ASSERT_NE(WindowCast<WndTutorialPopUp>(popUp), nullptr);
    EXPECT_FALSE(popUp->IsShown()) << "hidden until a step shows";

    view.ShowStep("Drag her to the changing room.");
    EXPECT_TRUE(popUp->IsShown());
    EXPECT_EQ(popUp->GetLeft(), 800 - 20 - 240);
    EXPECT_EQ(popUp->GetTop(), 20);
    EXPECT_EQ(TextOf(popUp), "Drag her to the changing room.");
    view.HideStep();
    EXPECT_FALSE(popUp->IsShown());
    EXPECT_EQ(view.GetPopUp(), popUp) << "kept for the next step";
}

TEST_F(TutorialWindowViewOnEngine, APopUpGoneWithItsDialogIsBuiltAnew)
{
    TModalWindow* dialog = mEngine.Windows().PushModal(std::make_unique<TModalWindow>());
    TutorialWindowView view(20, 20, nullptr);
    const TWindowRef first(view.GetPopUp());
    ASSERT_TRUE(first);
    view.ShowStep("one");

    mEngine.Windows().DoPopModal(dialog->GetIdString());
    mEngine.Step(16);
    EXPECT_FALSE(first);
    EXPECT_EQ(view.GetPopUp(), nullptr);
    view.HideStep(); // nothing to hide: no use of the freed window

    view.ShowStep("two");
    TWindow* second = view.GetPopUp();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetParent(), mEngine.Windows().GetRootWindow());
    EXPECT_TRUE(second->IsShown());
    EXPECT_EQ(TextOf(second), "two");
}

TEST_F(TutorialWindowViewOnEngine, ClosingThePopUpDeletesIt)
{
    TutorialWindowView view(20, 20, nullptr);
    const TWindowRef popUp(view.GetPopUp());
    ASSERT_TRUE(popUp);
    view.ClosePopUp();
    mEngine.Step(16);
    EXPECT_FALSE(popUp);
    view.ClosePopUp();
    view.HideStep();
}

TEST_F(TutorialWindowViewOnEngine, ArrowsComeAndGo)
{
    TutorialWindowView view(20, 20, nullptr);
    view.AddArrow(TVec3(100, 200, 1));
    view.AddArrow(TVec3(300, 200, 1));
    EXPECT_EQ(view.GetArrowCount(), 2u);
    view.UpdateArrows();
    view.ClearArrows();
    EXPECT_EQ(view.GetArrowCount(), 0u);
}

TEST_F(TutorialWindowViewOnEngine, AScriptWithoutThePopUpIsLogged)
{
    mEngine.WriteContent(TutorialWindowView::kScript, "MakeDialog { }");
    TutorialWindowView view(20, 20, nullptr);
    view.ShowStep("x");
    EXPECT_EQ(view.GetPopUp(), nullptr);
    EXPECT_NE(mEngine.Log().find("spa: tutorial: scripts/windows/wndtutorialpopup.lua made no "
                                 "window WndTutorialPopUp"),
              std::string::npos);
}

} // namespace
