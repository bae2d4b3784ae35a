/*
 * Checks animators built from script tables that drive a sprite through a keyframe track: playing
 * and looping, stopping and rewinding, jumping to frames, blank frames, the transformation point,
 * the position matrix, tint, blend mode, skew and turning along the path. The fixture starts the
 * engine, puts a 40 x 20 sprite at (100, 50) and wraps it in an AnimatedTSprite. Track writes the
 * table text from options and keyframes, Make runs it in the window script and builds the animator
 * on that picture, and PlayFor and ScreenBox read back what the sprite shows.
 */
#include "game/core/anim/Animator.h"

#include "engine/foundation/math/TMat3.h"
#include "engine/graphics/DrawState.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "engine/script/TLuaTable.h"
#include "engine/script/TScript.h"
#include "game/core/anim/AnimatedTSprite.h"
#include "game/core/anim/EaseFunctions.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/TEngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace YOLT::Core::Tweening;

// A FunctionEase tween; put in a keyframe's tweens it makes values move between that key and the
// next, so with x 0 at frame 0 and x 20 at frame 2, frame 1 shows x 10.
constexpr const char* kLinear = "{type = 'FunctionEase', target = 0}";

// Animators on a sprite of the running engine: a 40 x 20 picture drawn from its top-left
// corner, at (100, 50). Tables come from the window script.
class AnimatorTest : public EngineStateTest
{
protected:
    void SetUp() override
    {
        TEngineFixture::TOptions options;
        options.width = 0;
        ASSERT_TRUE(mEngine.Start(options));
        RegisterEaseFunctions();
        mSprite = TSprite::Create(0, TTexture::Create(40, 20, true));
        // Drawn from its top-left corner, so under the identity 2 x 2 part its screen box runs 100
        // to 140 across and 50 to 70 down.
        mSprite->SetFlags(DrawState::kUseOrigin);
        mPicture.SetSprite(mSprite);
        Place(TMat3());
    }

    // Puts the sprite back at (100, 50) under the 2 x 2 part of placement, opaque.
    void Place(TMat3 placement)
    {
        // Row 2 holds the translation.
        placement.At(2, 0) = 100;
        placement.At(2, 1) = 50;
        mSprite->SetMatrix(placement);
        mSprite->SetAlpha(1.0f);
    }
    // The animator of the script table text on the sprite, as it stands.
    std::unique_ptr<Animator> Make(const std::string& table)
    {
        TScript& script = mEngine.WindowScript();
        // The table goes into the global testAnimator of the window script and is read back, so
        // text that runs but makes no table is a test failure.
        script.DoLuaString(("testAnimator = " + table).c_str());
        std::unique_ptr<TLuaTable> read = script.GetGlobalTable("testAnimator");
        EXPECT_NE(read, nullptr) << table;
        return Animator::AnimatorFromTable(read.get(), &mPicture);
    }
    // The frame shown and the sprite's x after Play and after each of ticks updates.
    struct TShown
    {
        std::vector<int> frames;
        std::vector<float> xs;
        bool playing;
    };
    TShown PlayFor(Animator& animator, int ticks)
    {
        TShown shown;
        // Samples once before the first Tick and once after each, giving ticks + 1 entries.
        animator.Play();
        for (int i = 0;; ++i) {
            shown.frames.push_back(animator.GetCurrentFrame());
            shown.xs.push_back(mSprite->GetMatrix().At(2, 0));
            if (i == ticks)
                break;
            animator.Tick();
        }
        shown.playing = animator.IsPlaying();
        return shown;
    }
    TRect ScreenBox() const
    {
        TRect box;
        mSprite->GetBounds(box, DrawState());
        return box;
    }

    TEngineFixture mEngine;
    std::shared_ptr<TSprite> mSprite;
    AnimatedTSprite mPicture;
};

std::string Track(const std::string& options, const std::string& keyframes)
{
    // For example Track("repeatCount = 2", "{}") gives {repeatCount = 2, keyframes = {{}}}.
    return "{" + options + (options.empty() ? "" : ", ") + "keyframes = {" + keyframes + "}}";
}

