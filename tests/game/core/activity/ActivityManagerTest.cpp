// The activity catalogue read from the fixture content, starting activities by key and
// sub-level through the registry, the stack of running activities and the score record.

#include "game/core/activity/ActivityManager.h"

#include "engine/script/TLuaTable.h"
#include "engine/script/TScript.h"
#include "game/core/activity/ScoreRecord.h"
#include "tests/game/core/activity/ActivityTestSupport.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace YOLT::Core;
using YOLT::Core::Testing::ActivityScene;
using YOLT::Core::Testing::Names;
using YOLT::Core::Testing::TestActivity;

using ActivityManagerOnEngine = ActivityScene;

// Checks the catalogue entry by entry. Each key must resolve to the expected factory, script,
// level index and the two 16-bit fields; the level and minigame lists are checked separately.
TEST_F(ActivityManagerOnEngine, TheCatalogueFilesLevelsMiniGamesAndActivities)
{
    struct TCase
    {
        const char* key;
        const char* factory;
        const char* script;
        int32_t levelIndex;
        // Both fields are int16_t, so 40000 is expected as 40000 - 65536 = -25536. Every entry
        // except the first meadow is expected to carry -1.
        int16_t colorSwatch;
        int16_t dressDetail;
    };
    // Minigame and activity entries also report level index 0, so levelIndex alone does not tell a
    // level from another kind of entry.
    const TCase cases[] = {
        // The first "meadow" stays; 40000 is cut to its low 16 bits.
        {"meadow", "BaseLevel", "scripts/activities/testlevel", 0, 3, -25536},
        {"grove", "BaseLevel", "scripts/activities/testlevel", 1, -1, -1},
        // The repeated key counted no entry: the next level has the index it would have had.
        {"lagoon", "BaseLevel", "scripts/activities/testlevel", 2, -1, -1},
        {"TestMiniGame", "TestMiniGame", "scripts/activities/testminigame", 0, -1, -1},
        {"TestActivity", "TestActivity", "scripts/activities/testactivity", 0, -1, -1},
    };
    // ASSERT_NE ends the test at the first missing key, so the field checks never dereference a
    // null info.
    for (const TCase& test : cases) {
        const ActivityInfo* info = Manager().FindActivityInfo(test.key);
        ASSERT_NE(info, nullptr) << test.key;
        EXPECT_STREQ(info->factoryName.CStr(), test.factory) << test.key;
        EXPECT_STREQ(info->script.CStr(), test.script) << test.key;
        EXPECT_EQ(info->levelIndex, test.levelIndex) << test.key;
        EXPECT_EQ(info->colorSwatch, test.colorSwatch) << test.key;
        EXPECT_EQ(info->dressDetail, test.dressDetail) << test.key;
    }
    // There is no null check here because the loop above has already asserted that meadow exists.
    const ActivityInfo* meadow = Manager().FindActivityInfo("meadow");
    EXPECT_STREQ(meadow->startingMiniGame.CStr(), "TestMiniGame");
    EXPECT_STREQ(meadow->introductionStory.CStr(), "scripts/stories/meadow.lua");
    EXPECT_EQ(Manager().FindActivityInfo("not an entry"), nullptr);

    // FindActivityInfo keeps the first meadow, but the level list keeps both. Lagoon is therefore
    // at position 3 in the list while its levelIndex is 2.
    ASSERT_EQ(Manager().GetLevelCount(), 4u) << "the repeated key is listed again";
    const char* levels[] = {"meadow", "grove", "meadow", "lagoon"};
    // Indexing up to 3 is only reached once the count of 4 has been asserted.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_STREQ(Manager().GetLevelKey(i).CStr(), levels[i]) << i;
    ASSERT_EQ(Manager().GetMiniGameCount(), 1u);
    EXPECT_STREQ(Manager().GetMiniGameName(0).CStr(), "TestMiniGame");
    EXPECT_EQ(Manager().FindMiniGameIndex("TestMiniGame"), 0u);
    // TestActivity is in the catalogue but is not a minigame, so the lookup returns nullopt rather
    // than an index.
    EXPECT_EQ(Manager().FindMiniGameIndex("TestActivity"), std::nullopt);
}

