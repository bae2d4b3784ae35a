// The game's picture window on the tests' in-process engine, built from window script
// text and updated by the test: the enter animation's delay, the loop, the scale, the
// picture's own colour-adjusted copy, animated pictures and a window without a picture.

#include "game/core/widgets/YoltBitmap.h"

#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TAnimatedSprite.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TWindowAnim.h"
#include "game/core/anim/Animator.h"
#include "tests/game/core/graphics/TexturePixels.h"
#include "tests/game/core/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using YOLT::Core::YoltBitmap;

const std::string kSwatch = "image = 'widgets/swatch.png'";
// Ten frames moving 10 pixels right.
const std::string kSlide =
    "keyframes = { { index = 0, x = 0, tweens = { { type = 'SimpleEase' } } }, "
    "{ index = 9, x = 10 } }";

class YoltBitmapTest : public YOLT::Core::Testing::WidgetTest
{
protected:
    YoltBitmap* MakePicture(const std::string& keys, const char* name = "picture")
    {
        YoltBitmap* picture = Build<YoltBitmap>(std::string("YoltBitmap { name = '") + name +
                                                    "', x = 10, y = 20, " + keys + " }",
                                                name);
        if (picture != nullptr)
            picture->DetachAnim();
        return picture;
    }
};

TEST_F(YoltBitmapTest, TheEnterAnimationWaitsItsDelayHiddenThenTheLoopFollows)
{
    struct TCase
    {
        std::string keys;
        int firstShownUpdate; // 0: shown at once
        bool enter;
        bool loop;
    };
    const TCase cases[] = {
        {"delay = 2, enteranimation = { " + kSlide + " }", 3, true, false},
        {"delay = 0, enteranimation = { " + kSlide + " }", 0, true, false},
        {"enteranimation = { " + kSlide + " }, loopanimation = { " + kSlide + " }", 0, true, true},
        {"delay = 1, enteranimation = { " + kSlide + " }, loopanimation = { " + kSlide + " }", 2,
         true, true},
        {"loopanimation = { " + kSlide + " }", 0, false, true},
    };
    for (const TCase& test : cases) {
        YoltBitmap* picture = MakePicture(kSwatch + ", " + test.keys);
        ASSERT_NE(picture, nullptr) << test.keys;
        const auto& sprite = picture->GetSprite();
        auto* enter = picture->GetAnimations().GetEnter();
        auto* loop = picture->GetAnimations().GetLoop();
        ASSERT_EQ(enter != nullptr, test.enter);
        ASSERT_EQ(loop != nullptr, test.loop);
        EXPECT_EQ(sprite->IsVisible(), test.firstShownUpdate == 0) << test.keys;
        for (int update = 1; update <= 30; ++update) {
            picture->Update();
            const bool shown = update >= test.firstShownUpdate;
            EXPECT_EQ(sprite->IsVisible(), shown) << test.keys << ", update " << update;
            if (enter != nullptr && update == std::max(1, test.firstShownUpdate)) {
                EXPECT_TRUE(enter->IsPlaying()) << test.keys;
            }
            if (loop != nullptr) {
                // The loop starts at the update that ends the enter animation: its ten
                // frames were shown from the start, or from the update its delay ended
                // (which showed frames 0 and 1); without one at the first update.
                const int loopStart = enter == nullptr             ? 1
                                      : test.firstShownUpdate == 0 ? 10
                                                                   : test.firstShownUpdate + 9;
                EXPECT_EQ(loop->IsPlaying(), update >= loopStart)
                    << test.keys << ", update " << update;
            }
        }
        picture->GetParent()->DeleteChildren();
    }
}

