/*
 * Checks KeyFrameTrack, which reads a script table of key frames, each with a frame index,
 * property values, an optional label and tweens, and answers a property's value or colour at any
 * frame. Between key frames a value holds until the next key frame, unless a tween on the earlier
 * key frame targets that property; the tween then eases it toward the next key frame's value.
 * Unset properties carry over from earlier key frames, defaults fill in where none is given, and
 * refused key frames leave a log line. A track can also be built in code with SetValue and
 * AddTween.
 */
#include "game/core/anim/KeyFrameTrack.h"

#include "game/core/anim/FunctionEase.h"
#include "tests/game/core/anim/AnimTestSupport.h"

#include <string>
#include <vector>

namespace {

using namespace YOLT::Core::Tweening;

// A linear FunctionEase with target 1, which the tests expect to drive x alone.
constexpr const char* kLinearX = "{type = 'FunctionEase', target = 1, functionName = 'Linear'}";

class KeyFrameTrackTest : public AnimTableTest
{
protected:
    // The track of the script table text.
    std::unique_ptr<KeyFrameTrack> Track(const std::string& text)
    {
        // The table returned by Table lives only until the end of this statement, so the track is
        // expected to take everything it needs during construction.
        return std::make_unique<KeyFrameTrack>(Table(text).get());
    }
    // The property's value at each of frames.
    static std::vector<float> Values(const KeyFrameTrack& track, int id,
                                     const std::vector<int>& frames)
    {
        std::vector<float> values;
        for (int frame : frames)
            values.push_back(track.GetValue(frame, id));
        return values;
    }
};

TEST_F(KeyFrameTrackTest, OneKeyFrameHoldsItsValuesAndTheDefaults)
{
    struct TCase
    {
        const char* table;
        int duration;
        float x, scaleX, alpha;
    };
    // Each case has one key frame or none, so the duration is 1. When a value is not given, x is 0
    // and the scales and alpha are 1.
    const TCase cases[] = {
        {"{keyframes = {{index = 0, x = 10}}}", 1, 10, 1, 1},
        {"{}", 1, 0, 1, 1},
        {"{keyframes = {}}", 1, 0, 1, 1},
        {"{keyframes = {7, 'eight'}}", 1, 0, 1, 1},
        // A value below -99998 is not given.
        {"{keyframes = {{x = -99999, alpha = -99999, scaleX = -99998}}}", 1, 0, -99998, 1},
        // Values that are no finite numbers are not given either.
        {"{keyframes = {{x = 0 / 0, alpha = 1 / 0, scaleX = -1 / 0}}}", 1, 0, 1, 1},
    };
    for (const TCase& test : cases) {
        const auto track = Track(test.table);
        EXPECT_EQ(track->GetDuration(), test.duration) << test.table;
        EXPECT_EQ(track->GetValue(0, kPropertyX), test.x) << test.table;
        EXPECT_EQ(track->GetValue(0, kPropertyScaleX), test.scaleX) << test.table;
        EXPECT_EQ(track->GetValue(0, kPropertyAlpha), test.alpha) << test.table;
        EXPECT_EQ(track->GetValue(0, kPropertyScaleY), 1.0f) << test.table;
        // Frame 1 lies past a one-frame track, where GetValue gives 0, even for alpha, whose
        // default is 1.
        EXPECT_EQ(track->GetValue(1, kPropertyAlpha), 0.0f) << "beyond the track";
        ASSERT_NE(track->GetColor(0), nullptr);
        EXPECT_FALSE(*track->GetColor(0) != TColor(1, 1, 1, 1)) << "white by default";
    }
    EXPECT_EQ(CountInLog("anim:"), 0) << Log();
}

TEST_F(KeyFrameTrackTest, AnEaseFillsTheFramesUpToTheNextKeyFrame)
{
    const auto eased = Track(std::string("{keyframes = {{index = 0, x = 0, tweens = {") + kLinearX +
                             "}}, {index = 10, x = 100}}}");
    const auto plain = Track("{keyframes = {{index = 0, x = 0}, {index = 10, x = 100}}}");
    // The last key frame is at index 10, so the track runs over frames 0 to 10, 11 frames in all;
    // frame 11 lies beyond it and gives 0.
    EXPECT_EQ(eased->GetDuration(), 11);
    // Linear from 0 to 100 over 10 frames puts frame 1 at 10 and frame 5 at 50. Without a tween, x
    // stays 0 until it jumps to 100 at frame 10.
    EXPECT_EQ(Values(*eased, kPropertyX, {0, 1, 5, 9, 10, 11}),
              (std::vector<float>{0, 10, 50, 90, 100, 0}));
    EXPECT_EQ(Values(*plain, kPropertyX, {0, 5, 9, 10}), (std::vector<float>{0, 0, 0, 100}));
    // The ease drives x only.
    const auto both = Track(std::string("{keyframes = {{x = 0, y = 0, tweens = {") + kLinearX +
                            "}}, {index = 10, x = 100, y = 50}}}");
    EXPECT_EQ(both->GetValue(5, kPropertyY), 0.0f);
}

TEST_F(KeyFrameTrackTest, GroupTargetsDriveTheirProperties)
{
    struct TCase
    {
        int target;
        float x, y, scaleX, alpha; // at frame 5 of 10
    };
    // A FunctionEase with no functionName eases linearly here, so frame 5 is halfway: x to 50, y
    // to 25, scaleX from 1 to 3 gives 2, and alpha from 1 to 0 gives 0.5. Only kPropertyAll also
    // blends the colour from red to blue, giving (0.5, 0, 0.5); the other targets keep frame 0's
    // red.
    const TCase cases[] = {
        {kPropertyPosition, 50, 25, 1, 1},
        {kPropertyScale, 0, 0, 2, 1},
        {kPropertyAlpha, 0, 0, 1, 0.5f},
        {kPropertyAll, 50, 25, 2, 0.5f},
    };
    for (const TCase& test : cases) {
        const auto track =
            Track("{keyframes = {{color = {red = 1, green = 0, blue = 0}, tweens = {{type = "
                  "'FunctionEase', target = " +
                  std::to_string(test.target) +
                  "}}}, {index = 10, x = 100, y = 50, scaleX = 3, alpha = 0, color = {red = 0, "
                  "green = 0, blue = 1}}}}");
        EXPECT_EQ(track->GetValue(5, kPropertyX), test.x) << test.target;
        EXPECT_EQ(track->GetValue(5, kPropertyY), test.y) << test.target;
        EXPECT_EQ(track->GetValue(5, kPropertyScaleX), test.scaleX) << test.target;
        EXPECT_EQ(track->GetValue(5, kPropertyAlpha), test.alpha) << test.target;
        const TColor* color = track->GetColor(5);
        ASSERT_NE(color, nullptr);
        const TColor expected =
            test.target == kPropertyAll ? TColor(0.5f, 0, 0.5f, 1) : TColor(1, 0, 0, 1);
        EXPECT_FALSE(*color != expected) << test.target << ": " << color->r << " " << color->b;
    }
}

TEST_F(KeyFrameTrackTest, SkewTurnsAsTheDirectionSays)
{
    struct TCase
    {
        int direction, times;
        float from, to;
        float atHalf; // frame 5 of 10
    };
    // A linear ease with target 7 drives both skews, so frame 5 is halfway along the turn; for
    // example, one extra increasing turn gives 350 + 380 / 2 = 540. The expected values show that
    // the result is not wrapped back into 0 to 360.
    const TCase cases[] = {
        {0, 0, 350, 10, 360},             // +20 the short way, not -340
        {0, 3, 10, 350, 0},               // -20; the turns count only with a direction
        {1, 0, 350, 10, 360},             // increasing: +20
        {1, 1, 350, 10, 350 + 190},       // and a whole turn more: +380
        {1, 0, 10, 350, 180},             // increasing already: +340
        {-1, 0, 10, 350, 0},              // decreasing: -20
        {-1, 0, 350, 10, 180},            // -340
        {2, 1, 350, 10, 350 - 170 - 180}, // any other direction decreases: -340 - 360
    };
    for (const TCase& test : cases) {
        const auto track =
            Track("{keyframes = {{skewX = " + std::to_string(test.from) +
                  ", skewY = " + std::to_string(test.from) + ", rotateDirection = " +
                  std::to_string(test.direction) + ", rotateTimes = " + std::to_string(test.times) +
                  ", tweens = {{type = 'FunctionEase', target = 7}}}, {index = 10, skewX = " +
                  std::to_string(test.to) + ", skewY = " + std::to_string(test.to) + "}}}");
        EXPECT_FLOAT_EQ(track->GetValue(5, kPropertySkewX), test.atHalf)
            << test.direction << " " << test.times << " " << test.from << " " << test.to;
        EXPECT_FLOAT_EQ(track->GetValue(5, kPropertySkewY), test.atHalf);
    }
}

TEST_F(KeyFrameTrackTest, UnsetPropertiesCarryOverFromEarlierKeyFrames)
{
    // alpha only at frame 0; x at 0, 5 and 10; an ease of target 0 at frame 5 eases every
    // property from the value just before it.
    const auto track = Track(std::string("{keyframes = {{alpha = 0.5, tweens = {") + kLinearX +
                             "}}, {index = 4, x = 40}, {index = 6, tweens = {{type = "
                             "'FunctionEase'}}}, {index = 10, x = 80, alpha = 1}}}");
    // Alpha holds 0.5 because the frame-0 tween targets x only. From frame 6 the target-0 tween
    // eases alpha from 0.5 toward frame 10's 1, so frame 7 is a quarter of the way, 0.625, and
    // frame 8 is 0.75.
    EXPECT_EQ(Values(*track, kPropertyAlpha, {0, 3, 4, 6, 7, 8, 10}),
              (std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f, 0.625f, 0.75f, 1}));
    // x: eased up to 40 by frame 4, held at frame 4's 40 until the ease of frame 6 takes it
    // from there to 80.
    EXPECT_EQ(Values(*track, kPropertyX, {2, 4, 5, 6, 8, 10}),
              (std::vector<float>{20, 40, 40, 40, 60, 80}));
}

