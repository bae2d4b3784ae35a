// Placing, showing and fitting windows, and the background picture, on the tests'
// in-process engine.

#include "game/core/display/WindowPlacement.h"

#include "engine/graphics/TTexture.h"
#include "engine/graphics/text/TTextLayout.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/widgets/TImage.h"
#include "engine/ui/widgets/TText.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/display/ScreenTransform.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/TEngineFixture.h"
#include "tests/support/UiTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using YOLT::Core::PlaceWindowFromTable;
using YOLT::Core::RefitTextWindowToScreen;
using YOLT::Core::ScaleTextWindowWidthToScreen;
using YOLT::Core::ScreenTransform;
using YOLT::Core::SetBackgroundBitmap;
using YOLT::Core::SetWindowVisible;

// Each test starts the engine and builds one dialog. It holds an 800 x 600 'parent' with a 200 x
// 100 'box', a zero-size 'empty' with 'inner', and text windows. Two of the text windows share a
// 60-word label at widths 300 and 225.
class WindowPlacementOnEngine : public EngineStateTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mEngine.Start());
        mEngine.Windows().RunScriptString(
            mEngine.Windows().GetRootWindow(),
            "MakeDialog { Window { name = 'parent', x = 0, y = 0, w = 800, h = 600,\n"
            "    Window { name = 'box', x = 0, y = 0, w = 200, h = 100 } },\n"
            "  Window { name = 'empty', x = 10, y = 10, w = 0, h = 0,\n"
            "    Window { name = 'inner', x = 0, y = 0, w = 200, h = 100 } },\n"
            "  Text { name = 'line', x = 0, y = 0, w = 300, h = 20 },\n"
            "  Text { name = 'story', x = 0, y = 0, w = 300, h = 400, label = string.rep('ab ', "
            "60) },\n"
            "  Text { name = 'narrow', x = 0, y = 0, w = 225, h = 400, label = string.rep('ab ', "
            "60) },\n"
            "  Text { name = 'sizeless', x = 0, y = 0, w = 0, h = 0 } }");
        // ScreenTransform::Instance is shared by every test, so it is reset to a fresh transform
        // before and after each one. A fit left behind would change the widths the next test
        // expects.
        ScreenTransform::Instance() = ScreenTransform();
    }
    void TearDown() override { ScreenTransform::Instance() = ScreenTransform(); }

    // Looks a window up by name among the root's children.
    TWindow* Find(const char* name) { return mEngine.Windows().GetRootWindow()->FindChild(name); }

    TEngineFixture mEngine;
};

// Values near 80000 are read as offsets from the centre. In the 800 x 600 parent the 200 x 100 box
// centres at (300, 250); 80010 adds 10 and 79990 takes 10 away. 79199 is kept as it is, but 79200
// is centred and gives 300 − 800 = −500.
TEST_F(WindowPlacementOnEngine, CoordinatesFrom80000AreCentred)
{
    struct TCase
    {
        double x;
        double y;
        int left;
        int top;
    };
    // NaN is placed at 0, and values past TWindow::kCoordinateLimit are clamped to it with their
    // sign kept.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const TCase cases[] = {
        {80000, 80000, 300, 250},
        {80010, 79990, 310, 240},
        {120, 40, 120, 40},
        {79199, 0, 79199, 0},
        {79200, 0, -500, 0},
        {-50, -5, -50, -5},
        // Values that are no number, or far off any screen.
        {nan, 1e300, 0, TWindow::kCoordinateLimit},
        {-1e12, 0, -TWindow::kCoordinateLimit, 0},
    };
    for (const TCase& test : cases) {
        TWindow* box = Find("box");
        ASSERT_NE(box, nullptr);
        TMapStyle style{{"x", test.x}, {"y", test.y}};
        PlaceWindowFromTable(box, style);
        EXPECT_EQ(box->GetLeft(), test.left) << test.x;
        EXPECT_EQ(box->GetTop(), test.top) << test.y;
    }
    // A null window is accepted and nothing happens.
    PlaceWindowFromTable(nullptr, TMapStyle{});
}

// 'empty' has no size, so the centre is taken from the root, which gives the same (300, 250) as
// the 800 x 600 parent.
TEST_F(WindowPlacementOnEngine, AParentWithoutSizeCentresOnTheRoot)
{
    TWindow* inner = Find("inner");
    ASSERT_NE(inner, nullptr);
    PlaceWindowFromTable(inner, TMapStyle{{"x", 80000}, {"y", 80000}});
    EXPECT_EQ(inner->GetLeft(), 300);
    EXPECT_EQ(inner->GetTop(), 250);
}