TEST_F(AnimatorTest, PlaysTheTrackFrameByFrameAndStopsAfterItsPlays)
{
    const std::string keyframes =
        std::string("{x = 0, tweens = {") + kLinear + "}}, {index = 2, x = 20}";
    struct TCase
    {
        const char* options;
        int ticks;
        std::vector<int> frames;
        bool playing;
    };
    // With keys at frames 0 and 2 the track is three frames long: repeatCount 2 plays it twice and
    // holds frame 2, no option plays it once, autoRewind goes back to frame 0 after the last play,
    // 0 loops without end and stays playing, and a negative count plays once.
    const TCase cases[] = {
        {"repeatCount = 2", 7, {0, 1, 2, 0, 1, 2, 2, 2}, false},
        {"", 4, {0, 1, 2, 2, 2}, false},
        {"autoRewind = true", 4, {0, 1, 2, 0, 0}, false},
        {"repeatCount = 0", 9, {0, 1, 2, 0, 1, 2, 0, 1, 2, 0}, true},
        {"repeatCount = -3", 4, {0, 1, 2, 2, 2}, false},
    };
    for (const TCase& test : cases) {
        Place(TMat3());
        const auto animator = Make(Track(test.options, keyframes));
        const TShown shown = PlayFor(*animator, test.ticks);
        EXPECT_EQ(shown.frames, test.frames) << test.options;
        EXPECT_EQ(shown.playing, test.playing) << test.options;
        // The placement's x 100 plus the eased offset, 10 a frame from 0 to 20.
        for (size_t i = 0; i < shown.frames.size(); ++i)
            EXPECT_FLOAT_EQ(shown.xs[i], 100.0f + 10.0f * static_cast<float>(shown.frames[i]))
                << test.options << " update " << i;
    }
}

TEST_F(AnimatorTest, StopAndRewindStopWhereTheySay)
{
    const auto animator = Make(Track("repeatCount = 0", "{}, {index = 4, x = 8}"));
    animator->Play();
    animator->Tick();
    // Stop sends the animator to the track's last frame, 4, and no later Tick moves it; Rewind
    // goes back to frame 0 without playing.
    animator->Stop();
    EXPECT_EQ(animator->GetCurrentFrame(), 4);
    EXPECT_FALSE(animator->IsPlaying());
    animator->Tick();
    EXPECT_EQ(animator->GetCurrentFrame(), 4) << "a stopped animator stays";
    animator->Rewind();
    EXPECT_EQ(animator->GetCurrentFrame(), 0);
    EXPECT_FALSE(animator->IsPlaying());
}

TEST_F(AnimatorTest, ABlankKeyFrameHidesThePictureUntilTheNextKeyFrame)
{
    const auto animator =
        Make(Track("", "{alpha = 0.5}, {index = 2, blank = true}, {index = 4, alpha = 1}"));
    std::vector<bool> visible;
    std::vector<float> alpha;
    for (int frame = 0; frame <= 4; ++frame) {
        animator->GotoFrame(frame);
        visible.push_back(mSprite->IsVisible());
        alpha.push_back(mSprite->GetAlpha());
    }
    // The blank key at frame 2 hides frames 2 and 3 until the key at 4; with no tween, frame 1
    // holds frame 0's alpha 0.5.
    EXPECT_EQ(visible, (std::vector<bool>{true, true, false, false, true}));
    EXPECT_EQ(alpha[1], 0.5f);
    EXPECT_EQ(alpha[4], 1.0f);
}

TEST_F(AnimatorTest, GotoFrameStaysWithinTheTrack)
{
    const auto animator = Make(Track("", "{}, {index = 9, x = 1}"));
    // Frames asked beyond the last key, 9, or below 0 are clamped into 0 to 9.
    const int frames[][2] = {{100, 9}, {-5, 0}, {4, 4}, {9, 9}, {10, 9}};
    for (const auto& [asked, shown] : frames) {
        animator->GotoFrame(asked);
        EXPECT_EQ(animator->GetCurrentFrame(), shown) << asked;
    }
}

