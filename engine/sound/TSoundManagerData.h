#pragma once

#include "engine/platform/audio/TAudioDevice.h"
#include "engine/platform/audio/TAudioMixer.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class TSoundStream;

// The state behind TSoundManager: the output device and its mixer, the stream lists, the
// volumes, the service thread and the one lock that guards them all.
//
// The lock is re-entrant: an operation that holds it calls others that take it again.
// The main thread and the service thread take it for every access to the lists, the
// volumes and any stream; the audio callback never takes it (it reads only the mixer,
// under the mixer's own lock).
class TSoundManagerData
{
public:
    TSoundManagerData() = default;
    // Stops the output first, then frees the streams' mixer.
    ~TSoundManagerData();
    TSoundManagerData(const TSoundManagerData&) = delete;
    TSoundManagerData& operator=(const TSoundManagerData&) = delete;

    // Takes and releases the lock, waiting without limit.
    void Lock() { mMutex.lock(); }
    void Unlock() { mMutex.unlock(); }
    std::recursive_mutex& Mutex() { return mMutex; }

    // Null until the output is open; the mixer outlives every stream's buffer.
    std::unique_ptr<TAudioDevice> device;
    // A device whose audio service started but whose output did not open. Stopping the
    // service can wait for the system's device watcher (SDL's ALSA driver looks for new
    // devices in 100 ms naps, and lists them anew every 5 s), which belongs neither to the
    // start nor to the main thread: the service thread lets it go as soon as it is told
    // (so the watcher no longer wakes); without a service thread it stays until the
    // manager goes.
    std::unique_ptr<TAudioDevice> unopened;
    std::unique_ptr<TAudioMixer> mixer;

    // Owning, in the order the streams were made.
    std::list<std::shared_ptr<TSoundStream>> active;
    // Streams that finished on the service thread, waiting for the main thread to free
    // them.
    std::vector<std::shared_ptr<TSoundStream>> retired;
    // What a read made ahead held last (a stream stopped or a sound freed meanwhile),
    // waiting for the main thread to free it with the retired streams.
    std::vector<std::shared_ptr<void>> leftovers;

    float master = 1.0f;
    std::map<int, float> groups;

    // Whether the device was last resumed (something sounded); it opens paused. While it
    // runs with nothing sounding, silent is set and silentSince is when that was first
    // seen (engine ms).
    bool outputRunning = false;
    bool silent = false;
    uint32_t silentSince = 0;

    // The service thread sleeps on wake between turns; stop ends it. wakeRequested (under
    // wakeMutex: a stream was added, started or resumed) ends its sleep.
    std::thread thread;
    std::atomic<bool> stop{false};
    std::mutex wakeMutex;
    std::condition_variable wake;
    bool wakeRequested = false;

    // Wakes the event loop for DispatchNotifications; empty for none.
    std::function<void()> notificationWake;

private:
    std::recursive_mutex mMutex;
};