TEST_F(KeyFrameTrackTest, ABlankKeyFrameGivesZeroUntilTheNextKeyFrame)
{
    const auto track = Track("{keyframes = {{x = 5}, {index = 3, blank = true}, {index = 6, "
                             "x = 7}}}");
    // Frame 0's x of 5 holds through frame 2. The blank key frame sets x, and even scaleX, to 0
    // through frame 5, and the key frame at frame 6 brings x back.
    EXPECT_EQ(Values(*track, kPropertyX, {0, 2, 3, 5, 6}), (std::vector<float>{5, 5, 0, 0, 7}));
    EXPECT_EQ(track->GetValue(4, kPropertyScaleX), 0.0f);
    EXPECT_TRUE(track->GetCurrentKeyFrame(4, kPropertyX)->IsBlank());
}

TEST_F(KeyFrameTrackTest, ColoursBlendTowardsTheNextColour)
{
    const auto track =
        Track("{keyframes = {{color = {red = 1, green = 0.5}, tweens = {{type = 'SimpleEase', "
              "target = 11}}}, {index = 4, x = 3}, {index = 8, color = {red = 0, green = 1, blue = "
              "0}}}}");
    struct TCase
    {
        int frame;
        TColor expected;
    };
    // Blue is not set, so it keeps white's 1. The key frame at 4 sets no colour, so the blend runs
    // from frame 0 to frame 8; frame 2 is a quarter of the way, so red goes from 1 to 0.75 and
    // green from 0.5 to 0.625.
    const TCase cases[] = {
        {0, TColor(1, 0.5f, 1, 1)},
        {2, TColor(0.75f, 0.625f, 0.75f, 1)},
        {4, TColor(0.5f, 0.75f, 0.5f, 1)},
        {8, TColor(0, 1, 0, 1)},
    };
    for (const TCase& test : cases) {
        const TColor* color = track->GetColor(test.frame);
        ASSERT_NE(color, nullptr) << test.frame;
        EXPECT_FALSE(*color != test.expected)
            << test.frame << ": " << color->r << " " << color->g << " " << color->b;
    }
    // Frame 9 lies past the nine-frame track, where GetColor gives null.
    EXPECT_EQ(track->GetColor(9), nullptr);
}