// Out-of-range indexes return an empty key instead of failing. The log check covers only index 4.
TEST_F(ActivityManagerOnEngine, IndexesPastTheCatalogueAreRefused)
{
    EXPECT_STREQ(Manager().GetLevelKey(4).CStr(), "");
    // static_cast<size_t>(-1) is the largest size_t, so an index that might wrap around during
    // arithmetic must still be refused.
    EXPECT_STREQ(Manager().GetLevelKey(static_cast<size_t>(-1)).CStr(), "");
    EXPECT_STREQ(Manager().GetMiniGameName(1).CStr(), "");
    EXPECT_NE(mEngine.Log().find("activity: level 4 refused: the catalogue has 4 levels"),
              std::string::npos);
}

// The next key follows list order (meadow, grove, meadow, lagoon). So meadow leads to grove, grove
// to the second meadow, and lagoon, being last, has no successor. Keys that are not levels,
// including "", find nothing.
TEST_F(ActivityManagerOnEngine, TheNextLevelFollowsInCatalogueOrder)
{
    struct TCase
    {
        const char* key;
        bool found;
        const char* next;
    };
    const TCase cases[] = {
        {"meadow", true, "grove"},   {"grove", true, "meadow"}, {"lagoon", false, ""},
        {"TestMiniGame", false, ""}, {"", false, ""},
    };
    for (const TCase& test : cases) {
        // next starts empty, so the "" expectations also prove that a failed lookup leaves it
        // untouched.
        TString next;
        EXPECT_EQ(Manager().GetNextLevelKey(test.key, next), test.found) << test.key;
        EXPECT_STREQ(next.CStr(), test.next) << test.key;
    }
}

TEST_F(ActivityManagerOnEngine, AnActivityStartsByKeyAndSubLevel)
{
    BaseActivity* started = Manager().StartActivity("TestActivity", 1, &mAssets);
    ASSERT_NE(started, nullptr);
    auto* activity = KindCast<TestActivity>(started);
    ASSERT_NE(activity, nullptr);
    EXPECT_EQ(Manager().GetCurrentActivity(), started);
    EXPECT_EQ(BaseGame::Instance()->GetCurrentActivity(), started);
    EXPECT_EQ(activity->starts, 1);
    EXPECT_EQ(activity->GetAssetMap(), &mAssets);
    EXPECT_EQ(activity->GetSubLevel(), 1);
    EXPECT_STREQ(activity->GetPurchaseStory().CStr(), "scripts/stories/buy2.lua")
        << "sub-level 1 reads the table sub2";
    EXPECT_STREQ(Global("scriptsRun").c_str(), "base;sub2;");
    // The constructor adds the children in the order z5, z1, z3. Starting the activity leaves them
    // sorted by depth: 1, 3, 5.
    EXPECT_EQ(Names(activity->GetMainLayer()), (std::vector<std::string>{"z1", "z3", "z5"}));

    TString key;
    // Both values start at -1 so the checks below show that GetActivityRecord actually wrote them.
    int32_t levelIndex = -1;
    int32_t subLevel = -1;
    ASSERT_TRUE(Manager().GetActivityRecord(activity, key, levelIndex, subLevel));
    EXPECT_STREQ(key.CStr(), "TestActivity");
    EXPECT_EQ(levelIndex, 0);
    EXPECT_EQ(subLevel, 1);
}

// Starting an existing key again creates a second, distinct instance on the stack rather than
// reusing the first.
TEST_F(ActivityManagerOnEngine, StartingTheSameKeyTwiceStacksTwoActivities)
{
    BaseActivity* first = Manager().StartActivity("grove", 0, nullptr);
    BaseActivity* second = Manager().StartActivity("grove", 0, nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, first);
    EXPECT_EQ(Manager().GetActivityCount(), 2u);
    EXPECT_EQ(Manager().GetCurrentActivity(), second);
    int destroyed = 0;
    // Only the second activity gets the counter, so a count of 1 proves the pop destroyed the top
    // and spared the one below.
    KindCast<TestActivity>(second)->destroyed = &destroyed;
    Manager().PopActivity();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(Manager().GetCurrentActivity(), first);
    TString key;
    int32_t levelIndex = 0;
    int32_t subLevel = 0;
    EXPECT_FALSE(Manager().GetActivityRecord(second, key, levelIndex, subLevel))
        << "a popped activity has no record";
}

