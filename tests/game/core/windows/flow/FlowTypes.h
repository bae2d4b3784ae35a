#pragma once

// The flow test's own game types, registered beside the game's (RegisterFlowTypes, an
// area registration): the level "FlowLevel" (registered by the tests that need it in
// place of the spa's level), the minigame "FlowMiniGame" (a press on the game scores a
// point, and the play ends early at the expert mark; its results in "wndflowstats.lua"),
// its results window type "WndFlowStats" (which writes the score
// line into its text "txtScoreLine"), the Lua "StartFlowMiniGame()" of the test menu's
// Play button, which fades into the loading window for the minigame's first tier, and
// "StartFlowMiniGameIntoLevel()" of its "Play on" button, the same minigame leading into
// the catalogue's level after its results (RegisterFlowLevel makes that a FlowLevel).
// GameFlowTest runs them on the in-process engine, flowgame (the game with them) in the
// real game window.

#include "engine/script/LuaBinder.h"
#include "engine/ui/manager/TWindowManager.h"
#include "game/core/activity/ActivityRegistry.h"
#include "game/core/activity/BaseMiniGame.h"
#include "game/core/script/WindowScript.h"
#include "game/core/widgets/YoltText.h"
#include "game/core/windows/StartThroughLoading.h"
#include "game/core/windows/WndEndOfGameStats.h"
#include "game/core/windows/WndTransition.h"

#include <cstdio>
#include <memory>

namespace YOLT::Core::Testing {

// The flow test's level: nothing to play, it runs until the test ends it or a press on
// the game does (the game then fades back to the menu).
class FlowLevel : public Identified<BaseActivity, "FlowLevel">
{
public:
    bool IsFinished() override { return mLeft; }
    bool OnMouseDown(const TPoint&) override
    {
        mLeft = true;
        return true;
    }

private:
    bool mLeft = false;
};

class FlowMiniGame : public Identified<BaseMiniGame, "FlowMiniGame">
{
public:
    void ResetGame() override {}
    TString GetStatsWindowScript() const override { return "wndflowstats.lua"; }
    // While the countdown runs, a press scores a point; the expert mark ends the play,
    // and presses between that and the time-up showing score nothing.
    bool OnMouseDown(const TPoint& point) override
    {
        if (!IsPlayStarted() || IsTimeUpShown() || GetRemaining() <= 0 ||
            GetScore().GetScore() >= GetScore().GetExpertScore())
            return BaseMiniGame::OnMouseDown(point);
        GetScore().Add(1.0f);
        if (GetScore().GetScore() >= GetScore().GetExpertScore())
            EndPlayEarly();
        return true;
    }
};

// Counts the results it was given and writes the minigame's score against its goal and
// its expert mark into "txtScoreLine".
class FlowStats : public WndEndOfGameStats
{
public:
    static constexpr const char* kScoreLine = "txtScoreLine";

    static std::unique_ptr<TWindow> Create() { return std::make_unique<FlowStats>(); }
    bool FillStats(BaseMiniGame& minigame, int32_t&, float&) override
    {
        ++fills;
        if (auto* line = FindChild<YoltText>(kScoreLine))
            line->SetText(ScoreLine(minigame.GetScore()));
        return true;
    }
    static TString ScoreLine(const ScoreRecord& score)
    {
        char text[96];
        std::snprintf(text, sizeof(text), "Score %d   (goal %d, expert %d)",
                      static_cast<int>(score.GetScore()), static_cast<int>(score.GetMinimumScore()),
                      static_cast<int>(score.GetExpertScore()));
        return TString(text);
    }
    int fills = 0;
};

// The fade into the loading window for the minigame's tier (one that opens a level leads
// into it after its results); null while another transition runs.
inline WndTransition* StartFlowTransition(int32_t tier = 0, bool continueToLevel = false)
{
    if (WndTransition::IsTransitionActive())
        return nullptr;
    LoadingOptions options;
    options.continueToLevel = continueToLevel;
    return KindCast<WndTransition>(StartActivityThroughLoading("FlowMiniGame", tier, options));
}

inline void StartFlowMiniGame()
{
    StartFlowTransition();
}

// The same minigame, leading into the catalogue's level after its results.
inline void StartFlowMiniGameIntoLevel()
{
    StartFlowTransition(0, true);
}

// Makes the flow test's level the one every level of the catalogue opens as: an area
// registration that runs before the game's own (a factory name keeps its first creator).
inline void RegisterFlowLevel()
{
    ActivityRegistry::Instance().Register("BaseLevel",
                                          [] { return std::make_unique<FlowLevel>(); });
}

inline void RegisterFlowTypes()
{
    ActivityRegistry::Instance().Register("FlowMiniGame",
                                          [] { return std::make_unique<FlowMiniGame>(); });
    if (TWindowManager* windows = GetWindowManager())
        windows->RegisterWindowType("WndFlowStats", &FlowStats::Create);
    if (lua_State* L = WindowScript::GetState()) {
        PublishFunction(L, "StartFlowMiniGame", &StartFlowMiniGame);
        PublishFunction(L, "StartFlowMiniGameIntoLevel", &StartFlowMiniGameIntoLevel);
    }
}

} // namespace YOLT::Core::Testing
