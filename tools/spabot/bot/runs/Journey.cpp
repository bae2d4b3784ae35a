/*
 * Plays the game from the main menu to its ending as a player would. Play opens the level
 * selector, then calls PlayNewestDay until the ending comic has been read, the day limit is
 * reached or a step fails; each failure leaves its reason in error. A round lets SelectorVisit
 * play what it plays, clicks the newest day's button, waits through any story and starting
 * minigame, plays the day, and counts consecutive losses per day. AwaitNext then tells whether the
 * selector or the ending came back; ReadEnding pages through the comic and checks that the main
 * menu then offers the ending.
 */
#include "tools/spabot/bot/runs/Journey.h"

#include "engine/ui/window/TModalWindow.h"
#include "game/core/activity/ActivityManager.h"
#include "game/core/data/GameUserData.h"
#include "game/core/game/BaseGame.h"
#include "game/core/widgets/YoltButton.h"
#include "game/core/windows/WndTransition.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/purchase/UpgradeActivity.h"
#include "tools/spabot/bot/common/SpaSession.h"
#include "tools/spabot/bot/day/DayPlayer.h"
#include "tools/spabot/bot/day/SpaBot.h"
#include "tools/spabot/bot/minigames/MiniGameVisit.h"
#include "tools/spabot/bot/runs/PressOnTop.h"
#include "tools/spabot/bot/runs/SelectorVisit.h"
#include "tools/support/session/DialogAnswers.h"
#include "tools/support/session/MiniGameDriver.h"

#include <algorithm>

