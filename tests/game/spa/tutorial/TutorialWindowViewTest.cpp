// The tutorial's pop-up and arrows on the in-process engine: the pop-up placed at the
// top right with the step's text, hidden between steps, built anew after it went with
// its popped dialog (never reached once freed), and closed for good. Then the bobbing
// arrows of the build's content (scripts/styles/animatedarrows.lua) played frame by
// frame on an arrow-sized picture, as the tutorial and the shop place them: the tip (the
// middle of the picture's top edge) keeps the x of the point the arrow is placed at in
// every frame; the tutorial's arrow stands below its point, its tip bouncing up to just
// below the hearts a guest shows at her feet.

#include "game/spa/tutorial/TutorialWindowView.h"

#include "engine/graphics/DrawState.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/widgets/TText.h"
#include "engine/ui/window/TModalWindow.h"
#include "engine/ui/window/TWindowRef.h"
#include "game/core/anim/AnimatedTSprite.h"
#include "game/core/anim/Animator.h"
#include "game/core/graphics/SpriteBuilders.h"
#include "game/core/windows/WndTutorialPopUp.h"
#include "game/spa/purchase/UpgradeActivity.h"
#include "tests/support/TEngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace YOLT::Velmora;
using YOLT::Core::WndTutorialPopUp;
using YOLT::Core::Tweening::AnimatedTSprite;
using YOLT::Core::Tweening::Animator;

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
    ASSERT_NE(KindCast<WndTutorialPopUp>(popUp), nullptr);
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

// The arrow picture's size (common/stations/overlays/arrow_upgrade.png, pointing up).
constexpr int kArrowWidth = 36;
constexpr int kArrowHeight = 44;
constexpr float kArrowPointX = 300.0f;
constexpr float kArrowPointY = 200.0f;
// How far a guest's row of hearts reaches below her feet: the tutorial's arrow stays below.
constexpr int kHeartsClearance = 12;
// Frames played: more than one loop of either arrow.
constexpr int kArrowFrames = 130;

struct ArrowTip
{
    int x;
    int y;
};

class AnimatedArrows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TEngineFixture::TOptions options;
        options.folder = VELMORA_BINARY_DIR;
        ASSERT_TRUE(mEngine.Start(options));
        mPicture = TTexture::Create(kArrowWidth, kArrowHeight, true);
        ASSERT_NE(mPicture, nullptr);
    }

    // Where the tip of the arrow of that table stands in each frame, placed at the point.
    std::vector<ArrowTip> PlayTips(const char* script, const char* table)
    {
        std::shared_ptr<TSprite> sprite;
        std::unique_ptr<AnimatedTSprite> animated;
        std::unique_ptr<Animator> animator;
        YOLT::Core::CreateSpriteAnimator(sprite, animated, animator, script, table, mPicture,
                                         kArrowPointX, kArrowPointY);
        EXPECT_EQ(mEngine.Log().find(table), std::string::npos) << mEngine.Log();
        animator->Play();
        std::vector<ArrowTip> tips;
        for (int frame = 0; frame < kArrowFrames; ++frame) {
            TRect box;
            sprite->GetBounds(box, DrawState());
            EXPECT_EQ(box.right - box.left, kArrowWidth);
            tips.push_back(ArrowTip{(box.left + box.right) / 2, box.top});
            animator->Tick();
        }
        return tips;
    }

    TEngineFixture mEngine;
    std::shared_ptr<TTexture> mPicture;
};

TEST_F(AnimatedArrows, TheTutorialArrowsTipBouncesUpToJustBelowItsPoint)
{
    const std::vector<ArrowTip> tips = PlayTips(YOLT::Velmora::TutorialWindowView::kArrowScript,
                                                YOLT::Velmora::TutorialWindowView::kArrowTable);
    int highest = INT_MAX;
    int lowest = INT_MIN;
    for (const ArrowTip& tip : tips) {
        EXPECT_EQ(tip.x, static_cast<int>(kArrowPointX));
        highest = std::min(highest, tip.y);
        lowest = std::max(lowest, tip.y);
    }
    EXPECT_EQ(highest, static_cast<int>(kArrowPointY) + kHeartsClearance)
        << "the tip rises to just below the hearts";
    EXPECT_GT(lowest, highest) << "and bounces below them";
    EXPECT_LE(lowest, static_cast<int>(kArrowPointY) + 2 * kHeartsClearance);
}

TEST_F(AnimatedArrows, TheShopsArrowStandsOverItsPoint)
{
    const std::vector<ArrowTip> tips = PlayTips(YOLT::Velmora::UpgradeActivity::kArrowScript,
                                                YOLT::Velmora::UpgradeActivity::kArrowTable);
    for (const ArrowTip& tip : tips) {
        EXPECT_EQ(tip.x, static_cast<int>(kArrowPointX));
        EXPECT_LT(tip.y + kArrowHeight, static_cast<int>(kArrowPointY)) << "above the point";
    }
}

} // namespace
