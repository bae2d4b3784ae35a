// The music stack on the tests' in-process engine, with synthesised music files and the
// engine's sound manager on SDL's dummy audio driver: which playbacks each music has,
// and whether they play or are paused.

#include "game/core/sound/BGMManager.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/assets/TAssetMap.h"
#include "engine/script/TScript.h"
#include "engine/sound/TMemSpooler.h"
#include "engine/sound/TSound.h"
#include "engine/sound/TSoundData.h"
#include "engine/sound/TSoundInstance.h"
#include "engine/sound/TSoundManager.h"
#include "engine/sound/TSoundStream.h"
#include "game/core/game/AssetMapStack.h"
#include "game/core/sound/SoundTypeMap.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/TEngineFixture.h"
#include "tools/oggsynth/synth/OggDamage.h"
#include "tools/oggsynth/synth/SoundSynth.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using YOLT::Core::AssetMapStack;
using YOLT::Core::BGMManager;
using YOLT::Core::SoundTypeMap;

// Playbacks of a sound that play and that are paused.
struct TPlaybacks
{
    int playing = 0;
    int paused = 0;
    bool operator==(const TPlaybacks& other) const
    {
        return playing == other.playing && paused == other.paused;
    }
};

std::ostream& operator<<(std::ostream& out, const TPlaybacks& playbacks)
{
    return out << playbacks.playing << " playing, " << playbacks.paused << " paused";
}

TPlaybacks PlaybacksOf(const std::shared_ptr<TSound>& sound)
{
    TPlaybacks playbacks;
    if (sound == nullptr)
        return playbacks;
    for (const auto& instance : sound->GetData().GetInstances()) {
        if (instance->GetStream() == nullptr)
            continue;
        if (instance->GetStream()->IsPaused())
            ++playbacks.paused;
        else
            ++playbacks.playing;
    }
    return playbacks;
}

constexpr TPlaybacks kSilent{0, 0};
constexpr TPlaybacks kPlaying{1, 0};

class BGMManagerOnEngine : public EngineStateTest
{
protected:
    void SetUp() override
    {
        double frequency = 220.0;
        for (const char* name : {"a", "b", "c"}) {
            TToneSpec tone;
            tone.seconds = 3.0;
            tone.frequency = frequency;
            frequency *= 1.5;
            mEngine.WriteContent(std::string("audio/music/") + name + ".ogg", MakeToneOgg(tone));
        }
        ASSERT_TRUE(mEngine.Start());
        mMusic = std::make_unique<BGMManager>(mMaps);
    }
    void TearDown() override { mMusic.reset(); }

    // The cached music of a name ("a" for audio/music/a.ogg).
    std::shared_ptr<TSound> Music(const char* name)
    {
        return TSound::Get(&mEngine.Platform().GetAssetManager(), File(name), true,
                           SoundTypeMap::kMusicGroup);
    }
    static TString File(const char* name) { return TString("audio/music/") + name + ".ogg"; }

    TEngineFixture mEngine;
    AssetMapStack mMaps;
    std::unique_ptr<BGMManager> mMusic;
};

TEST_F(BGMManagerOnEngine, SettingTheSameMusicTwiceRestartsIt)
{
    mMusic->SetSound(File("a"));
    std::shared_ptr<TSound> a = Music("a");
    ASSERT_EQ(PlaybacksOf(a), kPlaying);
    // Watched without owning it: a new playback may be given the old one's address.
    const std::weak_ptr<TSoundInstance> first = a->GetData().GetInstances().front();
    mMusic->SetSound(File("a"));
    EXPECT_EQ(PlaybacksOf(a), kPlaying);
    EXPECT_TRUE(first.expired()) << "the first playback ended for a new one";
    EXPECT_EQ(mMusic->GetDepth(), 1u);
    EXPECT_EQ(Music("a")->GetData().GetInstances().size(), 1u);
}

// A missing file is named in the log by the sound (which the music asks for it), once
// however often it is asked for; a name without ".ogg" is no sound, and says nothing.
TEST_F(BGMManagerOnEngine, AMissingFileChangesNothing)
{
    mMusic->SetSound(File("a"));
    for (const char* missing : {"audio/music/none.ogg", "", "audio/music"}) {
        mMusic->PushSound(missing, false);
        EXPECT_EQ(mMusic->GetDepth(), 1u) << missing;
        EXPECT_EQ(PlaybacksOf(Music("a")), kPlaying) << missing;
    }
    mMusic->SetSound("audio/music/none.ogg");
    EXPECT_EQ(mMusic->GetDepth(), 0u) << "setting a missing music leaves silence";
    EXPECT_EQ(PlaybacksOf(Music("a")), kSilent);
    const std::string log = mEngine.Log();
    const std::string line = "sound: audio/music/none.ogg: does not exist\n";
    size_t count = 0;
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1))
        ++count;
    EXPECT_EQ(count, 1u) << log;
    EXPECT_EQ(log.find("audio/music:"), std::string::npos) << log;
}

