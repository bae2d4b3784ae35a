/*
 * Renders a parsed score to interleaved 16-bit stereo frames of exactly one loop. RenderDry sums
 * every note's synthesised voices into a float loop and wraps sound past the end back to the
 * start. ApplyEffects then runs echo and a room reverb over that loop twice and keeps the second
 * pass, so the effect tails wrap as well. RenderScore scales the result so its peak equals the
 * score's level and interleaves left and right. A parsed score always has at least one frame,
 * since beats is at least 1, rate at least 8000 and tempo at most 300.
 */
#include "tools/oggscore/score/ScoreRender.h"

#include "tools/oggscore/score/Score.h"
#include "tools/oggsynth/synth/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace {

// Two channels of equal length, with one float per frame in each.
struct TStereo
{
    std::vector<float> mLeft;
    std::vector<float> mRight;
};

// Adds one voice of the note at frequency into the loop, wrapping past its end.
void AddVoice(const TScore& score, const TScoreNote& note, double frequency, double amplitude,
              TStereo& loop)
{
    const TScoreInstrument& instrument = score.mInstruments[size_t(note.mInstrument)];
    TToneSpec tone;
    tone.sampleRate = score.mRate;
    tone.channels = 1;
    tone.frequency = frequency;
    tone.amplitude = amplitude;
    // The tone runs on past the note's length by the release, so its tail can decay. For example,
    // 2 beats at tempo 80 with release 0.3 last 1.8 s.
    tone.seconds = note.mLength * score.SecondsPerBeat() + instrument.mRelease;
    tone.attack = instrument.mAttack;
    tone.decay = instrument.mDecay;
    tone.release = instrument.mRelease;
    tone.overtone = instrument.mOvertone;
    tone.overtoneLevel = instrument.mOvertoneLevel;
    const std::vector<int16_t> samples = SynthesiseTone(tone);
    // Equal-power panning.
    const double angle = (instrument.mPan + 1.0) * M_PI / 4.0;
    // Pan −1 gives angle 0 (all left), pan 0 gives π/4 (0.707 on each side) and pan +1 gives π/2
    // (all right). Dividing by 32768 brings int16 samples to about ±1.
    const float left = static_cast<float>(std::cos(angle) / 32768.0);
    const float right = static_cast<float>(std::sin(angle) / 32768.0);
    const long frames = static_cast<long>(loop.mLeft.size());
    // The start frame is wrapped into the loop: beat 4 at tempo 80 and 44100 Hz starts at 132300.
    // A tone longer than the loop wraps again and overlays itself.
    long at = std::lround(note.mBeat * score.SecondsPerBeat() * score.mRate) % frames;
    for (int16_t sample : samples) {
        loop.mLeft[size_t(at)] += sample * left;
        loop.mRight[size_t(at)] += sample * right;
        if (++at == frames)
            at = 0;
    }
}

TStereo RenderDry(const TScore& score)
{
    const size_t frames = size_t(score.LoopFrames());
    TStereo loop{std::vector<float>(frames), std::vector<float>(frames)};
    for (const TScoreNote& note : score.mNotes) {
        const TScoreInstrument& instrument = score.mInstruments[size_t(note.mInstrument)];
        const double amplitude = instrument.mLevel * note.mVelocity;
        if (instrument.mDetune <= 0.0) {
            AddVoice(score, note, note.mFrequency, amplitude, loop);
            continue;
        }
        // Two voices a little apart beat slowly against each other: a chorus.
        const double spread = std::pow(2.0, instrument.mDetune / 2400.0);
        AddVoice(score, note, note.mFrequency * spread, amplitude * 0.6, loop);
        AddVoice(score, note, note.mFrequency / spread, amplitude * 0.6, loop);
    }
    return loop;
}

class TComb
{
public:
    // The delay line has at least one frame, so the modulo in Step never divides by zero. Its
    // output is the value stored as many steps earlier as the line is long.
    explicit TComb(size_t length) : mLine(std::max<size_t>(length, 1)) {}
    float Step(float input)
    {
        const float out = mLine[mAt];
        // mStore low-passes what is fed back: each step keeps 30% of its old value and takes 70%
        // of the delayed one, then 0.82 of it returns along with the input.
        mStore = out * (1.0f - kDamp) + mStore * kDamp;
        mLine[mAt] = input + mStore * kFeedback;
        mAt = (mAt + 1) % mLine.size();
        return out;
    }

private:
    static constexpr float kFeedback = 0.82f;
    // Parses the text of a score into a TScore. ReadDirectives hands each directive's words to a
    // handler, and TScoreParser routes each line by its first word to a method that checks ranges
    // and writes the score's fields, instruments and notes. A failing method records its message
    // in mError, which the handler passes back as the line's fault. After every line, Parse checks
    // the whole score: that beats was given and that the loop stays within the length limit in
    // seconds. Instruments must come before the play lines that use them, and ParseNoteName turns
    // each note name into a frequency.
    static constexpr float kDamp = 0.3f;
    std::vector<float> mLine;
    size_t mAt = 0;
    float mStore = 0.0f;
};

