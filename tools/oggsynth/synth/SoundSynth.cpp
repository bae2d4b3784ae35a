/*
 * Makes tones sample by sample and encodes interleaved 16-bit frames through libvorbisenc into one
 * Ogg Vorbis stream held in memory. SynthesiseTone sums a sine and an optional overtone, takes its
 * phase from PhaseAt and its level from EnvelopeAt, and gives every channel the same value.
 * EncodeOggVorbis starts a TVorbisWriter, which puts the three headers on pages of their own. It
 * then feeds the writer the frames 1,024 at a time, ends the stream with a write of zero frames,
 * and takes the bytes gathered.
 */
#include "tools/oggsynth/synth/SoundSynth.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>

namespace {

// Input of 2,500 frames goes in as writes of 1,024, 1,024 and 452.
constexpr int kFramesPerWrite = 1024;

// Holds the encoder's state for one stream and frees it in the right order.
class TVorbisWriter
{
public:
    TVorbisWriter() { vorbis_info_init(&mInfo); }
    ~TVorbisWriter()
    {
        // The comment, analysis, block and stream states exist only once Start has passed
        // vorbis_encode_init_vbr; when that fails, only mInfo is cleared.
        if (mStarted) {
            ogg_stream_clear(&mStream);
            vorbis_block_clear(&mBlock);
            vorbis_dsp_clear(&mDsp);
            vorbis_comment_clear(&mComment);
        }
        vorbis_info_clear(&mInfo);
    }
    TVorbisWriter(const TVorbisWriter&) = delete;
    TVorbisWriter& operator=(const TVorbisWriter&) = delete;

    // Must come before any Write; false when the encoder refuses the rate, channels or quality.
    bool Start(int sampleRate, int channels, float quality, int serialNumber)
    {
        if (vorbis_encode_init_vbr(&mInfo, channels, sampleRate, quality) != 0)
            return false;
        vorbis_comment_init(&mComment);
        vorbis_analysis_init(&mDsp, &mInfo);
        vorbis_block_init(&mDsp, &mBlock);
        ogg_stream_init(&mStream, serialNumber);
        mStarted = true;
        ogg_packet header, comments, codebooks;
        vorbis_analysis_headerout(&mDsp, &mComment, &header, &comments, &codebooks);
        ogg_stream_packetin(&mStream, &header);
        ogg_stream_packetin(&mStream, &comments);
        ogg_stream_packetin(&mStream, &codebooks);
        // The audio starts on a page of its own.
        ogg_page page;
        // Flushing, not pageout, forces the header packets onto pages now, even though those pages
        // are not full.
        while (ogg_stream_flush(&mStream, &page) != 0)
            Append(page);
        return true;
    }

    // frameCount frames from interleaved; 0 frames ends the stream.
    void Write(const int16_t* interleaved, int frameCount, int channels)
    {
        if (frameCount > 0) {
            float** planes = vorbis_analysis_buffer(&mDsp, frameCount);
            for (int i = 0; i < frameCount; ++i)
                for (int c = 0; c < channels; ++c)
                    planes[c][i] = interleaved[i * channels + c] / 32768.0f;
        }
        // A count of 0 tells the encoder the input has ended, so it gives out its last blocks and
        // the end-of-stream packet.
        vorbis_analysis_wrote(&mDsp, frameCount);
        Drain();
    }

    std::string TakeBytes() { return std::move(mBytes); }

private:
    void Drain()
    {
        // Each finished block is analysed and handed to the bit-rate manager, which may release
        // any number of packets.
        while (vorbis_analysis_blockout(&mDsp, &mBlock) == 1) {
            vorbis_analysis(&mBlock, nullptr);
            vorbis_bitrate_addblock(&mBlock);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&mDsp, &packet) != 0) {
                ogg_stream_packetin(&mStream, &packet);
                ogg_page page;
                // Pageout gives only full pages, so packets can wait in the stream between writes.
                while (ogg_stream_pageout(&mStream, &page) != 0)
                    Append(page);
            }
        }
        ogg_page page;
        // The partial last page is written only once the end-of-stream packet is in; without this
        // the file would lose its tail.
        if (ogg_stream_eos(&mStream) == 0)
            return;
        while (ogg_stream_flush(&mStream, &page) != 0)
            Append(page);
    }

    void Append(const ogg_page& page)
    {
        mBytes.append(reinterpret_cast<const char*>(page.header), page.header_len);
        mBytes.append(reinterpret_cast<const char*>(page.body), page.body_len);
    }

    vorbis_info mInfo;
    vorbis_comment mComment;
    vorbis_dsp_state mDsp;
    vorbis_block mBlock;
    ogg_stream_state mStream;
    bool mStarted = false;
    std::string mBytes;
};

