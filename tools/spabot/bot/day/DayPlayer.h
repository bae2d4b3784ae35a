#pragma once

// Plays one day of a level with a bot, from the loading screen to the results window,
// on a started session: when the purchase mode comes before the day, the bot shops
// (ShopVisit); the bot takes its turns whenever the game window is on top (no start
// message, time-up banner window or results over it) until the results show, and
// answers the dialogs that wait for a player (a story, the tutorial's welcome and end:
// DialogAnswers); then the results are read, and the bot presses the results window's
// "btnContinue" as a player does, which ends the day and opens the level selector.
//
// Screenshots (when a folder is given): the frame every `every` seconds of the day's game
// time, named "<key>_day<d>_<seconds>s.png", and the day's moments "<key>_day<d>_start",
// "_middle" (half the day's time gone), "_timeup" (half a second after the time-up
// banner) and "_results" (a second after the results window opened, its texts shown).

#include "engine/foundation/core/TString.h"
#include "tools/spabot/bot/common/DayResult.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace YOLT::Velmora {

class DialogAnswers;
class SpaBot;
class SpaSession;

class DayPlayer
{
public:
    struct Shots
    {
        std::filesystem::path folder{}; // empty: none
        int64_t everyMs = 0;            // 0: only the day's moments
    };

    // Beyond its own time, a day may take this long to let its last customers go.
    static constexpr int64_t kMostOvertimeMs = 10 * 60 * 1000;
    // How long the results window stays open before the bot goes on.
    static constexpr int64_t kResultsReadMs = 1000;

    DayPlayer(SpaSession& session, SpaBot& bot) : mSession(session), mBot(bot) {}
    void SetShots(const Shots& shots) { mShots = shots; }
    // watch runs every everyMs of the day's game time (a measurement beside the play).
    void SetWatch(int64_t everyMs, std::function<void()> watch)
    {
        mWatchEveryMs = everyMs;
        mWatch = std::move(watch);
    }
    // The tutorial's welcome is answered with Skip instead of Start.
    void SetSkipTutorial(bool skip) { mSkipTutorial = skip; }
    // With paused set, the bot pauses the day once a guest has paid (and before its time
    // is up), pressing the pause key as a player does, tells paused, and plays on when the
    // pause window has closed: the day stands still meanwhile for whoever drives the
    // game's window, however long that takes.
    void SetPauseOnceEarning(std::function<void()> paused) { mPaused = std::move(paused); }

    DayResult Play(const TString& key, int32_t day);
    // The same for a day already launched (by a level selector's button, say): from the
    // loading screen or the purchase mode on.
    DayResult PlayStarted(const TString& key, int32_t day);

private:
    // Plays the day, launching it first when launch is set, and times it.
    DayResult Run(const TString& key, int32_t day, bool launch);
    // From the loading screen to past the results; result.error says where it stopped.
    void PlayDay(DayResult& result, DialogAnswers& dialogs, bool launch);
    // Writes the frame as "<key>_day<day>_<name>.png" in the shots folder.
    void Shoot(const DayResult& result, const std::string& name);
    // Reads the results, lets the window show them and continues past it (and past the
    // closing story of a won level).
    void FinishDay(DayResult& result, DialogAnswers& dialogs);

    SpaSession& mSession;
    SpaBot& mBot;
    Shots mShots;
    bool mSkipTutorial = false;
    std::function<void()> mPaused;
    int64_t mWatchEveryMs = 0;
    std::function<void()> mWatch;
};

} // namespace YOLT::Velmora