class TAllPass
{
public:
    // Uses the same one-frame minimum as TComb, for the same modulo in Step.
    explicit TAllPass(size_t length) : mLine(std::max<size_t>(length, 1)) {}
    float Step(float input)
    {
        const float delayed = mLine[mAt];
        mLine[mAt] = input + delayed * 0.5f;
        mAt = (mAt + 1) % mLine.size();
        return delayed - input;
    }

private:
    std::vector<float> mLine;
    size_t mAt = 0;
};

// A small room for one channel: parallel combs into allpasses (lengths in frames at
// 44.1 kHz, scaled to the rate; the right channel's are a little longer).
class TRoom
{
public:
    TRoom(int rate, int spread)
    {
        const double scale = rate / 44100.0;
        // Lengths scale by truncation, so at 48000 Hz 1116 becomes 1214 frames. The spread is
        // added to each length before scaling.
        for (int length : {1116, 1188, 1277, 1356, 1422, 1491})
            mCombs.emplace_back(size_t((length + spread) * scale));
        for (int length : {556, 441, 341})
            mAllPasses.emplace_back(size_t((length + spread) * scale));
    }
    float Step(float input)
    {
        float sum = 0.0f;
        // Six combs run in parallel, each fed a tenth of the input. Their sum then passes through
        // the allpasses in series.
        for (TComb& comb : mCombs)
            sum += comb.Step(input * 0.1f);
        for (TAllPass& pass : mAllPasses)
            sum = pass.Step(sum);
        return sum;
    }

private:
    std::vector<TComb> mCombs;
    std::vector<TAllPass> mAllPasses;
};

// Reverberation and echo over the loop played twice; the second pass is kept, so the
// loop's start already holds what its end leaves ringing.
TStereo ApplyEffects(const TScore& score, const TStereo& dry)
{
    const size_t frames = dry.mLeft.size();
    // The right room's lines are 23 frames longer, so the two channels' reverb differs.
    TRoom left(score.mRate, 0), right(score.mRate, 23);
    const size_t echoFrames =
        size_t(std::lround(score.mEchoBeats * score.SecondsPerBeat() * score.mRate));
    // Each line has at least one element even when echoFrames is 0; in that case the lines are
    // never read.
    std::vector<float> echoLeft(std::max<size_t>(echoFrames, 1)),
        echoRight(std::max<size_t>(echoFrames, 1));
    size_t echoAt = 0;
    TStereo wet{std::vector<float>(frames), std::vector<float>(frames)};
    // With reverb 0.2, the dry signal is kept at 0.9 and the room at 0.4.
    const float dryShare = static_cast<float>(1.0 - score.mReverb * 0.5);
    const float roomShare = static_cast<float>(score.mReverb * 2.0);
    const float feedback = static_cast<float>(score.mEchoFeedback);
    const float echoMix = static_cast<float>(score.mEchoMix);
    // The rooms and echo lines keep their state from the first pass into the second, and the
    // second pass overwrites wet, so the loop's start carries the tail of its end.
    for (size_t pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < frames; ++i) {
            float l = dry.mLeft[i], r = dry.mRight[i];
            if (echoFrames > 0) {
                // Ping-pong: each repeat crosses to the other side.
                const float fromLeft = echoLeft[echoAt], fromRight = echoRight[echoAt];
                // What came out on the right goes into the left line and the other way round, so
                // each repeat swaps sides and fades by the feedback.
                echoLeft[echoAt] = r + fromRight * feedback;
                echoRight[echoAt] = l + fromLeft * feedback;
                echoAt = (echoAt + 1) % echoFrames;
                l += fromLeft * echoMix;
                r += fromRight * echoMix;
            }
            const float roomLeft = left.Step(l), roomRight = right.Step(r);
            wet.mLeft[i] = l * dryShare + roomLeft * roomShare;
            wet.mRight[i] = r * dryShare + roomRight * roomShare;
        }
    }
    return wet;
}

} // namespace

std::vector<int16_t> RenderScore(const TScore& score)
{
    const TStereo wet = ApplyEffects(score, RenderDry(score));
    float peak = 0.0f;
    // The peak is taken over both channels, so one gain keeps their balance.
    for (const std::vector<float>* channel : {&wet.mLeft, &wet.mRight})
        for (float sample : *channel)
            peak = std::max(peak, std::fabs(sample));
    // A silent loop with no notes keeps gain 0 and renders zeros instead of dividing by zero.
    const float gain = peak > 0.0f ? static_cast<float>(score.mLevel) / peak : 0.0f;
    std::vector<int16_t> frames(wet.mLeft.size() * 2);
    for (size_t i = 0; i < wet.mLeft.size(); ++i) {
        // Frames interleave left, then right. At level 0.7 the peak sample becomes lround(0.7 ×
        // 32767) = 22937.
        frames[2 * i] = static_cast<int16_t>(std::lround(wet.mLeft[i] * gain * 32767.0f));
        frames[2 * i + 1] = static_cast<int16_t>(std::lround(wet.mRight[i] * gain * 32767.0f));
    }
    return frames;
}
