// The meditation minigame's rules that need no running game: the creation intervals, the
// relaxed level against its target, the relaxation bonus in the record, the catch windows
// as a level script gives them.

#include "engine/script/TLuaTable.h"
#include "engine/script/TScript.h"
#include "game/core/data/GameUserData.h"
#include "game/core/script/ContentReader.h"
#include "game/minigames/meditation/CatchIntervals.h"
#include "game/minigames/meditation/MeditationMiniGame.h"
#include "game/minigames/meditation/RelaxedLevel.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using namespace YOLT::SpaMeditation;

using MeditationRules = EngineStateTest;

TEST_F(MeditationRules, CreationIntervalsAreWholeSecondsFromOneToTheirBound)
{
    const struct
    {
        int32_t creationInterval;
        std::set<uint32_t> waits;
    } cases[] = {
        {3, {1000, 2000, 3000}}, {1, {1000}}, {0, {1000}}, {-4, {1000}}, {2, {1000, 2000}}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.creationInterval);
        TMersenneTwister random;
        random.Seed(5);
        std::set<uint32_t> first;
        std::set<uint32_t> next;
        for (int i = 0; i < 200; ++i) {
            first.insert(MeditationMiniGame::FirstCreationInterval(test.creationInterval, random));
            next.insert(MeditationMiniGame::NextCreationInterval(test.creationInterval, random));
        }
        EXPECT_EQ(first, test.waits);
        EXPECT_EQ(next, test.waits);
    }
}

TEST_F(MeditationRules, TheTargetIsReachedOnEachRiseFromBelow)
{
    const struct
    {
        float delta;
        float level;
        bool reachedNow;
        bool reached;
    } steps[] = {
        {4.0f, 4.0f, false, false},  {6.0f, 10.0f, true, true},  {3.0f, 13.0f, false, true},
        {-5.0f, 8.0f, false, false}, {2.0f, 10.0f, true, true},  {-50.0f, 0.0f, false, false},
        {-1.0f, 0.0f, false, false}, {10.0f, 10.0f, true, true},
    };
    RelaxedLevel level;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.level);
        level.Add(step.delta);
        EXPECT_FLOAT_EQ(level.Get(), step.level);
        EXPECT_EQ(level.ReachTarget(10.0f), step.reachedNow);
        EXPECT_EQ(level.IsTargetReached(), step.reached);
    }
    // A target of 0 is reached by the first change.
    RelaxedLevel zero;
    zero.Add(-3.0f);
    EXPECT_TRUE(zero.ReachTarget(0.0f));
}

TEST_F(MeditationRules, TheBonusRewardsEachSubLevelUpToThePassedOneOnce)
{
    const struct
    {
        int32_t subLevel;
        int bonus;
    } steps[] = {{2, 60}, {0, 60}, {1, 60}, {5, 60}, {-1, 60}};
    YOLT::Core::GameUserData record;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.subLevel);
        MeditationMiniGame::AwardRelaxBonus(record, step.subLevel);
        EXPECT_EQ(record.GetMeditationBonus(), step.bonus);
    }
    // A sub-level past the record's last counts as the last: all three at once.
    YOLT::Core::GameUserData fresh;
    MeditationMiniGame::AwardRelaxBonus(fresh, 7);
    EXPECT_EQ(fresh.GetMeditationBonus(), 60);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(fresh.IsMeditationBonusGiven(i));
    YOLT::Core::GameUserData first;
    MeditationMiniGame::AwardRelaxBonus(first, 0);
    EXPECT_EQ(first.GetMeditationBonus(), 20);
    EXPECT_FALSE(first.IsMeditationBonusGiven(1));
}

TEST_F(MeditationRules, CatchWindowsAreReadInSecondsAndKeptInMilliseconds)
{
    TScript script;
    script.DoLuaString("t = { instantCatch = {0, 1.5, 10, 40}, quickCatch = {1.5005, 3, 5, 20},"
                       " slowCatch = {6, 1, 5} }");
    std::unique_ptr<TLuaTable> table = script.GetGlobalTable("t");
    ASSERT_TRUE(table);
    CatchIntervals intervals;
    intervals.Set(CatchIntervals::Window::Average, {3001, 4000, 2, 10.0f});
    intervals.ReadIntervals(YOLT::Core::ContentReader(table.get(), "test"));
    const CatchIntervals::Range& quick = intervals.Get(CatchIntervals::Window::Quick);
    EXPECT_EQ(intervals.Get(CatchIntervals::Window::Instant).maxMs, 1500u);
    EXPECT_EQ(quick.minMs, 1500u);
    EXPECT_EQ(quick.maxMs, 3000u);
    EXPECT_EQ(quick.points, 5);
    EXPECT_FLOAT_EQ(quick.lift, 20.0f);
    // A missing sub-table keeps its window.
    EXPECT_EQ(intervals.Get(CatchIntervals::Window::Average).minMs, 3001u);
    const CatchIntervals::Range& slow = intervals.Get(CatchIntervals::Window::Slow);
    EXPECT_EQ(slow.minMs, 6000u);
    EXPECT_EQ(slow.points, 1);
    EXPECT_FLOAT_EQ(slow.lift, 5.0f);
    const struct
    {
        uint32_t age;
        CatchIntervals::Window window;
    } cases[] = {{1500, CatchIntervals::Window::Instant},
                 {1501, CatchIntervals::Window::Quick},
                 {4000, CatchIntervals::Window::Average},
                 {4001, CatchIntervals::Window::None},
                 {6000, CatchIntervals::Window::Slow}};
    for (const auto& test : cases)
        EXPECT_EQ(intervals.Classify(test.age).window, test.window) << test.age;
    EXPECT_STREQ(intervals.Classify(4001).label, "");
    EXPECT_EQ(intervals.Classify(4001).points, 0);
}

} // namespace
