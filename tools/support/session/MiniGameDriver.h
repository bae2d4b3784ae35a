#pragma once

// Plays a minigame on a game session with an activity player, as a person plays it: it
// waits for a minigame to run (one started by the session, the level selector or the
// developer start), checks that the player plays it, answers the dialogs over it
// (DialogAnswers: its story, its tutorial) and gives the player its turns while the
// game window is on top, until the minigame's results show. The results window stays
// open for whoever drives the session next (to read it, close it or replay).

#include "tools/support/session/ActivityResult.h"
#include "tools/support/session/DialogAnswers.h"

#include <cstdint>

namespace YOLT::Core {
class BaseMiniGame;
}

namespace YOLT::Velmora {

class ActivityPlayer;
class GameSession;

class MiniGameDriver
{
public:
    // Game time a minigame gets to start and then to reach its results; none of ours
    // takes a tenth of it.
    static constexpr int64_t kMostMs = 10 * 60 * 1000;

    MiniGameDriver(GameSession& session, ActivityPlayer& player)
        : mSession(session), mPlayer(player), mAnswers(session)
    {
    }

    // Plays the minigame that runs or starts next to its results; the player's result,
    // or one that is not finished with the reason: no minigame started, the player does
    // not play it, it ended without results, the game ended or the time ran out.
    ActivityResult Play();

    // The minigame that runs now, or null.
    static Core::BaseMiniGame* GetMiniGame();

private:
    // Updates until a minigame runs; false when none did.
    bool AwaitMiniGame(ActivityResult& result);
    // Whether the player takes the running minigame; the reason in result when not.
    bool IsAccepted(ActivityResult& result) const;

    GameSession& mSession;
    ActivityPlayer& mPlayer;
    DialogAnswers mAnswers;
};

} // namespace YOLT::Velmora
