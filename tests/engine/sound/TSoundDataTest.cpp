#include "engine/sound/TSoundData.h"

#include "engine/foundation/core/TWorkAccount.h"
#include "engine/foundation/files/TFile.h"
#include "engine/platform/TStopRequest.h"
#include "engine/sound/TMemSpooler.h"
#include "engine/sound/TSoundInstance.h"
#include "engine/sound/VorbisSetupCost.h"
#include "tests/engine/sound/SoundTest.h"
#include "tests/support/LogLine.h"
#include "tools/oggsynth/synth/OggDamage.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One Ogg page of a file: where it starts and how long it is.
struct Page
{
    size_t offset = 0;
    size_t size = 0;
    int64_t granule = 0;
};

// The pages of an Ogg file, read from their headers (27 bytes, the segment table, the
// body the table adds up to).
std::vector<Page> Pages(const std::string& file)
{
    std::vector<Page> pages;
    size_t at = 0;
    while (at + 27 <= file.size() && file.compare(at, 4, "OggS") == 0) {
        const auto byte = [&](size_t i) { return static_cast<uint8_t>(file[at + i]); };
        const size_t segments = byte(26);
        size_t size = 27 + segments;
        for (size_t i = 0; i < segments; ++i)
            size += byte(27 + i);
        Page page{at, size, 0};
        for (int i = 7; i >= 0; --i)
            page.granule = page.granule << 8 | byte(6 + static_cast<size_t>(i));
        pages.push_back(page);
        at += size;
    }
    return pages;
}

// A tone of its own stream (links of a chain differ in their serial numbers).
std::string Tone(double seconds, int rate, int channels, double frequency, int serial)
{
    TToneSpec tone{seconds, rate, channels, frequency, 0.4};
    tone.serialNumber = serial;
    return MakeToneOgg(tone);
}

// Stereo noise at 44.1 kHz: it does not compress as a tone does, so its file has many
// pages (a tone's few pages each hold seconds).
std::string Noise(double seconds)
{
    std::vector<int16_t> frames(static_cast<size_t>(seconds * 44100) * 2);
    uint32_t state = 12345;
    for (int16_t& sample : frames) {
        state = state * 1664525u + 1013904223u;
        sample = static_cast<int16_t>(static_cast<int32_t>(state >> 16) - 32768) / 4;
    }
    return EncodeOggVorbis(frames, 44100, 2);
}

// A page of audio a third of the way in (the header pages have granule 0).
Page AudioPageAThirdIn(const std::string& file)
{
    std::vector<Page> audio;
    for (const Page& page : Pages(file))
        if (page.granule > 0)
            audio.push_back(page);
    return audio.size() >= 6 ? audio[audio.size() / 3] : Page{};
}

class TSoundDataTest : public SoundTest
{
protected:
    // Every sample frame a sound gives: its decoded PCM, or its decoder read to the end.
    static size_t FramesOf(const std::shared_ptr<TSound>& sound)
    {
        TSoundData& data = sound->GetData();
        const size_t frameBytes = static_cast<size_t>(data.GetChannels()) * 2;
        if (data.GetPcm() != nullptr)
            return data.GetPcmBytes() / frameBytes;
        TMemSpooler spooler(std::shared_ptr<TSoundData>(sound, &data));
        std::vector<uint8_t> chunk(17640);
        size_t bytes = 0;
        bool more = true;
        for (int reads = 0; more && reads < 10000; ++reads) {
            uint32_t delivered = 0;
            more =
                spooler.Read(static_cast<uint32_t>(chunk.size()), chunk.data(), delivered, false);
            bytes += delivered;
        }
        return bytes / frameBytes;
    }

    // Loads bytes as name for memory (decoded whole below 2 s) or streaming.
    std::shared_ptr<TSound> Load(const std::string& name, const std::string& bytes, bool inMemory)
    {
        AddFile(name, bytes);
        return TSound::Get(&mCache, name.c_str(), inMemory, -1);
    }

    // A log line of format ("sound: %s: ...") for name, up to its next value.
    static std::string Opening(const std::string& format, const std::string& name)
    {
        const size_t after = format.find("%s") + 2;
        return format.substr(0, after - 2) + name +
               format.substr(after, format.find('%', after) - after);
    }

    static size_t Count(const std::string& text, const std::string& line)
    {
        size_t count = 0;
        for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
            ++count;
        return count;
    }
};