namespace YOLT::Velmora {

namespace {

using Core::GameUserData;

bool IsMenuUp()
{
    // The menu counts as up only with no window transition running, so the Play press does not
    // land during a fade.
    TModalWindow* top = SpaSession::GetTopModal();
    return top != nullptr && top->FindChild(Journey::kMenuName) != nullptr &&
           !Core::WndTransition::IsTransitionActive();
}

bool IsComicUp()
{
    // The ending comic is recognised by its first page shown on top.
    return SpaSession::FindShownOnTop((std::string(Journey::kComicPage) + "1").c_str()) !=
               nullptr &&
           !Core::WndTransition::IsTransitionActive();
}

bool IsDayStarting()
{
    // A day has started once a level or an upgrade activity exists.
    return SpaSession::GetLevel() != nullptr || UpgradeActivity::GetCurrent() != nullptr;
}

GameUserData* Record()
{
    // Null without a game instance; callers then treat the day as not won.
    Core::BaseGame* game = Core::BaseGame::Instance();
    return game != nullptr ? &game->GetUserData() : nullptr;
}

} // namespace

void Journey::Tell(const DayResult& result)
{
    // Both callbacks are optional; without one, nothing is reported or pictured.
    if (mReport)
        mReport(result);
}

void Journey::Moment(const std::string& name)
{
    if (mMoment)
        mMoment(name);
}

void Journey::ShowAndMoment(const std::string& name)
{
    // Runs kShowMs / kStepMs updates, ignoring whether one fails, so the screen has been shown
    // before its picture is taken.
    for (int64_t waited = 0; waited < kShowMs; waited += SpaSession::kStepMs)
        mSession.Update();
    Moment(name);
}

bool Journey::OpenSelector(std::string& error)
{
    // Waited counts update steps, not measured time; the wait fails past kMostStartMs or when an
    // update fails.
    for (int64_t waited = 0; !IsMenuUp(); waited += SpaSession::kStepMs) {
        if (waited > kMostStartMs || !mSession.Update()) {
            error = "the main menu did not come up";
            return false;
        }
    }
    if (!PressOnTop(mSession, kPlayButton)) {
        error = "the main menu shows no Play button";
        return false;
    }
    for (int64_t waited = 0; SelectorVisit::GetSelector() == nullptr;
         waited += SpaSession::kStepMs) {
        if (waited > kMostStartMs || !mSession.Update()) {
            error = "the main menu's Play did not open the level selector";
            return false;
        }
    }
    return true;
}

bool Journey::Play(std::string& error)
{
    // Resetting the counters and maps lets Play be called again on the same journey.
    mDaysPlayed = 0;
    mEnded = false;
    mTries.clear();
    mTiersPlayed.clear();
    if (!OpenSelector(error))
        return false;
    while (!mEnded) {
        // A day limit of 0 means no limit; reaching the limit counts as success.
        if (mDayLimit > 0 && mDaysPlayed >= mDayLimit)
            return true;
        // A hard cap on days, applied even without a limit.
        if (mDaysPlayed >= kMostDays) {
            error = "the journey went on for " + std::to_string(kMostDays) + " days";
            return false;
        }
        if (!PlayNewestDay(error))
            return false;
    }
    return true;
}

bool Journey::AwaitStart(const std::function<bool(int64_t)>& answer, bool& miniGame)
{
    // Measured on the session's game time, unlike the step-counting loops elsewhere.
    const int64_t start = mSession.GetGameTime();
    while (mSession.GetGameTime() - start < kMostStartMs) {
        // A minigame is checked before a day; the answer is called only while neither has started.
        miniGame = MiniGameDriver::GetMiniGame() != nullptr;
        if (miniGame || IsDayStarting())
            return true;
        answer(mSession.GetGameTime());
        if (!mSession.Update())
            return false;
    }
    return false;
}

bool Journey::PlayNewestDay(std::string& error)
{
    MiniGameVisit miniGames(mSession, mPlayers);
    // Each minigame's picture once its play is well under way.
    miniGames.SetWatch(kMiniGameMomentMs, [this](const DayResult& result) {
        Moment(std::string(result.key.CStr()) + "_tier" + std::to_string(result.day));
    });
    SelectorVisit selector(mSession, miniGames, mTiersPlayed);
    selector.SetReport([this](const DayResult& result) { Tell(result); });
    if (!selector.Visit(error))
        return false;
    SelectorVisit::Day newest;
    if (!SelectorVisit::FindNewestDay(newest, error))
        return false;
    GameUserData* record = Record();
    // If the newest day is already passed while the selector is still shown, no ending can come,
    // so the journey stops.
    if (record != nullptr &&
        record->GetSublevelState(newest.level, newest.sublevel) >= GameUserData::kPassed) {
        error = "every day is won, but the selector stays and no ending came";
        return false;
    }
    const TString key = SpaSession::GetActivities()->GetLevelKey(static_cast<size_t>(newest.level));
    // Sublevels count from 0 and days from 1: sublevel 0 is day 1.
    const int32_t day = newest.sublevel + 1;
    const std::string name = std::string(key.CStr()) + " day " + std::to_string(day);
    // A new level's first day gets a picture of the selector before its button is pressed.
    if (newest.sublevel == 0)
        Moment("selector_" + std::string(key.CStr()));

    // The day's button; a new level's story and starting minigame come first.
    mSession.Click(*newest.button);
    DialogAnswers dialogs(mSession);
    int64_t storySeen = -1;
    bool storyShot = false;
    bool miniGame = false;
    // The story's picture once it has been drawn, before the answer closes it.
    auto answer = [&](int64_t now) {
        if (storySeen < 0 && SpaSession::FindShownOnTop(kStoryName) != nullptr)
            storySeen = now;
        if (!storyShot && storySeen >= 0 && now - storySeen >= kShowMs) {
            storyShot = true;
            Moment(std::string(key.CStr()) + "_story");
        }
        return dialogs.Answer(now);
    };
    if (!AwaitStart(answer, miniGame)) {
        error = "the button of " + name + " led to no day";
        return false;
    }
    if (miniGame) {
        DayResult result = miniGames.Play();
        result.via = std::string(key.CStr()) + "'s story";
        if (result.finished)
            mTiersPlayed[result.key.CStr()] = std::max(mTiersPlayed[result.key.CStr()], result.day);
        Tell(result);
        // An unfinished minigame, or a finished one with an error, ends the journey.
        if (!result.finished || !result.error.empty()) {
            error = std::string(result.key.CStr()) + " before " + name + ": " +
                    (result.error.empty() ? "no results" : result.error);
            return false;
        }
        // After the starting minigame a day must follow; another minigame counts as a failure.
        if (!AwaitStart(answer, miniGame) || miniGame) {
            error = "the starting minigame of " + std::string(key.CStr()) + " led to no day";
            return false;
        }
    }

    DayPlayer player(mSession, mBot);
    int watched = 0;
    // Only a level's first day gets a picture, taken on the day player's second watch call.
    if (newest.sublevel == 0) {
        player.SetWatch(kDayMomentMs, [&] {
            if (++watched == 2)
                Moment(std::string(key.CStr()) + "_day1");
        });
    }
    // PlayStarted, since the day is already running by now.
    const DayResult result = player.PlayStarted(key, day);
    // Counted before the result is checked, so a failed day also counts against the limit.
    ++mDaysPlayed;
    Tell(result);
    if (!result.finished || !result.error.empty()) {
        error = name + ": " + (result.error.empty() ? "no results" : result.error);
        return false;
    }
    // Won is read from the user data after the day.
    const bool won = record != nullptr && record->GetSublevelState(newest.level, newest.sublevel) >=
                                              GameUserData::kPassed;
    int& tries = mTries[{newest.level, newest.sublevel}];
    // A win resets the day's count and a loss adds one; a day's first entry starts at 0.
    tries = won ? 0 : tries + 1;
    if (tries >= kMostTries) {
        error = name + " was lost " + std::to_string(tries) + " times in a row";
        return false;
    }
    switch (AwaitNext(dialogs)) {
    case Next::Selector:
        return true;
    case Next::Ending:
        mEnded = true;
        return ReadEnding(error);
    case Next::Nothing:
        break;
    }
    error = "after " + name + " neither the level selector nor the ending came";
    return false;
}

Journey::Next Journey::AwaitNext(DialogAnswers& dialogs)
{
    for (int64_t waited = 0; waited < kMostNextMs; waited += SpaSession::kStepMs) {
        // The ending is checked before the selector.
        if (IsComicUp())
            return Next::Ending;
        if (SelectorVisit::GetSelector() != nullptr)
            return Next::Selector;
        dialogs.Answer(mSession.GetGameTime());
        if (!mSession.Update())
            break;
    }
    return Next::Nothing;
}

bool Journey::ReadEnding(std::string& error)
{
    // Page 1 is already shown, as AwaitNext saw it.
    int pages = 1;
    ShowAndMoment("ending_page1");
    for (;;) {
        // The loop goes on while the top modal has a next page child; without one, the last page
        // has been reached.
        const std::string next = std::string(kComicPage) + std::to_string(pages + 1);
        TModalWindow* top = SpaSession::GetTopModal();
        if (top == nullptr || top->FindChild(next.c_str()) == nullptr)
            break;
        if (!PressOnTop(mSession, kComicNext)) {
            error = "the ending comic's page " + std::to_string(pages) + " has no Next";
            return false;
        }
        // One update after Next, then the next page must already be shown.
        mSession.Update();
        if (SpaSession::FindShownOnTop(next.c_str()) == nullptr) {
            error = "the ending comic's Next did not show its page " + std::to_string(pages + 1);
            return false;
        }
        ++pages;
        ShowAndMoment("ending_page" + std::to_string(pages));
    }
    if (!PressOnTop(mSession, kComicMenu)) {
        error = "the ending comic has no Menu";
        return false;
    }
    for (int64_t waited = 0; !IsMenuUp(); waited += SpaSession::kStepMs) {
        if (waited > kMostNextMs || !mSession.Update()) {
            error = "the ending comic's Menu did not lead to the main menu";
            return false;
        }
    }
    ShowAndMoment("ending_menu");
    // mEnding describes the ending whether or not the menu offers it; only the missing offer makes
    // it a failure.
    const bool offered = SpaSession::FindShownOnTop(kEndingButton) != nullptr;
    mEnding =
        "the ending comic, " + std::to_string(pages) + " pages read, then the main menu" +
        (offered ? ", which offers the ending from now on" : " (without the ending's button)");
    if (!offered) {
        error = "the main menu after the ending comic does not offer the ending";
        return false;
    }
    return true;
}

} // namespace YOLT::Velmora
