/*
 * Tests the score display. The eased progress bar and its target clamping are checked on a manual
 * clock, and a standalone ScoreBar is checked without its expert part. The level's own bar on the
 * garden's second day is then checked for its placement, for the target mark shown after the ease,
 * for the order in which the two segments fill on a jump past expert, and for its reset on retry.
 */
#include "game/spa/ui/ScoreBar.h"

#include "engine/platform/TTimeSource.h"
#include "game/core/activity/ScoreRecord.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/ui/AnimatedProgressBar.h"
#include "tests/game/spa/support/SpaHarness.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace YOLT::Velmora {
namespace {

TEST(AnimatedProgressBarTest, EasesOutQuadraticallyOverOneSecondOfRealTime)
{
    // The clock starts at 5000, so each case's elapsed time is an offset from the moment the
    // animation starts.
    TManualTimeSource time(5000);
    AnimatedProgressBar bar(nullptr);
    struct Case
    {
        uint32_t elapsed;
        float fraction;
        bool animating;
    };
    // 0.25 + 0.5·e·(2 − e): at 500 ms three quarters of the way.
    const Case cases[] = {{0, 0.25f, true},
                          {500, 0.625f, true},
                          {1000, 0.75f, true},
                          {1001, 0.75f, false},
                          {1500, 0.75f, false}};
    bar.SetTarget(0.25f);
    // Finishing at once puts the start at 0.25. At 500 ms, e is 0.5, and 0.25 + 0.5·0.5·1.5 gives
    // 0.625. After 1000 ms the bar holds 0.75 and stops animating.
    bar.FinishNow();
    bar.SetTarget(0.75f);
    bar.StartAnimation();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        time.Set(5000 + c.elapsed);
        bar.Update();
        EXPECT_FLOAT_EQ(bar.GetFraction(), c.fraction);
        EXPECT_EQ(bar.IsAnimating(), c.animating);
    }
}

TEST(AnimatedProgressBarTest, TargetsAreKeptToTheBarAndTheSameTargetDoesNotRestart)
{
    TManualTimeSource time(0);
    AnimatedProgressBar bar(nullptr);
    struct Case
    {
        float value;
        float target;
    };
    // Values below 0 become 0, values above 1 become 1, and NaN becomes 0.
    const Case cases[] = {
        {-2.0f, 0.0f}, {7.0f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}, {0.4f, 0.4f}};
    for (const Case& c : cases) {
        bar.SetTarget(c.value);
        EXPECT_FLOAT_EQ(bar.GetTarget(), c.target);
    }
    bar.FinishNow();
    bar.SetTarget(0.4f);
    // The bar already rests at 0.4, so asking again for 0.4 starts no animation.
    bar.StartAnimation();
    EXPECT_FALSE(bar.IsAnimating());
}

TEST(ScoreBarStandaloneTest, WithoutTheExpertPartTheExpertSegmentNeverMoves)
{
    TManualTimeSource time(0);
    ScoreBar bar(nullptr, false);
    bar.SetTargetFill(1.0f);
    bar.SetExpertFill(1.0f);
    // Three seconds of 100 ms steps is well past the one-second ease.
    for (uint32_t t = 0; t <= 3000; t += 100) {
        time.Set(t);
        bar.UpdateTree();
    }
    EXPECT_TRUE(bar.IsTargetMarkShown());
    EXPECT_FLOAT_EQ(bar.GetExpertBar().GetFraction(), 0.0f);
    EXPECT_FALSE(bar.IsExpertMarkShown());
}

// The garden's second day (index 1): minimum 150, expert 300; its script builds the bar.
class ScoreBarTest : public EngineStateTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mHarness.Start());
        mLevel = mHarness.StartLevel("garden", 1);
        ASSERT_NE(mLevel, nullptr);
        mBar = mLevel->GetScoreBar();
        ASSERT_NE(mBar, nullptr);
    }

    void SetScore(float score)
    {
        mLevel->GetScore().SetScore(score);
        // ScoreChanged is what passes the new score to the bar; setting the score alone is not
        // followed by it here.
        mLevel->ScoreChanged();
    }

    SpaHarness mHarness;
    BaseLevel* mLevel = nullptr;
    ScoreBar* mBar = nullptr;
};