// A page lost or damaged in the middle: the decoder reports the gap once and goes on, so
// the sound plays on to its end (the old readers took the gap for the end, a third in).
TEST_F(TSoundDataTest, AGapInTheDataIsPassedOverSaidOnceAndTheSoundPlaysOn)
{
    struct TCase
    {
        const char* name;
        double seconds; // 1.9 s decode whole for memory, 6 s keep their decoder
        bool removePage;
    } cases[] = {
        {"sfx/short-lost.ogg", 1.9, true},
        {"sfx/short-garbled.ogg", 1.9, false},
        {"music/long-lost.ogg", 6.0, true},
        {"music/long-garbled.ogg", 6.0, false},
    };
    for (const TCase& c : cases) {
        for (bool inMemory : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (inMemory ? " for memory" : " streamed"));
            const std::string whole = Noise(c.seconds);
            const Page gap = AudioPageAThirdIn(whole);
            ASSERT_GT(gap.size, 0u) << "the tone has enough pages: " << Pages(whole).size();
            std::string damaged = whole;
            if (c.removePage)
                damaged.erase(gap.offset, gap.size);
            else
                damaged[gap.offset + gap.size - 1] ^= 0x5A; // its checksum fails
            const std::string name = std::string(inMemory ? "mem/" : "stream/") + c.name;
            std::shared_ptr<TSound> sound = Load(name, damaged, inMemory);
            ASSERT_NE(sound, nullptr);
            const auto expected = static_cast<size_t>(c.seconds * 44100);
            const size_t frames = FramesOf(sound);
            // All but the lost page (well under a third of the sound) plays.
            EXPECT_GT(frames, expected * 3 / 4);
            EXPECT_LE(frames, expected);
            EXPECT_EQ(Count(LogText(), LogLine(TSoundData::kGapLog, name.c_str())), 1u);
        }
    }
}

// A chain whose second link is in another format ends where that link begins: the first
// link plays in its own format, nothing of the second is heard as if it were the first's.
// Links of one format play on as one sound.
TEST_F(TSoundDataTest, AChainPlaysItsLinksUpToTheFirstInAnotherFormat)
{
    const std::string stereo = Tone(1.0, 44100, 2, 440.0, 1);
    const std::string mono48 = Tone(1.0, 48000, 1, 660.0, 2);
    const std::string stereoAgain = Tone(0.5, 44100, 2, 550.0, 3);
    struct TCase
    {
        const char* name;
        std::string bytes;
        size_t frames;
        double seconds;
        bool logged;
    } cases[] = {
        {"sfx/changing-chain.ogg", stereo + mono48, 44100, 1.0, true},
        {"sfx/even-chain.ogg", stereo + stereoAgain, 44100 + 22050, 1.5, false},
        {"sfx/changing-later.ogg", stereo + stereoAgain + mono48, 44100 + 22050, 1.5, true},
    };
    for (const TCase& c : cases) {
        for (bool inMemory : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (inMemory ? " for memory" : " streamed"));
            const std::string name = std::string(inMemory ? "mem/" : "stream/") + c.name;
            std::shared_ptr<TSound> sound = Load(name, c.bytes, inMemory);
            ASSERT_NE(sound, nullptr);
            EXPECT_EQ(sound->GetData().GetSampleRate(), 44100);
            EXPECT_EQ(sound->GetData().GetChannels(), 2);
            EXPECT_NEAR(sound->GetData().GetDuration(), c.seconds, 1e-3);
            EXPECT_EQ(FramesOf(sound), c.frames);
            const bool logged = LogText().find("sound: " + name + ": link ") != std::string::npos;
            EXPECT_EQ(logged, c.logged);
        }
    }
    // The line says which link and what it holds.
    EXPECT_NE(
        LogText().find(LogLine(TSoundData::kChainLog, "mem/sfx/changing-chain.ogg", 1, 48000L, 1)),
        std::string::npos);
}

