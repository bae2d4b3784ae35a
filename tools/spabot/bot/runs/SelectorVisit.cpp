/*
 * Drives the level selector between days. Each pass of Visit waits for the selector to stand, then
 * does one thing: follows a note, closes a note whose errand already ran, or plays a side bar
 * minigame at a new tier. The visit ends when none of these is left. RunErrand either plays a
 * minigame by its side bar button through PlayFromBar or goes into and out of the wardrobe through
 * VisitWardrobe. mDone allows each errand only once per SelectorVisit object. The shared
 * mTiersPlayed map, raised after each finished minigame, decides which tiers count as new.
 */
#include "tools/spabot/bot/runs/SelectorVisit.h"

#include "engine/ui/window/TModalWindow.h"
#include "game/core/activity/ActivityManager.h"
#include "game/core/data/GameUserData.h"
#include "game/core/game/BaseGame.h"
#include "game/core/widgets/YoltButton.h"
#include "game/core/windows/WndTransition.h"
#include "game/shell/WndLevelSelectorX.h"
#include "tools/spabot/bot/day/DayPlayer.h"
#include "tools/spabot/bot/minigames/MiniGameVisit.h"
#include "tools/spabot/bot/runs/PressOnTop.h"
#include "tools/support/session/DialogAnswers.h"
#include "tools/support/session/GameSession.h"

#include <algorithm>
#include <cstdio>