TEST_F(KeyFrameTrackTest, KeyFramesThatCannotStandAreLeftOut)
{
    // The first key frame of an index wins; indexes outside the track's range are refused.
    const auto track = Track("{keyframes = {{index = 0, x = 1, label = 'start'}, {index = 0, "
                             "x = 2}, {index = -3, x = 3}, {index = 2000000, x = 4}, {index = "
                             "4.9, x = 5, label = 'end'}}}");
    // Only the first index-0 key frame and the key frame at 4.9 stay. 4.9 lands on frame 4, so the
    // duration is 5, and the refused indexes -3 and 2000000 log one line each.
    EXPECT_EQ(track->GetDuration(), 5);
    EXPECT_EQ(track->GetKeyFrameCount(), 2);
    EXPECT_EQ(track->GetValue(0, kPropertyX), 1.0f);
    EXPECT_EQ(track->FindLabel("end"), track->GetKeyFrame(4));
    EXPECT_EQ(track->FindLabel("start"), track->GetKeyFrame(0));
    EXPECT_EQ(track->FindLabel("middle"), nullptr);
    EXPECT_EQ(CountInLog("anim: key frame index"), 2) << Log();
}

TEST_F(KeyFrameTrackTest, ATrackWithoutFrameZeroStartsFromTheDefaults)
{
    const auto track = Track(std::string("{keyframes = {{index = 5, x = 10, tweens = {") +
                             kLinearX + "}}, {index = 9, x = 50}}}");
    // Key frames at 5 and 9 make the track ten frames long; a key frame 0 still exists and holds
    // the defaults, and the late start is logged once.
    EXPECT_EQ(track->GetDuration(), 10);
    ASSERT_NE(track->GetKeyFrame(0), nullptr);
    // x holds the default 0 through frame 4, then eases linearly from 10 to 50 over frames 5 to 9;
    // frame 7 is halfway, at 30.
    EXPECT_EQ(Values(*track, kPropertyX, {0, 4, 5, 7, 9}), (std::vector<float>{0, 0, 10, 30, 50}));
    EXPECT_EQ(Values(*track, kPropertyScaleY, {0, 4, 7}), (std::vector<float>{1, 1, 1}));
    EXPECT_EQ(CountInLog("anim: key frames start at frame 5"), 1) << Log();
}

