// The score reader: notes land on the beats and pitches the text gives, and every kind of
// bad line is refused with its line number and what is wrong.

#include "tools/oggscore/score/Score.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ScoreTest, NotesFollowOneAnotherFromTheirBeat)
{
    TScore score;
    std::string error;
    ASSERT_TRUE(ParseScore("# a comment\ntempo 120\nbeats 8\n"
                           "instrument harp level=0.4 pan=-0.5 decay=0.7\n"
                           "play harp 2 A4/0.5 r C4+E4+G4/2@0.5 B3\n",
                           score, error))
        << error;
    EXPECT_EQ(score.mBeats, 8);
    // 8 beats at tempo 120 last 4 s, and the expected frame count puts the rate at 44100 frames
    // per second: 44100 × 4.
    EXPECT_EQ(score.LoopFrames(), 44100 * 4);
    ASSERT_EQ(score.mInstruments.size(), 1u);
    EXPECT_DOUBLE_EQ(score.mInstruments[0].mPan, -0.5);
    ASSERT_EQ(score.mNotes.size(), 5u);
    EXPECT_DOUBLE_EQ(score.mNotes[0].mBeat, 2.0);
    EXPECT_DOUBLE_EQ(score.mNotes[0].mFrequency, 440.0);
    EXPECT_DOUBLE_EQ(score.mNotes[0].mLength, 0.5);
    // The rest takes one beat; the chord's three notes start together.
    for (int i = 1; i <= 3; ++i) {
        // A4/0.5 starts at beat 2 and ends at 2.5; the rest takes one beat, so the chord starts at
        // 3.5. Its @0.5 sets the velocity of all three of its notes.
        EXPECT_DOUBLE_EQ(score.mNotes[size_t(i)].mBeat, 3.5);
        EXPECT_DOUBLE_EQ(score.mNotes[size_t(i)].mVelocity, 0.5);
    }
    // C4, the chord's first note, sits nine semitones below A4: 440 / 2^(9/12) ≈ 261.626 Hz.
    EXPECT_NEAR(score.mNotes[1].mFrequency, 261.626, 0.001);
    // The chord lasts 2 beats, so B3, which has no length of its own, follows at 3.5 + 2 = 5.5.
    EXPECT_DOUBLE_EQ(score.mNotes[4].mBeat, 5.5);
}

// Sharps and flats name the same pitch: A#4 and Bb4 are both 440 × 2^(1/12) ≈ 466.164 Hz. The
// cases also refuse octave 9, a negative octave, two octave digits, a missing octave, lower case
// and the letter H.
TEST(ScoreTest, NoteNames)
{
    const struct
    {
        const char* mName;
        double mFrequency; // 0: refused
    } kCases[] = {
        {"A4", 440.0},   {"A5", 880.0}, {"A#4", 466.164}, {"Bb4", 466.164}, {"C0", 16.352},
        {"G8", 6271.93}, {"H4", 0},     {"A9", 0},        {"A", 0},         {"a4", 0},
        {"A#", 0},       {"A44", 0},    {"", 0},          {"C-1", 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.mName);
        double frequency = 0;
        // The return value must match whether the case expects the name to be accepted; the
        // frequency is compared only for accepted names.
        EXPECT_EQ(ParseNoteName(c.mName, frequency), c.mFrequency > 0);
        if (c.mFrequency > 0) {
            EXPECT_NEAR(frequency, c.mFrequency, 0.01);
        }
    }
}

// Line numbers count every line of the text from 1, and each message must match in full, not just
// contain the expected words.
TEST(ScoreTest, BadScoresSayWhereAndWhy)
{
    const struct
    {
        const char* mText;
        const char* mError;
    } kCases[] = {
        {"tempo 80\n", "no loop length (beats)"},
        {"beats 4\ntempo 500\n", "line 2: \"500\" is not a number from 20 to 300"},
        {"beats 4.5\n", "line 1: the loop must last a whole number of beats"},
        {"beats 4\nplay harp 0 A4\n",
         "line 2: no instrument \"harp\" (instrument lines come first)"},
        {"beats 4\ninstrument a\ninstrument a\n", "line 3: instrument a is named twice"},
        {"beats 4\ninstrument a loud=1\n",
         "line 2: \"loud=1\" is not one of the instrument's KEY=VALUE"},
        {"beats 4\ninstrument a pan=2\n", "line 2: \"2\" is not a number from -1 to 1"},
        {"beats 4\ninstrument a\nplay a 0 X4\n",
         "line 3: \"X4\" is not a note such as C4, F#3 or Bb5"},
        {"beats 4\ninstrument a\nplay a 0 A4/0\n",
         "line 3: \"0\" is not a number from 0.0625 to 1024"},
        {"beats 4\ninstrument a\nplay a 0 A4@2\n", "line 3: \"2\" is not a number from 0 to 1"},
        {"beats 4\ninstrument a\nplay a 0\n", "line 3: play takes an instrument, a beat and notes"},
        {"tempo 20\nbeats 1000\n", "the loop would last longer than 600 s"},
        {"beats 4\ninstrument a\nplay a 0 A4/100\n", "line 3: \"A4/100\" lasts longer than 30 s"},
        {"beats 4\nswing 3\n", "line 2: unknown directive \"swing\""},
        {"beats 4 5\n", "line 1: beats takes 1 numbers"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.mText);
        // A fresh score for each case, so nothing left from an earlier case can change the result.
        TScore score;
        std::string error;
        EXPECT_FALSE(ParseScore(c.mText, score, error));
        EXPECT_EQ(error, c.mError);
    }
}

// Each note is given the shortest length allowed, 0.0625, so every note is valid on its own and
// only their count can be refused.
TEST(ScoreTest, TheNoteCountIsBounded)
{
    std::string text = "beats 4\ninstrument a\nplay a 0";
    // Because the loop uses <=, it adds kMaxNotes + 1 notes, one more than the bound.
    for (int i = 0; i <= TScore::kMaxNotes; ++i)
        text += " A4/0.0625";
    TScore score;
    std::string error;
    EXPECT_FALSE(ParseScore(text, score, error));
    EXPECT_EQ(error, "line 3: more than 8192 notes");
}

} // namespace
