#pragma once

// What a timed activity does at each step of its sequence (TimedSequence.h), served by
// the activity (the spa day, the minigame base). Each "Open…" that opens a modal window
// answers true, so that the sequence stops for the call: the game's frame calls stand
// still until the window is closed.
//
// Main thread only.

namespace YOLT::Core {

class TimedSequenceSteps
{
public:
    // What the tutorial step asks of the sequence.
    enum class Tutorial
    {
        Wait, // the tutorial holds the sequence this update; nothing plays
        Play, // the tutorial plays (without the countdown) before the ready message
        Over, // no tutorial, or it is over: on to the ready message
    };

    virtual ~TimedSequenceSteps() = default;

    // The entry story, when the activity has one to show now; true when its window opened.
    virtual bool OpenEntryStory() = 0;
    // The tutorial step, asked on every update before the ready message.
    virtual Tutorial RunTutorial() = 0;
    // The ready message; the countdown, the sand clock and the music start.
    virtual void OpenReady() = 0;
    // Whether the play is over: the countdown ran out or the activity ended it.
    virtual bool IsPlayOver() = 0;
    // The time-up notice; true when it is a modal window.
    virtual bool OpenTimeUp() = 0;
    // Whether the guests still in the activity have gone (the spa waits for its last).
    virtual bool AreLastGuestsGone() { return true; }
    // The results music and window.
    virtual void OpenResults() = 0;
    // The exit story, when the activity has one to show now; true when its window opened.
    virtual bool OpenExitStory() { return false; }

protected:
    TimedSequenceSteps() = default;
    TimedSequenceSteps(const TimedSequenceSteps&) = default;
    TimedSequenceSteps& operator=(const TimedSequenceSteps&) = default;
};

} // namespace YOLT::Core
