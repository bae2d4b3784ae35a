/*
 * Checks TSound: cache keys, when data is decoded whole or kept with a decoder, playback
 * lifetimes, the cap on playbacks, and the log lines written when a file is refused. Sounds come
 * from TSound::Get with a cache, a name, an in-memory flag and a group, or from the fixture's
 * LoadTone. A refused file yields a null sound and one log line, and it is read again at every
 * later request without logging again. Instances are released through the manager's notifications,
 * so tests that watch instances expire call DispatchNotifications while stepping.
 */
#include "engine/sound/TSound.h"

#include "engine/foundation/files/TPathMap.h"
#include "engine/sound/TSoundData.h"
#include "engine/sound/TSoundInstance.h"
#include "engine/sound/TSoundStream.h"
#include "tests/engine/sound/SoundTest.h"
#include "tests/support/LogLine.h"
#include "tools/oggsynth/synth/OggDamage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <dirent.h>

namespace {

// Counts the entries in /proc/self/fd. The count includes "." and ".." and the descriptor of the
// open directory, so only differences between two counts mean anything. If the directory cannot be
// opened it returns 0, and the counts then compare equal.
int OpenDescriptors()
{
    int count = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (readdir(dir) != nullptr)
            ++count;
        closedir(dir);
    }
    return count;
}

class TSoundTest : public SoundTest
{
};

TEST_F(TSoundTest, TheCacheKeyIsTheFileTheMemoryFlagAndTheGroup)
{
    AddFile("music/theme.ogg", MakeToneOgg({0.5, 22050, 1, 440.0, 0.3}));
    // A group given in the name's query replaces the -1 argument, so byQuery and byArgument share
    // one cache entry.
    std::shared_ptr<TSound> byQuery = TSound::Get(&mCache, "music/theme.ogg?group=1001", true, -1);
    std::shared_ptr<TSound> byArgument = TSound::Get(&mCache, "music/theme.ogg", true, 1001);
    std::shared_ptr<TSound> effects = TSound::Get(&mCache, "music/theme.ogg", true, 1000);
    std::shared_ptr<TSound> streamed = TSound::Get(&mCache, "music/theme.ogg", false, 1001);
    ASSERT_NE(byQuery, nullptr);
    EXPECT_EQ(byQuery, byArgument);
    EXPECT_NE(byQuery, effects);
    EXPECT_NE(byQuery, streamed);
    EXPECT_EQ(byQuery->GetData().GetGroup(), 1001);
    EXPECT_EQ(TString(byQuery->GetData().GetName()), TString("music/theme.ogg"));
    // A key is the name, then 1 or 0 for memory or streaming, then the group, all separated by
    // semicolons.
    EXPECT_EQ(TSound::MakeKey("music/theme.ogg", true, 1001), TString("music/theme.ogg;1;1001"));
    // The streamed sound is cached under the key with 0 for its memory flag.
    EXPECT_EQ(AssetCast<TSound>(mCache.Find("music/theme.ogg;0;1001")), streamed);
    EXPECT_STREQ(byQuery->GetClassName(), "TSound");
    EXPECT_TRUE(byQuery->IsKindOf(TAsset::ClassId()));
}

TEST_F(TSoundTest, ShortSoundsForMemoryAreDecodedWholeAndTheRestKeepTheirDecoder)
{
    struct TCase
    {
        double seconds;
        bool inMemory;
        bool decodedWhole;
    };
    // Only sounds held in memory and shorter than two seconds are decoded whole; a 2.1 s sound in
    // memory and any streamed sound keep their decoder.
    const TCase cases[] = {{1.9, true, true}, {2.1, true, false}, {1.0, false, false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << (c.inMemory ? " in memory" : ""));
        const std::string name = "sfx/" + std::to_string(c.seconds) + ".ogg";
        std::shared_ptr<TSound> sound =
            LoadTone(name, {c.seconds, 22050, 2, 440.0, 0.3}, c.inMemory);
        ASSERT_NE(sound, nullptr);
        TSoundData& data = sound->GetData();
        EXPECT_EQ(data.GetSampleRate(), 22050);
        EXPECT_EQ(data.GetChannels(), 2);
        EXPECT_NEAR(data.GetDuration(), c.seconds, 1e-4);
        EXPECT_EQ(data.GetPcm() != nullptr, c.decodedWhole);
        EXPECT_EQ(data.GetDecoder() != nullptr, !c.decodedWhole);
        if (c.decodedWhole) { // every frame, and no more
            // The frame count is rounded to the nearest whole frame and multiplied by 4 bytes for
            // stereo 16-bit: 1.9 s at 22050 Hz is 41895 frames, or 167580 bytes.
            EXPECT_EQ(data.GetPcmBytes(), static_cast<size_t>(c.seconds * 22050 + 0.5) * 4);
        }
    }
}

