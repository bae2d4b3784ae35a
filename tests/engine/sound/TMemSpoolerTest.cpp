/*
 * Tests TMemSpooler, which reads a sound's PCM into a caller's buffer, either from the decoded
 * block or from the one decoder a streamed sound keeps. The tests load synthesised tones through
 * the SoundTest fixture and compare the spooler's bytes with the decoded PCM: the end of the data,
 * looping, seeks, two spoolers sharing one decoder, and a sound that is gone.
 */
#include "engine/sound/TMemSpooler.h"

#include "engine/sound/TSoundData.h"
#include "tests/engine/sound/SoundTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class TMemSpoolerTest : public SoundTest
{
protected:
    // Reads bytes; the result and the bytes delivered.
    static std::vector<uint8_t> Read(TMemSpooler& spooler, uint32_t bytes, bool loop, bool& more,
                                     uint32_t& delivered)
    {
        // 0xAB marks the bytes the spooler did not write, so a test can tell its zero fill from
        // untouched memory.
        std::vector<uint8_t> out(bytes, 0xAB);
        more = spooler.Read(bytes, out.data(), delivered, loop);
        return out;
    }
};

TEST_F(TMemSpoolerTest, DecodedPcmIsCopiedAndEndsWithSilence)
{
    // 0.1 s of mono at 22050 Hz is 2205 frames of 2 bytes, 4410 bytes in all, so it is decoded
    // whole.
    std::shared_ptr<TSound> sound = LoadTone("sfx/pcm.ogg", {0.1, 22050, 1, 500.0, 0.4}, true);
    TSoundData& data = sound->GetData();
    ASSERT_NE(data.GetPcm(), nullptr);
    const uint32_t length = static_cast<uint32_t>(data.GetPcmBytes());
    ASSERT_EQ(length, 2205u * 2);
    const std::vector<uint8_t> pcm(data.GetPcm(), data.GetPcm() + length);

    // The aliasing constructor shares ownership with the TSound, so the data stays alive as long
    // as the sound does.
    TMemSpooler spooler(std::shared_ptr<TSoundData>(sound, &data));
    bool more = false;
    uint32_t delivered = 0;
    EXPECT_EQ(Read(spooler, 4000, false, more, delivered),
              std::vector<uint8_t>(pcm.begin(), pcm.begin() + 4000));
    EXPECT_TRUE(more);
    EXPECT_EQ(delivered, 4000u);
    // Only 410 of the 4410 bytes are left after the first 4000, so this read runs past the end.
    std::vector<uint8_t> rest = Read(spooler, 1000, false, more, delivered);
    EXPECT_FALSE(more);
    EXPECT_EQ(delivered, length - 4000);
    EXPECT_TRUE(std::equal(pcm.begin() + 4000, pcm.end(), rest.begin()));
    // The part of the request past the end is zeroed, not left as it was.
    EXPECT_TRUE(
        std::all_of(rest.begin() + delivered, rest.end(), [](uint8_t b) { return b == 0; }));
    EXPECT_DOUBLE_EQ(spooler.GetLength(), data.GetDuration());
}

TEST_F(TMemSpoolerTest, ALoopingReadWrapsToTheStartWithoutAGap)
{
    std::shared_ptr<TSound> sound = LoadTone("sfx/wrap.ogg", {0.1, 22050, 1, 500.0, 0.4}, true);
    TSoundData& data = sound->GetData();
    const std::vector<uint8_t> pcm(data.GetPcm(), data.GetPcm() + data.GetPcmBytes());
    TMemSpooler spooler(std::shared_ptr<TSoundData>(sound, &data));
    bool more = false;
    uint32_t delivered = 0;
    // 11025 bytes is 2.5 times the 4410 bytes of PCM, so the read wraps twice; each byte must
    // equal the PCM at its offset modulo the length.
    const std::vector<uint8_t> out = Read(spooler, 11025, true, more, delivered);
    EXPECT_TRUE(more);
    EXPECT_EQ(delivered, 11025u);
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ(out[i], pcm[i % pcm.size()]) << "byte " << i;
}