namespace YOLT::Velmora {

namespace {

using Core::WndLevelSelectorX;
using Core::YoltButton;

constexpr const char* kSelectorName = "WndLevelSelectorX";
constexpr const char* kCloseNote = "btnReminderClose";
constexpr const char* kFollowNote = "btnReminderGo";
// How many notes and minigames a visit takes at most before it gives up on them.
constexpr int kMostErrands = 12;

// The selector's notes and the errand each sends the player on: the side bar's button
// of a minigame, or the wardrobe.
struct Note
{
    // Name of the note window, looked up among the windows shown on top; errand is a side bar
    // button name or the wardrobe key.
    const char* window;
    const char* errand;
    const char* why; // for the report
};
// When several notes show at once, the one listed first here is handled first.
constexpr Note kNotes[] = {
    {"mixerReminder", "Mixer", "the side bar, the mixed oils run low"},
    {"sandalwoodReminder", "Sandalwood", "the side bar, the incense runs low"},
    {"customizationReminder", SelectorVisit::kWardrobe, "the wardrobe's note"}};

// The key of the activity that runs now, "" without one.
TString CurrentKey()
{
    // The key is empty when there is no activity manager, no current activity, or its record
    // cannot be read; only the key of the record is kept.
    Core::ActivityManager* activities = GameSession::GetActivities();
    const Core::BaseActivity* current =
        activities != nullptr ? activities->GetCurrentActivity() : nullptr;
    TString key;
    int32_t level = 0;
    int32_t number = 0;
    if (current == nullptr || !activities->GetActivityRecord(current, key, level, number))
        return TString();
    return key;
}

} // namespace

WndLevelSelectorX* SelectorVisit::GetSelector()
{
    TModalWindow* top = GameSession::GetTopModal();
    // While a transition plays, the selector counts as absent, so callers wait for the fade to end
    // before they touch it.
    if (top == nullptr || Core::WndTransition::IsTransitionActive())
        return nullptr;
    return top->FindChild<WndLevelSelectorX>(kSelectorName);
}

bool SelectorVisit::AwaitSelector()
{
    // The selector is checked before each update, so one that already stands costs no game time;
    // the check after the loop covers the last step.
    for (int64_t waited = 0; waited < kMostWaitMs; waited += GameSession::kStepMs) {
        if (GetSelector() != nullptr)
            return true;
        if (!mSession.Update())
            return false;
    }
    return GetSelector() != nullptr;
}

bool SelectorVisit::Visit(std::string& error)
{
    // Each pass does at most one thing, so twelve passes that never reach a bare selector end the
    // visit with an error.
    for (int done = 0; done < kMostErrands; ++done) {
        if (!AwaitSelector()) {
            error = "the level selector did not come back";
            return false;
        }
        const Note* up = nullptr;
        TWindow* window = nullptr;
        for (const Note& note : kNotes) {
            window = GameSession::FindShownOnTop(note.window);
            if (window != nullptr) {
                up = &note;
                break;
            }
        }
        // With no note up, a side bar minigame at a new tier is played; the visit is done only
        // when none is left.
        if (up == nullptr) {
            YoltButton* bar = FindNewTier();
            if (bar == nullptr)
                return true;
            if (!PlayFromBar(*bar, "the side bar, a new tier", error))
                return false;
            continue;
        }
        // A note whose errand already ran is closed instead of followed, so a note that keeps
        // coming back cannot send the player away again.
        if (!mDone.contains(up->errand)) {
            mDone.insert(up->errand);
            if (!RunErrand(up->window, up->errand, up->why, error))
                return false;
            continue;
        }
        TWindow* close = window->FindChild(kCloseNote);
        if (close == nullptr) {
            error = std::string("the selector's note ") + up->window + " has no " + kCloseNote;
            return false;
        }
        // One update after the click lets the note go before the next pass looks again.
        mSession.Click(*close);
        mSession.Update();
    }
    error = "the selector kept sending the player away";
    return false;
}

YoltButton* SelectorVisit::FindNewTier() const
{
    WndLevelSelectorX* selector = GetSelector();
    Core::ActivityManager* activities = GameSession::GetActivities();
    Core::BaseGame* game = Core::BaseGame::Instance();
    if (selector == nullptr || activities == nullptr || game == nullptr)
        return nullptr;
    const int highest = game->GetUserData().GetHighestLevel();
    for (size_t index = 0; index < activities->GetMiniGameCount(); ++index) {
        const TString name = activities->GetMiniGameName(index);
        auto* button = KindCast<YoltButton>(GameSession::FindShownOnTop(name.CStr()));
        // A minigame whose button is not shown on top, or is disabled, is passed over.
        if (button == nullptr || !button->IsEnabled())
            continue;
        // Adding one gives the tier counted from 1, as mTiersPlayed keeps it: with the table at 1
        // and Mixer played at tier 1, tier 2 is new and Mixer's button is returned.
        const int tier = selector->GetDifficultyTable().GetTier(name, highest) + 1;
        const auto played = mTiersPlayed.find(name.CStr());
        // A minigame never played counts as new at any tier.
        if (played == mTiersPlayed.end() || played->second < tier)
            return button;
    }
    return nullptr;
}

bool SelectorVisit::PlayFromBar(YoltButton& button, const std::string& why, std::string& error)
{
    // The name is taken before the click, for the error after the play.
    const std::string name = button.GetName().CStr();
    mSession.Click(button);
    DayResult result = mMiniGames.Play();
    result.via = why;
    // Only a finished minigame raises its tier, and std::max never lowers it.
    if (result.finished)
        mTiersPlayed[result.key.CStr()] = std::max(mTiersPlayed[result.key.CStr()], result.day);
    // The report comes before the check, so a failed minigame is reported too.
    if (mReport)
        mReport(result);
    // A minigame that finished but still carries an error also stops the visit.
    if (!result.finished || !result.error.empty()) {
        error =
            name + " from the side bar: " + (result.error.empty() ? "no results" : result.error);
        return false;
    }
    return true;
}

bool SelectorVisit::RunErrand(const char* note, const char* errand, const char* why,
                              std::string& error)
{
    TWindow* window = GameSession::FindShownOnTop(note);
    // The errand is compared by its text, through std::string, not by pointer.
    if (errand == std::string(kWardrobe)) {
        // The wardrobe is entered through the note's own go button; a minigame's note is closed
        // and its side bar button pressed instead.
        TWindow* go = window->FindChild(kFollowNote);
        if (go == nullptr) {
            error = std::string("the wardrobe's note has no ") + kFollowNote;
            return false;
        }
        mSession.Click(*go);
        return VisitWardrobe(error);
    }
    // The note goes; the minigame's button in the side bar starts it.
    if (TWindow* close = window->FindChild(kCloseNote))
        mSession.Click(*close);
    // The update lets the closed note leave before the side bar button is looked up on top.
    mSession.Update();
    auto* bar = KindCast<YoltButton>(GameSession::FindShownOnTop(errand));
    if (bar == nullptr || !bar->IsEnabled()) {
        error = std::string("the note ") + note + " sends the player to " + errand +
                ", which the side bar does not offer";
        return false;
    }
    return PlayFromBar(*bar, why, error);
}

bool SelectorVisit::VisitWardrobe(std::string& error)
{
    DayResult result;
    result.key = kWardrobe;
    // The wait is measured in game time, not wall time; gameMs later spans from here until the
    // wardrobe has been left.
    const int64_t start = mSession.GetGameTime();
    while (CurrentKey() != kWardrobe) {
        if (!mSession.Update() || mSession.GetGameTime() - start > kMostWaitMs) {
            error = "the wardrobe did not open from its note";
            return false;
        }
    }
    // The player looks at the new things a moment, keeps the look and leaves.
    for (int64_t waited = 0; waited < DayPlayer::kResultsReadMs; waited += GameSession::kStepMs)
        mSession.Update();
    if (!PressOnTop(mSession, kWardrobeDone)) {
        error = std::string("the wardrobe shows no ") + kWardrobeDone;
        return false;
    }
    // Leaving has its own kMostWaitMs window, timed from the press.
    const int64_t left = mSession.GetGameTime();
    while (CurrentKey() == kWardrobe) {
        if (!mSession.Update() || mSession.GetGameTime() - left > kMostWaitMs) {
            error = "the wardrobe stayed after its Done";
            return false;
        }
    }
    result.finished = true;
    result.gameMs = mSession.GetGameTime() - start;
    if (mReport)
        mReport(result);
    return true;
}

bool SelectorVisit::FindNewestDay(Day& day, std::string& error)
{
    WndLevelSelectorX* selector = GetSelector();
    YoltButton* button = selector != nullptr ? selector->GetCurrentButton() : nullptr;
    // The starred button must be enabled and shown; otherwise no day is offered.
    if (button == nullptr || !button->IsEnabled() || !button->IsShown()) {
        error = "the level selector has no playable day";
        return false;
    }
    // The button's name carries the day: "btn_2_0" gives level 2, sublevel 0. Both numbers must
    // parse, or the day is refused.
    if (std::sscanf(button->GetName().CStr(), "btn_%d_%d", &day.level, &day.sublevel) != 2) {
        error = std::string("the level selector's newest day is the button ") +
                button->GetName().CStr() + ", which names no day";
        return false;
    }
    day.button = button;
    return true;
}

} // namespace YOLT::Velmora