TEST_F(TSoundTest, OverlappingPlaysEndIndependently)
{
    std::shared_ptr<TSound> sound = LoadTone("sfx/blip.ogg", {0.4, kRate, 1, 880.0, 0.3}, true);
    // Weak pointers let the test see each instance being released by the sound once it ends.
    std::weak_ptr<TSoundInstance> first = sound->Play(false);
    Run(600);
    std::weak_ptr<TSoundInstance> second = sound->Play(false);
    EXPECT_EQ(sound->GetData().GetInstances().size(), 2u);
    int firstEnded = -1;
    int secondEnded = -1;
    // The first blip has already played out during the 600 ms, so it is released at the first
    // dispatch. The second then needs at least its own 400 ms more.
    for (int ms = 0; ms < 5000 && secondEnded < 0; ms += 10) {
        Run(10);
        mManager->DispatchNotifications();
        if (firstEnded < 0 && first.expired())
            firstEnded = ms;
        if (secondEnded < 0 && second.expired())
            secondEnded = ms;
    }
    ASSERT_GE(firstEnded, 0);
    ASSERT_GE(secondEnded, 0);
    EXPECT_GE(secondEnded - firstEnded, 400);
    EXPECT_TRUE(sound->GetData().GetInstances().empty());
}

TEST_F(TSoundTest, StoppingAnInstanceThatHasEndedDoesNothing)
{
    std::shared_ptr<TSound> sound = LoadTone("sfx/tick.ogg", {0.2, kRate, 1, 880.0, 0.3}, true);
    std::shared_ptr<TSoundInstance> instance = sound->Play(false);
    ASSERT_GE(RunUntilDone(5000), 0);
    EXPECT_EQ(instance->GetStream(), nullptr);
    instance->Stop();
    // StopInstance still returns true for an instance the sound gave out, even one that has ended.
    // StopAll and PauseAll return false when nothing is playing, and so does StopInstance with
    // null.
    EXPECT_TRUE(sound->StopInstance(instance));
    EXPECT_FALSE(sound->StopAll());
    EXPECT_FALSE(sound->PauseAll(true));
    EXPECT_FALSE(sound->StopInstance(nullptr));
}

TEST_F(TSoundTest, StoppingAndDroppingSoundsEndsTheirPlaybacksAtOnce)
{
    std::shared_ptr<TSound> sound = LoadTone("sfx/hold.ogg", {1.0, kRate, 1, 440.0, 0.3}, true);
    // The kept playback loops and is held by the test, while the dropped one is a one-shot held
    // only by a weak pointer, so its lifetime depends on the sound.
    std::shared_ptr<TSoundInstance> kept = sound->Play(true);
    std::weak_ptr<TSoundInstance> dropped = sound->Play(false);
    Run(100);
    kept->Stop();
    EXPECT_EQ(kept->GetStream(), nullptr);
    EXPECT_FALSE(dropped.expired());
    EXPECT_EQ(mManager->GetStreamCount(), 1u);
    sound->Play(true);
    EXPECT_TRUE(sound->StopAll());
    // StopAll releases every instance, including the one the test does not hold.
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(mManager->GetStreamCount(), 0u);

    sound->Play(true);
    std::weak_ptr<TSoundInstance> orphan = sound->Play(true);
    // Releasing the last reference to the sound ends its playbacks at once, without waiting for a
    // dispatch.
    sound.reset();
    EXPECT_TRUE(orphan.expired());
    EXPECT_EQ(mManager->GetStreamCount(), 0u);
}

