#include "engine/platform/audio/TAudioMixer.h"

#include "engine/platform/TPlatformLog.h"
#include "engine/platform/audio/TAudioBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <utility>

namespace {

// Frames mixed per pass; the accumulator lives on the audio thread's stack.
constexpr int kChunkFrames = 256;

int16_t Clip(float sample)
{
    const float clipped = std::clamp(sample, -32768.0f, 32767.0f);
    return static_cast<int16_t>(std::lrint(clipped));
}

} // namespace

TAudioMixer::TAudioMixer(int outputRate) : mOutputRate(std::max(outputRate, 1)) {}

TAudioMixer::~TAudioMixer() = default;

int TAudioMixer::GetOutputRate() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mOutputRate;
}

void TAudioMixer::SetOutputRate(int outputRate)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mOutputRate = std::max(outputRate, 1);
}

std::unique_ptr<TAudioBuffer> TAudioMixer::CreateBuffer(int sampleRate, int channels,
                                                        int bitsPerSample, uint32_t bytes)
{
    if (channels < 1 || channels > 2 || bitsPerSample != 16) {
        TPlatformLog::Write("sound: cannot mix %d channels of %d bits (1 or 2 of 16 only)",
                            channels, bitsPerSample);
        return nullptr;
    }
    if (sampleRate < kMinSampleRate || sampleRate > kMaxSampleRate) {
        TPlatformLog::Write("sound: cannot mix a rate of %d Hz", sampleRate);
        return nullptr;
    }
    const uint32_t frameBytes = static_cast<uint32_t>(channels) * 2;
    if (bytes == 0 || bytes > kMaxBufferBytes || bytes % frameBytes != 0) {
        TPlatformLog::Write("sound: cannot make a buffer of %u bytes", bytes);
        return nullptr;
    }
    TSpare spare = TakeSpare(bytes);
    if (spare.ring.IsEmpty()) {
        spare.ring = TPageBlock::Map(bytes); // fresh pages are zero already
    } else {
        ReleaseSurplus(spare, bytes);
        if (!spare.silent)
            spare.ring.Clear(); // pages the process already has: cheap to clear
    }
    if (spare.ring.IsEmpty())
        return nullptr; // the mapping wrote why
    std::unique_ptr<TAudioBuffer> buffer(new TAudioBuffer(
        *this, sampleRate, channels, bytes, std::move(spare.ring), std::move(spare.staging)));
    Add(buffer.get());
    return buffer;
}

void TAudioMixer::MixInto(int16_t* out, int frameCount)
{
    std::lock_guard<std::mutex> lock(mMutex);
    float accumulator[kChunkFrames * 2];
    for (int done = 0; done < frameCount; done += kChunkFrames) {
        const int frames = std::min(kChunkFrames, frameCount - done);
        std::fill(accumulator, accumulator + frames * 2, 0.0f);
        for (TAudioBuffer* buffer : mBuffers) {
            if (!buffer->mPlaying)
                continue;
            const uint64_t step = (static_cast<uint64_t>(buffer->mSampleRate) << 32) /
                                  static_cast<uint64_t>(mOutputRate);
            buffer->MixInto(accumulator, frames, frameCount, done, step);
        }
        for (int i = 0; i < frames * 2; ++i)
            out[done * 2 + i] = Clip(accumulator[i]);
    }
    // The ramps of this call have arrived.
    for (TAudioBuffer* buffer : mBuffers)
        buffer->mRampStart = buffer->mGain;
}

size_t TAudioMixer::GetBufferCount() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mBuffers.size();
}

bool TAudioMixer::IsSounding() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return std::any_of(mBuffers.begin(), mBuffers.end(),
                       [](const TAudioBuffer* buffer) { return buffer->mPlaying; });
}

void TAudioMixer::Add(TAudioBuffer* buffer)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mBuffers.push_back(buffer);
}

size_t TAudioMixer::GetSpareBytes() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mSpareBytes;
}

size_t TAudioMixer::GetReleasingBytes() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mReleasingBytes;
}

void TAudioMixer::PrepareMemory()
{
    // All at once: two sounds that start before the service's next turn find both ready.
    for (int i = 0; i < kPreparedSpares; ++i)
        if (!PrepareOneSpare())
            break;
    while (SilenceOneSpare()) {
    }
    std::vector<TPageBlock> releasing;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        releasing = TakeReleasing(0);
    }
    // Unmapped here, off the mixer's lock and off the threads that make and end buffers.
}

