#include "engine/sound/TSoundData.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/files/TFile.h"
#include "engine/platform/TStopRequest.h"
#include "engine/platform/audio/TAudioMixer.h"
#include "engine/sound/OggFileSource.h"
#include "engine/sound/OggMemoryFile.h"
#include "engine/sound/OggMeteredSource.h"
#include "engine/sound/OggPageScan.h"
#include "engine/sound/TSound.h"
#include "engine/sound/TSoundInstance.h"
#include "engine/sound/TSoundStream.h"
#include "engine/sound/VorbisSetupCost.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <mutex>
#include <set>
#include <utility>

namespace {

// The names of the files whose overrun was said (kOverrunLog), whichever of their sounds
// said it; any thread.
std::mutex sOverrunMutex;
std::set<TString> sOverrunFiles;

// The mixer plays mono and stereo: a file with more channels is refused at load, not at
// every play.
constexpr int kMaxChannels = 2;

// The decoder reads through the load's work account, around the memory copy or the file.
const ov_callbacks kMeteredCallbacks = {OggMeteredRead, OggMeteredSeek, OggMeteredClose,
                                        OggMeteredTell};
const OggSourceCalls kMemoryCalls = {OggMemoryRead, OggMemorySeek, OggMemoryClose, OggMemoryTell};
const OggSourceCalls kFileCalls = {OggFileRead, OggFileSeek, OggFileClose, OggFileTell};

// Why the decoder refused a file, from its error code.
const char* DecoderRefusal(int error)
{
    switch (error) {
    case OV_EREAD:
        return "cannot be read";
    case OV_ENOTVORBIS:
        return "is no Ogg Vorbis file";
    case OV_EVERSION:
        return "has a Vorbis version the decoder does not know";
    case OV_EBADHEADER:
        return "has a damaged Vorbis header";
    default:
        return "is refused by the Ogg Vorbis decoder";
    }
}

// Why the decoder could not seek, from its error code.
const char* SeekFailure(int error)
{
    switch (error) {
    case OV_ENOSEEK:
        return "the file cannot seek";
    case OV_EINVAL:
        return "the place is outside the sound";
    case OV_EREAD:
        return "a read failed";
    case OV_EBADLINK:
        return "a link of its chain is damaged";
    case OV_EBADPACKET:
        return "a packet is damaged";
    case OV_EFAULT:
        return "the decoder lost its place in damaged data";
    default:
        return "the decoder refused";
    }
}

} // namespace

void TSoundData::TDecoderDeleter::operator()(OggVorbis_File* decoder) const
{
    ov_clear(decoder);
    delete decoder;
}

TSoundData::TSoundData() = default;

TSoundData::~TSoundData() = default;

TSoundData::TDecoder TSoundData::Open(TFile* file, bool streaming, size_t byteCost, int& error)
{
    auto* decoder = new OggVorbis_File();
    void* inner = streaming ? static_cast<void*>(file) : ReadOggMemoryFile(file, mLoadWork);
    auto* source =
        new OggMeteredSource{inner, streaming ? kFileCalls : kMemoryCalls, &mLoadWork, byteCost};
    error = ov_open_callbacks(source, decoder, nullptr, 0, kMeteredCallbacks);
    if (error != 0) {
        // When opening fails the decoder does not close its source: that is done here, once.
        OggMeteredClose(source);
        delete decoder;
        return nullptr;
    }
    return TDecoder(decoder);
}

bool TSoundData::Load(TFile* file, bool streaming)
{
    const int64_t bytes = std::max<int64_t>(OggFileBytesLeft(file), 0);
    mLoadWork = TWorkAccount(static_cast<size_t>(bytes), kLoadWork);
    const bool loaded = LoadWithinWork(file, streaming);
    // From here on the decoder reads without a bound (a playback's buffer bounds it).
    mLoadPaid = std::exchange(mLoadWork, TWorkAccount());
    if (!mLoadPaid.IsClosed())
        return loaded;
    if (mLoadPaid.IsStopped())
        TraceLog(kStoppedLog, mName.CStr(), TStopRequest::Describe());
    else
        TraceLog(kWorkLog, mName.CStr(), static_cast<long long>(mLoadPaid.Limit()),
                 static_cast<long long>(bytes));
    mDecoder.reset();
    mPcm.clear();
    mPcmBytes = 0;
    return false;
}