TEST_F(WindowPlacementOnEngine, WindowsShowAndHide)
{
    TWindow* box = Find("box");
    SetWindowVisible(box, false);
    EXPECT_FALSE(box->IsShown());
    SetWindowVisible(box, true);
    EXPECT_TRUE(box->IsShown());
    // A null window is ignored.
    SetWindowVisible(nullptr, true);
}

TEST_F(WindowPlacementOnEngine, ATextWindowsWidthFollowsTheFit)
{
    // At 1920 x 1080 the scale is 0.75, so the 300-wide line becomes 225.
    ScreenTransform::Instance().FitToDisplay(1920, 1080);
    ScaleTextWindowWidthToScreen("line");
    EXPECT_EQ(Find("line")->GetWidth(), 225);
    ScreenTransform::Instance().ResetToIdentity();
    // After ResetToIdentity the width goes back to 300 instead of staying at 225.
    ScaleTextWindowWidthToScreen("line");
    EXPECT_EQ(Find("line")->GetWidth(), 300);
    ScaleTextWindowWidthToScreen("box"); // no text window: left alone
    EXPECT_EQ(Find("box")->GetWidth(), 200);
}

TEST_F(WindowPlacementOnEngine, ARefittedTextIsLaidOutAgainAtItsFittedWidth)
{
    auto* story = static_cast<TText*>(Find("story"));
    auto* narrow = static_cast<TText*>(Find("narrow"));
    ASSERT_NE(story->GetLayout(), nullptr);
    const int wideLines = story->GetLayout()->GetLineCount();
    const int narrowLines = narrow->GetLayout()->GetLineCount();
    // The same label wraps into more lines at 225 than at 300. The line counts therefore show at
    // which width the text was laid out again.
    ASSERT_LT(wideLines, narrowLines) << "the text must wrap differently at the two widths";

    ScreenTransform::Instance().FitToDisplay(1920, 1080);
    RefitTextWindowToScreen("story");
    EXPECT_EQ(story->GetWidth(), 225);
    EXPECT_EQ(story->GetLayout()->GetLineCount(), narrowLines)
        << "laid out as a text made at the fitted width";
    // The horizontal scale is kept on the text, as well as the width being narrowed.
    EXPECT_FLOAT_EQ(story->GetHorizontalScale(), 0.75f);

    // The fit is committed as the previous values before going back to identity, and the refit
    // then undoes it. The width returns from 225 to 300, with the wide line count and scale 1.
    ScreenTransform::Instance().CommitPrevious();
    ScreenTransform::Instance().ResetToIdentity();
    RefitTextWindowToScreen("story");
    EXPECT_EQ(story->GetWidth(), 300) << "windowed again: the fit is undone";
    EXPECT_EQ(story->GetLayout()->GetLineCount(), wideLines);
    EXPECT_FLOAT_EQ(story->GetHorizontalScale(), 1.0f);
}

TEST_F(WindowPlacementOnEngine, ATextWithoutLayoutOnlyTakesTheScale)
{
    ScreenTransform::Instance().FitToDisplay(1920, 1080);
    auto* sizeless = static_cast<TText*>(Find("sizeless"));
    // 'sizeless' is zero by zero and has no layout. The refit still records the 0.75 scale, while
    // 0 × 0.75 leaves its width at 0.
    ASSERT_EQ(sizeless->GetLayout(), nullptr);
    RefitTextWindowToScreen("sizeless");
    EXPECT_EQ(sizeless->GetWidth(), 0);
    EXPECT_FLOAT_EQ(sizeless->GetHorizontalScale(), 0.75f);
    // A window that is not text and a name that matches no window are both left alone.
    RefitTextWindowToScreen("box"); // no text window: left alone
    RefitTextWindowToScreen("missing");
    EXPECT_EQ(Find("box")->GetWidth(), 200);
}

TEST_F(WindowPlacementOnEngine, TheBackgroundNeedsItsWindowAndAPicture)
{
    std::shared_ptr<TTexture> picture = TTexture::Create(8, 8, false);
    // Fails with no yoltBackground window and with a null texture, and succeeds once both are
    // present.
    EXPECT_FALSE(SetBackgroundBitmap(picture)) << "no yoltBackground window";
    mEngine.Windows().RunScriptString(mEngine.Windows().GetRootWindow(),
                                      "MakeDialog { Bitmap { name = 'yoltBackground' } }");
    EXPECT_FALSE(SetBackgroundBitmap(nullptr));
    EXPECT_TRUE(SetBackgroundBitmap(picture));
}

} // namespace
