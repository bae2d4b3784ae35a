/*
 * Waits for a minigame to start, reads its catalogue key and tier, and plays it with the player
 * that accepts it. The play runs through MiniGameDriver inside two FramedPlayers: the inner one
 * shoots frames, the outer one runs the watch. A finished play's results are then left up for
 * DayPlayer::kResultsReadMs, their OK is pressed, and the minigame must be gone within
 * kMostLeaveMs.
 */
#include "tools/spabot/bot/minigames/MiniGameVisit.h"

#include "game/core/activity/ActivityInfo.h"
#include "game/core/activity/ActivityManager.h"
#include "tools/spabot/bot/common/FramedPlayer.h"
#include "tools/spabot/bot/day/DayPlayer.h"
#include "tools/spabot/bot/minigames/MiniGamePlayers.h"
#include "tools/support/session/GameSession.h"
#include "tools/support/session/MiniGameDriver.h"

namespace YOLT::Velmora {

bool MiniGameVisit::AwaitMiniGame(DayResult& result)
{
    const int64_t start = mSession.GetGameTime();
    // Each pass steps the session once, so the limit is counted in game time, not in passes.
    while (MiniGameDriver::GetMiniGame() == nullptr) {
        if (!mSession.Update() || mSession.GetGameTime() - start > MiniGameDriver::kMostMs) {
            result.error = "no minigame started";
            return false;
        }
    }
    Core::ActivityManager* activities = GameSession::GetActivities();
    int32_t levelIndex = 0;
    int32_t tier = 0;
    if (activities == nullptr || !activities->GetActivityRecord(MiniGameDriver::GetMiniGame(),
                                                                result.key, levelIndex, tier)) {
        result.error = "the running minigame is not in the catalogue";
        return false;
    }
    // Tiers count from 0 and days from 1, so tier 0 is reported as day 1.
    result.day = tier + 1;
    return true;
}

DayResult MiniGameVisit::Play()
{
    DayResult result;
    if (!AwaitMiniGame(result))
        return result;
    // GetActivities is not null here, because AwaitMiniGame already returned false when it was.
    const Core::ActivityInfo* info = GameSession::GetActivities()->FindActivityInfo(result.key);
    ActivityPlayer* player = info != nullptr ? mPlayers.Find(*info) : nullptr;
    if (player == nullptr) {
        result.error = std::string("no player plays the minigame \"") + result.key.CStr() + "\"";
        return result;
    }
    const int64_t start = mSession.GetGameTime();
    FramedPlayer shot =
        FramedPlayer::Shooting(*player, mShotsEveryMs, [this](const std::string& moment) {
            if (mShoot)
                mShoot(moment);
        });
    // The watch runs as the play begins and then every mWatchAtMs: its second run is the one.
    int watches = 0;
    // With no watch time set, the period falls back to MiniGameDriver::kMostMs, and mWatch is only
    // called when it is set.
    FramedPlayer watched(shot, mWatchAtMs > 0 ? mWatchAtMs : MiniGameDriver::kMostMs, [&] {
        if (++watches == 2 && mWatch)
            mWatch(result);
    });
    // Only the ActivityResult part is overwritten, so the key and day set by AwaitMiniGame stay,
    // and the watch sees them while the play runs.
    static_cast<ActivityResult&>(result) = MiniGameDriver(mSession, watched).Play();
    result.gameMs = mSession.GetGameTime() - start;
    if (result.finished)
        CloseResults(result);
    return result;
}

void MiniGameVisit::CloseResults(DayResult& result)
{
    // The session is stepped for the read time in kStepMs steps, whatever Update returns.
    for (int64_t waited = 0; waited < DayPlayer::kResultsReadMs; waited += GameSession::kStepMs)
        mSession.Update();
    if (mShoot)
        mShoot("results");
    TWindow* ok = GameSession::FindShownOnTop(kOkButton);
    if (ok == nullptr) {
        result.error = "the minigame's results have no OK button";
        return;
    }
    mSession.Click(*ok);
    // Returns as soon as the minigame is gone; a failed Update, or kMostLeaveMs passing, ends in
    // the error below.
    for (int64_t waited = 0; waited < kMostLeaveMs; waited += GameSession::kStepMs) {
        if (MiniGameDriver::GetMiniGame() == nullptr)
            return;
        if (!mSession.Update())
            break;
    }
    result.error = "the minigame stayed after its results";
}

} // namespace YOLT::Velmora