// Each refusal is one line naming the file and the reason.
TEST_F(TSoundTest, MissingAndDamagedFilesAreRefusedWithTheirMessages)
{
    EXPECT_EQ(TSound::Get(&mCache, "", true, -1), nullptr);
    AddFile("sfx/empty.ogg", "");
    AddFile("sfx/folder.ogg/inside.ogg", MakeToneOgg({0.1, 22050, 1, 440.0, 0.3}));
    mFolder.Write("disk.ogg/inside.ogg", "OggS");
    // Names beginning with "::" are looked up in this working folder, as the disk.ogg case shows.
    TPathMap::Get().SetWorkingFolder(mFolder.Path().c_str());
    struct TCase
    {
        const char* name;
        std::string line;
    } cases[] = {
        {"sfx/missing.ogg", LogLine(TSound::kCannotOpenLog, "sfx/missing.ogg", "does not exist")},
        {"sfx/empty.ogg", LogLine(TSound::kCannotOpenLog, "sfx/empty.ogg", "is empty")},
        {"sfx/folder.ogg", LogLine(TSound::kCannotOpenLog, "sfx/folder.ogg", "is a folder")},
        {"::disk.ogg", LogLine(TSound::kCannotOpenLog, "::disk.ogg", "is a folder")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TSound::Get(&mCache, c.name, true, -1), nullptr);
    }
    const std::string refusals = LogText();
    for (const TCase& c : cases)
        EXPECT_NE(refusals.find(c.line), std::string::npos) << c.line;
    // Asked again, each is looked for again but not said again; one that comes loads.
    for (const TCase& c : cases)
        EXPECT_EQ(TSound::Get(&mCache, c.name, true, -1), nullptr);
    EXPECT_EQ(LogText(), refusals);
    AddFile("sfx/missing.ogg", MakeToneOgg({0.1, 22050, 1, 440.0, 0.3}));
    EXPECT_NE(TSound::Get(&mCache, "sfx/missing.ogg", true, -1), nullptr);

    // No ".ogg" in the name: refused without a word.
    const std::string before = LogText();
    AddFile("sfx/beep.wav", "RIFF");
    EXPECT_EQ(TSound::Get(&mCache, "sfx/beep.wav", true, -1), nullptr);
    EXPECT_EQ(LogText(), before);

    std::string damaged = MakeToneOgg({0.5, 22050, 1, 440.0, 0.3});
    // Changing the first byte spoils the Ogg page signature, so the file is refused in both modes
    // with the same reason.
    damaged[0] = 'X';
    for (bool inMemory : {true, false}) {
        SCOPED_TRACE(inMemory);
        AddFile("sfx/damaged.ogg", damaged);
        EXPECT_EQ(TSound::Get(&mCache, "sfx/damaged.ogg", inMemory, -1), nullptr);
    }
    const std::string log = LogText();
    EXPECT_NE(
        log.find(LogLine(TSoundData::kRefusedLog, "sfx/damaged.ogg", "is no Ogg Vorbis file")),
        std::string::npos);
}

TEST_F(TSoundTest, ADamagedFileOnDiskIsClosedOnce)
{
    std::string damaged = MakeToneOgg({0.5, 22050, 1, 440.0, 0.3});
    // Cutting the file to 20 bytes leaves a file that opens but cannot be read as a sound. The
    // descriptor counts around each Get show that it is closed exactly once, without leaking a
    // descriptor or closing another.
    damaged.resize(20);
    mFolder.Write("damaged.ogg", damaged);
    TPathMap::Get().SetWorkingFolder(mFolder.Path().c_str());
    for (bool inMemory : {true, false}) {
        SCOPED_TRACE(inMemory);
        const int open = OpenDescriptors();
        EXPECT_EQ(TSound::Get(&mCache, "::damaged.ogg", inMemory, -1), nullptr);
        EXPECT_EQ(OpenDescriptors(), open);
    }
    EXPECT_NE(LogText().find(LogLine(TSoundData::kRefusedLog, "::damaged.ogg", "")),
              std::string::npos);
}

