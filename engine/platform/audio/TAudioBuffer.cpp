/*
 * Holds one sound as interleaved 16-bit samples in a ring and plays it through a shared mixer,
 * whose mutex guards the fields the mixer reads. A writer Locks a byte range, fills it and
 * Unlocks. When the buffer is stopped this goes straight into the ring; otherwise it goes through
 * a staging copy that is written back under the mutex. Play, Stop and SetVolume set the flags and
 * gain that MixInto uses. MixInto resamples the ring with a 32.32 fixed-point position into the
 * mixer's stereo float accumulator, gliding the gain from its ramp start.
 */
#include "engine/platform/audio/TAudioBuffer.h"

#include "engine/platform/audio/TAudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

constexpr int kSilentCentibels = -10000;
// Turns the low 32 bits of a 32.32 position into a fraction in [0, 1).
constexpr float kFractionScale = 1.0f / 4294967296.0f;

// Adds frameCount frames of a ring of Channels interleaved channels into a stereo
// accumulator; returns false when a one-shot ring ran out (the position is then 0).
template <int Channels>
bool MixRing(const int16_t* ring, uint32_t frames, bool looping, uint64_t& position, uint64_t step,
             float* accumulator, int frameCount, float gain, float gainStep)
{
    // Positions are 32.32 fixed point: the high word is the frame and the low word is how far it
    // has gone toward the next one. A step of 1 << 31, for instance, advances half a frame per
    // output frame.
    const uint64_t end = static_cast<uint64_t>(frames) << 32;
    for (int i = 0; i < frameCount; ++i) {
        const uint32_t frame = static_cast<uint32_t>(position >> 32);
        uint32_t next = frame + 1;
        // At the last frame, a loop interpolates toward frame 0, while a one-shot holds the last
        // frame instead of reading past the ring.
        if (next == frames)
            next = looping ? 0 : frame;
        const float fraction = static_cast<float>(static_cast<uint32_t>(position)) * kFractionScale;
        // The gain rises before it is used, so the first output frame already takes one gainStep.
        gain += gainStep;
        const int16_t* here = ring + static_cast<size_t>(frame) * Channels;
        const int16_t* there = ring + static_cast<size_t>(next) * Channels;
        const float left = here[0] + (there[0] - here[0]) * fraction;
        accumulator[2 * i] += left * gain;
        if constexpr (Channels == 1) {
            // Mono feeds the same sample to both stereo sides.
            accumulator[2 * i + 1] += left * gain;
        } else {
            const float right = here[1] + (there[1] - here[1]) * fraction;
            accumulator[2 * i + 1] += right * gain;
        }
        position += step;
        if (position >= end) {
            if (!looping) {
                position = 0;
                return false;
            }
            // Wrapping by modulo keeps the fractional overshoot, so the loop continues in step
            // across its end.
            position %= end;
        }
    }
    return true;
}

} // namespace

TAudioBuffer::TAudioBuffer(TAudioMixer& mixer, int sampleRate, int channels, uint32_t bytes,
                           TPageBlock ring, TPageBlock staging)
    : mMixer(mixer), mSampleRate(sampleRate), mChannels(channels), mSize(bytes),
      mFrames(bytes / static_cast<uint32_t>(channels * 2)), mRing(std::move(ring)),
      mStaging(std::move(staging))
{
}

TAudioBuffer::~TAudioBuffer()
{
    mMixer.Remove(this);
}

void* TAudioBuffer::Lock(uint32_t offset, uint32_t bytes)
{
    // Nested locks and ranges past the end are refused. Offset is checked first so that mSize -
    // offset cannot wrap below zero.
    if (mLocked || offset > mSize || bytes > mSize - offset)
        return nullptr;
    {
        // A buffer that is not playing is not read by the mixer until Play, which comes
        // from this same thread: the region is written in place, with no copies.
        std::lock_guard<std::mutex> lock(mMixer.mMutex);
        mLockInPlace = !mPlaying;
    }
    if (mLockInPlace) {
        mLocked = true;
        return static_cast<uint8_t*>(mRing.GetData()) + offset;
    }
    // A staging block too small for the range is replaced by a larger one. If mapping that block
    // fails, the lock fails and nothing changes.
    if (bytes > mStaging.GetSize()) {
        // Unmapped here, on the locking thread, never under the mixer's lock.
        TPageBlock larger = TPageBlock::Map(bytes);
        if (larger.IsEmpty())
            return nullptr;
        mStaging = std::move(larger);
    }
    {
        std::lock_guard<std::mutex> lock(mMixer.mMutex);
        // The staging copy starts as the ring's current bytes, so whatever the caller leaves
        // untouched is written back unchanged at Unlock.
        std::memcpy(mStaging.GetData(), static_cast<const uint8_t*>(mRing.GetData()) + offset,
                    bytes);
    }
    mLockOffset = offset;
    mLockBytes = bytes;
    mLocked = true;
    return mStaging.GetData();
}

