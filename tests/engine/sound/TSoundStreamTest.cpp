/*
 * Checks the sound stream: buffer sizing, volume mapping to hundredths of a decibel, and playback
 * through the SoundTest fixture's manager and mixer, whose output is read back as interleaved
 * stereo 16-bit samples. Each playback test loads a synthesized tone, plays it, steps the mixer
 * with Run or RunUntilDone and measures the output with Rms over frame ranges. One-shots held in
 * memory, long streamed sounds played through a looping ring buffer, seamless loops, two voices
 * sharing one decoder, pause and a manager that starts inactive are each covered, and the expected
 * timings follow from a two-second buffer.
 */
#include "engine/sound/TSoundStream.h"

#include "engine/platform/audio/TAudioBuffer.h"
#include "engine/sound/TSoundData.h"
#include "engine/sound/TSoundInstance.h"
#include "tests/engine/sound/SoundTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// Sizes are for 16-bit samples and are rounded up rather than truncated: 11025 Hz mono for 2 s is
// 44100 bytes but is expected as 44104. A zero or near-zero length still gets 4 bytes, and an
// overflowing request (384000 Hz, 8 channels, 1000 s) is capped at 0x0FFFFFFF.
TEST(TSoundStream, BufferSizesHoldTwoSecondsInWholeBlocks)
{
    struct TCase
    {
        int rate;
        int channels;
        double seconds;
        uint32_t bytes;
    };
    const TCase cases[] = {
        {44100, 2, 2.0, 352800}, {44100, 1, 2.0, 176400},         {22050, 1, 2.0, 88200},
        {11025, 1, 2.0, 44104},  {48000, 2, 2.0, 384000},         {1000, 1, 0.0001, 4},
        {8000, 1, 0.0, 4},       {384000, 8, 1000.0, 0x0FFFFFFF},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz x " << c.channels);
        EXPECT_EQ(TSoundStream::BufferBytes(c.rate, c.channels, 16, c.seconds), c.bytes);
    }
}

// The expected values follow -5000 x (1 - volume) above zero: 0.5 gives -2500, 0.9 gives -500 and
// 0.0001 gives -4999.5, which becomes -4999. Exactly 0 gives -10000, while negative volumes and
// NaN stop at -5000 instead. Anything above 1 is clamped to 0.
TEST(TSoundStream, VolumesMapToHundredthsOfADecibel)
{
    struct TCase
    {
        float volume;
        int centibels;
    };
    const TCase cases[] = {{0.0f, -10000},   {0.5f, -2500},
                           {1.0f, 0},        {-0.2f, -5000},
                           {1.5f, 0},        {0.9f, -500},
                           {0.0001f, -4999}, {std::numeric_limits<float>::quiet_NaN(), -5000}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.volume);
        EXPECT_EQ(TSoundStream::VolumeToCentibels(c.volume), c.centibels);
    }
}

class TSoundStreamTest : public SoundTest
{
};

// A 1.5 s tone in memory still gets the full two-second buffer, which is not looped, so it ends
// only after the trailing half second of silence has played.
TEST_F(TSoundStreamTest, AShortOneShotPlaysItsBufferOnceAndEndsWhenItHasPlayedOut)
{
    TToneSpec tone{1.5, kRate, 2, 441.0, 0.5};
    std::shared_ptr<TSound> sound = LoadTone("sfx/once.ogg", tone, true);
    ASSERT_NE(sound, nullptr);
    std::shared_ptr<TSoundInstance> instance = sound->Play(false);
    ASSERT_NE(instance, nullptr);
    TSoundStream* stream = instance->GetStream();
    ASSERT_NE(stream, nullptr);
    // Two seconds at 44100 Hz, stereo, 16 bits, matching the first case of the size test.
    EXPECT_EQ(stream->GetBufferSize(), 352800u);
    EXPECT_DOUBLE_EQ(stream->GetBufferSeconds(), 2.0);
    EXPECT_FALSE(stream->GetBuffer()->IsLooping());

    std::vector<int16_t> out;
    // The 2000–2600 ms window means the whole two-second buffer plays out, with some slack for
    // stepping.
    const int ms = RunUntilDone(5000, &out);
    EXPECT_GE(ms, 2000);
    EXPECT_LE(ms, 2600);
    EXPECT_EQ(instance->GetStream(), nullptr);
    // All of the tone, then silence.
    EXPECT_NEAR(Rms(out, 0, Frames(1500)), ToneRms(0.5), ToneRms(0.5) * 0.05);
    // The 10 ms margin past 1500 ms allows for interpolation at the end of the tone, and
    // out.size() / 2 is the frame count of the stereo output.
    EXPECT_EQ(Rms(out, Frames(1510), out.size() / 2), 0.0);
}

