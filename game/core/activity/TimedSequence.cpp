/*
 * Moves one activity through its phases, asking the steps object to open each window and ending
 * the call wherever a window opened or something is still pending. The comparisons rely on the
 * enum's declared order.
 */
#include "game/core/activity/TimedSequence.h"

#include "game/core/activity/TimedSequenceSteps.h"
#include "game/core/game/BaseGame.h"

namespace YOLT::Core {

// A value outside the enum yields "?".
const char* ToString(ActivityPhase phase)
{
    switch (phase) {
    case ActivityPhase::EntryStory:
        return "EntryStory";
    case ActivityPhase::Tutorial:
        return "Tutorial";
    case ActivityPhase::Ready:
        return "Ready";
    case ActivityPhase::Playing:
        return "Playing";
    case ActivityPhase::TimeUp:
        return "TimeUp";
    case ActivityPhase::LastGuests:
        return "LastGuests";
    case ActivityPhase::Results:
        return "Results";
    case ActivityPhase::ExitStory:
        return "ExitStory";
    case ActivityPhase::Done:
        return "Done";
    }
    return "?";
}

TimedSequence::Step TimedSequence::Begin(TimedSequenceSteps& steps)
{
    // The phase moves on before the story opens, so the update after its window closes goes to the
    // tutorial instead of showing the story again.
    if (mPhase == ActivityPhase::EntryStory) {
        mPhase = ActivityPhase::Tutorial;
        if (steps.OpenEntryStory())
            return Step::Wait;
    }
    // Every phase from Ready on answers Play; BeginPlay singles out the first of those updates.
    if (mPhase != ActivityPhase::Tutorial)
        return Step::Play;
    switch (steps.RunTutorial()) {
    case TimedSequenceSteps::Tutorial::Wait:
        return Step::Wait;
    case TimedSequenceSteps::Tutorial::Play:
        return Step::TutorialPlay;
    case TimedSequenceSteps::Tutorial::Over:
        break;
    }
    mPhase = ActivityPhase::Ready;
    steps.OpenReady();
    return Step::Wait;
}

bool TimedSequence::BeginPlay()
{
    if (mPhase != ActivityPhase::Ready)
        return false;
    mPhase = ActivityPhase::Playing;
    return true;
}

bool TimedSequence::Finish(TimedSequenceSteps& steps)
{
    if (!steps.IsPlayOver())
        return false;
    // With no modal time-up and no exit story, a first call runs TimeUp, LastGuests and Results
    // and opens the results; the second goes through ExitStory to Done and answers true, as every
    // later call does.
    if (mPhase < ActivityPhase::TimeUp) {
        mPhase = ActivityPhase::TimeUp;
        if (steps.OpenTimeUp())
            return false;
    }
    if (mPhase == ActivityPhase::TimeUp)
        mPhase = ActivityPhase::LastGuests;
    if (mPhase == ActivityPhase::LastGuests) {
        if (!steps.AreLastGuestsGone())
            return false;
        mPhase = ActivityPhase::Results;
        steps.OpenResults();
        return false;
    }
    if (mPhase == ActivityPhase::Results) {
        mPhase = ActivityPhase::ExitStory;
        if (steps.OpenExitStory())
            return false;
    }
    mPhase = ActivityPhase::Done;
    return true;
}

void TimedSequence::PlayMusic(const TString& file)
{
    BaseGame* game = BaseGame::Instance();
    if (game != nullptr && file.Length() != 0)
        game->GetMusic().SetSound(file);
}

} // namespace YOLT::Core