// An update asks for a frame only while the picture moves: a still picture costs no
// frames, an enter animation asks until it has ended, a loop for ever.
TEST_F(YoltBitmapTest, AnUpdateAsksForAFrameOnlyWhileThePictureMoves)
{
    struct TCase
    {
        std::string keys;
        int firstAsking; // the first and last of 20 updates that ask for a frame (0: none)
        int lastAsking;
    };
    const TCase cases[] = {
        {kSwatch, 0, 0},
        {kSwatch + ", enteranimation = { " + kSlide + " }", 1, 10},
        {kSwatch + ", delay = 2, enteranimation = { " + kSlide + " }", 3, 12},
        {kSwatch + ", loopanimation = { " + kSlide + " }", 1, 20},
    };
    TWindowManager& windows = mEngine.Windows();
    for (const TCase& test : cases) {
        YoltBitmap* picture = MakePicture(test.keys);
        ASSERT_NE(picture, nullptr) << test.keys;
        for (int update = 1; update <= 20; ++update) {
            windows.DrawFrameNow();
            ASSERT_FALSE(windows.NeedsRedraw()) << test.keys;
            picture->Update();
            const bool asks =
                test.firstAsking > 0 && update >= test.firstAsking && update <= test.lastAsking;
            EXPECT_EQ(windows.NeedsRedraw(), asks) << test.keys << ", update " << update;
        }
        picture->SetScale(1.0f);
        EXPECT_TRUE(windows.NeedsRedraw()) << test.keys << ": a new scale asks for a frame";
        picture->GetParent()->DeleteChildren();
    }
}

// A picture at rest lets the event loop sleep: its task rides along with other work's
// turns once nothing of it waits or plays, and steps on its period while something does.
TEST_F(YoltBitmapTest, ItsTaskStepsOnItsPeriodOnlyWhileSomethingMoves)
{
    struct TCase
    {
        std::string keys;
        int lastPaced; // the last of 20 updates after which the task still steps on its period
    };
    const TCase cases[] = {
        {kSwatch, 0},
        // the update that shows the last frame of the enter animation already rests
        {kSwatch + ", enteranimation = { " + kSlide + " }", 9},
        {kSwatch + ", delay = 2, enteranimation = { " + kSlide + " }", 11},
        {kSwatch + ", loopanimation = { " + kSlide + " }", 20},
    };
    for (const TCase& test : cases) {
        // Its task kept, unlike MakePicture's; the updates are the test's own all the same.
        YoltBitmap* picture =
            Build<YoltBitmap>("YoltBitmap { name = 'paced', " + test.keys + " }", "paced");
        ASSERT_NE(picture, nullptr) << test.keys;
        ASSERT_TRUE(picture->HasAnimTask()) << test.keys;
        for (int update = 1; update <= 20; ++update) {
            picture->Update();
            const TWindowAnim& task = *picture->GetAnimTask();
            EXPECT_EQ(task.IsWithTurns(), update > test.lastPaced)
                << test.keys << ", update " << update;
            EXPECT_EQ(task.TimeUntilDue() == TTask::kNeverDue, update > test.lastPaced)
                << test.keys << ", update " << update;
        }
        picture->GetParent()->DeleteChildren();
    }
}

TEST_F(YoltBitmapTest, ScaleTwoDoublesThePictureAndTheReachOfItsAnimation)
{
    for (const float scale : {1.0f, 2.0f}) {
        YoltBitmap* picture = MakePicture(kSwatch + ", scale = " + std::to_string(scale) +
                                          ", enteranimation = { " + kSlide + " }");
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->GetWidth(), static_cast<int>(40 * scale));
        EXPECT_EQ(picture->GetHeight(), static_cast<int>(40 * scale));
        for (int update = 0; update < 12; ++update)
            picture->Update();
        const TMat3& matrix = picture->GetSprite()->GetMatrix();
        EXPECT_FLOAT_EQ(matrix.At(0, 0), scale);
        EXPECT_FLOAT_EQ(matrix.At(2, 0), 10.0f * scale) << "the slide's end, scaled";
        picture->GetParent()->DeleteChildren();
    }
}

