// The timed sequence on its own, driven by recorded steps: the order of the phases with
// and without an entry story, a tutorial, a modal time-up notice, last guests and an
// exit story; a play that runs again after the time was up; a replay; and the rank rule
// every timed activity rates its score by.

#include "game/core/activity/TimedSequence.h"

#include "game/core/activity/ScoreRecord.h"
#include "game/core/activity/TimedSequenceSteps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using YOLT::Core::ActivityPhase;
using YOLT::Core::ScoreRecord;
using YOLT::Core::TimedSequence;
using YOLT::Core::TimedSequenceSteps;

// Steps that say what they were asked, in order, and answer as set.
class RecordedSteps final : public TimedSequenceSteps
{
public:
    // Each step below records its name in calls before answering, so the tests can compare the
    // exact order and count of the steps asked.
    bool OpenEntryStory() override { return Say("story", story); }
    Tutorial RunTutorial() override
    {
        calls.push_back("tutorial");
        // With no updates left the tutorial is over at once; otherwise each call uses one update
        // and answers Play or Wait by tutorialPlays. With tutorialUpdates 2 that is Wait, Wait,
        // Over: three "tutorial" calls.
        if (tutorialUpdates == 0)
            return Tutorial::Over;
        --tutorialUpdates;
        return tutorialPlays ? Tutorial::Play : Tutorial::Wait;
    }
    void OpenReady() override { calls.push_back("ready"); }
    bool IsPlayOver() override { return playOver; }
    bool OpenTimeUp() override { return Say("timeup", timeUpIsModal); }
    bool AreLastGuestsGone() override
    {
        calls.push_back("guests");
        // Compares before decrementing: guestsLeft 2 answers false, false, true, which is three
        // "guests" calls; guestsLeft 0 is gone at the first call.
        return guestsLeft-- <= 0;
    }
    void OpenResults() override { calls.push_back("results"); }
    bool OpenExitStory() override { return Say("exit", exitStory); }

    bool Say(const char* call, bool answer)
    {
        calls.push_back(call);
        return answer;
    }

    bool story = false;
    int tutorialUpdates = 0; // updates the tutorial holds or plays
    bool tutorialPlays = false;
    bool playOver = false;
    bool timeUpIsModal = true;
    int guestsLeft = 0; // calls before the last guests are gone
    bool exitStory = false;
    std::vector<std::string> calls;
};

// Drives a sequence as an activity does, one update and one IsFinished a frame, until it
// is done; the play is over after playFrames frames of play. Answers the phases seen.
std::vector<std::string> RunSequence(TimedSequence& sequence, RecordedSteps& steps, int playFrames)
{
    std::vector<std::string> phases;
    // Stops after 40 frames so a sequence that never finishes still ends the loop; the phase list
    // then shows where it stuck.
    for (int frame = 0; frame < 40; ++frame) {
        const TimedSequence::Step step = sequence.Begin(steps);
        // BeginPlay is true only the first time after the ready message, so "play" is recorded
        // once.
        if (step == TimedSequence::Step::Play && sequence.BeginPlay())
            steps.calls.push_back("play");
        // Each Play frame counts down; with playFrames 3 the play is over from the third Play
        // frame, before Finish runs in that same frame.
        if (step == TimedSequence::Step::Play && --playFrames <= 0)
            steps.playOver = true;
        const bool done = sequence.Finish(steps);
        const std::string phase = ToString(sequence.GetPhase());
        // Only changes are kept, and only the phase at the end of a frame, so phases passed within
        // one frame do not show: with no story and no tutorial updates the first frame goes
        // straight to Ready.
        if (phases.empty() || phases.back() != phase)
            phases.push_back(phase);
        if (done)
            break;
    }
    return phases;
}

TEST(TimedSequence, ThePhasesComeInOrderAndEachStepOnce)
{
    struct TCase
    {
        const char* what;
        bool story;
        int tutorialUpdates;
        bool timeUpIsModal;
        int guestsLeft;
        bool exitStory;
        std::vector<std::string> calls;
        std::vector<std::string> phases;
    };
    // The first two cases have a modal time-up notice, so TimeUp shows and guests are asked once;
    // the spa day's banner is not modal, so LastGuests shows instead while guestsLeft 2 takes
    // three calls, and its exit story adds ExitStory.
    const TCase cases[] = {
        {"a minigame",
         false,
         0,
         true,
         0,
         false,
         {"story", "tutorial", "ready", "play", "timeup", "guests", "results", "exit"},
         {"Ready", "Playing", "TimeUp", "Results", "Done"}},
        {"a minigame with story and tutorial",
         true,
         2,
         true,
         0,
         false,
         {"story", "tutorial", "tutorial", "tutorial", "ready", "play", "timeup", "guests",
          "results", "exit"},
         {"Tutorial", "Ready", "Playing", "TimeUp", "Results", "Done"}},
        {"a spa day: a banner, two calls of guests, an exit story",
         false,
         0,
         false,
         2,
         true,
         {"story", "tutorial", "ready", "play", "timeup", "guests", "guests", "guests", "results",
          "exit"},
         {"Ready", "Playing", "LastGuests", "Results", "ExitStory", "Done"}},
    };
    for (const TCase& test : cases) {
        TimedSequence sequence;
        RecordedSteps steps;
        steps.story = test.story;
        steps.tutorialUpdates = test.tutorialUpdates;
        steps.timeUpIsModal = test.timeUpIsModal;
        steps.guestsLeft = test.guestsLeft;
        steps.exitStory = test.exitStory;
        EXPECT_EQ(RunSequence(sequence, steps, 3), test.phases) << test.what;
        EXPECT_EQ(steps.calls, test.calls) << test.what;
        // Finish after Done answers true again.
        EXPECT_TRUE(sequence.Finish(steps)) << "done stays done: " << test.what;
    }
}