// The phase of the tone at frame i, in radians: a steady pitch, or one that slides
// exponentially (evenly in octaves) from the frequency to glideTo over the whole tone.
double PhaseAt(const TToneSpec& tone, long i)
{
    // A steady pitch is used when there is no glide or no duration, which also keeps the rate
    // below from dividing by zero seconds.
    if (tone.glideTo <= 0.0 || tone.glideTo == tone.frequency || tone.seconds <= 0.0)
        return 2.0 * M_PI * tone.frequency / tone.sampleRate * i;
    const double t = static_cast<double>(i) / tone.sampleRate;
    // The pitch is frequency·e^(rate·t); its integral gives the phase below. Example: 440→880 Hz
    // over 1 s gives rate ln 2 ≈ 0.693, so the pitch reaches 880 at t = 1.
    const double rate = std::log(tone.glideTo / tone.frequency) / tone.seconds;
    return 2.0 * M_PI * tone.frequency * std::expm1(rate * t) / rate;
}

// The level envelope at time t of a tone that lasts seconds: fade-in, decay, fade-out.
double EnvelopeAt(const TToneSpec& tone, double t)
{
    double level = 1.0;
    // A linear ramp: with an attack of 0.01 s, the level at t = 0.005 is 0.5.
    if (tone.attack > 0.0 && t < tone.attack)
        level *= t / tone.attack;
    if (tone.decay > 0.0)
        level *= std::exp(-t / tone.decay);
    const double left = tone.seconds - t;
    if (tone.release > 0.0 && left < tone.release)
        level *= std::max(left, 0.0) / tone.release;
    return level;
}

} // namespace

std::vector<int16_t> SynthesiseTone(const TToneSpec& tone)
{
    const int channels = std::max(tone.channels, 1);
    const long frames = std::lround(std::max(tone.seconds, 0.0) * tone.sampleRate);
    // The overtone level counts only when overtone > 0, and a negative level is taken as 0.
    const double overtoneLevel = tone.overtone > 0.0 ? std::max(tone.overtoneLevel, 0.0) : 0.0;
    // Example: amplitude 0.5 and overtone level 0.5 give a scale of about 10,922; the sines' worst
    // sum of 1.5 then peaks near 16,383.
    const double scale = std::clamp(tone.amplitude, 0.0, 1.0) * 32767.0 / (1.0 + overtoneLevel);
    std::vector<int16_t> samples(static_cast<size_t>(frames) * channels);
    for (long i = 0; i < frames; ++i) {
        const double phase = PhaseAt(tone, i);
        double wave = std::sin(phase);
        if (overtoneLevel > 0.0)
            wave += overtoneLevel * std::sin(phase * tone.overtone);
        const double t = static_cast<double>(i) / tone.sampleRate;
        const auto value = static_cast<int16_t>(std::lround(scale * EnvelopeAt(tone, t) * wave));
        std::fill_n(samples.begin() + i * channels, channels, value);
    }
    return samples;
}

std::string EncodeOggVorbis(const std::vector<int16_t>& frames, int sampleRate, int channels,
                            float quality, int serialNumber)
{
    if (channels < 1)
        return {};
    TVorbisWriter writer;
    if (!writer.Start(sampleRate, channels, quality, serialNumber))
        return {};
    // Samples left over after the last whole frame are dropped: 7 samples on 2 channels make 3
    // frames.
    const int total = static_cast<int>(frames.size() / channels);
    for (int done = 0; done < total; done += kFramesPerWrite)
        writer.Write(frames.data() + static_cast<size_t>(done) * channels,
                     std::min(kFramesPerWrite, total - done), channels);
    writer.Write(nullptr, 0, channels);
    return writer.TakeBytes();
}

std::string MakeToneOgg(const TToneSpec& tone)
{
    return EncodeOggVorbis(SynthesiseTone(tone), tone.sampleRate, tone.channels, 0.5f,
                           tone.serialNumber);
}
