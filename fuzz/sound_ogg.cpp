// Ogg Vorbis files through the sound loader and the player: each file is loaded for
// memory and for streaming, both sounds are played (once and looping) through the mixer
// with service turns in between, then everything is freed. A damaged file must be
// refused or played, never crash, hang or allocate without bound.
//
// An input that starts with "OggS" is the file itself. Any other input is a recipe that
// keeps the mutations inside well-formed pages: its first byte picks one of a few
// synthesised sounds, and each following group of three bytes (offset high, offset low,
// value) XORs one byte of that file; a few offsets do more: 0xFFFF appends synthesised
// sound value (a chain, whose links may differ in rate and channels), 0xFFFE takes page
// number value out of the file (a gap in its data), 0xFFFD gives every page after the
// headers the granule position -1 (a length the decoder cannot tell), 0xFFFC makes the
// file its header pages repeated 1 + 8 x value times (no sound at all, up to 2,041
// repeats), 0xFFFB gives the last page a granule position of value x 2^55 (a length of
// ages), 0xFFFA makes the file 1 + 64 x value pages of one byte that state its length
// (and decode to far more), 0xFFF9 appends 256 x value false pages, each a capture
// pattern and a header that claims a long body, four bytes apart, 0xFFF8 gives the file
// a setup header of 1 + 17 x (value mod 16) codebooks of 2^(8 + value / 16) entries
// each (a few bytes each to state, up to 8 million entries to build). These go through
// libogg with the checksums made again (OggDamage.h), so the pages stay whole. Run with
// inputs of a few MiB and a time limit per input (corpus/sound_ogg.flags): a slow load
// is a finding.
//
// Every load's work is bounded by construction (TWorkAccount at TSoundData::kLoadWork): the target
// checks that no load did more than its file's bytes allow, that a load that ran out of work was
// refused, and that one that did not paid for every byte of its file.
#include "engine/foundation/assets/TAssetManager.h"
#include "engine/foundation/core/TWorkAccount.h"
#include "engine/foundation/files/TFile.h"
#include "engine/foundation/files/TMemoryFile.h"
#include "engine/foundation/files/TPathMap.h"
#include "engine/platform/TPlatformLog.h"
#include "engine/platform/TTimeSource.h"
#include "engine/platform/audio/TAudioDevice.h"
#include "engine/platform/audio/TAudioMixer.h"
#include "engine/sound/TSound.h"
#include "engine/sound/TSoundData.h"
#include "engine/sound/TSoundManager.h"
#include "tools/oggsynth/synth/OggDamage.h"
#include "tools/oggsynth/synth/SoundSynth.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The output settles on a low rate, as a device may, so that each input mixes fewer frames
// for the same stretch of sound.
constexpr int kOutputRate = 8000;
// The volume group of the sounds (the game's music).
constexpr int kGroup = 1000;

// The sounds a recipe starts from (its first byte picks one of the first kPickedFiles) or
// appends; each its own stream, so that appending makes a chain.
constexpr size_t kPickedFiles = 3;

std::string Synthesised(TToneSpec tone, int serial)
{
    tone.serialNumber = serial;
    return MakeToneOgg(tone);
}

const std::vector<std::string>& BaseFiles()
{
    static const std::vector<std::string> files = {
        Synthesised({0.25, 22050, 1, 440.0, 0.5}, 1),
        Synthesised({0.4, 44100, 2, 660.0, 0.5}, 2),
        Synthesised({2.2, 8000, 1, 300.0, 0.5}, 3),
        Synthesised({0.3, 44100, 2, 880.0, 0.5}, 4),
    };
    return files;
}

constexpr size_t kAppendSound = 0xFFFF;
constexpr size_t kRemovePage = 0xFFFE;
constexpr size_t kNoGranules = 0xFFFD;
constexpr size_t kRepeatHeaders = 0xFFFC;
constexpr size_t kClaimAges = 0xFFFB;
constexpr size_t kTinyPages = 0xFFFA;
constexpr size_t kFalsePages = 0xFFF9;
constexpr size_t kCodebooks = 0xFFF8;
// A chain grows no longer than this.
constexpr size_t kMostBytes = 1 << 18;
// Repeated headers make a file no longer than this.
constexpr size_t kMostRepeatedBytes = 16 << 20;

// Takes the page-th Ogg page out of file, when it has one (pages are found by their
// headers: 27 bytes, the segment table, and the body that adds up to).
void RemovePage(std::string& file, size_t page)
{
    size_t at = 0;
    for (size_t index = 0; at + 27 <= file.size() && file.compare(at, 4, "OggS") == 0; ++index) {
        const size_t segments = static_cast<uint8_t>(file[at + 26]);
        size_t length = 27 + segments;
        for (size_t i = 0; i < segments && at + 27 + i < file.size(); ++i)
            length += static_cast<uint8_t>(file[at + 27 + i]);
        if (index == page) {
            file.erase(at, length);
            return;
        }
        at += length;
    }
}

