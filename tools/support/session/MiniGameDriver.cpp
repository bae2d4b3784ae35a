/*
 * Drives one minigame for a player. AwaitMiniGame updates the session until the activity manager's
 * current activity is a minigame. IsAccepted then looks up that minigame's catalogue entry and
 * asks the player whether it plays it. Play loops, and on each pass it checks for results and for
 * the time limit, then either answers a dialog or gives the player a turn, and then updates the
 * session once. Every failure returns an ActivityResult whose only filled field is the error text.
 */
#include "tools/support/session/MiniGameDriver.h"

#include "game/core/activity/ActivityInfo.h"
#include "game/core/activity/ActivityManager.h"
#include "game/core/activity/BaseMiniGame.h"
#include "game/core/script/ClassIdentity.h"
#include "tools/support/session/ActivityPlayer.h"
#include "tools/support/session/GameSession.h"

#include <string>

namespace YOLT::Velmora {

namespace {

// Builds a default ActivityResult with just the error set, so each early exit reports its reason
// the same way.
ActivityResult NotFinished(const std::string& reason)
{
    ActivityResult result;
    result.error = reason;
    return result;
}

} // namespace

Core::BaseMiniGame* MiniGameDriver::GetMiniGame()
{
    // The manager may be null, and then no minigame is running.
    Core::ActivityManager* activities = GameSession::GetActivities();
    return activities != nullptr
               ? Core::KindCast<Core::BaseMiniGame>(activities->GetCurrentActivity())
               : nullptr;
}

bool MiniGameDriver::AwaitMiniGame(ActivityResult& result)
{
    // The limit is counted in game time from this call, so it is ten minutes of game time however
    // fast the headless session runs.
    const int64_t start = mSession.GetGameTime();
    while (GetMiniGame() == nullptr) {
        if (!mSession.Update() || mSession.GetGameTime() - start > kMostMs) {
            result = NotFinished("no minigame started");
            return false;
        }
    }
    return true;
}

bool MiniGameDriver::IsAccepted(ActivityResult& result) const
{
    Core::ActivityManager* activities = GameSession::GetActivities();
    TString key;
    int32_t levelIndex = 0;
    int32_t number = 0;
    const Core::ActivityInfo* info = nullptr;
    // GetActivityRecord fills the key, level and number of the running minigame, and only the key
    // is used. Without a record, or without a catalogue entry for the key, info stays null.
    if (activities != nullptr &&
        activities->GetActivityRecord(GetMiniGame(), key, levelIndex, number))
        info = activities->FindActivityInfo(key);
    if (info == nullptr) {
        result = NotFinished("the running minigame is not in the catalogue");
        return false;
    }
    if (!mPlayer.Accepts(*info)) {
        result = NotFinished(std::string("the player does not play \"") + key.CStr() + "\"");
        return false;
    }
    return true;
}

ActivityResult MiniGameDriver::Play()
{
    ActivityResult result;
    if (!AwaitMiniGame(result) || !IsAccepted(result))
        return result;
    // Begin is called only after a minigame runs and the player has accepted it.
    mPlayer.Begin(mSession);
    // The clock restarts here, so waiting for the results gets its own kMostMs, apart from the
    // time spent waiting for the start.
    const int64_t start = mSession.GetGameTime();
    for (;;) {
        const Core::BaseMiniGame* game = GetMiniGame();
        if (game == nullptr)
            return NotFinished("the minigame ended without its results");
        // Results are checked before the timeout, so results that appear on the last allowed pass
        // still count.
        if (game->AreResultsShown())
            return mPlayer.Result();
        const int64_t activityMs = mSession.GetGameTime() - start;
        if (activityMs > kMostMs)
            return NotFinished("the minigame's results did not show in time");
        // Dialogs come first. The player gets a turn only on a pass where Answer handled nothing
        // and the game window is on top, and it is given the time elapsed since the minigame
        // started.
        if (!mAnswers.Answer(mSession.GetGameTime()) && GameSession::IsGameOnTop())
            mPlayer.Turn(mSession, activityMs);
        // There is exactly one Update per pass, at the end, so every check above sees the state
        // left by the previous update.
        if (!mSession.Update())
            return NotFinished("the game ended during the minigame");
    }
}

} // namespace YOLT::Velmora