// Keys that cannot start return null and must push nothing, as the count of 0 confirms.
TEST_F(ActivityManagerOnEngine, WhatCannotStartStartsNothingAndAMissingTableStartsAnyway)
{
    EXPECT_EQ(Manager().StartActivity("nowhere", 0, nullptr), nullptr);
    EXPECT_EQ(Manager().StartActivity("Unregistered", 0, nullptr), nullptr);
    EXPECT_EQ(Manager().GetActivityCount(), 0u);
    BaseActivity* lagoon = Manager().StartActivity("lagoon", 0, nullptr);
    ASSERT_NE(lagoon, nullptr);
    // The cast succeeds because the scene registers TestActivity under "BaseLevel".
    EXPECT_EQ(KindCast<TestActivity>(lagoon)->starts, 1);
}

// Both activities share one counter. Only the top is marked finished, yet a single Update ends and
// deletes both.
TEST_F(ActivityManagerOnEngine, PoppingEndsThenDeletesAndTheGameEndsThemAll)
{
    int destroyed = 0;
    for (int i = 0; i < 2; ++i) {
        auto* activity =
            KindCast<TestActivity>(Manager().StartActivity("TestActivity", 0, nullptr));
        ASSERT_NE(activity, nullptr);
        activity->destroyed = &destroyed;
    }
    auto* current = KindCast<TestActivity>(Manager().GetCurrentActivity());
    current->finished = true;
    BaseGame::Instance()->Update();
    EXPECT_EQ(Manager().GetActivityCount(), 0u) << "without transitions they go at once";
    EXPECT_EQ(destroyed, 2);
    // Popping an empty stack must not fail.
    Manager().PopActivity(); // nothing left: nothing happens
}

// The score is clamped at zero, and the owner is told about each Add that is not zero. Tracing the
// cases: 3 - 5 = -2 becomes 0 with one call; 3 + 0 makes no call; 3 + 2.5 gives 5.5 with one call;
// 0 - 1 stays 0 but still counts one call.
TEST_F(ActivityManagerOnEngine, TheScoreNeverFallsBelowZeroAndTellsItsOwner)
{
    struct Counting : TestActivity
    {
        void OnScoreChanged() override { ++changes; }
        int changes = 0;
    };
    struct TCase
    {
        float start;
        float delta;
        float score;
        int changes;
    };
    const TCase cases[] = {{3, -5, 0, 1}, {3, 0, 3, 0}, {3, 2.5f, 5.5f, 1}, {0, -1, 0, 1}};
    for (const TCase& test : cases) {
        // A fresh owner and record per case keep the counts from adding up. The case with delta 0
        // expecting 0 changes shows that SetScore itself does not notify.
        Counting owner;
        ScoreRecord record(&owner);
        record.SetScore(test.start);
        record.Add(test.delta);
        EXPECT_FLOAT_EQ(record.GetScore(), test.score) << test.start << " + " << test.delta;
        EXPECT_EQ(owner.changes, test.changes) << test.start << " + " << test.delta;
    }
    mEngine.WindowScript().DoLuaString("limits = { minimumScore = 40, expertScore = 90 }");
    // A null owner must be accepted. Add then simply has nobody to notify.
    ScoreRecord record(nullptr);
    record.Add(1); // no owner: nobody to tell
    std::unique_ptr<TLuaTable> limits = mEngine.WindowScript().GetGlobalTable("limits");
    // GetGlobalTable returns null when the global is missing, so the table is asserted before it
    // is dereferenced.
    ASSERT_NE(limits, nullptr);
    record.ReadLimits(*limits);
    EXPECT_FLOAT_EQ(record.GetMinimumScore(), 40.0f);
    EXPECT_FLOAT_EQ(record.GetExpertScore(), 90.0f);
}

} // namespace
