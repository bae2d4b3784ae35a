/*
 * Drives one playback: a mixer buffer split into two halves that Refill keeps writing from a
 * spooler. When no buffer could be made, a clock stands in for playing until the spooler's length
 * has passed. Make registers the stream with the manager, Create sizes the buffer and fills its
 * first half, and Play starts it. After that, the manager's service turns call Refill and, for
 * slow sources, ReadAhead, whose result the next FillHalf copies in. Changes take the manager's
 * lock, and the destructor reports the end unless the manager is shutting down.
 */
#include "engine/sound/TSoundStream.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/platform/audio/TAudioBuffer.h"
#include "engine/platform/audio/TAudioMixer.h"
#include "engine/sound/TSoundInstance.h"
#include "engine/sound/TSoundManagerLock.h"
#include "engine/sound/TStreamNotify.h"
#include "engine/sound/TStreamSpooler.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kSilentCentibels = -10000;
constexpr int kQuietestCentibels = -5000;

} // namespace

std::shared_ptr<TSoundStream> TSoundStream::Make(std::unique_ptr<TStreamSpooler> spooler, bool loop,
                                                 int group,
                                                 const std::shared_ptr<TStreamNotify>& data)
{
    // The stream must be owned by a shared_ptr from the start, because Stop relies on
    // shared_from_this. With no manager, the stream is never listed and nothing refills it.
    std::shared_ptr<TSoundStream> stream(new TSoundStream(std::move(spooler), loop, group, data));
    if (TSoundManager* manager = TSoundManager::Get())
        manager->AddStream(stream);
    return stream;
}

TSoundStream::TSoundStream(std::unique_ptr<TStreamSpooler> spooler, bool loop, int group,
                           const std::shared_ptr<TStreamNotify>& data)
    : mSpooler(std::move(spooler)), mData(data), mGroup(group), mLoop(loop)
{
}

TSoundStream::~TSoundStream()
{
    TSoundManagerLock lock;
    // The spooler goes first, before the notify object and the instance hear of the end.
    mSpooler.reset();
    const TSoundManager* manager = TSoundManager::Get();
    // With no manager at all, the end is still delivered; only the manager's teardown suppresses
    // it.
    const bool deliver = manager == nullptr || !manager->IsShuttingDown();
    if (std::shared_ptr<TStreamNotify> data = mData.lock(); data && deliver)
        data->StreamFinished(*this);
    if (std::shared_ptr<TSoundInstance> instance = mInstance.lock())
        instance->ForgetStream(this);
    mBuffer.reset();
}

uint32_t TSoundStream::BufferBytes(int sampleRate, int channels, int bitsPerSample, double seconds)
{
    const int64_t blockAlign = static_cast<int64_t>(bitsPerSample / 8) * channels;
    const double bytesPerSecond = static_cast<double>(blockAlign) * sampleRate;
    // For example, 44100 Hz, 2 channels, 16 bits and 1 second give block align 4, 176400.5 bytes,
    // 176400 after truncation, and 176400 again after rounding up to a multiple of 8, as long as
    // that is under the mixer's maximum.
    const double exact = std::clamp(bytesPerSecond * seconds + 0.5, 0.0,
                                    static_cast<double>(TAudioMixer::kMaxBufferBytes));
    uint64_t bytes = static_cast<uint64_t>(exact);
    bytes = (bytes + 7) / 8 * 8;
    return static_cast<uint32_t>(std::clamp<uint64_t>(bytes, 4, TAudioMixer::kMaxBufferBytes));
}

int TSoundStream::VolumeToCentibels(float volume)
{
    if (volume == 0.0f)
        return kSilentCentibels;
    // The check is written as !(volume > 0) so that NaN falls here too.
    if (!(volume > 0.0f)) // negative, or not a number
        return kQuietestCentibels;
    volume = std::min(volume, 1.0f);
    // Linear in volume: 0.5 gives -2500, and anything from 1 upward gives 0.
    return static_cast<int>(-(1.0f - volume) * 5000.0f);
}