bool TSoundData::LoadWithinWork(TFile* file, bool streaming)
{
    // A step the account refused closes it: the load is refused, and the one line that
    // says so is Load's.
    const OggPageScan pages = OggPageScan::Scan(file, mLoadWork);
    if (!IsDecodable(pages)) {
        FileClose(file);
        return false;
    }
    // What the search for pages cost a byte of this file, at least 1.
    const auto byteCost = static_cast<size_t>(
        std::max<int64_t>(1, pages.GetSearched() / std::max<int64_t>(1, pages.GetBytes())));
    int error = 0;
    TDecoder decoder = Open(file, streaming, byteCost, error);
    if (mLoadWork.IsClosed())
        return false;
    if (!decoder) {
        TraceLog(kRefusedLog, mName.CStr(), DecoderRefusal(error));
        return false;
    }
    if (!CheckFormat(*decoder))
        return false;
    NoteLosses(pages);
    MeasureLinks(*decoder);
    const TLength length = CheckLength(*decoder, pages);
    if (length != TLength::Told)
        return DecodeFromStart(*decoder, length, pages.GetBytes());
    if (streaming || mDuration > kDecodeWholeSeconds) {
        mDecoder = std::move(decoder);
        return true;
    }
    return DecodeWhole(*decoder);
}

bool TSoundData::IsDecodable(const OggPageScan& pages) const
{
    if (mLoadWork.IsClosed())
        return false;
    if (!pages.HasSound()) {
        TraceLog(kNoSoundLog, mName.CStr());
        return false;
    }
    if (pages.GetLargestCodebook() > VorbisSetupCost::kMostEntries) {
        TraceLog(kCodebookLog, mName.CStr(), pages.GetLargestCodebook(),
                 VorbisSetupCost::kMostEntries);
        return false;
    }
    return true;
}

bool TSoundData::CheckFormat(OggVorbis_File& decoder)
{
    const vorbis_info* info = ov_info(&decoder, -1);
    if (info == nullptr) {
        TraceLog("sound: %s: has no stream information", mName.CStr());
        return false;
    }
    if (info->channels < 1 || info->channels > kMaxChannels) {
        TraceLog(kChannelsRefusedLog, mName.CStr(), info->channels);
        return false;
    }
    if (info->rate < TAudioMixer::kMinSampleRate || info->rate > TAudioMixer::kMaxSampleRate) {
        TraceLog("sound: %s: has a rate of %ld Hz; %d to %d Hz play", mName.CStr(), info->rate,
                 TAudioMixer::kMinSampleRate, TAudioMixer::kMaxSampleRate);
        return false;
    }
    mSampleRate = static_cast<int>(info->rate);
    mChannels = info->channels;
    return true;
}

void TSoundData::MeasureLinks(OggVorbis_File& decoder)
{
    const double whole = ov_time_total(&decoder, -1);
    mDuration = whole > 0.0 ? whole : 0.0; // an error code, or not a number
    const long links = ov_streams(&decoder);
    if (links <= 1 || ov_seekable(&decoder) == 0) {
        const ogg_int64_t frames = ov_pcm_total(&decoder, -1);
        mFrames = frames >= 0 ? frames : -1;
        return;
    }
    int64_t frames = 0;
    double seconds = 0.0;
    for (long link = 0; link < links && mLoadWork.Charge(kOggStepWork); ++link) {
        const vorbis_info* info = ov_info(&decoder, static_cast<int>(link));
        if (info == nullptr || info->rate != mSampleRate || info->channels != mChannels) {
            TraceLog(kChainLog, mName.CStr(), static_cast<int>(link), info ? info->rate : 0L,
                     info ? info->channels : 0);
            break;
        }
        const ogg_int64_t linkFrames = ov_pcm_total(&decoder, static_cast<int>(link));
        const double linkSeconds = ov_time_total(&decoder, static_cast<int>(link));
        mLinkWithoutLength = mLinkWithoutLength || linkFrames <= 0;
        frames += linkFrames > 0 ? linkFrames : 0;
        seconds += linkSeconds > 0.0 ? linkSeconds : 0.0;
    }
    mFrames = frames;
    mDuration = seconds;
}