TEST_F(AnimatorTest, WithoutATargetOnlyTheFrameNumberMoves)
{
    auto track = std::make_unique<KeyFrameTrack>();
    track->SetValue(5, kPropertyX, 10);
    Animator animator(std::move(track), nullptr);
    // The frame is -1 until the first GotoFrame or Play.
    EXPECT_EQ(animator.GetCurrentFrame(), -1);
    animator.GotoFrame(3);
    EXPECT_EQ(animator.GetCurrentFrame(), 3);
    animator.GotoFrame(3);
    // 50 is clamped to the last key, at frame 5.
    animator.GotoFrame(50);
    EXPECT_EQ(animator.GetCurrentFrame(), 5);
    animator.Play();
    // Play from the last frame starts the track over, so one Tick lands on frame 1.
    animator.Tick();
    EXPECT_EQ(animator.GetCurrentFrame(), 1);
    animator.SetTarget(nullptr);
    EXPECT_EQ(animator.GetTarget(), nullptr);
    // With a target again, the next Tick, to frame 2, writes the track's values to the sprite.
    animator.SetTarget(&mPicture);
    animator.Tick();
    EXPECT_EQ(mSprite->GetMatrix().At(2, 0), 100.0f) << "frame 2 holds frame 0's x";
}

TEST_F(AnimatorTest, TheTransformationPointStaysPutWhileThePictureScales)
{
    struct TCase
    {
        const char* options;
        TRect box; // the screen box at scale (2, 1)
    };
    // Scaling x by 2 makes the 40-wide box 80 wide around a fixed point: the left edge 100 for the
    // origin, the centre 120 for x 0.5 (80 to 160), the right edge 140 for x 1 (60 to 140).
    const TCase cases[] = {
        {"", TRect(100, 50, 180, 70)},                                        // about the origin
        {"transformationPoint = {x = 0.5, y = 0.5}", TRect(80, 50, 160, 70)}, // about the centre
        {"transformationPoint = {x = 1}", TRect(60, 50, 140, 70)},            // about the right
    };
    for (const TCase& test : cases) {
        Place(TMat3());
        const auto animator = Make(Track(test.options, "{}, {index = 1, scaleX = 2}"));
        animator->GotoFrame(0);
        const TRect before = ScreenBox();
        EXPECT_EQ(before.left, 100) << test.options;
        EXPECT_EQ(before.right, 140) << test.options;
        animator->GotoFrame(1);
        const TRect box = ScreenBox();
        EXPECT_EQ(box.left, test.box.left) << test.options;
        EXPECT_EQ(box.top, test.box.top) << test.options;
        EXPECT_EQ(box.right, test.box.right) << test.options;
        EXPECT_EQ(box.bottom, test.box.bottom) << test.options;
    }
}

TEST_F(AnimatorTest, ThePositionMatrixMapsTheTracksOffsets)
{
    struct TCase
    {
        const char* matrix;
        float x, y; // the sprite's position for the offset (10, 0)
    };
    // The offset (10, 0) goes through the matrix before the placement's 100 is added: translation
    // x 100 gives 210, y -20 gives 30, scaleX 3 gives 130, a 90-degree rotation turns it to (0,
    // 10) for y 60, and the empty matrix leaves 110.
    const TCase cases[] = {
        {"{x = 100}", 210, 50},    {"{x = 100, y = -20}", 210, 30},
        {"{scaleX = 3}", 130, 50}, {"{rotation = 90}", 100, 60},
        {"{}", 110, 50},
    };
    for (const TCase& test : cases) {
        Place(TMat3());
        const auto animator =
            Make(Track(std::string("positionMatrix = ") + test.matrix, "{x = 10}"));
        animator->GotoFrame(0);
        EXPECT_NEAR(mSprite->GetMatrix().At(2, 0), test.x, 1e-4f) << test.matrix;
        EXPECT_NEAR(mSprite->GetMatrix().At(2, 1), test.y, 1e-4f) << test.matrix;
    }
}