// Losses the decoder passes over in silence are said at load, each once, by its own line,
// and the sound still loads and plays what there is: the first page of sound gone, two
// links under one serial number, a file cut short. A whole file says none of them.
TEST_F(TSoundDataTest, LossesTheDecoderPassesOverAreEachSaidOnce)
{
    const std::string noise = Noise(2.5);
    const std::vector<Page> pages = Pages(noise);
    size_t firstSound = 0;
    while (firstSound < pages.size() && pages[firstSound].granule == 0)
        ++firstSound;
    ASSERT_LT(firstSound + 4, pages.size()) << "the noise has pages of sound";
    std::string firstPageLost = noise;
    firstPageLost.erase(pages[firstSound].offset, pages[firstSound].size);
    const Page& middle = pages[(firstSound + pages.size()) / 2];
    const std::string cutShort = noise.substr(0, middle.offset + middle.size / 2);
    const std::string cutAtAPage = noise.substr(0, middle.offset + middle.size);
    const std::string sharedSerial = Tone(1.0, 44100, 2, 440.0, 7) + Tone(0.5, 44100, 2, 550.0, 7);
    const char* const lines[] = {TSoundData::kFirstPageLog, TSoundData::kCutShortLog,
                                 TSoundData::kSharedSerialLog};
    struct TCase
    {
        const char* name;
        const std::string& bytes;
        const char* line; // the one of lines it says; null for none
    } cases[] = {
        {"sfx/whole.ogg", noise, nullptr},
        {"sfx/first-page-lost.ogg", firstPageLost, TSoundData::kFirstPageLog},
        {"sfx/cut-short.ogg", cutShort, TSoundData::kCutShortLog},
        {"sfx/cut-at-a-page.ogg", cutAtAPage, TSoundData::kCutShortLog},
        {"sfx/shared-serial.ogg", sharedSerial, TSoundData::kSharedSerialLog},
    };
    for (const TCase& c : cases) {
        for (bool inMemory : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (inMemory ? " for memory" : " streamed"));
            const std::string name = std::string(inMemory ? "mem/" : "stream/") + c.name;
            std::shared_ptr<TSound> sound = Load(name, c.bytes, inMemory);
            ASSERT_NE(sound, nullptr);
            // Played to the end (and once more) it says nothing more.
            FramesOf(sound);
            FramesOf(sound);
            const std::string log = LogText();
            for (const char* line : lines) {
                const std::string said = line == TSoundData::kSharedSerialLog
                                             ? LogLine(line, name.c_str(), 1)
                                             : LogLine(line, name.c_str());
                EXPECT_EQ(Count(log, said), line == c.line ? 1u : 0u) << said << "\n" << log;
            }
            EXPECT_EQ(log.find("sound: " + name + ": a gap"), std::string::npos) << log;
            EXPECT_EQ(Count(log, Opening(TSoundData::kOverrunLog, name)), 0u) << log;
        }
    }
}

// Every load ends, whatever the file, and says what it did in one line: a file whose pages
// give no positions (the decoder cannot tell its length, and a seek in it need never end)
// is decoded from its start; one of header pages repeated 2,000 times has no sound and is
// refused before the decoder reads it; one whose last page claims ages, a sound that
// would never end, plays what it decodes to. A file of headers alone is refused too.
TEST_F(TSoundDataTest, EveryLoadEndsAndSaysWhyInOneLine)
{
    const std::string noise = Noise(6.0);
    const std::vector<Page> pages = Pages(noise);
    size_t firstSound = 0;
    while (firstSound < pages.size() && pages[firstSound].granule == 0)
        ++firstSound;
    const char* const lines[] = {TSoundData::kUntoldLog, TSoundData::kUntoldTooLongLog,
                                 TSoundData::kNoSoundLog, TSoundData::kEndlessLog};
    struct TCase
    {
        const char* name;
        std::string bytes;
        const char* line; // the one of lines it says
        bool loads;
    } cases[] = {
        {"music/no-granules.ogg", WithoutGranules(noise), TSoundData::kUntoldLog, true},
        {"music/repeated-headers.ogg", RepeatedHeaders(noise, 2000), TSoundData::kNoSoundLog,
         false},
        {"music/claims-ages.ogg", WithLastGranule(noise, int64_t{1} << 60), TSoundData::kEndlessLog,
         true},
        {"music/headers-only.ogg", noise.substr(0, pages[firstSound].offset),
         TSoundData::kNoSoundLog, false},
    };
    for (const TCase& c : cases) {
        for (bool inMemory : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (inMemory ? " for memory" : " streamed"));
            const std::string name = std::string(inMemory ? "mem/" : "stream/") + c.name;
            std::shared_ptr<TSound> sound = Load(name, c.bytes, inMemory);
            EXPECT_EQ(sound != nullptr, c.loads);
            const std::string log = LogText();
            for (const char* line : lines) {
                const std::string said = Opening(line, name);
                EXPECT_EQ(Count(log, said), line == c.line ? 1u : 0u) << said << "\n" << log;
            }
            if (!sound)
                continue;
            // Decoded whole from its start: every frame of the noise, nothing sought.
            EXPECT_NE(sound->GetData().GetPcm(), nullptr);
            EXPECT_NEAR(static_cast<double>(FramesOf(sound)), 6.0 * 44100, 2048.0);
            EXPECT_NEAR(sound->GetData().GetDuration(), 6.0, 0.05);
        }
    }
}

