#pragma once

// A piece of music as text (a ".score" file): instruments built from the tone voices of
// SoundSynth.h and the notes they play, in beats, over a loop of a whole number of beats.
// One directive a line; "#" starts a comment line; words are separated by blanks:
//
//   tempo BPM                     beats a minute, 20 to 300 (default 80)
//   beats N                       the loop's length in beats, 1 to 1024 (required)
//   rate HZ                       frames a second, 8000 to 96000 (default 44100)
//   level L                       the finished loop's peak, 0.05 to 0.95 (default 0.7)
//   reverb MIX                    share of the room's sound, 0 to 1 (default 0.2)
//   echo BEATS FEEDBACK MIX       a repeat after BEATS (default none)
//   instrument NAME [KEY=VALUE]...  a voice; keys: level (0..1, default 0.5), pan (-1..1),
//                                 attack, decay, release (seconds, as oggsynth's),
//                                 overtone, overtone-level (as oggsynth's), detune (cents
//                                 of a second voice beside the first; 0: none)
//   play NAME BEAT TOKEN...       the instrument plays from BEAT on, one token after the
//                                 other: NOTE[+NOTE]...[/LENGTH][@VELOCITY], or r[/LENGTH]
//                                 for a rest; LENGTH in beats (default 1), VELOCITY 0..1
//                                 (default 1). A NOTE is a letter A to G, an optional
//                                 "#" or "b" and an octave 0 to 8 (A4 is 440 Hz).
//
// Notes sounding past the loop's end carry over into its start, so the loop joins
// without a seam.

#include <string>
#include <vector>

struct TScoreInstrument
{
    std::string mName;
    double mLevel = 0.5;
    double mPan = 0.0;
    double mAttack = 0.005;
    double mDecay = 0.0;
    double mRelease = 0.3;
    double mOvertone = 0.0;
    double mOvertoneLevel = 0.0;
    double mDetune = 0.0;
};

struct TScoreNote
{
    int mInstrument = 0; // index into TScore::mInstruments
    double mBeat = 0.0;
    double mLength = 1.0; // beats
    double mFrequency = 440.0;
    double mVelocity = 1.0;
};

struct TScore
{
    // Limits that keep a mistyped number from asking for hours of work.
    static constexpr int kMaxBeats = 1024;
    static constexpr int kMaxNotes = 8192;
    static constexpr int kMaxInstruments = 64;
    static constexpr double kMaxNoteSeconds = 30.0;
    static constexpr double kMaxLoopSeconds = 600.0;

    double mTempo = 80.0;
    int mBeats = 0;
    int mRate = 44100;
    double mLevel = 0.7;
    double mReverb = 0.2;
    double mEchoBeats = 0.0; // 0: no echo
    double mEchoFeedback = 0.0;
    double mEchoMix = 0.0;
    std::vector<TScoreInstrument> mInstruments;
    std::vector<TScoreNote> mNotes;

    double SecondsPerBeat() const { return 60.0 / mTempo; }
    long LoopFrames() const;
};

// Reads a score's text. False with error set to "line N: <what>" (or the whole score's
// fault) when a line is not a directive as above, a number is out of range, an
// instrument repeats or is unknown, a limit is passed or the loop's length is missing.
bool ParseScore(const std::string& text, TScore& score, std::string& error);

// The frequency of a note name such as "A4", "F#3" or "Bb5"; false when it is not one.
bool ParseNoteName(const std::string& word, double& frequency);