TEST_F(BGMManagerOnEngine, PoppingRestartsTheMusicBelow)
{
    mMusic->PushSound(File("a"), false);
    mMusic->PushSound(File("b"), false);
    EXPECT_EQ(PlaybacksOf(Music("a")), kSilent);
    EXPECT_EQ(PlaybacksOf(Music("b")), kPlaying);
    mMusic->PopSound();
    EXPECT_EQ(PlaybacksOf(Music("b")), kSilent);
    EXPECT_EQ(PlaybacksOf(Music("a")), kPlaying);
    EXPECT_EQ(mMusic->GetTop(), Music("a"));
}

TEST_F(BGMManagerOnEngine, ADeferredMusicWaitsUntilTheEntryAboveItIsPopped)
{
    mMusic->SetSound(File("b"));
    mMusic->PushSound(File("a"), true);
    EXPECT_EQ(PlaybacksOf(Music("b")), kPlaying) << "the music playing goes on";
    EXPECT_EQ(PlaybacksOf(Music("a")), kSilent);
    mMusic->PushSound(File("c"), false);
    EXPECT_EQ(PlaybacksOf(Music("b")), kSilent);
    EXPECT_EQ(PlaybacksOf(Music("c")), kPlaying);
    mMusic->PopSound();
    EXPECT_EQ(PlaybacksOf(Music("a")), kPlaying);
    EXPECT_EQ(PlaybacksOf(Music("b")), kSilent);
    EXPECT_EQ(PlaybacksOf(Music("c")), kSilent);
    mMusic->PopSound();
    EXPECT_EQ(PlaybacksOf(Music("b")), kPlaying);
}

TEST_F(BGMManagerOnEngine, PoppingAnEmptyStackDoesNothing)
{
    mMusic->PopSound();
    EXPECT_EQ(mMusic->GetDepth(), 0u);
    mMusic->SetSound(File("a"));
    mMusic->PopSound();
    mMusic->PopSound();
    EXPECT_EQ(mMusic->GetDepth(), 0u);
    EXPECT_EQ(PlaybacksOf(Music("a")), kSilent);
}

// A pause dialog pairs PauseAllSounds with ResumeAllSounds; after any push and pop only
// the top music may play again, once.
TEST_F(BGMManagerOnEngine, ResumingAllSoundsWakesOnlyTheTopMusic)
{
    TScript& script = mEngine.WindowScript();
    script.DoLuaString("SetSound('audio/music/a.ogg')");
    mMusic->PushSound(File("b"), false);
    mMusic->PushSound(File("c"), false);
    script.DoLuaString("PopSound()");
    script.DoLuaString("PauseAllSounds()");
    EXPECT_EQ(PlaybacksOf(Music("b")), (TPlaybacks{0, 1}));
    script.DoLuaString("ResumeAllSounds()");
    EXPECT_EQ(PlaybacksOf(Music("a")), kSilent);
    EXPECT_EQ(PlaybacksOf(Music("b")), kPlaying);
    EXPECT_EQ(PlaybacksOf(Music("c")), kSilent);
    script.DoLuaString("PopSound()");
    script.DoLuaString("PauseAllSounds() ResumeAllSounds()");
    EXPECT_EQ(PlaybacksOf(Music("a")), kPlaying);
    EXPECT_EQ(PlaybacksOf(Music("b")), kSilent);
}

TEST_F(BGMManagerOnEngine, PausingAllSoundsPausesEffectsToo)
{
    TToneSpec tone;
    tone.seconds = 1.0;
    mEngine.Stop();
    mEngine.WriteContent("audio/sfx/ding.ogg", MakeToneOgg(tone));
    mMusic.reset();
    ASSERT_TRUE(mEngine.Start());
    mMusic = std::make_unique<BGMManager>(mMaps);
    std::shared_ptr<TSound> ding =
        TSound::Get(&mEngine.Platform().GetAssetManager(), "audio/sfx/ding.ogg", true,
                    SoundTypeMap::kEffectsGroup);
    ASSERT_NE(ding, nullptr);
    ding->Play(true);
    mMusic->SetSound(File("a"));
    mMusic->PauseAllSounds();
    EXPECT_EQ(PlaybacksOf(ding), (TPlaybacks{0, 1}));
    EXPECT_EQ(PlaybacksOf(Music("a")), (TPlaybacks{0, 1}));
    mMusic->ResumeAllSounds();
    EXPECT_EQ(PlaybacksOf(ding), kPlaying);
    EXPECT_EQ(PlaybacksOf(Music("a")), kPlaying);
}