TEST_F(ScoreBarTest, SetCompletionBarPlacesTheBarInTheTopLayer)
{
    EXPECT_EQ(mBar->GetParent(), &mLevel->GetTopLayer());
    EXPECT_FLOAT_EQ(mBar->GetPosition().x, 600.0f);
    EXPECT_FLOAT_EQ(mBar->GetPosition().y, 20.0f);
    EXPECT_FALSE(mBar->IsTargetMarkShown());
    EXPECT_FALSE(mBar->IsExpertMarkShown());
}

TEST_F(ScoreBarTest, ReachingTheMinimumShowsTheTargetMarkOnlyAfterTheEase)
{
    SetScore(150.0f);
    EXPECT_TRUE(mBar->GetTargetBar().IsAnimating());
    mHarness.RunUpdates(60); // 480 ms
    EXPECT_FALSE(mBar->IsTargetMarkShown());
    EXPECT_LT(mBar->GetTargetBar().GetFraction(), 1.0f);
    // Together that is 130 updates, about 1040 ms, just past the one-second ease.
    mHarness.RunUpdates(70);
    EXPECT_TRUE(mBar->IsTargetMarkShown());
    EXPECT_FALSE(mBar->IsExpertMarkShown());
    EXPECT_FLOAT_EQ(mBar->GetExpertBar().GetFraction(), 0.0f);
}

TEST_F(ScoreBarTest, AJumpPastExpertFillsTheTargetSegmentFirst)
{
    // 75 against the minimum of 150 gives a target fraction of 0.5.
    SetScore(75.0f);
    mHarness.RunUpdates(140);
    EXPECT_FLOAT_EQ(mBar->GetTargetBar().GetFraction(), 0.5f);
    // At 400, past the expert 300, the target segment animates first while the expert one stays
    // empty. After 140 updates in all the target mark shows and the expert segment begins. It ends
    // full, since 400 caps it at 1.
    SetScore(400.0f);
    mHarness.RunUpdates(60);
    EXPECT_TRUE(mBar->GetTargetBar().IsAnimating());
    EXPECT_FLOAT_EQ(mBar->GetExpertBar().GetFraction(), 0.0f);
    mHarness.RunUpdates(80);
    EXPECT_TRUE(mBar->IsTargetMarkShown());
    EXPECT_TRUE(mBar->GetExpertBar().IsAnimating());
    EXPECT_FALSE(mBar->IsExpertMarkShown());
    mHarness.RunUpdates(140);
    EXPECT_FLOAT_EQ(mBar->GetExpertBar().GetFraction(), 1.0f);
    EXPECT_TRUE(mBar->IsExpertMarkShown());
}

TEST_F(ScoreBarTest, RetryEmptiesTheBarAndHidesBothMarks)
{
    SetScore(300.0f);
    // 300 updates, about 2.4 s, leave time for both segments to ease in turn.
    mHarness.RunUpdates(300);
    ASSERT_TRUE(mBar->IsExpertMarkShown());
    mLevel->RetryLevel();
    EXPECT_FLOAT_EQ(mBar->GetTargetBar().GetFraction(), 0.0f);
    EXPECT_FLOAT_EQ(mBar->GetExpertBar().GetFraction(), 0.0f);
    EXPECT_FALSE(mBar->IsTargetMarkShown());
    EXPECT_FALSE(mBar->IsExpertMarkShown());
    // The marks stay hidden in later updates, so the retry leaves no pending animation that shows
    // them again.
    mHarness.RunUpdates(300);
    EXPECT_FALSE(mBar->IsTargetMarkShown());
}

} // namespace
} // namespace YOLT::Velmora