// A five-second streamed sound does not fit in the two-second buffer, so the buffer loops as a
// ring that is refilled from the decoder. Ending at 6000–6700 ms leaves about one second, half the
// buffer, after the last sample.
TEST_F(TSoundStreamTest, ALongSoundPlaysThroughTheRingAndEndsAHalfAfterItsLastSample)
{
    TToneSpec tone{5.0, kRate, 2, 441.0, 0.5};
    std::shared_ptr<TSound> sound = LoadTone("music/long.ogg", tone, false);
    ASSERT_NE(sound, nullptr);
    std::shared_ptr<TSoundInstance> instance = sound->Play(false);
    ASSERT_NE(instance, nullptr);
    EXPECT_TRUE(instance->GetStream()->GetBuffer()->IsLooping());

    std::vector<int16_t> out;
    const int ms = RunUntilDone(10000, &out);
    EXPECT_GE(ms, 6000);
    EXPECT_LE(ms, 6700);
    // Every tenth of a second of the five was heard, and nothing after.
    for (int t = 0; t < 5000; t += 100) {
        SCOPED_TRACE(t);
        EXPECT_NEAR(Rms(out, Frames(t), Frames(t + 100)), ToneRms(0.5), ToneRms(0.5) * 0.05);
    }
    EXPECT_EQ(Rms(out, Frames(5010), out.size() / 2), 0.0);
}

TEST_F(TSoundStreamTest, LoopsHaveNoGapOrClickAtTheirSeams)
{
    struct TCase
    {
        const char* name;
        double seconds; // whole periods of 440 Hz, so the loop joins in phase
        bool inMemory;
        int ms; // long enough to pass the seam twice
    };
    const TCase cases[] = {{"sfx/hum.ogg", 0.5, true, 4000}, {"music/hum.ogg", 2.5, false, 6000}};
    // A sine this loud moves at most 2 pi f / rate x peak from one frame to the next.
    const double largestStep = 2.0 * M_PI * 440.0 / kRate * 0.5 * 32767.0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<TSound> sound =
            LoadTone(c.name, {c.seconds, kRate, 1, 440.0, 0.5}, c.inMemory);
        ASSERT_NE(sound, nullptr);
        std::shared_ptr<TSoundInstance> instance = sound->Play(true);
        const std::vector<int16_t> out = Run(c.ms);
        int worst = 0;
        // Only the left channel is checked: out[2 * i] is the left sample of frame i.
        for (size_t i = 1; i < out.size() / 2; ++i)
            worst = std::max(worst, std::abs(out[2 * i] - out[2 * i - 2]));
        EXPECT_LT(worst, largestStep * 1.2);
        // The RMS is checked in 50 ms windows so that a short dropout at a seam would also show.
        for (int t = 0; t < c.ms; t += 50) {
            SCOPED_TRACE(t);
            EXPECT_NEAR(Rms(out, Frames(t), Frames(t + 50)), ToneRms(0.5), ToneRms(0.5) * 0.05);
        }
        // A looping playback never ends by itself, so it holds its one stream until Stop releases
        // it.
        EXPECT_EQ(mManager->GetStreamCount(), 1u);
        instance->Stop();
        EXPECT_EQ(mManager->GetStreamCount(), 0u);
    }
}