// The mixer plays mono and stereo: a file with more channels is refused when it loads,
// in one line, and never reaches a play. Asked for again (streamed this time), it is
// read again and says nothing more.
TEST_F(TSoundTest, SoundsWithMoreThanTwoChannelsAreRefusedAtLoad)
{
    // The one new log line covers both loads of each file, the in-memory one and the streamed one.
    for (int channels : {3, 8}) {
        SCOPED_TRACE(channels);
        const std::string name = "sfx/surround" + std::to_string(channels) + ".ogg";
        const std::string before = LogText();
        for (bool inMemory : {true, false})
            EXPECT_EQ(LoadTone(name, {0.5, 22050, channels, 440.0, 0.3}, inMemory), nullptr);
        const std::string added = LogText().substr(before.size());
        const std::string line =
            LogLine(TSoundData::kChannelsRefusedLog, name.c_str(), channels) + "\n";
        // One line for the file, and nothing else.
        EXPECT_EQ(std::count(added.begin(), added.end(), '\n'), 1) << added;
        EXPECT_NE(added.find(line), std::string::npos) << added;
    }
}

// A refused file is read again at the next ask, since it may have been mended while the
// game runs: music mended on disk plays at the next ask. Its refusal is said once, at
// the first, however often it is asked for again, from any cache and in either mode, and
// whether or not it was mended between; a mended file that loads says what its load
// finds (here the last page lost), even after a refusal.
TEST_F(TSoundTest, ARefusedFileIsReadAgainAtEveryAskAndSaidOnce)
{
    const std::string good = MakeToneOgg({3.0, 22050, 2, 440.0, 0.3});
    // Truncating before the last "OggS" marker drops the final page of the good file.
    const std::string lastPageLost = good.substr(0, good.rfind("OggS"));
    std::string garbled = good;
    garbled[0] = 'X';
    const struct
    {
        const char* name;
        std::string bytes;
        std::string line; // the refusal
    } cases[] = {
        {"music/garbled.ogg", garbled,
         LogLine(TSoundData::kRefusedLog, "music/garbled.ogg", "is no Ogg Vorbis file")},
        {"music/surround.ogg", MakeToneOgg({3.0, 22050, 3, 440.0, 0.3}),
         LogLine(TSoundData::kChannelsRefusedLog, "music/surround.ogg", 3)},
        {"music/headers.ogg", RepeatedHeaders(good, 3),
         LogLine(TSoundData::kNoSoundLog, "music/headers.ogg")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto ask = [&c, this](TAssetManager* cache, bool inMemory) {
            return TSound::Get(cache, c.name, inMemory, 1000);
        };
        const std::string before = LogText();
        AddFile(c.name, c.bytes);
        EXPECT_EQ(ask(&mCache, false), nullptr);
        const std::string refused = LogText();
        const std::string said = refused.substr(before.size());
        EXPECT_NE(said.find(c.line + "\n"), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        // A null cache is asked as well, so the log is not kept quiet by a cached entry; the
        // refusal must stay unrepeated across caches and modes.
        for (TAssetManager* cache : {&mCache, static_cast<TAssetManager*>(nullptr)}) {
            for (bool inMemory : {true, false})
                EXPECT_EQ(ask(cache, inMemory), nullptr);
        }
        EXPECT_EQ(LogText(), refused);

        // Mended: it plays at the next ask, with nothing to say.
        AddFile(c.name, good);
        std::shared_ptr<TSound> music = ask(&mCache, false);
        ASSERT_NE(music, nullptr);
        ASSERT_NE(music->Play(true), nullptr);
        const std::vector<int16_t> out = Run(500);
        // A quarter of the tone's RMS is enough to show the mended file is heard within 500 ms.
        EXPECT_GT(Rms(out, 0, out.size() / 2), ToneRms(0.3) / 4);
        music->StopAll();
        // Releasing the music drops it from use, so the next request reads the file again.
        music.reset();
        EXPECT_EQ(LogText(), refused);

        // Refused again: nothing more said. Then mended with its last page lost: it loads
        // and says so.
        AddFile(c.name, c.bytes);
        EXPECT_EQ(ask(&mCache, true), nullptr);
        EXPECT_EQ(LogText(), refused);
        AddFile(c.name, lastPageLost);
        EXPECT_NE(ask(&mCache, true), nullptr);
        const std::string mended = LogText().substr(refused.size());
        // A file that loads after an earlier refusal still logs what its own load finds, here
        // exactly one cut-short line.
        EXPECT_NE(mended.find(LogLine(TSoundData::kCutShortLog, c.name) + "\n"), std::string::npos)
            << mended;
        EXPECT_EQ(std::count(mended.begin(), mended.end(), '\n'), 1) << mended;
    }
}

// Pressing on a sound again and again keeps at most kMaxInstances playbacks, stopping
// the oldest each time.
TEST_F(TSoundTest, PlaybacksOfOneSoundAreCappedAndTheOldestStops)
{
    std::shared_ptr<TSound> sound = LoadTone("sfx/press.ogg", {1.0, kRate, 2, 440.0, 0.3}, true);
    ASSERT_NE(sound, nullptr);
    std::vector<std::shared_ptr<TSoundInstance>> presses;
    for (int press = 0; press < 20; ++press) {
        // Presses alternate between looping and one-shot, so looping playbacks are also stopped
        // when they are the oldest.
        presses.push_back(sound->Play(press % 2 == 0));
        ASSERT_NE(presses.back(), nullptr);
        EXPECT_LE(sound->GetData().GetInstances().size(), TSound::kMaxInstances);
    }
    EXPECT_EQ(mManager->GetStreamCount(), TSound::kMaxInstances);
    EXPECT_EQ(mManager->GetMixer()->GetBufferCount(), TSound::kMaxInstances);
    // After 20 presses only the last kMaxInstances keep a stream; every earlier instance has been
    // stopped, oldest first.
    const size_t firstKept = presses.size() - TSound::kMaxInstances;
    for (size_t press = 0; press < presses.size(); ++press)
        EXPECT_EQ(presses[press]->GetStream() != nullptr, press >= firstKept) << press;
    // The instance list runs from oldest to newest.
    EXPECT_EQ(sound->GetData().GetInstances().front(), presses[firstKept]);

    // Another sound has playbacks of its own.
    std::shared_ptr<TSound> other = LoadTone("sfx/other.ogg", {1.0, kRate, 1, 660.0, 0.3}, true);
    ASSERT_NE(other->Play(false), nullptr);
    // The cap applies to each sound on its own, so another sound's playback is added on top.
    EXPECT_EQ(mManager->GetStreamCount(), TSound::kMaxInstances + 1);
}

TEST_F(TSoundTest, PlayNeedsLoadedDataAndAManager)
{
    // The sound is created from a key without loading anything, so it has no data and no file
    // name.
    std::shared_ptr<TSound> empty = TSound::Create(&mCache, "never;1;-1");
    // Said once, however often it is played (a sound of every frame would fill the log).
    for (int play = 0; play < 100; ++play)
        EXPECT_EQ(empty->Play(false), nullptr);
    const std::string log = LogText();
    const std::string line = LogLine(TSound::kNotLoadedLog, "(no file)");
    ASSERT_NE(log.find(line), std::string::npos);
    EXPECT_EQ(log.find(line, log.find(line) + 1), std::string::npos) << log;

    std::shared_ptr<TSound> sound = LoadTone("sfx/late.ogg", {0.2, kRate, 1, 440.0, 0.3}, true);
    // With the manager gone, Play fails even though the data is loaded, and logs the sound's name.
    mManager.reset();
    EXPECT_EQ(sound->Play(false), nullptr);
    EXPECT_NE(LogText().find(LogLine(TSound::kNoManagerLog, "sfx/late.ogg")), std::string::npos);
}

} // namespace
