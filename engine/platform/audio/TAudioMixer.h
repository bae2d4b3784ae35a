#pragma once

// The engine's software mixer: it stands where a sound card mixed its secondary buffers.
// Every playing TAudioBuffer is stepped through at its own rate relative to the output
// rate, with linear interpolation between neighbouring frames, multiplied by its gain and
// summed into 16-bit stereo (mono feeds both sides at full level; there is no panning);
// the sum is clipped to the 16-bit range.
//
// The output device's callback calls MixInto on the audio thread. The buffers' operations
// come from the engine's threads. One mutex of the mixer's own guards the list of buffers
// and their playing state; MixInto holds it for one call and takes nothing else, so the
// audio thread never waits for an engine lock, and an engine thread waits at most one
// mixing call.

#include "engine/platform/audio/TPageBlock.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class TAudioBuffer;

class TAudioMixer
{
public:
    // Rates a buffer may have, in frames per second.
    static constexpr int kMinSampleRate = 1000;
    static constexpr int kMaxSampleRate = 384000;
    // The largest buffer, in bytes.
    static constexpr uint32_t kMaxBufferBytes = 0x0FFFFFFF;
    // The most bytes of memory the mixer keeps from buffers that are gone. A new buffer
    // of about the same size takes such memory instead of fresh pages from the system,
    // so that a game playing short sounds one after another does not pay for touching
    // (and then handing back) a few hundred kilobytes each time.
    static constexpr size_t kMostSpareBytes = 2 * 1024 * 1024;
    // The spares PrepareMemory keeps ready for the size of the last buffer made: two, as
    // two sounds may start within one turn of the sound service.
    static constexpr int kPreparedSpares = 2;

    explicit TAudioMixer(int outputRate);
    // Every buffer must be gone first.
    ~TAudioMixer();
    TAudioMixer(const TAudioMixer&) = delete;
    TAudioMixer& operator=(const TAudioMixer&) = delete;

    int GetOutputRate() const;
    // The output device may settle on another rate than asked for; playing buffers keep
    // their positions and step at the new rate from the next mixing call.
    void SetOutputRate(int outputRate);

    // A stopped buffer of bytes bytes of silence at sampleRate with 1 or 2 channels of
    // bitsPerSample bits (only 16 is accepted). bytes must be a positive multiple of the
    // frame size. Null with a log line when the format is refused or the system gives no
    // memory for it. The buffer must be destroyed before the mixer.
    std::unique_ptr<TAudioBuffer> CreateBuffer(int sampleRate, int channels, int bitsPerSample,
                                               uint32_t bytes);

    // Writes frameCount frames of interleaved 16-bit stereo into out: the sum of every
    // playing buffer, or silence. Runs on the audio thread; allocates nothing.
    void MixInto(int16_t* out, int frameCount);

    // Buffers that exist (playing or not); for tests.
    size_t GetBufferCount() const;
    // Does the mixer's work on memory off the threads that make and end buffers, where
    // touching and unmapping pages costs them nothing: makes spares of the size of the
    // last buffer made, with their pages touched, until kPreparedSpares spares fit that
    // size or more would pass kMostSpareBytes; then gives back to the system the memory
    // the mixer let go of, and silences the spares that buffers left. The sound service
    // calls it between its turns; never from the audio thread.
    void PrepareMemory();
    // Bytes of memory kept from buffers that are gone, for the next buffers; for tests.
    size_t GetSpareBytes() const;
    // Bytes of memory let go of and not yet given back to the system; for tests. When no
    // PrepareMemory comes round, the thread that lets go of more than kMostSpareBytes
    // gives it all back itself.
    size_t GetReleasingBytes() const;
    // Whether a buffer plays: without one the output carries only silence.
    bool IsSounding() const;

private:
    friend class TAudioBuffer;

    // The memory of a buffer that went, or one made ready for the next.
    struct TSpare
    {
        TPageBlock ring;
        TPageBlock staging;
        bool silent = false; // the ring holds only silence
        size_t Bytes() const { return ring.GetSize() + staging.GetSize(); }
    };

    void Add(TAudioBuffer* buffer);
    // Takes buffer out of the mix and keeps its memory as a spare.
    void Remove(TAudioBuffer* buffer);
    // Whether spare's ring holds bytes bytes without being more than twice as large (in
    // whole pages).
    static bool Fits(const TSpare& spare, uint32_t bytes);
    // One step of PrepareMemory: false when no spare was wanted or none could be made.
    bool PrepareOneSpare();
    // Another step: silences the ring of the latest spare a buffer left; false when every
    // spare is silent already.
    bool SilenceOneSpare();
    // The latest spare that fits bytes, a silent one first, or an empty one; remembers
    // bytes for PrepareMemory.
    TSpare TakeSpare(uint32_t bytes);
    // Lets go of the pages of spare past what a buffer of bytes bytes uses.
    void ReleaseSurplus(TSpare& spare, uint32_t bytes);
    // Under mMutex: keeps spare, then lets go of the oldest spares while the spares pass
    // kMostSpareBytes.
    void KeepSpare(TSpare spare);
    // Under mMutex: block waits to be given back to the system. Unmapping takes a while
    // (about a millisecond for a few hundred kilobytes on some systems): never under the
    // lock the audio thread waits for, and best not on the thread that plays sounds.
    void Release(TPageBlock block);
    // Under mMutex: every block waiting to be given back when their bytes pass above, for
    // the caller to destroy after the lock; else nothing.
    std::vector<TPageBlock> TakeReleasing(size_t above);

    mutable std::mutex mMutex;
    std::vector<TAudioBuffer*> mBuffers; // every live buffer, under mMutex
    int mOutputRate;                     // under mMutex
    std::vector<TSpare> mSpares;         // oldest first, under mMutex
    size_t mSpareBytes = 0;              // their Bytes(), under mMutex
    uint32_t mLastAsked = 0;             // bytes of the last buffer made, under mMutex
    std::vector<TPageBlock> mReleasing;  // let go of, to be unmapped, under mMutex
    size_t mReleasingBytes = 0;          // their sizes, under mMutex
};