void TAudioBuffer::Unlock()
{
    if (!mLocked)
        return;
    mLocked = false;
    // An in-place lock wrote the ring directly. Only a staged lock copies back, and it does so
    // under the mutex so the mixer never reads a half-copied range.
    if (mLockInPlace)
        return;
    std::lock_guard<std::mutex> lock(mMixer.mMutex);
    std::memcpy(static_cast<uint8_t*>(mRing.GetData()) + mLockOffset, mStaging.GetData(),
                mLockBytes);
}

void TAudioBuffer::Play(bool looping)
{
    std::lock_guard<std::mutex> lock(mMixer.mMutex);
    if (!mPlaying)
        mRampStart = mGain; // a voice that starts has no earlier level to glide from
    mPlaying = true;
    mLooping = looping;
}

void TAudioBuffer::Stop()
{
    std::lock_guard<std::mutex> lock(mMixer.mMutex);
    // The position is kept, so a later Play resumes where this one left off; only a one-shot that
    // ran out is reset to 0.
    mPlaying = false;
}

bool TAudioBuffer::IsPlaying() const
{
    std::lock_guard<std::mutex> lock(mMixer.mMutex);
    return mPlaying;
}

bool TAudioBuffer::IsLooping() const
{
    std::lock_guard<std::mutex> lock(mMixer.mMutex);
    return mLooping;
}

void TAudioBuffer::GetCurrentPosition(uint32_t& play, uint32_t& write) const
{
    std::lock_guard<std::mutex> lock(mMixer.mMutex);
    const uint32_t block = static_cast<uint32_t>(GetBlockAlign());
    play = static_cast<uint32_t>(mPosition >> 32) * block;
    // While playing, the write cursor is one block ahead of play. Example: a 4-byte block at frame
    // 10 gives play 40 and write 44, and write wraps to 0 at the buffer's end.
    write = mPlaying ? (play + block) % mSize : play;
}

void TAudioBuffer::SetVolume(int centibels)
{
    // Volume is clamped to -10000 .. 0 centibels. The gain is computed before the mutex is taken,
    // so pow never runs under it.
    centibels = std::clamp(centibels, kSilentCentibels, 0);
    const float gain = GainOf(centibels);
    std::lock_guard<std::mutex> lock(mMixer.mMutex);
    mVolume = centibels;
    mGain = gain;
}

int TAudioBuffer::GetVolume() const
{
    std::lock_guard<std::mutex> lock(mMixer.mMutex);
    return mVolume;
}

float TAudioBuffer::GainOf(int centibels)
{
    if (centibels <= kSilentCentibels)
        return 0.0f;
    // This is an amplitude gain: -2000 centibels gives 0.1 and -600 about 0.5, while the floor
    // gives exact silence.
    return static_cast<float>(std::pow(10.0, centibels / 2000.0));
}

void TAudioBuffer::MixInto(float* accumulator, int frameCount, int rampFrames, int rampDone,
                           uint64_t step)
{
    // The ramp spreads mGain - mRampStart over rampFrames. rampDone of those frames have already
    // passed, so the glide picks up mid-way across calls.
    const float gainStep = (mGain - mRampStart) / static_cast<float>(rampFrames);
    const float gain = mRampStart + gainStep * static_cast<float>(rampDone);
    const auto* ring = static_cast<const int16_t*>(mRing.GetData());
    const bool more = mChannels == 1 ? MixRing<1>(ring, mFrames, mLooping, mPosition, step,
                                                  accumulator, frameCount, gain, gainStep)
                                     : MixRing<2>(ring, mFrames, mLooping, mPosition, step,
                                                  accumulator, frameCount, gain, gainStep);
    // A one-shot that reached its end stops itself, with its position already back at 0 for the
    // next Play.
    if (!more)
        mPlaying = false;
}
