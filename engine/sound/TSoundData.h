#pragma once

#include "engine/foundation/core/TString.h"
#include "engine/foundation/core/TWorkAccount.h"
#include "engine/sound/TStreamNotify.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <vector>

class OggPageScan;
class TFile;
class TSound;
class TSoundInstance;
struct OggVorbis_File;

// The audio of a TSound: either decoded whole into 16-bit PCM (short sounds loaded for
// memory), or an open Ogg Vorbis decoder that every playback of the sound shares, each
// seeking it to its own position before it reads (see TMemSpooler). It also keeps every
// playing instance alive until its stream ends.
//
// Damaged and chained files: a gap in the data (the decoder's OV_HOLE: a page missing,
// garbled or failing its check) is passed over, said once (kGapLog), and the sound plays
// on with what follows. A chain of streams plays as one sound while its links share the
// first link's rate and channels; at the first link in another format it ends
// (kChainLog, at load), so that no samples are played in the wrong format. Losses the
// decoder would pass over without a word (the first page of sound missing, links under one
// serial number, a file cut short) are found by a walk over the pages at load
// (OggPageScan) and each said once; a file of headers without sound is refused there.
//
// Every load ends, whatever the file: the decoder is asked to seek only in a file whose
// length it can tell, and a file whose length it cannot tell (or that claims more than its
// bytes can hold) is decoded from its start within a bound, or refused. Every step of a
// load pays one work account (TWorkAccount at kLoadWork): a load does at most a fixed
// multiple of its file's bytes plus a constant, or it is refused (kWorkLog); a stop asked
// for by a signal (TStopRequest), which the account hears, ends a load at once
// (kStoppedLog).
//
// A sound is never longer than it can be told: the length its pages state (a file whose
// pages state a few seconds may decode to hours: kOverrunLog), or for a sound decoded
// from its start, what its bytes can hold.
//
// Owned by its sound alone; streams and spoolers refer to it weakly. Made, loaded and
// freed on the main thread; the service thread reads the PCM under the sound manager's
// lock, and the decoder under the decoder's lock (also outside the manager's).
class TSoundData final : public TStreamNotify
{
public:
    // Load's log lines (the name first): the decoder refused the data (why); a channel
    // count the mixer does not play.
    static constexpr const char* kRefusedLog = "sound: %s: %s";
    static constexpr const char* kChannelsRefusedLog =
        "sound: %s: has %d channels; only mono and stereo play";
    // A gap in the data (a page missing or damaged): the decoder goes on after it.
    static constexpr const char* kGapLog =
        "sound: %s: a gap in its data (a page is missing or damaged); it plays on after it";
    // A chained file whose next link has another format (the name, the link from 0, its
    // rate and channels): the sound is its links before that one.
    static constexpr const char* kChainLog =
        "sound: %s: link %d of its chain has %ld Hz and %d channels, not those of the first; "
        "the sound ends before it";
    // What the page scan finds (OggPageScan), each said once at load (the name first): no
    // sound after the headers (the file is refused, before the decoder reads it; also
    // when a file of untold length decodes to nothing); and losses the decoder passes over
    // in silence, after which the sound loads: the last page incomplete or unmarked; the
    // first page of sound missing; a link of a chain under an earlier link's serial number
    // (its number from 0).
    static constexpr const char* kNoSoundLog =
        "sound: %s: has no sound after its headers; it is refused";
    // A setup header with a codebook larger than the decoder can build (the name, its
    // entries, the most: VorbisSetupCost), said by the load that refuses it before the
    // decoder reads the file.
    static constexpr const char* kCodebookLog =
        "sound: %s: its setup header holds a codebook of %zu entries, more than the decoder "
        "can build (%zu); it is refused";
    static constexpr const char* kCutShortLog =
        "sound: %s: is cut short (its last page is incomplete or unmarked); it ends early";
    static constexpr const char* kFirstPageLog =
        "sound: %s: its first page of sound is missing; it starts at the next one";
    static constexpr const char* kSharedSerialLog =
        "sound: %s: link %d of its chain has the serial number of an earlier link; it may "
        "not play as written";
    // A decoder that reports holes this many times in a row without data has nothing
    // more to give.
    static constexpr int kMostHolesInARow = 64;

