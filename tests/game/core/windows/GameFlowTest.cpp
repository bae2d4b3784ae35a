// The way into a minigame and back on the in-process engine, run in the flow test's
// content (flow/assets over the game's, built into test-content/flow): from the test
// menu a fading transition opens the loading window, whose bar moves as the minigame's
// assets load; the minigame starts with its three-page story (leafed forward, back and
// finished, its music pushed and popped), then the ready message, the countdown, the
// time-up notice and the results with their score line; closing the results fades back
// to the menu.

#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/assets/TAssetMap.h"
#include "engine/platform/TKeyCode.h"
#include "engine/script/TScript.h"
#include "engine/sound/TSound.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/GameStartup.h"
#include "game/core/activity/ActivityManager.h"
#include "game/core/activity/ActivityRegistry.h"
#include "game/core/activity/BaseMiniGame.h"
#include "game/core/game/AssetMapStack.h"
#include "game/core/game/BaseGame.h"
#include "game/core/graphics/ProgressBar.h"
#include "game/core/script/ClassIdentity.h"
#include "game/core/sound/BGMManager.h"
#include "game/core/widgets/YoltText.h"
#include "game/core/windows/LoadingLevelLauncher.h"
#include "game/core/windows/TransitionAssetLoaderCallback.h"
#include "game/core/windows/TransitionStarts.h"
#include "game/core/windows/WindowTransitions.h"
#include "game/core/windows/WndEndOfGameStats.h"
#include "game/core/windows/WndLoading.h"
#include "game/core/windows/WndStoryActivity.h"
#include "game/core/windows/WndTransition.h"
#include "tests/game/core/windows/flow/FlowTypes.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/TEngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace YOLT::Core;
using YOLT::Core::Testing::FlowLevel;
using YOLT::Core::Testing::FlowMiniGame;
using YOLT::Core::Testing::FlowStats;
using YOLT::Core::Testing::RegisterFlowLevel;
using YOLT::Core::Testing::RegisterFlowTypes;
using YOLT::Core::Testing::StartFlowTransition;

class GameFlowOnEngine : public EngineStateTest
{
protected:
    void SetUp() override
    {
        TEngineFixture::TOptions options;
        options.folder = VELMORA_FLOW_CONTENT;
        options.started = [](TPlatform&) { RegisterGameTypes(); };
        ASSERT_TRUE(mEngine.Start(options));
        ActivityRegistry::Instance().Clear();
        RegisterFlowTypes();
        BaseGame& game = BaseGame::Create();
        game.SetTransitions(std::make_unique<WindowTransitions>());
        game.SetLevelLauncher(std::make_unique<LoadingLevelLauncher>());
        Windows().RunScriptString(Windows().GetRootWindow(),
                                  "DoModal('scripts/windows/wndlevelselectorx.lua')");
        mEngine.Step(16);
    }
    void TearDown() override
    {
        BaseGame::Destroy();
        ActivityRegistry::Instance().Clear();
    }

    TWindowManager& Windows() { return mEngine.Windows(); }
    ActivityManager& Manager() { return *BaseGame::Instance()->GetActivityManager(); }
    // Whether the top modal window holds a window of that name.
    bool TopHas(const char* name)
    {
        TModalWindow* top = Windows().GetTopModal();
        return top != nullptr && top->FindChild(name, -1) != nullptr;
    }
    // A sound of the loaded asset map.
    std::shared_ptr<TSound> Sound(const char* name)
    {
        TAssetMap* map = BaseGame::Instance()->GetAssetMaps().GetCurrent();
        return map != nullptr ? map->Get<TSound>(name) : nullptr;
    }
    FlowMiniGame* MiniGame() { return KindCast<FlowMiniGame>(Manager().GetCurrentActivity()); }
    // Closes the top dialog as its OK button does: the window below runs again.
    void CloseTopDialog()
    {
        Windows().PopModal();
        if (TModalWindow* top = Windows().GetTopModal())
            top->GetClock().Start();
    }
    bool StepUntil(const std::function<bool()>& done) { return mEngine.StepUntil(done, 16, 2000); }

    TEngineFixture mEngine;
};

