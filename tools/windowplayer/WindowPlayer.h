#pragma once

// The spa bot as a player in the game's real window: it takes a part in every turn of the
// game's own loop (through PlayerBaton), and plays the days it is given, in their order,
// once the player has launched each of them (from the level selector, say): from the
// loading screen through the shop, the day and its results to the results' Continue, as
// DayPlayer does on a headless session. Whoever drives the rest of the game (a script
// sending X events) sees the bot's mouse take the day's guests to their places.
//
// A minigame given (the Mixer, the sandalwood grove) is played the same way by its own
// player once it runs, from its start to its results, which stay open for whoever drives
// the rest.
//
// What each day came to is printed on the standard output stream as one flushed line:
//
//   player: spa1 day 1: finished, score 812 (goal 400, expert 900), rank 2
//   player: Mixer: finished, score 12 (goal 6, expert 20), rank 2
//
// (or "player: spa1 day 1: not finished: <reason>"), and "player: done" after the last;
// a day to pause says "player: spa1 day 2: paused" once the bot has paused it;
// and the player's record when the level selector first shows and after each day. Days
// keyed "MeditationMiniGame" are the meditation's tiers instead, played by its player
// once the minigame runs (see PlayMeditation in the source for its lines):
//
//   player: record of Mira: 1 days of the first level won, money 812
//
// Told to make the journey instead (SetJourney), it plays the whole game from the main
// menu on as spabot's playthrough does (Journey), with a line for each day, minigame and
// wardrobe visit ("player: spa1 day 1: won, ..."), "player: ending: ..." once the ending
// was reached and "player: done"; at each of the journey's moments a screenshot of the
// screen (ImageMagick's "import -window root") may be written, while the game waits.
// Main thread for the loop's side; the play runs on the player's thread, only while the
// game's loop waits for it.

#include "engine/foundation/core/TString.h"
#include "game/core/LoopTurnObserver.h"
#include "tools/support/session/GameSession.h"
#include "tools/support/session/PlayerBaton.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace YOLT::Velmora {

class SpaSession;

class WindowPlayer final : public Core::LoopTurnObserver
{
public:
    struct Day
    {
        TString key;        // the catalogue level, as "spa1", or minigame, as "Mixer"
        int32_t number = 1; // its day, from 1; 0 for a minigame
        // A day the bot pauses once a guest has paid (DayPlayer::SetPauseOnceEarning),
        // so that it stands still for whoever drives the window.
        bool pause = false;
    };

    // slow: the players act only every ActivityPlayer::kSlowTurnMs of game time.
    WindowPlayer(std::vector<Day> days, uint32_t seed, bool slow = false)
        : mDays(std::move(days)), mSeed(seed), mSlow(slow)
    {
    }

    struct JourneyOptions
    {
        bool on = false;
        int64_t days = 0;              // 0: to the ending
        std::filesystem::path shots{}; // empty: none
    };

    void SetJourney(const JourneyOptions& journey) { mJourney = journey; }
    // The meditation's player acts once every two seconds of game time.
    void SetSlow(bool slow) { mSlow = slow; }

    // Whether a day or minigame given is none the catalogue lets the players play: the
    // player said so ("windowplayer: cannot play spa99 1: \"spa99\" is not in the
    // catalogue", as spabot says it) and asked the game to quit before playing anything.
    bool Refused() const { return mRefused; }

    void OnTurn() override;
    void OnLoopEnd() override;

private:
    // On the player's thread.
    void Play();
    // Why the days given cannot be played on the session's catalogue; empty when they can.
    std::string Refusal(SpaSession& session) const;
    // Plays the minigame that runs next to its results; whether it ran.
    bool PlayMiniGame(GameSession& session, const Day& day);
    // The whole game from the main menu on.
    void PlayJourney(SpaSession& session);

    std::vector<Day> mDays;
    uint32_t mSeed;
    bool mSlow = false;
    JourneyOptions mJourney;
    bool mStarted = false;
    std::atomic<bool> mRefused{false};
    PlayerBaton mBaton;
};

} // namespace YOLT::Velmora