bool TSoundStream::Create(int sampleRate, int channels, int bitsPerSample, double seconds)
{
    TSoundManagerLock lock;
    TSoundManager* manager = TSoundManager::Get();
    if (manager == nullptr || !manager->IsInitialised() || manager->GetMixer() == nullptr)
        return false;
    const uint32_t size = BufferBytes(sampleRate, channels, bitsPerSample, seconds);
    mBuffer = manager->GetMixer()->CreateBuffer(sampleRate, channels, bitsPerSample, size);
    if (!mBuffer) {
        TraceLog("sound: %s: the mixer made no buffer for %d channels at %d Hz; it plays "
                 "silently for its length",
                 SoundName().CStr(), channels, sampleRate);
        // Returning false leaves mBuffer empty, so Refill falls back to the clock and the stream
        // ends after its length.
        return false;
    }
    mBufferSize = size;
    // For example, 176400 bytes at block align 4 and 44100 Hz give 1.0 second.
    mBufferSeconds = static_cast<double>(size) / (mBuffer->GetBlockAlign() * sampleRate);
    mTail = size;
    mDataEnded = false;
    // Forces half 1, the first half of the buffer, to be written before playback starts.
    Refill(true);
    return true;
}

void TSoundStream::Play(bool once)
{
    TSoundManagerLock lock;
    if (once)
        mPlayOnce = true;
    if (mBuffer) {
        TSoundManager* manager = TSoundManager::Get();
        SetVolume(manager != nullptr ? manager->GetGroupVolume(mGroup) : 1.0f);
        // While the application is inactive, the stream starts suspended, so SetActive(true) later
        // resumes it through Suspend.
        if (manager != nullptr && !manager->IsActive())
            mSuspended = mPaused = true;
        else
            mBuffer->Play(!mPlayOnce);
    }
    mClock.Stop();
    mClock.Start();
    if (TSoundManager* manager = TSoundManager::Get(); manager != nullptr && !mPaused)
        manager->OnPlaybackStarted();
}

bool TSoundStream::Refill(bool initial)
{
    TSoundManagerLock lock;
    if (!mBuffer)
        return RefillClockMode();
    uint32_t play = 0;
    uint32_t write = 0;
    mBuffer->GetCurrentPosition(play, write);
    // Half 1 is the first half of the buffer (offset 0), and half 2 is the second.
    const int half = initial ? 1 : ChooseHalf(play, write);
    if (half == 0)
        return true;
    if (half == mLastHalf) {
        // A one-shot buffer that stopped at its end reports play == write. So does a
        // paused one, which has not ended.
        return !(mPlayOnce && !mPaused && play == write);
    }
    mLastHalf = half;
    if (mDataEnded) {
        // Once the data has ended, each half switch takes half the buffer off mTail. For example,
        // with size 1000 the tail goes 1000, 500, 0, and the stream stops on the second switch,
        // after the data already written has played.
        mTail -= mBufferSize / 2;
        if (mTail < 1) {
            mBuffer->Stop();
            mSpooler.reset();
            return false;
        }
    }
    return FillHalf(half);
}

int TSoundStream::ChooseHalf(uint32_t play, uint32_t write) const
{
    const uint32_t middle = mBufferSize / 2;
    // The write cursor is in the first half, so the second half has been played and can be
    // written.
    if (write < middle)
        return 2;
    // The write cursor is in the second half: the first half is free once play has left
    // it too.
    return play <= middle ? 0 : 1;
}