TEST_F(GameFlowOnEngine, MenuLoadingStoryReadyCountdownTimeUpResultsAndBack)
{
    ASSERT_TRUE(TopHas("testmenu"));

    // The fade into the loading window, as the menu's Play button starts it.
    WndTransition* transition = StartFlowTransition();
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(StartFlowTransition(), nullptr) << "one transition at a time";
    mEngine.Step(16);
    EXPECT_NE(transition->GetSnapshot(), nullptr) << "the menu photographed";
    EXPECT_FALSE(TopHas("testmenu")) << "swapped for the loading window";

    // The loading bar moves one asset at a time up to full.
    std::vector<float> fractions;
    size_t depth = 0; // the music stack's when the minigame starts
    ASSERT_TRUE(StepUntil([&] {
        TModalWindow* top = Windows().GetTopModal();
        if (auto* loading = top->FindChild<WndLoading>("WndLoading")) {
            const float fraction = loading->GetProgressBar().GetFraction();
            if (fractions.empty() || fractions.back() != fraction)
                fractions.push_back(fraction);
        }
        if (MiniGame() == nullptr)
            return false;
        depth = BaseGame::Instance()->GetMusic().GetDepth();
        return true;
    }));
    ASSERT_GE(fractions.size(), 3u) << "the bar moved through several steps";
    for (size_t i = 1; i < fractions.size(); ++i)
        EXPECT_GT(fractions[i], fractions[i - 1]);
    EXPECT_FLOAT_EQ(fractions.back(), 1.0f);
    EXPECT_TRUE(TopHas("game")) << "the game window opened";
    ASSERT_TRUE(StepUntil([] { return !WndTransition::IsTransitionActive(); }));

    // The story: three pages, forward, back, forward, finished; its music while it shows.
    BGMManager& music = BaseGame::Instance()->GetMusic();
    ASSERT_TRUE(StepUntil([] { return WndStoryActivity::GetOpen() != nullptr; }));
    WndStoryActivity* story = WndStoryActivity::GetOpen();
    EXPECT_EQ(music.GetDepth(), depth + 1) << "its music pushed";
    EXPECT_EQ(music.GetTop(), Sound("audio/music/music_custom.ogg"));
    ASSERT_EQ(story->GetPageCount(), 3u);
    EXPECT_EQ(story->GetCurrentPage(), 0u);
    mEngine.WindowScript().DoLuaString("OnBtnNext()");
    EXPECT_EQ(story->GetCurrentPage(), 1u);
    EXPECT_TRUE(story->OnKeyDown(TKeyCode::kRight, 0));
    EXPECT_EQ(story->GetCurrentPage(), 2u);
    mEngine.WindowScript().DoLuaString("OnBtnPrevious()");
    EXPECT_EQ(story->GetCurrentPage(), 1u);
    mEngine.WindowScript().DoLuaString("OnBtnNext()");
    EXPECT_EQ(story->GetCurrentPage(), 2u);
    EXPECT_TRUE(story->OnKeyDown(TKeyCode::kReturn, 0));
    // Its music popped with it; the ready message's step set the play's music alone.
    ASSERT_TRUE(StepUntil([] { return WndStoryActivity::GetOpen() == nullptr; }));
    EXPECT_EQ(music.GetDepth(), 1u);
    EXPECT_EQ(music.GetTop(), Sound("audio/music/spa1.ogg"));

    // The ready message closes by itself; then the countdown runs down to time up.
    ASSERT_TRUE(StepUntil([this] { return TopHas("message"); }));
    FlowMiniGame* game = MiniGame();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(music.GetTop(), Sound("audio/music/spa1.ogg")) << "the play's music";
    ASSERT_TRUE(StepUntil([this] { return !TopHas("message"); }));
    ASSERT_TRUE(StepUntil([game] { return game->IsPlayStarted(); }));
    const int32_t full = game->GetRemaining();
    EXPECT_EQ(full, 12);
    ASSERT_TRUE(StepUntil([game, full] { return game->GetRemaining() < full; }));
    ASSERT_TRUE(StepUntil([this] { return TopHas("timeup"); }));
    EXPECT_FALSE(game->AreResultsShown()) << "the game waits under the notice";
    EXPECT_EQ(game->GetRemaining(), 0);

    // The time-up notice closes by itself and the results show.
    ASSERT_TRUE(StepUntil([this] { return TopHas("WndEndOfGameStats"); }));
    EXPECT_TRUE(game->AreResultsShown());
    auto* stats = Windows().GetTopModal()->FindChild<FlowStats>("WndEndOfGameStats");
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->fills, 1);
    // The score line: nothing scored against the sub-level's goal and expert mark.
    auto* scoreLine = stats->FindChild<YoltText>(FlowStats::kScoreLine);
    ASSERT_NE(scoreLine, nullptr);
    EXPECT_STREQ(scoreLine->GetFullText().CStr(), "Score 0   (goal 5, expert 20)");
    EXPECT_EQ(music.GetTop(), Sound("audio/music/music_custom.ogg")) << "the results' music";
    EXPECT_FALSE(TopHas("timeup"));

    // Their OK closes them; the finished minigame fades back to the menu.
    Windows().PopModal();
    if (TModalWindow* top = Windows().GetTopModal())
        top->GetClock().Start();
    ASSERT_TRUE(StepUntil([] { return WndTransition::IsTransitionActive(); }));
    ASSERT_TRUE(StepUntil([] { return !WndTransition::IsTransitionActive(); }));
    EXPECT_TRUE(TopHas("testmenu"));
    EXPECT_EQ(Manager().GetActivityCount(), 0u);
}

TEST_F(GameFlowOnEngine, AMinigameThatOpensALevelLeadsIntoItsFirstDayAfterItsResults)
{
    RegisterFlowLevel();
    ASSERT_NE(StartFlowTransition(1, true), nullptr);
    ASSERT_TRUE(StepUntil([this] { return MiniGame() != nullptr; }));
    FlowMiniGame* game = MiniGame();
    EXPECT_TRUE(game->GetContinueToLevel());
    ASSERT_TRUE(StepUntil([game] { return game->IsPlayStarted(); }));
    game->EndPlayEarly();
    ASSERT_TRUE(StepUntil([this] { return TopHas("WndEndOfGameStats"); }));
    CloseTopDialog();

    // The loading window loads the level reached (the first, its first day) in the
    // minigame's place.
    ASSERT_TRUE(StepUntil([this] { return TopHas("WndLoading"); }));
    ASSERT_TRUE(StepUntil([this] {
        return Manager().GetActivityCount() == 1u &&
               KindCast<FlowLevel>(Manager().GetCurrentActivity()) != nullptr;
    }));
    TString key;
    int32_t levelIndex = -1;
    int32_t day = -1;
    ASSERT_TRUE(Manager().GetActivityRecord(Manager().GetCurrentActivity(), key, levelIndex, day));
    EXPECT_STREQ(key.CStr(), "flowlevel");
    EXPECT_EQ(levelIndex, 0);
    EXPECT_EQ(day, 0);
    EXPECT_TRUE(TopHas("game")) << "the game window opened for the level";
}

} // namespace
