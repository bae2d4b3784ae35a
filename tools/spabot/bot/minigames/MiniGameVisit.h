#pragma once

// A minigame played on the journey through the game, as a player plays it once it has
// started (from a level's story or from the level selector's side bar): its player (of
// MiniGamePlayers) plays it to its results (MiniGameDriver), the results stay up a
// moment to be read, and their OK closes them, which leads on to wherever the minigame
// was started for (the level's first day, or back to the selector, or the front screen).

#include "tools/spabot/bot/common/DayResult.h"

#include <cstdint>
#include <functional>
#include <string>

namespace YOLT::Velmora {

class GameSession;
class MiniGamePlayers;

class MiniGameVisit
{
public:
    // After its results' OK a minigame makes way within this much game time.
    static constexpr int64_t kMostLeaveMs = 10000;
    static constexpr const char* kOkButton = "btnOk";

    MiniGameVisit(GameSession& session, const MiniGamePlayers& players)
        : mSession(session), mPlayers(players)
    {
    }
    // Told once a minigame's play has run atMs of its game time, with the result so far
    // (its key and tier).
    void SetWatch(int64_t atMs, std::function<void(const DayResult&)> watch)
    {
        mWatchAtMs = atMs;
        mWatch = std::move(watch);
    }

    // Frames of the play: shoot is told each moment, "start", "<seconds>s" every everyMs
    // of the minigame's game time (FramedPlayer::Shooting) and "results" once they were
    // read, before their OK.
    void SetShots(int64_t everyMs, std::function<void(const std::string& moment)> shoot)
    {
        mShotsEveryMs = everyMs;
        mShoot = std::move(shoot);
    }

    // Waits for a minigame to run, plays it and closes its results: the result, its key
    // the minigame's factory name and its day the tier from 1; not finished, or with an
    // error after the results, when it stopped on the way.
    DayResult Play();

private:
    // The running minigame's catalogue key and tier into result; false when none runs
    // within MiniGameDriver::kMostMs.
    bool AwaitMiniGame(DayResult& result);
    // Presses the results' OK and waits until the minigame has gone.
    void CloseResults(DayResult& result);

    GameSession& mSession;
    const MiniGamePlayers& mPlayers;
    int64_t mWatchAtMs = 0;
    std::function<void(const DayResult&)> mWatch;
    int64_t mShotsEveryMs = 0;
    std::function<void(const std::string&)> mShoot;
};

} // namespace YOLT::Velmora