// Pages that state a few seconds over packets that decode to far more (20,000 pages of one
// byte, each a block of silence of 1,024 frames: over seven minutes): the sound is as
// long as its pages state, decoded whole or while it plays, and says once that it
// decodes to more. Before, a streamed one played the silence without end and without a
// word. The tones they were made from play whole and say nothing.
TEST_F(TSoundDataTest, ASoundDecodesNoFurtherThanItsPagesState)
{
    struct TCase
    {
        const char* name;
        double seconds; // 1.5 s decode whole for memory, 4.5 s keep their decoder
        bool tiny;      // the tone's pages made tiny
    } cases[] = {
        {"sfx/tiny-pages.ogg", 1.5, true},
        {"music/tiny-pages.ogg", 4.5, true},
        {"sfx/tone.ogg", 1.5, false},
        {"music/tone.ogg", 4.5, false},
    };
    for (const TCase& c : cases) {
        const std::string tone = Tone(c.seconds, 44100, 2, 440.0, 5);
        const std::string bytes = c.tiny ? TinyPages(tone, 20000) : tone;
        ASSERT_GT(bytes.size(), c.tiny ? 20000u * 28 : 0u) << "the pages were made";
        const auto stated = static_cast<size_t>(c.seconds * 44100);
        for (bool inMemory : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (inMemory ? " for memory" : " streamed"));
            const std::string name = std::string(inMemory ? "mem/" : "stream/") + c.name;
            std::shared_ptr<TSound> sound = Load(name, bytes, inMemory);
            ASSERT_NE(sound, nullptr);
            EXPECT_NEAR(sound->GetData().GetDuration(), c.seconds, 1e-3);
            // Played to the end twice, as two playbacks would.
            for (int pass = 0; pass < 2; ++pass) {
                const size_t frames = FramesOf(sound);
                EXPECT_LE(frames, stated);
                EXPECT_GE(frames, stated - 2048);
            }
            EXPECT_EQ(Count(LogText(), LogLine(TSoundData::kOverrunLog, name.c_str(), c.seconds)),
                      c.tiny ? 1u : 0u)
                << LogText();
        }
    }
}

// A file whose pages state less than it decodes to says so once, whichever of its sounds
// gets there first: decoded whole for memory (said by the load) or streamed (said by the
// playback that reaches the stated end), in two groups, and loaded again once the sounds
// were dropped. Before, each sound of the file said it.
TEST_F(TSoundDataTest, ASoundDecodingPastItsPagesIsSaidOncePerFile)
{
    const std::string name = "music/tiny-pages.ogg";
    AddFile(name, TinyPages(Tone(1.5, 44100, 2, 440.0, 5), 20000));
    for (int round = 0; round < 2; ++round) {
        for (const int group : {-1, 1000}) {
            for (const bool inMemory : {true, false}) {
                SCOPED_TRACE(std::to_string(group) + (inMemory ? " for memory" : " streamed"));
                std::shared_ptr<TSound> sound = TSound::Get(&mCache, name.c_str(), inMemory, group);
                ASSERT_NE(sound, nullptr);
                EXPECT_EQ(sound->GetData().GetPcm() != nullptr, inMemory);
                EXPECT_LE(FramesOf(sound), static_cast<size_t>(1.5 * 44100));
            }
        }
    }
    EXPECT_EQ(Count(LogText(), LogLine(TSoundData::kOverrunLog, name.c_str(), 1.5)), 1u)
        << LogText();
    EXPECT_EQ(Count(LogText(), "decodes to more than"), 1u) << LogText();
}

