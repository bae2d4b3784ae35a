#pragma once

// The flow test minigame's player (an ActivityPlayer): while the countdown runs and the
// game window is on top, each turn presses the middle of the game window, which scores a
// point, until the expert mark ends the play early (a slow player's presses, one every
// ActivityPlayer::kSlowTurnMs, leave the countdown to end it). Its result is the
// minigame's score against its goal and expert mark once the results show. Test code,
// as the minigame is.

#include "engine/ui/window/TWindow.h"
#include "game/core/activity/ActivityInfo.h"
#include "tests/game/core/windows/flow/FlowTypes.h"
#include "tools/support/session/ActivityPlayer.h"
#include "tools/support/session/GameSession.h"
#include "tools/support/session/MiniGameDriver.h"

namespace YOLT::Core::Testing {

class FlowPlayer final : public Velmora::ActivityPlayer
{
public:
    static constexpr const char* kGameWindow = "game";

    bool Accepts(const ActivityInfo& activity) const override
    {
        return activity.factoryName == TString(FlowMiniGame::TypeId());
    }

    void Begin(Velmora::GameSession& /*session*/) override
    {
        ResetTurns();
        mPresses = 0;
    }

    bool Turn(Velmora::GameSession& session, int64_t activityMs) override
    {
        const FlowMiniGame* game = GetMiniGame();
        if (game == nullptr || !game->IsPlayStarted() || game->IsTimeUpShown())
            return false;
        TWindow* window = Velmora::GameSession::FindShownOnTop(kGameWindow);
        if (window == nullptr || !IsTurnDue(activityMs))
            return false;
        session.Click(*window);
        ++mPresses;
        return true;
    }

    Velmora::ActivityResult Result() const override
    {
        Velmora::ActivityResult result;
        FlowMiniGame* game = GetMiniGame();
        if (game == nullptr || !game->AreResultsShown()) {
            result.error = "no results of the flow minigame show";
            return result;
        }
        const ScoreRecord& score = game->GetScore();
        result.finished = true;
        result.score = score.GetScore();
        result.minimumScore = score.GetMinimumScore();
        result.expertScore = score.GetExpertScore();
        result.rank = game->GetResultRank();
        return result;
    }

    int GetPresses() const { return mPresses; }

private:
    static FlowMiniGame* GetMiniGame()
    {
        return KindCast<FlowMiniGame>(Velmora::MiniGameDriver::GetMiniGame());
    }

    int mPresses = 0;
};

} // namespace YOLT::Core::Testing