bool TAudioMixer::PrepareOneSpare()
{
    uint32_t bytes = 0;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        bytes = mLastAsked;
        // The ring and a staging area of half its size, as a stream locks halves.
        const size_t need = static_cast<size_t>(bytes) + bytes / 2;
        if (bytes == 0 || mSpareBytes + need > kMostSpareBytes ||
            std::count_if(mSpares.begin(), mSpares.end(), [bytes](const TSpare& spare) {
                return Fits(spare, bytes);
            }) >= kPreparedSpares)
            return false;
    }
    // Clearing the fresh blocks takes their page faults here rather than on the thread
    // that makes the next buffer.
    TSpare spare{TPageBlock::Map(bytes), TPageBlock::Map(bytes / 2)};
    if (spare.ring.IsEmpty() || spare.staging.IsEmpty()) {
        // The mapping wrote why; asking again every turn would only repeat it.
        std::lock_guard<std::mutex> lock(mMutex);
        if (mLastAsked == bytes)
            mLastAsked = 0;
        return false;
    }
    spare.ring.Clear();
    spare.staging.Clear();
    spare.silent = true;
    std::lock_guard<std::mutex> lock(mMutex);
    KeepSpare(std::move(spare));
    return true;
}

bool TAudioMixer::SilenceOneSpare()
{
    TSpare spare;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        auto found = std::find_if(mSpares.rbegin(), mSpares.rend(),
                                  [](const TSpare& held) { return !held.silent; });
        if (found == mSpares.rend())
            return false;
        spare = std::move(*found);
        mSpares.erase(std::next(found).base());
        mSpareBytes -= spare.Bytes();
    }
    // Out of the list while it is cleared: a buffer made meanwhile does not wait for it.
    spare.ring.Clear();
    spare.silent = true;
    std::lock_guard<std::mutex> lock(mMutex);
    KeepSpare(std::move(spare));
    return true;
}

void TAudioMixer::Remove(TAudioBuffer* buffer)
{
    // Declared before the lock, so that what is unmapped here is unmapped after it.
    std::vector<TPageBlock> releasing;
    std::lock_guard<std::mutex> lock(mMutex);
    mBuffers.erase(std::remove(mBuffers.begin(), mBuffers.end(), buffer), mBuffers.end());
    KeepSpare(TSpare{std::move(buffer->mRing), std::move(buffer->mStaging)});
    releasing = TakeReleasing(kMostSpareBytes);
}

void TAudioMixer::ReleaseSurplus(TSpare& spare, uint32_t bytes)
{
    // A spare up to twice as large keeps only what this buffer uses: the ring's bytes and
    // half of them for staging (a stream locks halves; a larger lock grows it again).
    std::vector<TPageBlock> releasing;
    std::lock_guard<std::mutex> lock(mMutex);
    Release(spare.ring.SplitAt(bytes));
    Release(spare.staging.SplitAt(bytes / 2));
    releasing = TakeReleasing(kMostSpareBytes);
}

void TAudioMixer::KeepSpare(TSpare spare)
{
    if (spare.Bytes() > kMostSpareBytes) {
        Release(std::move(spare.ring));
        Release(std::move(spare.staging));
        return;
    }
    mSpareBytes += spare.Bytes();
    mSpares.push_back(std::move(spare));
    size_t oldest = 0;
    while (mSpareBytes > kMostSpareBytes) {
        mSpareBytes -= mSpares[oldest].Bytes();
        Release(std::move(mSpares[oldest].ring));
        Release(std::move(mSpares[oldest].staging));
        ++oldest;
    }
    mSpares.erase(mSpares.begin(), mSpares.begin() + static_cast<std::ptrdiff_t>(oldest));
}

void TAudioMixer::Release(TPageBlock block)
{
    if (block.IsEmpty())
        return;
    mReleasingBytes += block.GetSize();
    mReleasing.push_back(std::move(block));
}

std::vector<TPageBlock> TAudioMixer::TakeReleasing(size_t above)
{
    std::vector<TPageBlock> taken;
    if (mReleasingBytes <= above)
        return taken;
    taken.swap(mReleasing);
    mReleasingBytes = 0;
    return taken;
}

bool TAudioMixer::Fits(const TSpare& spare, uint32_t bytes)
{
    // Twice as large in whole pages: a stereo ring serves a mono sound of the same length
    // even when the page rounding made it a little more than twice the mono one's size.
    const size_t ringBytes = spare.ring.GetSize();
    return ringBytes >= bytes && ringBytes <= TPageBlock::SizeFor(2 * static_cast<size_t>(bytes));
}

TAudioMixer::TSpare TAudioMixer::TakeSpare(uint32_t bytes)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mLastAsked = bytes;
    for (const bool silent : {true, false}) {
        for (size_t i = mSpares.size(); i-- > 0;) {
            if (mSpares[i].silent != silent || !Fits(mSpares[i], bytes))
                continue;
            TSpare spare = std::move(mSpares[i]);
            mSpares.erase(mSpares.begin() + static_cast<std::ptrdiff_t>(i));
            mSpareBytes -= spare.Bytes();
            return spare;
        }
    }
    return {};
}