// Every load pays one account for its work, and none does more than its file's bytes
// allow (TSoundData::kLoadWork) or it is refused with one line. 4 MB of false pages, each
// checked over the 9 KiB its header claims before its checksum fails, cost the search for
// pages alone some 2,400 times their bytes (6 s), and the decoder's search as much again;
// a few of them, tiny pages and a chain of many links cost little and load.
TEST_F(TSoundDataTest, ALoadDoesNoMoreWorkThanItsBytesAllow)
{
    const std::string tone = Tone(1.0, 44100, 2, 440.0, 9);
    std::string chain;
    for (int link = 0; link < 40; ++link)
        chain += Tone(0.25, 44100, 2, 440.0 + link * 10, 100 + link);
    struct TCase
    {
        const char* name;
        std::string bytes;
        bool loads;
    } cases[] = {
        {"sfx/false-pages.ogg", tone + FalsePages(1000000), false},
        {"sfx/few-false-pages.ogg", tone + FalsePages(256), true},
        {"music/tiny-pages.ogg", TinyPages(tone, 20000), true},
        {"music/chain.ogg", chain, true},
        // The scan's search stays within the bound; the decoder, paying as much a byte for
        // its own search, runs out of work while it opens the file.
        {"music/chain-with-false-pages.ogg", chain + FalsePages(4352), false},
    };
    for (const TCase& c : cases) {
        for (bool inMemory : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (inMemory ? " for memory" : " streamed"));
            const std::string name = std::string(inMemory ? "mem/" : "stream/") + c.name;
            AddFile(name, c.bytes);
            TSoundData data;
            data.SetName(name.c_str());
            EXPECT_EQ(data.Load(FileOpen(name.c_str(), kFileReadBinary), !inMemory), c.loads);
            const auto bytes = static_cast<int64_t>(c.bytes.size());
            const TWorkAccount& work = data.GetLoadWork();
            EXPECT_EQ(work.Limit(), TSoundData::kLoadWork.LimitFor(size_t(bytes)));
            EXPECT_LE(work.Spent(), work.Limit());
            EXPECT_GE(work.Spent(), size_t(bytes)) << "every byte is read, and paid for";
            EXPECT_EQ(work.IsClosed(), !c.loads);
            const std::string log = LogText();
            EXPECT_EQ(Count(log, LogLine(TSoundData::kWorkLog, name.c_str(),
                                         static_cast<long long>(work.Limit()),
                                         static_cast<long long>(bytes))),
                      c.loads ? 0u : 1u)
                << log;
            // The work's line is its only refusal.
            size_t refusals = 0;
            std::istringstream lines(log);
            for (std::string line; std::getline(lines, line);)
                refusals += line.find("sound: " + name + ": ") != std::string::npos &&
                            line.find("refused") != std::string::npos;
            EXPECT_EQ(refusals, c.loads ? 0u : 1u) << log;
        }
    }
}

// Setup headers that state codebooks of many entries in a few bytes each: the decoder
// builds them at once, where no read meters it. One too large to build is refused by its
// size (before, it overran the decoder's stack: the game crashed at start on a 277-byte
// sound); many within that size are refused by the work they take (before, 3 KiB took
// 11 s and 600 MB, deaf to SIGTERM); a few load, and paid for what they cost.
TEST_F(TSoundDataTest, ALoadPaysForTheCodebooksItsSetupHeaderStates)
{
    const std::string tone = Tone(1.0, 44100, 2, 440.0, 11);
    struct TCase
    {
        const char* name;
        int books;
        int entriesLog2;
        const char* line; // its refusal, or null when it loads
    } cases[] = {
        {"sfx/a-codebook-too-large.ogg", 1, 20, TSoundData::kCodebookLog},
        {"sfx/many-codebooks.ogg", 256, 16, TSoundData::kWorkLog},
        {"sfx/some-codebooks.ogg", 16, 12, nullptr},
    };
    for (const TCase& c : cases) {
        for (bool inMemory : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (inMemory ? " for memory" : " streamed"));
            const std::string name = std::string(inMemory ? "mem/" : "stream/") + c.name;
            const std::string bytes = WithCodebooks(tone, c.books, c.entriesLog2, 64);
            AddFile(name, bytes);
            TSoundData data;
            data.SetName(name.c_str());
            EXPECT_EQ(data.Load(FileOpen(name.c_str(), kFileReadBinary), !inMemory),
                      c.line == nullptr);
            const TWorkAccount& work = data.GetLoadWork();
            EXPECT_LE(work.Spent(), work.Limit());
            const size_t entries = size_t(c.books) << c.entriesLog2;
            if (c.line == nullptr) {
                EXPECT_GE(work.Spent(), entries * VorbisSetupCost::kEntryWork);
            }
            const std::string log = LogText();
            const std::string tooLarge = LogLine(TSoundData::kCodebookLog, name.c_str(), entries,
                                                 VorbisSetupCost::kMostEntries);
            const std::string tooMuchWork =
                LogLine(TSoundData::kWorkLog, name.c_str(), static_cast<long long>(work.Limit()),
                        static_cast<long long>(bytes.size()));
            EXPECT_EQ(Count(log, tooLarge), c.line == TSoundData::kCodebookLog ? 1u : 0u) << log;
            EXPECT_EQ(Count(log, tooMuchWork), c.line == TSoundData::kWorkLog ? 1u : 0u) << log;
            EXPECT_EQ(Count(log, "sound: " + name + ": "), c.line == nullptr ? 0u : 1u) << log;
        }
    }
}

