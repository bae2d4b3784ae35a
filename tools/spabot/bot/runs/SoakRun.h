#pragma once

// The game played without a break for a stretch of wall time, as one player in one
// session: a day of a spa, then a minigame tier, then a day of the next spa, and so on.
// The spas are taken in catalogue order, each time round the next of their days; the
// minigames in turn, each time the next of its tiers. A frame is drawn every kFrameMs of
// game time while a day or a minigame plays, as a display would show it.
//
// Once a minute of wall time it prints one line: the minute, the resident memory, the
// mean and longest frame of that minute, the days and minigames played so far and the
// errors so far (a day or a minigame that did not reach its results, a problem line in
// the game's log). A day or a minigame that fails is counted and the session started
// anew. At the end: the memory after the first round (every spa's day and every
// minigame once) against the highest after it.

#include "tools/spabot/bot/runs/CatalogueDays.h"
#include "tools/spabot/bot/runs/FrameTimer.h"
#include "tools/spabot/bot/runs/LogWatch.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class TProcessMemory;

namespace YOLT::Velmora {

class SpaBot;
class SpaSession;
struct ActivityResult;

class SoakRun
{
public:
    struct Options
    {
        double minutes = 1.0;
        uint32_t seed = 1;
        std::filesystem::path content{};
        // Where the player's files go; empty: a temporary folder.
        std::filesystem::path data{};
    };

    // A frame every this much game time: a display at 60 Hz.
    static constexpr int64_t kFrameMs = 16;

    explicit SoakRun(Options options);
    ~SoakRun();

    // Plays until the time is up (the game playing then is played to its end); 0 when
    // nothing failed and the log reported no problem, else 1.
    int Run();

private:
    // Starts the session, or starts it anew after a failure; false when it did not start.
    bool StartSession();
    // Plays the next spa day or the next minigame tier; false when it failed.
    bool PlayDay(const CatalogueDay& day);
    bool PlayMiniGame(const CatalogueDay& tier);
    // Leaves a minigame's results window as a player does.
    bool LeaveMiniGame(std::string& error);
    // Counts a failure and reports it.
    void Fail(const CatalogueDay& what, const std::string& error);
    // Draws a frame and, when a minute of wall time has gone by, prints its line.
    void Watch();
    void PrintMinute();
    void ReadLog();
    double ResidentMegabytes() const;
    double WallMinutes() const;

    Options mOptions;
    std::unique_ptr<SpaSession> mSession;
    std::unique_ptr<TProcessMemory> mMemory;
    FrameTimer mFrames;
    LogWatch mLog;
    std::vector<CatalogueDay> mDays;  // every spa's days, day by day across the spas
    std::vector<CatalogueDay> mTiers; // every minigame's tiers, tier by tier across them
    std::chrono::steady_clock::time_point mStart;
    int64_t mMinute = 0;
    int64_t mDaysPlayed = 0;
    int64_t mGamesPlayed = 0;
    int64_t mFailures = 0;
    int64_t mLogLinesShown = 0;
    double mFirstRoundMb = -1.0;
    double mHighestAfterMb = 0.0;
};

} // namespace YOLT::Velmora