void TSoundData::NoteLosses(const OggPageScan& pages)
{
    if (pages.IsCutShort())
        TraceLog(kCutShortLog, mName.CStr());
    if (pages.IsFirstSoundPageMissing())
        TraceLog(kFirstPageLog, mName.CStr());
    if (pages.GetSharedSerialLink() >= 0)
        TraceLog(kSharedSerialLog, mName.CStr(), pages.GetSharedSerialLink());
}

TSoundData::TLength TSoundData::CheckLength(OggVorbis_File& decoder, const OggPageScan& pages) const
{
    // Opened, a stream of one link stands at its first frame (a chain's stands elsewhere,
    // which DecodeWhole seeks back from).
    const bool misplaced = ov_streams(&decoder) <= 1 && ov_pcm_tell(&decoder) != 0;
    if (ov_seekable(&decoder) == 0 || mFrames <= 0 || mLinkWithoutLength || misplaced ||
        pages.ArePositionsBroken())
        return TLength::Untold;
    if (mFrames / kMostFramesPerByte > pages.GetBytes())
        return TLength::Endless;
    return TLength::Told;
}

void TSoundData::NoteGap()
{
    if (!mGapNoted.exchange(true))
        TraceLog(kGapLog, mName.CStr());
}

void TSoundData::NoteOverrun()
{
    if (mOverrunNoted.exchange(true))
        return;
    std::lock_guard<std::mutex> lock(sOverrunMutex);
    if (sOverrunFiles.insert(mName).second)
        TraceLog(kOverrunLog, mName.CStr(), mDuration);
}

void TSoundData::ForgetOverruns()
{
    std::lock_guard<std::mutex> lock(sOverrunMutex);
    sOverrunFiles.clear();
}

void TSoundData::NoteSeekFailure(int error)
{
    if (!mSeekFailureNoted.exchange(true))
        TraceLog(kSeekFailedLog, mName.CStr(), SeekFailure(error));
}

bool TSoundData::DecodeWhole(OggVorbis_File& decoder)
{
    const size_t frameBytes = static_cast<size_t>(mChannels) * 2;
    size_t capacity = static_cast<size_t>((mDuration + 0.1) * mChannels * mSampleRate * 2);
    capacity = std::min(capacity, static_cast<size_t>(mFrames) * frameBytes);
    mPcm.assign(capacity + 4, 0);
    mPcmBytes = 0;
    // The decoder of a chain stands past the first frame once its links are measured:
    // back to it, by positions CheckLength found usable.
    const int sought = ov_pcm_tell(&decoder) != 0 ? ov_pcm_seek(&decoder, 0) : 0;
    if (sought != 0) {
        if (!mLoadWork.IsClosed())
            TraceLog(kSeekRefusedLog, mName.CStr(), SeekFailure(sought));
        mPcm.clear();
        return false;
    }
    const TDecodeEnd end = ReadDecoded(decoder, mPcm.data(), capacity, mPcmBytes);
    if (end == TDecodeEnd::Closed) {
        mPcm.clear();
        mPcmBytes = 0;
        return false;
    }
    // All the frames the pages state, and the decoder has not reached their end by its own
    // count: the pages understate what their packets decode to.
    if (end == TDecodeEnd::Full && ov_pcm_tell(&decoder) < mFrames)
        NoteOverrun();
    return true;
}