// A chain whose last link in another format lost its last page (its checksum fails):
// the decoder cannot seek a playback near the first link's end (it loses its place), and
// the playback ends there, said once for the sound however many playbacks meet it.
// Before, it ended without a word.
TEST_F(TSoundDataTest, APlaybackThatCannotSeekEndsAndSaysSoOnce)
{
    const std::string first = Tone(0.25, 22050, 1, 440.0, 1);
    std::string chain = first + Tone(2.2, 8000, 1, 300.0, 3);
    const Page last = Pages(chain).back();
    chain[last.offset + last.size / 2] ^= 0x08;
    const std::string name = "stream/sfx/chain-losing-its-place.ogg";
    std::shared_ptr<TSound> sound = Load(name, chain, false);
    ASSERT_NE(sound, nullptr);
    std::shared_ptr<TSoundInstance> once = sound->Play(false);
    std::shared_ptr<TSoundInstance> looping = sound->Play(true);
    Run(3000);
    sound->StopInstance(looping);
    EXPECT_GE(RunUntilDone(5000), 0) << "the playback that does not loop ended";
    EXPECT_EQ(Count(LogText(), LogLine(TSoundData::kSeekFailedLog, name.c_str(),
                                       "the decoder lost its place in damaged data")),
              1u)
        << LogText();
}

// Positions that run back (every page of sound but the last says it ends at the same
// frame): a seek there may land anywhere (and in the library it can break the decoder's
// state), so the sound is decoded from its start without one, said once, and two
// playbacks of it each end.
TEST_F(TSoundDataTest, ASoundWhosePositionsRunBackIsDecodedFromItsStart)
{
    const std::string noise = Noise(3.0);
    const std::vector<std::string> pages = SplitOggPages(noise);
    const size_t headers = OggHeaderPages(noise).size();
    std::string runningBack;
    for (size_t i = 0; i < pages.size(); ++i)
        runningBack +=
            i < headers || i + 1 == pages.size() ? pages[i] : WithGranule(pages[i], 4096);
    for (bool inMemory : {true, false}) {
        SCOPED_TRACE(inMemory ? "for memory" : "streamed");
        const std::string name =
            inMemory ? "mem/sfx/running-back.ogg" : "stream/sfx/running-back.ogg";
        std::shared_ptr<TSound> sound = Load(name, runningBack, inMemory);
        ASSERT_NE(sound, nullptr);
        EXPECT_NE(sound->GetData().GetPcm(), nullptr);
        EXPECT_NEAR(static_cast<double>(sound->GetData().GetFrames()), 3.0 * 44100, 2048.0);
        std::vector<std::shared_ptr<TSoundInstance>> playbacks{sound->Play(false)};
        Run(500);
        playbacks.push_back(sound->Play(false));
        EXPECT_GE(RunUntilDone(20000), 0) << "both playbacks ended";
        EXPECT_EQ(Count(LogText(), Opening(TSoundData::kUntoldLog, name)), 1u) << LogText();
    }
}

// A load that decodes reads the stop a signal asked for, and ends at once with its line
// rather than decoding on: the program's quit is taken without waiting for the load.
TEST_F(TSoundDataTest, ALoadStopsWhenAStopIsAskedFor)
{
    TStopRequest::Install();
    ASSERT_EQ(std::raise(SIGTERM), 0); // handled at once: the request stands
    const std::string untold = WithoutGranules(Noise(3.0));
    const std::string told = Noise(1.0);
    for (const auto& [name, bytes] :
         {std::pair{"mem/music/untold.ogg", &untold}, std::pair{"mem/sfx/short.ogg", &told}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Load(name, *bytes, true), nullptr);
        EXPECT_EQ(Count(LogText(), LogLine(TSoundData::kStoppedLog, name, "SIGTERM")), 1u)
            << LogText();
    }
    TStopRequest::Forget();
    EXPECT_NE(Load("mem/sfx/short-again.ogg", told, true), nullptr);
}

} // namespace
