#pragma once

// The sequence every timed activity goes through (the spa day, each minigame), held as
// one phase and driven from the activity's Update and IsFinished. The activity serves
// the steps (TimedSequenceSteps.h); the sequence decides their order:
//
//   EntryStory  the entry story, when the activity shows one (its window stops the update)
//   Tutorial    the tutorial, while the activity's tutorial step holds or plays
//   Ready       the ready message opened; the next update begins the play (BeginPlay)
//   Playing     the countdown runs, until the activity says the play is over
//   TimeUp      the time-up notice (a modal one stops the call)
//   LastGuests  waiting for the guests still in the activity to go (the spa's)
//   Results     the results music and window
//   ExitStory   the exit story, when the activity shows one
//   Done        IsFinished answers true
//
// Update calls Begin: it answers whether the play part of the update runs (Play),
// runs as the tutorial's play (TutorialPlay) or waits (Wait). IsFinished calls Finish,
// which asks whether the play is over on every call (a replay may have made it run
// again) and then moves through the end, one window per call. Restart (a replay) goes
// back to before the ready message; whether a tutorial already shown shows again is the
// activity's to say.
//
// The names every timed activity shares are here; the rank rule is
// ScoreRecord::GetRank; the HUD's windows are found with FindHudWindow (HudWindow.h).
//
// Main thread only.

#include "engine/foundation/core/TString.h"

#include <cstdint>

namespace YOLT::Core {

class TimedSequenceSteps;

enum class ActivityPhase : uint8_t
{
    EntryStory,
    Tutorial,
    Ready,
    Playing,
    TimeUp,
    LastGuests,
    Results,
    ExitStory,
    Done,
};

// The phase's name as the code spells it ("EntryStory", ..., "Done").
const char* ToString(ActivityPhase phase);

class TimedSequence
{
public:
    // A timed activity plays this many seconds unless its properties say otherwise.
    static constexpr int32_t kDefaultDuration = 75;
    // Window scripts under "scripts/windows/".
    static constexpr const char* kReadyWindow = "wndmessage.lua";
    static constexpr const char* kMiniGameTutorialWindow = "minigametutorial.lua";
    static constexpr const char* kMiniGameTimeUpWindow = "wndtimeup.lua";
    static constexpr const char* kResultsMusic = "audio/music/music_custom.ogg";
    // The HUD's windows in the game window.
    static constexpr const char* kScoreText = "txtScore";
    static constexpr const char* kMenuButton = "menu_open";

    // What the play part of an update does.
    enum class Step
    {
        Wait,         // nothing plays this update
        TutorialPlay, // the tutorial plays, the countdown does not run
        Play,         // the play runs (BeginPlay tells the first time)
    };

    ActivityPhase GetPhase() const { return mPhase; }
    // Whether the phase is at or past phase.
    bool HasReached(ActivityPhase phase) const { return mPhase >= phase; }

    // The start of an update: entry story, tutorial, ready message.
    Step Begin(TimedSequenceSteps& steps);
    // True once, on the first update after the ready message: the play begins.
    bool BeginPlay();
    // The end, from IsFinished: true once the sequence is done.
    bool Finish(TimedSequenceSteps& steps);
    // A replay: back to before the ready message (an entry story not yet shown still is).
    void Restart()
    {
        if (mPhase > ActivityPhase::Tutorial)
            mPhase = ActivityPhase::Tutorial;
    }

    // Starts the game's music file; nothing for an empty name or without a game.
    static void PlayMusic(const TString& file);

private:
    ActivityPhase mPhase = ActivityPhase::EntryStory;
};

} // namespace YOLT::Core