TEST_F(AnimatorTest, AFrameOfIdentityValuesLeavesThePictureAsCaptured)
{
    TMat3 placed = TMat3::Rotation(0.5f);
    placed.Scale(2, 3);
    placed.At(2, 0) = 7;
    placed.At(2, 1) = 9;
    for (const char* options : {"", "transformationPoint = {x = 0.5, y = 0.25}"}) {
        // Matrix and alpha are set before Make, and a frame with no values reproduces them, with
        // or without a transformation point.
        mSprite->SetMatrix(placed);
        mSprite->SetAlpha(0.5f);
        const auto animator = Make(Track(options, "{}"));
        animator->GotoFrame(0);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 2; ++col)
                EXPECT_NEAR(mSprite->GetMatrix().At(row, col), placed.At(row, col), 1e-4f)
                    << options << " m" << row << col;
        EXPECT_EQ(mSprite->GetAlpha(), 0.5f) << options;
        EXPECT_TRUE(mSprite->IsVisible());
    }
}

TEST_F(AnimatorTest, TintBlendModeAndSkewComeFromTheTrack)
{
    const auto animator =
        Make(Track("", "{color = {red = 1, green = 0.25, blue = 0}, blendMode = 2, skewX = 90}, "
                       "{index = 1, color = {red = 0, green = 0, blue = 1}, blendMode = 7}"));
    animator->GotoFrame(0);
    EXPECT_FALSE(mPicture.GetTint() != TColor(1, 0.25f, 0, 1));
    EXPECT_EQ(mPicture.GetBlendMode(), 2);
    // skewX 90: the y axis turns to (-1, 0).
    EXPECT_NEAR(mSprite->GetMatrix().At(1, 0), -1.0f, 1e-6f);
    EXPECT_NEAR(mSprite->GetMatrix().At(1, 1), 0.0f, 1e-6f);
    animator->GotoFrame(1);
    EXPECT_FALSE(mPicture.GetTint() != TColor(0, 0, 1, 1));
    EXPECT_EQ(mPicture.GetBlendMode(), -1) << "a number that names no mode: the parent's";
}

TEST_F(AnimatorTest, OrientToPathTurnsThePictureAlongItsMotion)
{
    // The keys move the picture from (0, 0) to (40, 40), a 45-degree path, so at frame 1 the
    // matrix's first row is (sqrt(0.5), sqrt(0.5)) and its y axis begins at -sqrt(0.5).
    const auto animator =
        Make(Track("orientToPath = true", std::string("{skewX = 30, tweens = {") + kLinear +
                                              "}}, {index = 4, x = 40, y = 40}"));
    animator->GotoFrame(1);
    const float diagonal = std::sqrt(0.5f);
    EXPECT_NEAR(mSprite->GetMatrix().At(0, 0), diagonal, 1e-5f);
    EXPECT_NEAR(mSprite->GetMatrix().At(0, 1), diagonal, 1e-5f);
    EXPECT_NEAR(mSprite->GetMatrix().At(1, 0), -diagonal, 1e-5f);
}

TEST(AnimatedTSprite, WithoutASpriteItAnswersDefaultsAndDropsChanges)
{
    // With no sprite the setters change nothing while SetTint and SetBlendMode still answer true,
    // and the getters give a matrix with no rotation, not visible, alpha 1, blend mode -1 and an
    // empty box.
    AnimatedTSprite none;
    none.SetMatrix(TMat3::Rotation(1));
    none.SetVisible(true);
    none.SetAlpha(0.5f);
    EXPECT_TRUE(none.SetTint(TColor(1, 0, 0, 1)));
    EXPECT_TRUE(none.SetBlendMode(2));
    EXPECT_EQ(none.GetMatrix().At(0, 1), 0.0f);
    EXPECT_FALSE(none.IsVisible());
    EXPECT_EQ(none.GetAlpha(), 1.0f);
    EXPECT_EQ(none.GetBlendMode(), -1);
    const TRect box = none.GetBounds();
    EXPECT_EQ(box.right - box.left, 0);
}

} // namespace