TEST_F(TMemSpoolerTest, SeeksStayWithinTheSound)
{
    std::shared_ptr<TSound> sound = LoadTone("sfx/seek.ogg", {0.1, 22050, 1, 500.0, 0.4}, true);
    TSoundData& data = sound->GetData();
    const std::vector<uint8_t> pcm(data.GetPcm(), data.GetPcm() + data.GetPcmBytes());
    TMemSpooler spooler(std::shared_ptr<TSoundData>(sound, &data));
    bool more = false;
    uint32_t delivered = 0;
    spooler.Seek(0.05);
    std::vector<uint8_t> out = Read(spooler, 8, false, more, delivered);
    // 0.05 s at 22050 Hz is 1102.5 frames; the spooler lands on frame 1102, byte 2204.
    EXPECT_TRUE(std::equal(out.begin(), out.end(), pcm.begin() + 1102 * 2));
    // Past the end: nothing to read, rather than a copy from beyond the block.
    for (double seconds : {1.0, 1e300}) {
        // 1e300 seconds checks that a huge seek still lands at the end.
        spooler.Seek(seconds);
        out = Read(spooler, 64, false, more, delivered);
        EXPECT_FALSE(more);
        EXPECT_EQ(delivered, 0u);
    }
    // A negative seek lands on the first frame.
    spooler.Seek(-3.0);
    out = Read(spooler, 8, false, more, delivered);
    EXPECT_TRUE(std::equal(out.begin(), out.end(), pcm.begin()));
    spooler.Rewind();
    out = Read(spooler, 8, false, more, delivered);
    EXPECT_TRUE(std::equal(out.begin(), out.end(), pcm.begin()));
}

TEST_F(TMemSpoolerTest, TheSharedDecoderGivesTheSameSamplesAsDecodingWhole)
{
    // 1.5 s of stereo at 22050 Hz is 132300 bytes; read streamed, the sound keeps a decoder.
    const std::string bytes = MakeToneOgg({1.5, 22050, 2, 310.0, 0.4});
    AddFile("sfx/same.ogg", bytes);
    std::shared_ptr<TSound> whole = TSound::Get(&mCache, "sfx/same.ogg", true, -1);
    std::shared_ptr<TSound> streamed = TSound::Get(&mCache, "sfx/same.ogg", false, -1);
    ASSERT_NE(whole->GetData().GetPcm(), nullptr);
    ASSERT_NE(streamed->GetData().GetDecoder(), nullptr);
    const std::vector<uint8_t> pcm(whole->GetData().GetPcm(),
                                   whole->GetData().GetPcm() + whole->GetData().GetPcmBytes());

    // Two spoolers take turns on the one decoder, each in its own place.
    TSoundData& data = streamed->GetData();
    TMemSpooler first(std::shared_ptr<TSoundData>(streamed, &data));
    TMemSpooler second(std::shared_ptr<TSoundData>(streamed, &data));
    std::vector<uint8_t> a;
    std::vector<uint8_t> b;
    bool more = true;
    uint32_t delivered = 0;
    for (int turn = 0; more; ++turn) {
        // 17640 bytes is 4410 stereo frames, 0.2 s, so the first spooler needs eight reads.
        std::vector<uint8_t> chunk = Read(first, 17640, false, more, delivered);
        a.insert(a.end(), chunk.begin(), chunk.begin() + delivered);
        // The second spooler starts two turns late and stops when the first ends, so it reads only
        // a prefix of the PCM.
        if (turn >= 2) {
            bool ignored = false;
            chunk = Read(second, 17640, false, ignored, delivered);
            b.insert(b.end(), chunk.begin(), chunk.begin() + delivered);
        }
    }
    EXPECT_EQ(a, pcm);
    ASSERT_LE(b.size(), pcm.size());
    EXPECT_TRUE(std::equal(b.begin(), b.end(), pcm.begin()));

    // Looping over the decoder: the end joins the start again.
    TMemSpooler looping(std::shared_ptr<TSoundData>(streamed, &data));
    // A single read of twice the length must join the decoder's end to its start.
    std::vector<uint8_t> twice =
        Read(looping, static_cast<uint32_t>(pcm.size() * 2), true, more, delivered);
    EXPECT_TRUE(more);
    EXPECT_TRUE(std::equal(pcm.begin(), pcm.end(), twice.begin()));
    EXPECT_TRUE(std::equal(pcm.begin(), pcm.end(), twice.begin() + pcm.size()));
}

TEST_F(TMemSpoolerTest, AGoneSoundEndsTheReadInSilence)
{
    std::shared_ptr<TSound> sound = LoadTone("sfx/gone.ogg", {0.1, 22050, 1, 500.0, 0.4}, true);
    TMemSpooler spooler(std::shared_ptr<TSoundData>(sound, &sound->GetData()));
    // Once the test drops its pointer, the spooler finds its data gone.
    sound.reset();
    bool more = true;
    // more and delivered start with other values, so the test sees the read set them.
    uint32_t delivered = 7;
    const std::vector<uint8_t> out = Read(spooler, 100, true, more, delivered);
    EXPECT_FALSE(more);
    EXPECT_EQ(delivered, 0u);
    EXPECT_EQ(out, std::vector<uint8_t>(100, 0)) << "what was in the buffer does not play again";
    EXPECT_EQ(spooler.GetLength(), 0.0);
}

} // namespace