// The second voice starts 370 ms after the first, so the output should equal the solo recording
// plus the same recording shifted by lag frames. The tolerance of 1 allows for the single rounding
// of the mixed sum.
TEST_F(TSoundStreamTest, TwoPlaybacksOfOneDecoderSumToTheSameSamplesAsOneAlone)
{
    TToneSpec tone{3.0, 22050, 1, 300.0, 0.3};
    std::shared_ptr<TSound> sound = LoadTone("music/shared.ogg", tone, false);
    ASSERT_NE(sound, nullptr);
    // A streamed sound keeps its decoder, so both playbacks read from it and must not disturb each
    // other's position.
    ASSERT_NE(sound->GetData().GetDecoder(), nullptr);
    sound->Play(false);
    std::vector<int16_t> alone;
    ASSERT_GE(RunUntilDone(8000, &alone), 0);

    const size_t lag = Frames(370);
    sound->Play(false);
    std::vector<int16_t> both = Run(370);
    sound->Play(false);
    ASSERT_GE(RunUntilDone(8000, &both), 0);
    ASSERT_GE(both.size(), alone.size());
    // Each voice is interpolated to the output rate; the sum is rounded once.
    for (size_t i = 0; i < alone.size() / 2; ++i) {
        const int expected = alone[2 * i] + (i >= lag ? alone[2 * (i - lag)] : 0);
        ASSERT_NEAR(both[2 * i], expected, 1) << "frame " << i;
    }
}

TEST_F(TSoundStreamTest, PauseKeepsThePosition)
{
    TToneSpec tone{1.5, kRate, 2, 441.0, 0.5};
    std::shared_ptr<TSound> sound = LoadTone("sfx/paused.ogg", tone, true);
    sound->Play(false);
    std::vector<int16_t> alone;
    ASSERT_GE(RunUntilDone(5000, &alone), 0);

    std::shared_ptr<TSoundInstance> instance = sound->Play(false);
    // Only the 300 ms before the pause and the playback after it go into out, while the 1500 ms
    // paused stretch is collected separately in gap.
    std::vector<int16_t> out = Run(300);
    EXPECT_TRUE(sound->PauseAll(true));
    EXPECT_TRUE(instance->GetStream()->IsPaused());
    std::vector<int16_t> gap = Run(1500);
    EXPECT_EQ(Rms(gap, 0, gap.size() / 2), 0.0);
    // A paused one-shot keeps its stream, so it can resume where it stopped.
    EXPECT_NE(instance->GetStream(), nullptr) << "a paused one-shot must not end";
    sound->PauseAll(false);
    ASSERT_GE(RunUntilDone(5000, &out), 0);
    ASSERT_GE(out.size(), Frames(1500) * 2);
    // A sample-exact match with the solo run shows the pause neither skipped nor repeated any
    // frames.
    for (size_t i = 0; i < Frames(1500) * 2; ++i)
        ASSERT_EQ(out[i], alone[i]) << "sample " << i;
}

TEST_F(TSoundStreamTest, AStreamStartedWhileInactiveWaitsForActivation)
{
    TToneSpec tone{1.0, kRate, 2, 441.0, 0.5};
    std::shared_ptr<TSound> sound = LoadTone("sfx/later.ogg", tone, true);
    // The manager is inactive before Play, so the new stream starts both suspended and paused.
    mManager->SetActive(false);
    std::shared_ptr<TSoundInstance> instance = sound->Play(false);
    TSoundStream* stream = instance->GetStream();
    EXPECT_TRUE(stream->IsSuspended());
    EXPECT_TRUE(stream->IsPaused());
    std::vector<int16_t> quiet = Run(1000);
    EXPECT_EQ(Rms(quiet, 0, quiet.size() / 2), 0.0);
    // Activation lifts the suspension, and the 900 ms that follow fall within the one-second tone.
    mManager->SetActive(true);
    EXPECT_FALSE(stream->IsSuspended());
    std::vector<int16_t> heard = Run(900);
    EXPECT_NEAR(Rms(heard, 0, heard.size() / 2), ToneRms(0.5), ToneRms(0.5) * 0.05);
}

} // namespace