TEST_F(KeyFrameTrackTest, CodeBuildsATrackValueByValue)
{
    KeyFrameTrack track;
    // An empty track is one frame long.
    EXPECT_EQ(track.GetDuration(), 1);
    track.SetValue(0, kPropertyX, 7); // frame 0 keeps its defaults
    track.SetValue(12, kPropertyX, 100);
    track.SetValue(12, kPropertyAlpha, 0.25f);
    // Frames -4 and kMaxFrames lie outside the track's range, and the expected duration of 13
    // shows that these calls add no frames.
    track.SetValue(-4, kPropertyX, 1);
    track.SetValue(KeyFrameTrack::kMaxFrames, kPropertyX, 1);
    auto ease = std::make_unique<FunctionEase>();
    ease->SetTarget(kPropertyX);
    track.GetKeyFrame(0)->AddTween(std::move(ease));
    EXPECT_EQ(track.GetDuration(), 13);
    // The x tween on frame 0 eases from 0 to 100 over 12 frames, so frame 3 is a quarter of the
    // way, 25. Alpha has no tween, so it holds 1 until frame 12.
    EXPECT_EQ(Values(track, kPropertyX, {0, 3, 12}), (std::vector<float>{0, 25, 100}));
    EXPECT_EQ(Values(track, kPropertyAlpha, {0, 6, 12}), (std::vector<float>{1, 1, 0.25f}));
    // No key frame is current before frame 0 or past the last frame, and none follows the last key
    // frame.
    EXPECT_EQ(track.GetCurrentKeyFrame(-1, kPropertyX), nullptr);
    EXPECT_EQ(track.GetCurrentKeyFrame(13, kPropertyX), nullptr);
    EXPECT_EQ(track.GetNextKeyFrame(12, kPropertyX), nullptr);
}

} // namespace
