/*
 * Drives one day from its launch to the level selector. Run times PlayDay in game and wall time.
 * PlayDay runs the shop, then loops one session update per pass: a bot turn when the game window
 * is on top, dialog answers otherwise, with watches and shots on the way. FinishDay then reads the
 * level's totals, clicks continue and waits for the level to go.
 */
#include "tools/spabot/bot/day/DayPlayer.h"

#include "engine/ui/window/TModalWindow.h"
#include "game/core/activity/BaseActivity.h"
#include "game/core/activity/ScoreRecord.h"
#include "game/core/widgets/YoltText.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/purchase/UpgradeActivity.h"
#include "tools/spabot/bot/common/SpaSession.h"
#include "tools/spabot/bot/day/BotHands.h"
#include "tools/spabot/bot/day/ShopVisit.h"
#include "tools/spabot/bot/day/SpaBot.h"
#include "tools/support/session/DialogAnswers.h"

#include <chrono>
#include <cstdio>

namespace YOLT::Velmora {

namespace {

constexpr const char* kContinueButton = "btnContinue";
constexpr const char* kHeadline = "txtStageCompletion";
// The time-up banner is drawn on the update after it opens.
constexpr int64_t kTimeUpShotDelayMs = 500;
// After the results, the level selector takes the screen within this time.
constexpr int64_t kMostLeaveMs = 10000;

} // namespace

void DayPlayer::Shoot(const DayResult& result, const std::string& name)
{
    // No folder, no shots. A failed write is only reported on stderr, and the day goes on.
    if (mShots.folder.empty())
        return;
    const std::string file =
        std::string(result.key.CStr()) + "_day" + std::to_string(result.day) + "_" + name + ".png";
    if (!mSession.WriteFrame(mShots.folder / file))
        std::fprintf(stderr, "spabot: cannot write the frame %s\n", (mShots.folder / file).c_str());
}

DayResult DayPlayer::Play(const TString& key, int32_t day)
{
    return Run(key, day, true);
}

DayResult DayPlayer::PlayStarted(const TString& key, int32_t day)
{
    return Run(key, day, false);
}

DayResult DayPlayer::Run(const TString& key, int32_t day, bool launch)
{
    DayResult result;
    result.key = key;
    result.day = day;
    const auto wallStart = std::chrono::steady_clock::now();
    const int64_t gameStart = mSession.GetGameTime();
    DialogAnswers dialogs(mSession);
    dialogs.SetSkipTutorial(mSkipTutorial);
    PlayDay(result, dialogs, launch);
    result.answered = dialogs.GetAnswered();
    result.gameMs = mSession.GetGameTime() - gameStart;
    result.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return result;
}

void DayPlayer::PlayDay(DayResult& result, DialogAnswers& dialogs, bool launch)
{
    // Without launch the day is taken as already started. A failed start leaves its reason in
    // result.error, and Run still fills the times.
    if (launch && !mSession.StartDay(result.key, result.day, result.error))
        return;
    ShopVisit shop(mSession, dialogs);
    const bool shopEnded = shop.Play(result.error);
    result.bought = shop.GetBought();
    if (!shopEnded)
        return;
    BaseLevel* level = SpaSession::GetLevel();
    if (level == nullptr) {
        result.error = "the day's level did not follow the purchase mode";
        return;
    }
    // Begin is called here and again each time a later shop closes.
    mBot.Begin(mSession);
    int64_t dayStart = mSession.GetGameTime();
    // The day may run its duration (seconds) plus the overtime: a 300 s level gets 300000 + 600000
    // = 900000 ms before "the day did not end".
    const int64_t mostMs = int64_t(level->GetDuration()) * 1000 + kMostOvertimeMs;
    int64_t nextShotMs = 0;
    int64_t nextWatchMs = 0;
    bool startShot = false;
    bool middleShot = false;
    int64_t timeUpShotMs = -1;
    bool timeUpShot = false;
    bool paused = false;
    for (;;) {
        // The shop comes first, before the entry story (played above); one that opens
        // later all the same is played too, and the time spent there is none of the day's.
        if (UpgradeActivity::GetCurrent() != nullptr) {
            const int64_t shopStart = mSession.GetGameTime();
            if (!shop.Play(result.error))
                return;
            result.bought = shop.GetBought();
            // Shop time moves dayStart on, so dayMs, and with it the turns, shots and time limit,
            // counts only time on the level.
            dayStart += mSession.GetGameTime() - shopStart;
            mBot.Begin(mSession);
            continue;
        }
        const int64_t dayMs = mSession.GetGameTime() - dayStart;
        // The results are checked before the time limit, so a day whose results show late still
        // ends cleanly.
        if (level->AreResultsShown())
            break;
        if (dayMs > mostMs) {
            result.error = "the day did not end";
            break;
        }
        // The player acts while the day runs and while the tutorial leads her through it.
        if (SpaSession::IsGameOnTop() &&
            (level->IsRunning() || level->GetTutorialManager() != nullptr)) {
            if (!startShot) {
                startShot = true;
                Shoot(result, "start");
            }
            // The pause is pressed at most once per day, only with a callback set, money earned
            // and time left. On that pass the bot takes no turn.
            if (mPaused && !paused && level->GetMoneyTotal() > 0.0f && level->GetRemaining() > 0) {
                paused = true;
                mSession.PressKey(Core::BaseActivity::kPauseKey);
                mPaused();
            } else {
                mBot.Turn(mSession, dayMs);
            }
        } else {
            dialogs.Answer(mSession.GetGameTime());
        }
        // Both schedules start at 0 and step by their interval, so the first one fires on the
        // first pass. When passes fall behind, the missed ones fire on the following passes, one
        // per pass.
        if (mWatch && mWatchEveryMs > 0 && dayMs >= nextWatchMs) {
            mWatch();
            nextWatchMs += mWatchEveryMs;
        }
        if (!mShots.folder.empty() && mShots.everyMs > 0 && dayMs >= nextShotMs) {
            // Named by whole seconds: a dayMs of 12500 gives "12s".
            Shoot(result, std::to_string(dayMs / 1000) + "s");
            nextShotMs += mShots.everyMs;
        }
        // The middle shot comes once the remaining time is at most half the duration, and only
        // while the level runs.
        if (!middleShot && level->IsRunning() &&
            level->GetRemaining() * 2 <= level->GetDuration()) {
            middleShot = true;
            Shoot(result, "middle");
        }
        if (timeUpShotMs < 0 && level->IsTimeUpShown())
            timeUpShotMs = dayMs + kTimeUpShotDelayMs;
        if (!timeUpShot && timeUpShotMs >= 0 && dayMs >= timeUpShotMs) {
            timeUpShot = true;
            Shoot(result, "timeup");
        }
        if (!mSession.Update()) {
            result.error = "the game's loop ended";
            break;
        }
        // After the update, a change of level is tolerated only when the purchase mode took over,
        // which the next pass plays.
        if (SpaSession::GetLevel() != level && UpgradeActivity::GetCurrent() == nullptr) {
            result.error = "the day ended before its results";
            break;
        }
    }
    // Read only while this level is still current; after an error it may be gone.
    if (SpaSession::GetLevel() == level)
        result.tutorialDone = level->IsTutorialDone();
    result.drags = mBot.GetHands()->GetDrags();
    result.clicks = mBot.GetHands()->GetClicks();
    // Only a loop left through the results showing goes on to FinishDay.
    if (result.error.empty())
        FinishDay(result, dialogs);
}

void DayPlayer::FinishDay(DayResult& result, DialogAnswers& dialogs)
{
    BaseLevel* level = SpaSession::GetLevel();
    // The bot's result fills the ActivityResult part first, so the level's counts below are not
    // overwritten by it.
    static_cast<ActivityResult&>(result) = mBot.Result();
    result.served = level->GetCustomersPaid();
    result.angry = level->GetAngryCustomers();
    result.sentHome = level->GetGuestsSentHome();
    result.money = level->GetMoneyTotal();
    result.tips = level->GetTipTotal();

    // The results stay on screen for kResultsReadMs of game time, in kStepMs steps, so their texts
    // are drawn before the shot.
    for (int64_t waited = 0; waited < kResultsReadMs; waited += SpaSession::kStepMs)
        mSession.Update();
    Shoot(result, "results");
    TModalWindow* top = SpaSession::GetTopModal();
    if (const auto* headline = top != nullptr ? top->FindChild<Core::YoltText>(kHeadline) : nullptr)
        result.headline = headline->GetFullText().CStr();
    TWindow* next = top != nullptr ? top->FindChild(kContinueButton) : nullptr;
    if (next == nullptr) {
        result.error = "the results window has no continue button";
        return;
    }
    mSession.Click(*next);
    // A won day's closing story comes first.
    for (int64_t waited = 0; waited < kMostLeaveMs; waited += SpaSession::kStepMs) {
        if (SpaSession::GetLevel() == nullptr)
            return;
        dialogs.Answer(mSession.GetGameTime());
        mSession.Update();
    }
    result.error = "the day stayed after its results";
}

} // namespace YOLT::Velmora
