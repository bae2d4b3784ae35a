#include "engine/sound/TMemSpooler.h"

#include "engine/sound/TSoundData.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <mutex>

TMemSpooler::TMemSpooler(const std::shared_ptr<TSoundData>& data) : mData(data) {}

bool TMemSpooler::Read(uint32_t bytes, void* buffer, uint32_t& delivered, bool loop)
{
    delivered = 0;
    auto* out = static_cast<uint8_t*>(buffer);
    std::shared_ptr<TSoundData> data = mData.lock();
    if (!data) {
        std::memset(out, 0, bytes);
        return false;
    }
    // Every pass and rewind below moves the decoder the sound's playbacks share.
    std::unique_lock<std::mutex> decoding;
    if (data->GetDecoder() != nullptr)
        decoding = std::unique_lock<std::mutex>(data->GetDecoderMutex());
    auto pass = [&](uint32_t& got) {
        return data->GetPcm() != nullptr
                   ? ReadPcm(*data, out + delivered, bytes - delivered, got)
                   : ReadDecoder(*data, out + delivered, bytes - delivered, got);
    };
    uint32_t got = 0;
    bool ended = pass(got);
    delivered += got;
    // Ending means fewer bytes than asked for came; a looping sound starts over for the
    // rest, until a pass from its start brings nothing (an empty sound cannot loop).
    bool empty = false;
    while (ended && loop && !empty) {
        Rewind();
        ended = pass(got);
        delivered += got;
        empty = got == 0;
    }
    // What the sound did not fill is silence: only that part is cleared.
    std::memset(out + delivered, 0, bytes - delivered);
    return !ended && !empty;
}

bool TMemSpooler::ReadPcm(TSoundData& data, uint8_t* out, uint32_t bytes, uint32_t& got)
{
    const uint64_t length = data.GetPcmBytes();
    const uint64_t position = std::min(mPosition, length);
    got = static_cast<uint32_t>(std::min<uint64_t>(bytes, length - position));
    std::memcpy(out, data.GetPcm() + position, got);
    mPosition = position + got;
    return length < position + bytes;
}

bool TMemSpooler::ReadDecoder(TSoundData& data, uint8_t* out, uint32_t bytes, uint32_t& got)
{
    got = 0;
    OggVorbis_File* decoder = data.GetDecoder();
    if (decoder == nullptr)
        return true;
    // Other playbacks of the sound move the shared decoder: it must stand exactly here.
    const auto position = static_cast<ogg_int64_t>(mPosition);
    if (ov_pcm_tell(decoder) != position) {
        const int sought = ov_pcm_seek(decoder, position);
        if (sought != 0) {
            data.NoteSeekFailure(sought);
            return true;
        }
    }
    // A chained file ends before its first link in another format (TSoundData::GetFrames),
    // and every sound at the frames its pages state, by the decoder's count or by the
    // frames this playback was given, whichever gets there first: pages may state seconds
    // and hold packets that decode to hours.
    const uint64_t frameBytes = static_cast<uint64_t>(data.GetChannels()) * 2;
    uint64_t wanted = bytes;
    bool ended = false;
    const uint64_t reached = std::max(mPosition, mPlayed);
    if (data.GetFrames() >= 0) {
        const auto frames = static_cast<uint64_t>(data.GetFrames());
        const uint64_t left = reached < frames ? (frames - reached) * frameBytes : 0;
        if (left < wanted) {
            wanted = left;
            ended = true;
        }
    }
    int holes = 0;
    while (got < wanted) {
        int section = 0;
        const int want = static_cast<int>(std::min<uint64_t>(wanted - got, INT_MAX));
        const long read =
            ov_read(decoder, reinterpret_cast<char*>(out + got), want, 0, 2, 1, &section);
        // A gap: the decoder carries on after it (a run of them means nothing is left).
        if (read == OV_HOLE && ++holes < TSoundData::kMostHolesInARow) {
            data.NoteGap();
            continue;
        }
        if (read <= 0) {
            ended = true;
            break;
        }
        holes = 0;
        got += static_cast<uint32_t>(read);
    }
    mPlayed += got / frameBytes;
    const ogg_int64_t now = ov_pcm_tell(decoder);
    if (now >= 0)
        mPosition = static_cast<uint64_t>(now);
    // Given every frame the pages state while the decoder, by its own count, is not at
    // their end: it would go on.
    if (data.GetFrames() >= 0 && mPlayed >= static_cast<uint64_t>(data.GetFrames()) &&
        now < data.GetFrames())
        data.NoteOverrun();
    return ended;
}

void TMemSpooler::Seek(double seconds)
{
    std::shared_ptr<TSoundData> data = mData.lock();
    if (!data)
        return;
    // Kept within the sound, so that a read never starts past its end.
    constexpr double kFarFrame = 1e15;
    const double exact = seconds > 0.0 ? seconds * data->GetSampleRate() : 0.0;
    const auto frame = static_cast<uint64_t>(std::min(exact, kFarFrame));
    if (data->GetPcm() != nullptr) {
        const uint64_t bytesPerFrame = static_cast<uint64_t>(data->GetChannels()) * 2;
        mPosition = std::min<uint64_t>(frame * bytesPerFrame, data->GetPcmBytes());
        return;
    }
    mPosition =
        std::min<uint64_t>(frame, static_cast<uint64_t>(std::max<int64_t>(data->GetFrames(), 0)));
    mPlayed = mPosition;
}

void TMemSpooler::Rewind()
{
    // The next read seeks the decoder here.
    mPosition = 0;
    mPlayed = 0;
}

bool TMemSpooler::IsSlowToRead() const
{
    std::shared_ptr<TSoundData> data = mData.lock();
    return data != nullptr && data->GetDecoder() != nullptr;
}

std::shared_ptr<void> TMemSpooler::HoldSource() const
{
    return mData.lock();
}

double TMemSpooler::GetLength() const
{
    std::shared_ptr<TSoundData> data = mData.lock();
    return data ? data->GetDuration() : 0.0;
}
