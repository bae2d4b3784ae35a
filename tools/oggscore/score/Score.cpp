#include "tools/oggscore/score/Score.h"

#include "tools/support/DirectiveText.h"
#include "tools/support/ToolOptions.h"

#include <cmath>
#include <sstream>

namespace {

// One settable instrument key: its accepted range and, through a pointer to member, the double
// field it writes, so one loop in ParseInstrument serves every key.
struct TInstrumentKey
{
    const char* mName;
    double mMin;
    double mMax;
    double TScoreInstrument::*mField;
};

const TInstrumentKey kInstrumentKeys[] = {
    {"level", 0, 1, &TScoreInstrument::mLevel},
    {"pan", -1, 1, &TScoreInstrument::mPan},
    {"attack", 0, 30, &TScoreInstrument::mAttack},
    {"decay", 0, 30, &TScoreInstrument::mDecay},
    {"release", 0, 30, &TScoreInstrument::mRelease},
    {"overtone", 0, 16, &TScoreInstrument::mOvertone},
    {"overtone-level", 0, 4, &TScoreInstrument::mOvertoneLevel},
    {"detune", 0, 100, &TScoreInstrument::mDetune},
};

class TScoreParser
{
public:
    explicit TScoreParser(TScore& score) : mScore(score) {}

    bool Parse(const std::string& text, std::string& error)
    {
        const TDirectiveHandler handle =
            [this](const std::string&, const std::vector<std::string>& words, std::string& what) {
                const bool parsed = ParseLine(words);
                what = mError;
                return parsed;
            };
        if (!ReadDirectives(text, handle, error))
            return false;
        // Runs after every line, so tempo and beats may come in any order. Beats is 0 only when no
        // beats line was read, since its range starts at 1. At tempo 20 a beat is 3 s, so 1024
        // beats last 3072 s and fail; at tempo 120 they last 512 s and pass.
        if (mScore.mBeats == 0)
            error = "no loop length (beats)";
        else if (mScore.mBeats * mScore.SecondsPerBeat() > TScore::kMaxLoopSeconds)
            error = "the loop would last longer than " +
                    std::to_string(static_cast<int>(TScore::kMaxLoopSeconds)) + " s";
        return error.empty();
    }

private:
    // Stores the message and returns false, so every check can end with return Fail(...).
    bool Fail(const std::string& what)
    {
        mError = what;
        return false;
    }

    bool Number(const std::string& word, double min, double max, double& value)
    {
        if (!ParseNumber(word.c_str(), min, max, value))
            return Fail("\"" + word + "\" is not a number from " + Format(min) + " to " +
                        Format(max));
        return true;
    }

    // Default stream formatting prints the ranges compactly, such as 0.0625 or 96000, not as fixed
    // decimals.
    static std::string Format(double value)
    {
        std::ostringstream out;
        out << value;
        return out.str();
    }

    bool Count(const std::vector<std::string>& words, size_t count)
    {
        // words[0] is the directive, so count includes it: Count(words, 4) for echo reports "echo
        // takes 3 numbers".
        if (words.size() != count)
            return Fail(words[0] + " takes " + std::to_string(count - 1) + " numbers");
        return true;
    }

    bool ParseLine(const std::vector<std::string>& words)
    {
        const std::string& what = words[0];
        double value = 0;
        if (what == "tempo")
            return Count(words, 2) && Number(words[1], 20, 300, mScore.mTempo);
        if (what == "beats") {
            if (!Count(words, 2) || !Number(words[1], 1, TScore::kMaxBeats, value))
                return false;
            // Rejects fractions such as 4.5, so the loop is a whole number of beats.
            if (value != std::floor(value))
                return Fail("the loop must last a whole number of beats");
            mScore.mBeats = static_cast<int>(value);
            return true;
        }
        if (what == "rate") {
            if (!Count(words, 2) || !Number(words[1], 8000, 96000, value))
                return false;
            mScore.mRate = static_cast<int>(value);
            return true;
        }
        if (what == "level")
            return Count(words, 2) && Number(words[1], 0.05, 0.95, mScore.mLevel);
        if (what == "reverb")
            return Count(words, 2) && Number(words[1], 0, 1, mScore.mReverb);
        // && stops at the first bad number and leaves its message in mError, but the fields before
        // it may already be written into the score.
        if (what == "echo")
            return Count(words, 4) && Number(words[1], 0.0625, 16, mScore.mEchoBeats) &&
                   Number(words[2], 0, 0.9, mScore.mEchoFeedback) &&
                   Number(words[3], 0, 1, mScore.mEchoMix);
        if (what == "instrument")
            return ParseInstrument(words);
        if (what == "play")
            return ParsePlay(words);
        return Fail("unknown directive \"" + what + "\"");
    }

    int FindInstrument(const std::string& name) const
    {
        for (size_t i = 0; i < mScore.mInstruments.size(); ++i)
            if (mScore.mInstruments[i].mName == name)
                return static_cast<int>(i);
        return -1;
    }