TEST(TimedSequence, TheTutorialPlaysOrHoldsAsItsStepSays)
{
    for (const bool plays : {true, false}) {
        TimedSequence sequence;
        RecordedSteps steps;
        // One update: the first Begin answers TutorialPlay or Wait, the second finds the tutorial
        // over and opens the ready message, the third starts play.
        steps.tutorialUpdates = 1;
        steps.tutorialPlays = plays;
        EXPECT_EQ(sequence.Begin(steps),
                  plays ? TimedSequence::Step::TutorialPlay : TimedSequence::Step::Wait);
        EXPECT_EQ(sequence.GetPhase(), ActivityPhase::Tutorial);
        EXPECT_FALSE(sequence.BeginPlay()) << "no play before the ready message";
        EXPECT_EQ(sequence.Begin(steps), TimedSequence::Step::Wait) << "the ready message";
        EXPECT_EQ(sequence.GetPhase(), ActivityPhase::Ready);
        EXPECT_EQ(sequence.Begin(steps), TimedSequence::Step::Play);
        EXPECT_TRUE(sequence.BeginPlay());
        EXPECT_FALSE(sequence.BeginPlay()) << "once";
    }
}

TEST(TimedSequence, APlayThatRunsAgainHoldsTheEndAndAReplayReturnsToTheReadyMessage)
{
    TimedSequence sequence;
    RecordedSteps steps;
    steps.timeUpIsModal = false;
    // 100 calls keep the sequence in LastGuests after its one frame of play, so it is not done
    // when RunSequence gives up after 40 frames.
    steps.guestsLeft = 100;
    RunSequence(sequence, steps, 1);
    ASSERT_EQ(sequence.GetPhase(), ActivityPhase::LastGuests);
    // A play that runs again: Finish answers false and asks no step, so the end of the sequence
    // waits.
    steps.playOver = false;
    steps.calls.clear();
    EXPECT_FALSE(sequence.Finish(steps));
    EXPECT_TRUE(steps.calls.empty()) << "nothing is asked while the play runs";

    // After the story has been asked, Restart goes back to Tutorial, and the next Begin asks only
    // tutorial and ready.
    sequence.Restart();
    EXPECT_EQ(sequence.GetPhase(), ActivityPhase::Tutorial);
    EXPECT_EQ(sequence.Begin(steps), TimedSequence::Step::Wait);
    EXPECT_EQ(steps.calls, (std::vector<std::string>{"tutorial", "ready"}));

    TimedSequence fresh;
    fresh.Restart();
    EXPECT_EQ(fresh.GetPhase(), ActivityPhase::EntryStory) << "a story not shown yet still is";
}

TEST(TimedSequence, EveryPhaseHasItsName)
{
    const std::vector<std::string> names = {"EntryStory", "Tutorial",  "Ready",
                                            "Playing",    "TimeUp",    "LastGuests",
                                            "Results",    "ExitStory", "Done"};
    // Casts each index to ActivityPhase, so the names list must follow the enum's order from 0.
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(ToString(static_cast<ActivityPhase>(i)), names[i]);
}

TEST(ScoreRecordRank, OneBelowTheMinimumThreeFromTheExpertScoreTwoBetween)
{
    struct TCase
    {
        float score;
        int32_t rank;
    };
    // Minimum 100, expert 200.
    const TCase cases[] = {{0, 1}, {99.5f, 1}, {100, 2}, {199.9f, 2}, {200, 3}, {500, 3}};
    // With minimum 100 and expert 200: 99.5 is below the minimum, rank 1; 100 up to 199.9 is rank
    // 2; 200 and above, even 500, is rank 3.
    for (const TCase& test : cases) {
        ScoreRecord record(nullptr);
        record.SetLimits(100, 200);
        record.SetScore(test.score);
        EXPECT_EQ(record.GetRank(), test.rank) << test.score;
    }
}

} // namespace
