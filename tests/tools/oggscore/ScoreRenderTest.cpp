// Music as a player hears it: the content's loops join end to start without a click,
// both as rendered and as decoded from the Ogg file the build writes, never clip and are
// neither silent nor crushed; a note held over the loop's end goes on at its start.

#include "tools/oggscore/score/ScoreRender.h"

#include "tools/oggscore/score/Score.h"
#include "tools/oggsynth/synth/SoundSynth.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

TScore Parse(const std::string& text)
{
    TScore score;
    std::string error;
    EXPECT_TRUE(ParseScore(text, score, error)) << error;
    return score;
}

TScore ReadContentScore(const std::string& name)
{
    std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/assets-src/audio/music/" + name,
                     std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    return Parse(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

// Sample of channel c at frame i (wrapping), as a fraction of full scale.
double At(const std::vector<int16_t>& frames, long i, int c)
{
    const long count = static_cast<long>(frames.size() / 2);
    return frames[size_t(((i % count) + count) % count * 2 + c)] / 32768.0;
}

// The largest second difference |x[i-1] - 2x[i] + x[i+1]| inside the loop (away from the
// seam), and the largest of the two across the seam. A click stands out in the second.
struct TSeam
{
    double mInside = 0;
    double mAcross = 0;
};

TSeam MeasureSeam(const std::vector<int16_t>& frames)
{
    const long count = static_cast<long>(frames.size() / 2);
    TSeam seam;
    for (int c = 0; c < 2; ++c) {
        for (long i = 2; i < count - 2; ++i)
            seam.mInside =
                std::max(seam.mInside, std::fabs(At(frames, i - 1, c) - 2 * At(frames, i, c) +
                                                 At(frames, i + 1, c)));
        for (long i : {-1L, 0L})
            seam.mAcross =
                std::max(seam.mAcross, std::fabs(At(frames, i - 1, c) - 2 * At(frames, i, c) +
                                                 At(frames, i + 1, c)));
    }
    return seam;
}

double Peak(const std::vector<int16_t>& frames)
{
    int peak = 0;
    for (int16_t sample : frames)
        peak = std::max(peak, std::abs(int(sample)));
    return peak / 32768.0;
}

double Rms(const std::vector<int16_t>& frames)
{
    double sum = 0;
    for (int16_t sample : frames)
        sum += double(sample) * sample;
    return std::sqrt(sum / double(frames.size())) / 32768.0;
}

struct TMemory
{
    const std::string* mBytes;
    size_t mAt = 0;
};

std::vector<int16_t> DecodeOgg(const std::string& bytes)
{
    TMemory memory{&bytes};
    ov_callbacks callbacks{};
    callbacks.read_func = [](void* to, size_t size, size_t count, void* source) -> size_t {
        TMemory& m = *static_cast<TMemory*>(source);
        const size_t n = std::min(size * count, m.mBytes->size() - m.mAt);
        std::memcpy(to, m.mBytes->data() + m.mAt, n);
        m.mAt += n;
        return n / size;
    };
    OggVorbis_File file;
    std::vector<int16_t> frames;
    if (ov_open_callbacks(&memory, &file, nullptr, 0, callbacks) != 0)
        return frames;
    char buffer[8192];
    int section = 0;
    long got = 0;
    while ((got = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section)) > 0) {
        const auto* samples = reinterpret_cast<const int16_t*>(buffer);
        frames.insert(frames.end(), samples, samples + got / 2);
    }
    ov_clear(&file);
    return frames;
}

TEST(ScoreRenderTest, ANoteHeldOverTheEndGoesOnAtTheStart)
{
    // A pad chord starting two beats before the end and held for four: without carrying
    // over, the loop would start in silence and jump from the chord's middle to nothing.
    const TScore score = Parse("tempo 120\nbeats 8\nreverb 0\n"
                               "instrument pad attack=0.2 release=0.5 overtone=2 "
                               "overtone-level=0.3\n"
                               "play pad 6 A3+E4/4\n");
    const std::vector<int16_t> frames = RenderScore(score);
    ASSERT_EQ(frames.size(), size_t(score.LoopFrames()) * 2);
    double startPeak = 0;
    for (long i = 0; i < 2000; ++i)
        startPeak = std::max(startPeak, std::fabs(At(frames, i, 0)));
    EXPECT_GT(startPeak, 0.3) << "the held chord sounds at the loop's start";
    const TSeam seam = MeasureSeam(frames);
    EXPECT_LE(seam.mAcross, seam.mInside);
}

TEST(ScoreRenderTest, TheContentLoopsJoinWithoutAClickAndKeepTheirLevel)
{
    for (const char* name : {"music_menu.score", "music_custom.score"}) {
        SCOPED_TRACE(name);
        const TScore score = ReadContentScore(name);
        const std::vector<int16_t> rendered = RenderScore(score);
        ASSERT_EQ(rendered.size(), size_t(score.LoopFrames()) * 2);
        const TSeam seam = MeasureSeam(rendered);
        EXPECT_LE(seam.mAcross, seam.mInside);
        EXPECT_LT(std::fabs(At(rendered, 0, 0) - At(rendered, -1, 0)), 0.02);
        EXPECT_LT(std::fabs(At(rendered, 0, 1) - At(rendered, -1, 1)), 0.02);
        EXPECT_NEAR(Peak(rendered), score.mLevel, 0.01) << "no clipping: the peak is the level";
        // Calm but audible: loudness well above silence and well below a square wave's.
        EXPECT_GT(Rms(rendered), 0.05);
        EXPECT_LT(Rms(rendered), 0.3);

        // As the game hears it: the decoded file keeps every frame and still joins.
        const std::vector<int16_t> decoded =
            DecodeOgg(EncodeOggVorbis(rendered, score.mRate, 2, 0.4f));
        ASSERT_EQ(decoded.size(), rendered.size());
        EXPECT_LT(std::fabs(At(decoded, 0, 0) - At(decoded, -1, 0)), 0.02);
        EXPECT_LT(std::fabs(At(decoded, 0, 1) - At(decoded, -1, 1)), 0.02);
        EXPECT_LT(Peak(decoded), 0.99);
    }
}

} // namespace