    bool ParseInstrument(const std::vector<std::string>& words)
    {
        if (words.size() < 2)
            return Fail("instrument takes a name");
        // Names must be unique because play lines find an instrument by name, and FindInstrument
        // returns only the first match.
        if (FindInstrument(words[1]) >= 0)
            return Fail("instrument " + words[1] + " is named twice");
        if (mScore.mInstruments.size() >= TScore::kMaxInstruments)
            return Fail("more than " + std::to_string(TScore::kMaxInstruments) + " instruments");
        TScoreInstrument instrument;
        instrument.mName = words[1];
        for (size_t i = 2; i < words.size(); ++i) {
            const size_t equals = words[i].find('=');
            // Without '=', substr takes the whole word; the equals check below then rejects it
            // even when the word matches a key.
            const std::string key = words[i].substr(0, equals);
            const TInstrumentKey* known = nullptr;
            for (const TInstrumentKey& candidate : kInstrumentKeys)
                if (key == candidate.mName)
                    known = &candidate;
            if (equals == std::string::npos || known == nullptr)
                return Fail("\"" + words[i] + "\" is not one of the instrument's KEY=VALUE");
            // The value goes straight into the chosen field. A key given twice keeps its last
            // value, and the instrument is added only when every key parsed.
            if (!Number(words[i].substr(equals + 1), known->mMin, known->mMax,
                        instrument.*(known->mField)))
                return false;
        }
        mScore.mInstruments.push_back(instrument);
        return true;
    }

    // NOTE[+NOTE]...[/LENGTH][@VELOCITY] or r[/LENGTH], played at beat; beat moves on.
    bool ParseToken(const std::string& token, int instrument, double& beat)
    {
        std::string notes = token;
        double length = 1.0, velocity = 1.0;
        const size_t at = notes.find('@');
        if (at != std::string::npos) {
            if (!Number(notes.substr(at + 1), 0, 1, velocity))
                return false;
            notes.resize(at);
        }
        const size_t slash = notes.find('/');
        if (slash != std::string::npos) {
            if (!Number(notes.substr(slash + 1), 0.0625, TScore::kMaxBeats, length))
                return false;
            notes.resize(slash);
        }
        // Uses the tempo set so far, so a tempo line after the play lines is not seen here. At
        // tempo 80 a beat is 0.75 s, so a length of 41 beats (30.75 s) fails and a length of 40
        // passes.
        if (length * mScore.SecondsPerBeat() > TScore::kMaxNoteSeconds)
            return Fail("\"" + token + "\" lasts longer than " +
                        std::to_string(static_cast<int>(TScore::kMaxNoteSeconds)) + " s");
        if (notes != "r") {
            std::istringstream names(notes);
            std::string name;
            // Every note of a chord starts at the same beat with the same length and velocity. An
            // empty name, as in "C4++E4", fails ParseNoteName.
            while (std::getline(names, name, '+')) {
                TScoreNote note{instrument, beat, length, 0.0, velocity};
                if (!ParseNoteName(name, note.mFrequency))
                    return Fail("\"" + name + "\" is not a note such as C4, F#3 or Bb5");
                if (mScore.mNotes.size() >= TScore::kMaxNotes)
                    return Fail("more than " + std::to_string(TScore::kMaxNotes) + " notes");
                mScore.mNotes.push_back(note);
            }
        }
        // The beat advances once per token, so a chord or a rest takes one step of its length.
        // Beats past the loop's end are kept and wrap round when rendered.
        beat += length;
        return true;
    }

    bool ParsePlay(const std::vector<std::string>& words)
    {
        // The line needs the directive, the instrument name, the start beat and at least one
        // token.
        if (words.size() < 4)
            return Fail("play takes an instrument, a beat and notes");
        const int instrument = FindInstrument(words[1]);
        if (instrument < 0)
            return Fail("no instrument \"" + words[1] + "\" (instrument lines come first)");
        // Each play line starts its own beat count at BEAT, which ranges from 0 to kMaxBeats.
        double beat = 0;
        if (!Number(words[2], 0, TScore::kMaxBeats, beat))
            return false;
        for (size_t i = 3; i < words.size(); ++i)
            if (!ParseToken(words[i], instrument, beat))
                return false;
        return true;
    }

    TScore& mScore;
    std::string mError;
};

} // namespace

long TScore::LoopFrames() const
{
    // At 16 beats, tempo 80 and 44100 Hz this gives 16 × 0.75 × 44100 = 529200 frames.
    return std::lround(mBeats * SecondsPerBeat() * mRate);
}

bool ParseNoteName(const std::string& word, double& frequency)
{
    // Semitones above C for each letter, indexed by the letter minus 'A'.
    static const int kSemitones[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (word.size() < 2 || word.size() > 3 || word[0] < 'A' || word[0] > 'G')
        return false;
    int semitone = kSemitones[word[0] - 'A'];
    size_t at = 1;
    if (word[at] == '#' || word[at] == 'b') {
        semitone += word[at] == '#' ? 1 : -1;
        ++at;
    }
    // The octave must be exactly one digit and the last character, so "C#" and "C4x" fail here.
    if (at + 1 != word.size() || word[at] < '0' || word[at] > '8')
        return false;
    // Numbers the notes so that A4 is 69. "F#3" gives semitone 6 and 12 × 4 + 6 = 54, so 440 ×
    // 2^(−15/12) ≈ 185 Hz. "Cb4" gives 59, the same as B3.
    const int midi = 12 * (word[at] - '0' + 1) + semitone;
    frequency = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    return true;
}

bool ParseScore(const std::string& text, TScore& score, std::string& error)
{
    // Uses a fresh parser per call. It writes into score as passed, so the defaults are whatever
    // score already holds.
    return TScoreParser(score).Parse(text, error);
}