TEST_F(YoltBitmapTest, SizePlacementAlphaTintAndPositionMatrixComeFromTheStyle)
{
    YoltBitmap* picture =
        MakePicture(kSwatch + ", w = 100, alpha = 0.5, tint = { 1, 0.5 }, "
                              "positionMatrix = { x = 5, y = 6, scaleX = 2, scaleY = 3 }");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetWidth(), 100);
    EXPECT_EQ(picture->GetHeight(), 40 * 3) << "the picture's bounds";
    const auto& sprite = picture->GetSprite();
    EXPECT_FLOAT_EQ(sprite->GetAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(sprite->GetDrawState().tint.g, 0.5f);
    EXPECT_FLOAT_EQ(sprite->GetDrawState().tint.b, 0.0f) << "a missing entry counts as 0";
    EXPECT_FLOAT_EQ(sprite->GetMatrix().At(1, 1), 3.0f);
    EXPECT_FLOAT_EQ(sprite->GetMatrix().At(2, 0), 5.0f);
    picture->GetParent()->DeleteChildren();

    YoltBitmap* centred = MakePicture(kSwatch + ", x = 80000, y = 80010", "centred");
    ASSERT_NE(centred, nullptr);
    EXPECT_EQ(centred->GetLeft(), 400 - 20);
    EXPECT_EQ(centred->GetTop(), 300 + 10 - 20);
}

// A picture given later (the results' portraits) sizes a window that has none, so it is
// drawn; a window with a size keeps it.
TEST_F(YoltBitmapTest, APictureGivenLaterSizesAWindowWithoutASize)
{
    std::shared_ptr<TTexture> swatch = TTexture::Get("widgets/swatch.png");
    ASSERT_NE(swatch, nullptr);
    YoltBitmap* unsized = MakePicture("", "unsized");
    YoltBitmap* sized = MakePicture("w = 7, h = 9", "sized");
    ASSERT_NE(unsized, nullptr);
    ASSERT_NE(sized, nullptr);
    EXPECT_EQ(unsized->GetWidth(), 0);
    unsized->SetTexture(swatch);
    sized->SetTexture(swatch);
    EXPECT_EQ(unsized->GetWidth(), static_cast<int>(swatch->GetWidth()));
    EXPECT_EQ(unsized->GetHeight(), static_cast<int>(swatch->GetHeight()));
    EXPECT_EQ(sized->GetWidth(), 7);
    EXPECT_EQ(sized->GetHeight(), 9);
    unsized->GetParent()->DeleteChildren();
}

TEST_F(YoltBitmapTest, APrivateCopyChangesOnlyItsOwnWindow)
{
    YoltBitmap* shared = MakePicture(kSwatch, "shared");
    YoltBitmap* dark =
        MakePicture(kSwatch + ", imageData = { colormatrix = { brightness = -1 } }", "dark");
    YoltBitmap* copy = MakePicture(kSwatch + ", imageData = {}", "copy");
    ASSERT_NE(dark, nullptr);
    const auto cached = TTexture::Get("widgets/swatch.png");
    EXPECT_EQ(shared->GetSprite()->GetTexture(), cached);
    EXPECT_EQ(PixelAt(*cached, 1, 1), 0xFFC86432u);
    EXPECT_EQ(PixelAt(*dark->GetSprite()->GetTexture(), 1, 1), 0xFF000000u);
    EXPECT_NE(copy->GetSprite()->GetTexture(), cached) << "a copy without changes";
    EXPECT_EQ(PixelAt(*copy->GetSprite()->GetTexture(), 1, 1), 0xFFC86432u);
}

TEST_F(YoltBitmapTest, AnAnimationFilePlaysItsDoAnim)
{
    YoltBitmap* picture = MakePicture("image = 'widgets/spark.xml'");
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->GetSprite(), nullptr);
    EXPECT_NE(picture->GetSprite()->GetScript(), nullptr) << mEngine.Log();
    EXPECT_GT(picture->GetWidth(), 0);
    mEngine.Step(200);
    EXPECT_NE(picture->GetSprite()->GetScript(), nullptr);
}

TEST_F(YoltBitmapTest, AWindowWithoutAPictureLeavesItsAnimationsOut)
{
    YoltBitmap* picture = MakePicture("delay = 2, enteranimation = { " + kSlide +
                                      " }, loopanimation = { " + kSlide + " }");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetSprite(), nullptr);
    EXPECT_EQ(picture->GetAnimations().GetEnter(), nullptr);
    EXPECT_EQ(picture->GetWidth(), 0);
    for (int update = 0; update < 5; ++update)
        EXPECT_TRUE(picture->Update());
    mEngine.Step(16);
    EXPECT_NE(mEngine.Log().find("widgets: picture: animations without a picture are left out"),
              std::string::npos);
}

} // namespace