bool TSoundStream::FillHalf(int half)
{
    const uint32_t halfBytes = mBufferSize / 2;
    void* region = mBuffer->Lock(half == 1 ? 0 : halfBytes, halfBytes);
    if (region == nullptr) {
        TraceLog("sound: %s: cannot write half %d of its buffer; the playback ends",
                 SoundName().CStr(), half);
        return false;
    }
    uint32_t delivered = 0;
    bool more = false;
    // Ahead data is preferred to the spooler. With neither, the half is written as silence.
    if (mAheadReady) {
        std::memcpy(region, mAhead.data(), halfBytes);
        more = mAheadMore;
        mAheadReady = false;
    } else if (mSpooler) {
        more = mSpooler->Read(halfBytes, region, delivered, mLoop);
    } else {
        std::memset(region, 0, halfBytes);
    }
    // A false from the spooler starts the tail countdown in Refill.
    mDataEnded = !more;
    mBuffer->Unlock();
    return true;
}

bool TSoundStream::WantsReadAhead() const
{
    // Only buffered streams with a slow source that is still producing data, and no unread ahead
    // block, are read ahead.
    return mBuffer && mSpooler && !mDataEnded && !mAheadReady && mSpooler->IsSlowToRead();
}

void TSoundStream::ReadAhead()
{
    const uint32_t halfBytes = mBufferSize / 2;
    mAhead.resize(halfBytes);
    uint32_t delivered = 0;
    mAheadMore = mSpooler->Read(halfBytes, mAhead.data(), delivered, mLoop);
    mAheadReady = true;
}

std::shared_ptr<void> TSoundStream::HoldSource() const
{
    return mSpooler ? mSpooler->HoldSource() : nullptr;
}

bool TSoundStream::RefillClockMode()
{
    if (!mSpooler)
        return false;
    // In clock mode the stream counts as finished once elapsed seconds exceed the source length.
    // For example, a length of 3.0 and a clock of 3500 ms give false.
    return !(mSpooler->GetLength() < mClock.GetTime() / 1000.0);
}

void TSoundStream::SetVolume(float volume)
{
    TSoundManagerLock lock;
    if (mBuffer)
        mBuffer->SetVolume(VolumeToCentibels(volume));
}

void TSoundStream::SetPaused(bool pause)
{
    TSoundManagerLock lock;
    // Without a buffer the clock is the playback: only it stops and goes on.
    if (pause) {
        mPaused = true;
        // A game pause replaces a suspension, so activation does not resume this stream.
        mSuspended = false;
        if (mBuffer)
            mBuffer->Stop();
        mClock.Pause();
        return;
    }
    // mPaused is cleared before Play, whose own test of mPaused decides whether the manager hears
    // of the start.
    mPaused = false;
    if (mBuffer)
        Play(mPlayOnce);
    mClock.Start();
    if (TSoundManager* manager = TSoundManager::Get())
        manager->OnPlaybackStarted();
}

void TSoundStream::Suspend(bool suspend)
{
    TSoundManagerLock lock;
    if (suspend && !mPaused) {
        SetPaused(true);
        // Set after SetPaused(true), because that call clears mSuspended.
        mSuspended = true;
    } else if (!suspend && mSuspended) {
        SetPaused(false);
        mSuspended = false;
    }
}

void TSoundStream::Stop(bool retire)
{
    TSoundManagerLock lock;
    if (mBuffer)
        mBuffer->Stop();
    // The manager may hold the last reference; this one keeps the stream alive until
    // the call is done.
    std::shared_ptr<TSoundStream> self = shared_from_this();
    TSoundManager* manager = TSoundManager::Get();
    if (manager == nullptr)
        return;
    if (retire)
        manager->RetireStream(this);
    else
        manager->RemoveStream(this);
}

void TSoundStream::SetInstance(const std::shared_ptr<TSoundInstance>& instance)
{
    mInstance = instance;
}

TString TSoundStream::SoundName() const
{
    std::shared_ptr<TStreamNotify> data = mData.lock();
    // The notify object may already be gone, so a fixed name stands in for log lines.
    return data ? data->GetSoundName() : TString("(a sound that is gone)");
}

bool TSoundStream::Plays(const TStreamNotify* data) const
{
    std::shared_ptr<TStreamNotify> held = mData.lock();
    // Compares addresses only, and is false once the notify object has been freed.
    return held != nullptr && held.get() == data;
}