std::string FileOf(const uint8_t* data, size_t size)
{
    if (size >= 4 && std::memcmp(data, "OggS", 4) == 0)
        return std::string(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string>& bases = BaseFiles();
    std::string file = bases[size == 0 ? 0 : data[0] % kPickedFiles];
    for (size_t i = 1; i + 2 < size; i += 3) {
        const size_t code = static_cast<size_t>(data[i]) << 8 | data[i + 1];
        if (code == kAppendSound) {
            if (file.size() < kMostBytes)
                file += bases[data[i + 2] % bases.size()];
            continue;
        }
        if (code == kRemovePage) {
            RemovePage(file, data[i + 2]);
            continue;
        }
        if (code == kNoGranules) {
            file = WithoutGranules(file);
            continue;
        }
        if (code == kRepeatHeaders) {
            size_t headerBytes = 0;
            for (const std::string& page : OggHeaderPages(file))
                headerBytes += page.size();
            const size_t most = headerBytes == 0 ? 0 : kMostRepeatedBytes / headerBytes;
            file = RepeatedHeaders(file,
                                   static_cast<int>(std::min<size_t>(1 + 8 * data[i + 2], most)));
            continue;
        }
        if (code == kClaimAges) {
            file = WithLastGranule(file, static_cast<int64_t>(data[i + 2]) << 55);
            continue;
        }
        if (code == kTinyPages) {
            file = TinyPages(file, 1 + 64 * data[i + 2]);
            continue;
        }
        if (code == kCodebooks) {
            file = WithCodebooks(file, 1 + 17 * (data[i + 2] % 16), 8 + data[i + 2] / 16, 64);
            continue;
        }
        if (code == kFalsePages) {
            if (file.size() < kMostRepeatedBytes)
                file += FalsePages(256 * static_cast<size_t>(data[i + 2]));
            continue;
        }
        if (file.empty())
            break;
        const size_t offset = code % file.size();
        file[offset] = static_cast<char>(file[offset] ^ data[i + 2]);
    }
    return file;
}

// The file loaded as the game loads a sound (TSound::Get), for memory or streamed, with
// its work checked against the bound; empty when refused.
std::shared_ptr<TSound> Load(TAssetManager& cache, size_t bytes, bool inMemory)
{
    TFile* opened = FileOpen("fuzz.ogg", kFileReadBinary);
    if (opened == nullptr)
        return nullptr;
    std::shared_ptr<TSound> sound =
        TSound::Create(&cache, TSound::MakeKey("fuzz.ogg", inMemory, kGroup));
    TSoundData& data = sound->GetData();
    data.SetName("fuzz.ogg");
    data.SetGroup(kGroup);
    const bool loaded = data.Load(opened, !inMemory);
    const TWorkAccount& work = data.GetLoadWork();
    if (work.Spent() > TSoundData::kLoadWork.LimitFor(bytes))
        std::abort(); // more work than the file's bytes allow
    if (work.IsClosed() && loaded)
        std::abort(); // a load that ran out of work must be refused
    if (!work.IsClosed() && work.Spent() < bytes)
        std::abort(); // some step read the file without paying
    return loaded ? sound : nullptr;
}

void Play(TSoundManager& manager, TManualTimeSource& time, const std::shared_ptr<TSound>& sound)
{
    if (!sound)
        return;
    sound->Play(false);
    sound->Play(true);
    // 0.6 s of output and a service turn, eight times: enough for every ring to wrap.
    constexpr int kFrames = kOutputRate * 6 / 10;
    std::vector<int16_t> out(kFrames * 2);
    for (int turn = 0; turn < 8; ++turn) {
        manager.GetMixer()->MixInto(out.data(), kFrames);
        time.Advance(600);
        manager.Update();
        manager.DispatchNotifications();
    }
    sound->StopAll();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TPlatformLog::SetSink([](const char*) {});
    const std::string file = FileOf(data, size);
    TPathMap::Get().Reset();
    // Every input is another file under the same name: none was refused before.
    TSound::ForgetRefused();
    RegisterMemoryFile("fuzz.ogg", file.data(), file.size());
    {
        TManualTimeSource time(1000);
        TSoundManager manager([] { return std::make_unique<TManualAudioDevice>(kOutputRate); },
                              false);
        manager.Init();
        TAssetManager cache;
        for (bool inMemory : {true, false})
            Play(manager, time, Load(cache, file.size(), inMemory));
    }
    RegisterMemoryFile("fuzz.ogg", nullptr, 0);
    TPlatformLog::SetSink(nullptr);
    return 0;
}