TSoundData::TDecodeEnd TSoundData::ReadDecoded(OggVorbis_File& decoder, uint8_t* out,
                                               size_t capacity, size_t& filled)
{
    int holes = 0;
    while (filled < capacity && holes < kMostHolesInARow) {
        if (mLoadWork.IsStopAsked())
            return TDecodeEnd::Closed;
        // A call pays for itself and for what it may give before it decodes, and gets
        // back what it did not give.
        const size_t most = std::min(capacity - filled, kReadBytes);
        const size_t want = mLoadWork.Charge(kOggStepWork) ? mLoadWork.ChargeUpTo(most) : 0;
        if (want == 0)
            return TDecodeEnd::Closed;
        int section = 0;
        const long got = ov_read(&decoder, reinterpret_cast<char*>(out + filled),
                                 static_cast<int>(want), 0, 2, 1, &section);
        mLoadWork.Refund(want - (got > 0 ? static_cast<size_t>(got) : size_t{0}));
        if (got == OV_HOLE) {
            NoteGap();
            ++holes;
            continue;
        }
        if (got <= 0)
            return TDecodeEnd::End;
        holes = 0;
        filled += static_cast<size_t>(got);
    }
    return filled < capacity ? TDecodeEnd::End : TDecodeEnd::Full;
}

bool TSoundData::DecodeFromStart(OggVorbis_File& decoder, TLength length, int64_t fileBytes)
{
    const double claimed = mDuration;
    // Read in blocks, never past the bound, then joined into the PCM once: nothing is
    // filled or copied twice. Never seeking, since seeking needs the positions this file
    // does not give. The bound: kMostUntoldBytes, or what the file's bytes can hold when
    // that is less.
    const size_t frameBytes = static_cast<size_t>(mChannels) * 2;
    const auto mostFrames = static_cast<uint64_t>(std::max<int64_t>(fileBytes, 1)) *
                            static_cast<uint64_t>(kMostFramesPerByte);
    const size_t bound = std::min<uint64_t>(kMostUntoldBytes / frameBytes, mostFrames) * frameBytes;
    std::vector<std::pair<std::unique_ptr<uint8_t[]>, size_t>> blocks;
    size_t decoded = 0;
    TDecodeEnd end = TDecodeEnd::Full;
    while (end == TDecodeEnd::Full && decoded < bound) {
        const size_t size = std::min(kUntoldBlockBytes, bound - decoded);
        blocks.emplace_back(std::make_unique_for_overwrite<uint8_t[]>(size), 0);
        end = ReadDecoded(decoder, blocks.back().first.get(), size, blocks.back().second);
        decoded += blocks.back().second;
    }
    mPcm.clear();
    mPcmBytes = 0;
    if (end == TDecodeEnd::Closed)
        return false;
    if (end == TDecodeEnd::Full) {
        TraceLog(kUntoldTooLongLog, mName.CStr(),
                 static_cast<double>(bound / frameBytes) / mSampleRate);
        return false;
    }
    if (decoded < frameBytes) {
        TraceLog(kNoSoundLog, mName.CStr());
        return false;
    }
    mPcm.reserve(decoded + 4);
    for (const auto& [block, filled] : blocks)
        mPcm.insert(mPcm.end(), block.get(), block.get() + filled);
    mPcm.insert(mPcm.end(), 4, 0);
    mPcmBytes = decoded;
    mFrames = static_cast<int64_t>(mPcmBytes / frameBytes);
    mDuration = static_cast<double>(mFrames) / mSampleRate;
    if (length == TLength::Endless)
        TraceLog(kEndlessLog, mName.CStr(), claimed, mDuration);
    else
        TraceLog(kUntoldLog, mName.CStr(), mDuration);
    return true;
}

void TSoundData::StreamFinished(TSoundStream& stream)
{
    // The sound stays alive until its bookkeeping is done.
    std::shared_ptr<TSound> sound = AssetCastRaw<TSound>(mSound);
    if (std::shared_ptr<TSoundInstance> instance = stream.GetInstance())
        mInstances.remove(instance);
}