    // A file whose length or positions the decoder cannot go by (its pages give none, or
    // give them out of order, or it cannot seek) is decoded whole from its start, never
    // seeking, since a seek in it need never end (or, in the library, breaks its state): up
    // to kMostUntoldBytes of PCM, past which it is refused. One line says which (the name;
    // the seconds decoded, or the bound in seconds).
    static constexpr const char* kUntoldLog =
        "sound: %s: its length cannot be told (its pages give no positions, or give them out "
        "of order); it is decoded from its start: %.1f s";
    static constexpr const char* kUntoldTooLongLog =
        "sound: %s: its length cannot be told and it decodes past %.0f s; it is refused";
    static constexpr size_t kMostUntoldBytes = size_t{32} << 20;
    // A length beyond what the file's bytes can hold would never end: the pages claim it,
    // the sound is as long as it decodes to (the name, the seconds claimed and decoded).
    // A Vorbis packet of sound takes at least one byte and one of lacing, and gives at most
    // 4096 frames (half the longest block): no file holds more frames a byte than this.
    static constexpr const char* kEndlessLog =
        "sound: %s: its pages claim %.0f s, more than the file can hold, so it would never "
        "end; it is decoded from its start and lasts %.1f s";
    static constexpr int64_t kMostFramesPerByte = 2048;
    // A load stopped because the program is to end (the name, the signal's name).
    static constexpr const char* kStoppedLog =
        "sound: %s: its loading stopped on %s; the program is ending";
    // The work one sound's load may do, bounded by construction: at most kLoadWork.perByte
    // times the file's bytes plus kLoadWork.allowance units, a unit being about one byte
    // read or decoded. Every step of a load pays for itself before it works, out of this
    // one account: the page scan and the copy into memory for each byte they read, the
    // decoder's data source for each byte it hands over and each seek (OggMeteredSource),
    // the decoding for each byte of sound it may give and each call (kOggStepWork). A step
    // the account cannot pay for in full gets what is left (a read meets an end, a seek
    // fails) and closes the account; the load that closed it is refused with one line.
    // After the load the account has no bound: a playback's decoding is bounded by its
    // buffer.
    //
    // The bound: a file of whole pages is read by the scan and copied once, then read by
    // the decoder about once more (the game's music takes 2 to 4 times its bytes, a short
    // effect decoded whole its bytes and its sound); the decoder's search for the links of
    // a chain reads some 15 to 20 times the file (a chain of 300 links, 19 times). What a
    // load decodes is at most 32 MiB (a sound whose length cannot be told) or 2.1 s (one
    // decoded whole), which the allowance covers; perByte covers the reading with room to
    // spare. What the decoder builds from each link's setup header is paid for by the
    // scan (VorbisSetupCost): some 400,000 units for an encoder's, so the allowance also
    // covers the setups of some 80 links beyond what their bytes pay for; a header that
    // states codebooks of hundreds of thousands of entries in a few bytes (seconds and
    // hundreds of MB to build) is refused. A file full of false pages (capture
    // patterns whose checksums fail, each checked over the body its header claims) costs thousands
    // of times its bytes to search, and is refused: 4 MB of them in 0.1 s, where the search alone
    // took 6 s.
    static constexpr TWorkRate kLoadWork{32, size_t{40} << 20};
    // A load that ran out of work (the name, the work it was given, the file's bytes).
    static constexpr const char* kWorkLog =
        "sound: %s: its loading needs more than the %lld units of work its %lld bytes allow "
        "(pages that are not whole, a chain of many links, or codebooks of many entries); it "
        "is refused";
    // Decoding gives more sound than the pages state (the name, the seconds they state):
    // said once per file, by the load or the first playback that gets there, whichever of
    // the file's sounds it is (for memory or streamed, in any group, or loaded again).
    static constexpr const char* kOverrunLog =
        "sound: %s: decodes to more than the %.1f s its pages state; it ends there";
    // The decoder could not seek (the name, why): at load, back to the first frame of a
    // chain decoded whole; in a playback, to that playback's place (said once per sound).
    static constexpr const char* kSeekRefusedLog =
        "sound: %s: its decoder cannot go back to its first frame (%s); it is refused";
    static constexpr const char* kSeekFailedLog =
        "sound: %s: a playback cannot seek to its place (%s); it ends there, or starts over "
        "when it loops";

    // The playing instances, oldest first.
    using TInstanceList = std::list<std::shared_ptr<TSoundInstance>>;

    // Sounds of at most this many seconds loaded for memory are decoded whole.
    static constexpr double kDecodeWholeSeconds = 2.0;

    TSoundData();
    // Frees the decoder, which closes its file or frees its copy of the file.
    ~TSoundData() override;
    TSoundData(const TSoundData&) = delete;
    TSoundData& operator=(const TSoundData&) = delete;

    // Opens file (an Ogg Vorbis file, open for reading) and takes it over: on success the
    // decoder reads it (streaming) or it was read whole and closed; on failure it is
    // closed. A file the decoder refuses, or with more than two channels or a rate the
    // mixer cannot play, is refused with one line, "sound: <name>: <reason>".
    bool Load(TFile* file, bool streaming);

    // A stream of this sound ended: its instance leaves the set (and dies unless the game
    // holds it).
    void StreamFinished(TSoundStream& stream) override;
    TString GetSoundName() const override { return mName; }