TEST_F(BGMManagerOnEngine, TheCurrentAssetMapIsAskedFirst)
{
    TAssetMap& map = mMaps.PushNew();
    std::shared_ptr<TSound> own = TSound::Get(nullptr, File("a"), true, 7);
    ASSERT_NE(own, nullptr);
    map.AddAsset(File("a"), own);
    mMusic->SetSound(File("a"));
    EXPECT_EQ(mMusic->GetTop(), own);
    EXPECT_EQ(PlaybacksOf(own), kPlaying);
}

TEST_F(BGMManagerOnEngine, ScriptsReachTheStackOnlyWhileItLives)
{
    mMusic.reset();
    mEngine.WindowScript().DoLuaString("SetSound('audio/music/a.ogg')");
    EXPECT_NE(mEngine.Log().find("SetSound: its object no longer exists"), std::string::npos)
        << mEngine.Log();
    EXPECT_EQ(PlaybacksOf(Music("a")), kSilent);
}

// Music made to hang its load, beside the stack's usual music.
class BGMManagerHostileMusic : public BGMManagerOnEngine
{
protected:
    struct TKind
    {
        const char* name;
        std::string (*make)(const std::string& music);
        const char* line; // the one line its load says
        bool plays;       // decoded from its start; else refused
    };
    static const TKind kKinds[4];

    void SetUp() override
    {
        TToneSpec tone;
        tone.seconds = 6.0;
        tone.glideTo = 880.0;
        const std::string music = MakeToneOgg(tone);
        for (const TKind& kind : kKinds)
            mEngine.WriteContent(std::string("audio/music/") + kind.name + ".ogg",
                                 kind.make(music));
        BGMManagerOnEngine::SetUp();
    }

    // How often the log holds format's line for name, up to the line's first value.
    size_t Said(const char* format, const TString& name) const
    {
        const std::string text = format;
        const size_t after = text.find("%s") + 2;
        const std::string line = text.substr(0, after - 2) + name.CStr() +
                                 text.substr(after, text.find('%', after) - after);
        const std::string log = mEngine.Log();
        size_t count = 0;
        for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1))
            ++count;
        return count;
    }
};

const BGMManagerHostileMusic::TKind BGMManagerHostileMusic::kKinds[4] = {
    {"no-granules", [](const std::string& music) { return WithoutGranules(music); },
     TSoundData::kUntoldLog, true},
    {"repeated-headers", [](const std::string& music) { return RepeatedHeaders(music, 2000); },
     TSoundData::kNoSoundLog, false},
    {"claims-ages",
     [](const std::string& music) { return WithLastGranule(music, int64_t{1} << 60); },
     TSoundData::kEndlessLog, true},
    {"tiny-pages", [](const std::string& music) { return TinyPages(music, 20000); },
     TSoundData::kOverrunLog, true},
};

// The frames a playback of sound gives from its start to its end, read as the service
// thread reads them; the reads stop at 40 s of them, far past the music's 6 s.
size_t FramesToTheEnd(const std::shared_ptr<TSound>& sound)
{
    TMemSpooler spooler(std::shared_ptr<TSoundData>(sound, &sound->GetData()));
    std::vector<uint8_t> half(44100 * 2);
    size_t bytes = 0;
    bool more = true;
    while (more && bytes < 40u * 44100 * 4) {
        uint32_t delivered = 0;
        more = spooler.Read(static_cast<uint32_t>(half.size()), half.data(), delivered, false);
        bytes += delivered;
    }
    return bytes / 4;
}

// Pushed over the playing music, each ends its load and says why once: music whose length
// the decoder cannot tell, or that claims ages, plays as decoded from its start; music of
// headers repeated 2,000 times is refused, and the music below plays on; music whose
// 20,000 pages state 6 s and decode to seven minutes plays its 6 s. None plays longer
// than the music it was made from (and the padding of its last block).
TEST_F(BGMManagerHostileMusic, EachLoadEndsAndSaysWhyOnce)
{
    for (const TKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        mMusic->SetSound(File("a"));
        mMusic->PushSound(File(kind.name), false);
        if (kind.plays) {
            EXPECT_EQ(mMusic->GetDepth(), 2u);
            EXPECT_EQ(PlaybacksOf(mMusic->GetTop()), kPlaying);
            EXPECT_EQ(PlaybacksOf(Music("a")), kSilent);
            // Decoded from its start, a sound keeps the padding of its last block.
            EXPECT_LE(FramesToTheEnd(mMusic->GetTop()), 6u * 44100 + 2048);
        } else {
            EXPECT_EQ(mMusic->GetDepth(), 1u);
            EXPECT_EQ(PlaybacksOf(Music("a")), kPlaying);
        }
        for (const char* line :
             {TSoundData::kUntoldLog, TSoundData::kNoSoundLog, TSoundData::kEndlessLog,
              TSoundData::kUntoldTooLongLog, TSoundData::kOverrunLog})
            EXPECT_EQ(Said(line, File(kind.name)), line == kind.line ? 1u : 0u) << line << "\n"
                                                                                << mEngine.Log();
    }
}

} // namespace