    // True once Load succeeded.
    bool IsLoaded() const { return !mPcm.empty() || mDecoder != nullptr; }
    // Decoded PCM, or null when the sound is decoded while it plays.
    const uint8_t* GetPcm() const { return mPcm.empty() ? nullptr : mPcm.data(); }
    // Bytes decoded into the PCM block.
    size_t GetPcmBytes() const { return mPcmBytes; }
    // The shared decoder, or null when the sound was decoded whole.
    OggVorbis_File* GetDecoder() { return mDecoder.get(); }
    // Held around every use of the decoder once the sound plays.
    std::mutex& GetDecoderMutex() { return mDecoderMutex; }
    // Sample frames the sound has: those of the chain's links in the first link's format,
    // up to the first link in another; for a sound decoded from its start because its
    // length could not be told, the frames it decoded to.
    int64_t GetFrames() const { return mFrames; }
    // Said once per sound, from whichever thread reads it: a gap was passed; a playback's
    // seek failed with the decoder's error (kSeekFailedLog). Once per file: decoding gave
    // more than the stated frames (kOverrunLog).
    void NoteGap();
    void NoteOverrun();
    void NoteSeekFailure(int error);
    // Forgets the files whose overrun was said (a test that writes another file under a
    // name).
    static void ForgetOverruns();
    // The account the last load paid from (kLoadWork), as the load left it.
    const TWorkAccount& GetLoadWork() const { return mLoadPaid; }
    int GetSampleRate() const { return mSampleRate; }
    int GetChannels() const { return mChannels; }
    double GetDuration() const { return mDuration; }

    TInstanceList& GetInstances() { return mInstances; }
    int GetGroup() const { return mGroup; }
    void SetGroup(int group) { mGroup = group; }
    const TString& GetName() const { return mName; }
    void SetName(const TString& name) { mName = name; }
    // The sound this data belongs to; null once the sound is being destroyed.
    void SetSound(TSound* sound) { mSound = sound; }

private:
    struct TDecoderDeleter
    {
        void operator()(OggVorbis_File* decoder) const;
    };
    using TDecoder = std::unique_ptr<OggVorbis_File, TDecoderDeleter>;

    // The load itself, paid from mLoadWork.
    bool LoadWithinWork(TFile* file, bool streaming);
    // The decoder, or null with the library's code in error. Its reads and seeks pay
    // mLoadWork, byteCost units a byte read (OggMeteredSource).
    TDecoder Open(TFile* file, bool streaming, size_t byteCost, int& error);
    // Whether the file the scan walked may be given to the decoder: the account paid for
    // the scan, there is sound, and every codebook can be built. Says why not, but for
    // the account's refusal (Load says that).
    bool IsDecodable(const OggPageScan& pages) const;
    bool CheckFormat(OggVorbis_File& decoder);
    // Says what the page scan found lost.
    void NoteLosses(const OggPageScan& pages);
    // The links in the first link's format: their frames and seconds (mFrames, mDuration).
    void MeasureLinks(OggVorbis_File& decoder);

    // What the decoder can tell of the length MeasureLinks took: enough to seek by; nothing
    // (it cannot seek, gives no frames for the sound or for a link of its chain, a sound of
    // one link does not stand at its first frame once open, or the pages' positions are
    // broken: OggPageScan); more than the file's bytes can hold.
    enum class TLength
    {
        Told,
        Untold,
        Endless
    };
    TLength CheckLength(OggVorbis_File& decoder, const OggPageScan& pages) const;

    // Decodes a sound of told length into PCM: (duration + 0.1 s) of it at most. False
    // when the load was stopped.
    bool DecodeWhole(OggVorbis_File& decoder);
    // Decodes a sound of untold length from where the decoder stands (its start) into PCM,
    // within kMostUntoldBytes and what fileBytes can hold, and says so in one line; false,
    // said, when it runs past that, gives nothing, or the load was stopped.
    bool DecodeFromStart(OggVorbis_File& decoder, TLength length, int64_t fileBytes);

    // How a decode into a block ended: the decoder's end (or a run of holes), the block
    // full, or the load's account closed (its work spent, or a stop asked for).
    enum class TDecodeEnd
    {
        End,
        Full,
        Closed
    };
    // Decodes on into out from filled up to capacity bytes, adding to filled.
    TDecodeEnd ReadDecoded(OggVorbis_File& decoder, uint8_t* out, size_t capacity, size_t& filled);
    // One read of the decoder asks for at most this much.
    static constexpr size_t kReadBytes = 65536;
    // A sound decoded from its start is read in blocks of this size.
    static constexpr size_t kUntoldBlockBytes = size_t{1} << 20;

    TInstanceList mInstances;
    int mGroup = -1;
    // Capacity of (duration + 0.1 s) plus 4 bytes, zero-filled; mPcmBytes of it decoded.
    std::vector<uint8_t> mPcm;
    size_t mPcmBytes = 0;
    int mSampleRate = 0;
    int mChannels = 0;
    double mDuration = 0.0;
    int64_t mFrames = -1;
    // A link of the chain (in the first link's format) gave no frames: its pages have no
    // positions to seek by.
    bool mLinkWithoutLength = false;
    std::atomic<bool> mGapNoted{false};
    std::atomic<bool> mOverrunNoted{false};
    std::atomic<bool> mSeekFailureNoted{false};
    // What the decoder's source pays from (OggMeteredSource): the load's account during a
    // load, one without a bound after it. Before the decoder, so that it outlives it.
    TWorkAccount mLoadWork;
    // The last load's account as the load left it.
    TWorkAccount mLoadPaid;
    TDecoder mDecoder;
    std::mutex mDecoderMutex;
    TString mName;
    TSound* mSound = nullptr;
};
