/*
 * Runs the sound output and the playing streams. The constructor makes this manager the one Get
 * returns and the master-volume control, and Init opens the device with a mixer that feeds its
 * callback and starts the service thread. That thread loops on Update: slow streams are decoded
 * ahead outside the lock, then, under it, every stream is refilled once the refill interval has
 * passed and finished ones are retired. It then sleeps until WakeService or the destructor wakes
 * it. The main thread frees retired streams and leftovers in DispatchNotifications, and
 * UpdateOutput pauses or resumes the device.
 */
#include "engine/sound/TSoundManager.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/platform/TTimeSource.h"
#include "engine/platform/audio/TAudioDevice.h"
#include "engine/platform/audio/TAudioMixer.h"
#include "engine/sound/TSoundManagerData.h"
#include "engine/sound/TSoundStream.h"

#include <algorithm>
#include <chrono>

namespace {

// The most recently constructed manager; the destructor clears it only while it still points at
// that manager, so a newer manager keeps its place.
TSoundManager* sInstance = nullptr;

// The device has said why it cannot play (the platform layer's own log line); this says
// what follows from it.
void LogNoOutput()
{
    TraceLog("%s", TSoundManager::kNoOutputLog);
}

// Erases stream from list (found by identity) and hands back the owning pointer; empty
// when it is not there.
template <typename TList>
std::shared_ptr<TSoundStream> TakeOut(TList& list, const TSoundStream* stream)
{
    // Matches by address only; if the same stream were listed twice, only the first entry is taken
    // out.
    auto found = std::find_if(list.begin(), list.end(),
                              [stream](const auto& held) { return held.get() == stream; });
    if (found == list.end())
        return nullptr;
    std::shared_ptr<TSoundStream> taken = std::move(*found);
    list.erase(found);
    return taken;
}

bool InGroup(const TSoundStream& stream, int group)
{
    // Group -1 matches every stream, which is how StopGroup and PauseGroup act on all groups.
    return group == -1 || stream.GetGroup() == group;
}

} // namespace

TSoundManager::TSoundManager(TDeviceMaker makeDevice, bool serviceThread)
    : mData(std::make_unique<TSoundManagerData>()), mMakeDevice(std::move(makeDevice)),
      mServiceThread(serviceThread)
{
    sInstance = this;
    TMasterVolume::Install(this);
}

TSoundManager::~TSoundManager()
{
    TMasterVolume::Install(nullptr);
    {
        // Setting stop while holding wakeMutex means the service thread cannot check its wake
        // condition, miss the flag and then sleep with no time limit.
        std::lock_guard<std::recursive_mutex> lock(mData->Mutex());
        std::lock_guard<std::mutex> wake(mData->wakeMutex);
        mData->stop = true;
    }
    mData->wake.notify_all();
    if (mData->thread.joinable())
        mData->thread.join();
    // Set only after the join, so the stream destructors run below see it and skip StreamFinished;
    // no callback reaches the game during teardown.
    mShuttingDown = true;
    {
        // The streams go while the manager still stands (they take its lock); then the
        // output closes and the mixer goes.
        std::lock_guard<std::recursive_mutex> lock(mData->Mutex());
        // The lists are swapped out before any stream is freed, so a stream destructor that calls
        // back into the manager (RemoveStream, for instance) finds empty members rather than a
        // list being erased. The recursive lock lets those destructors take it again.
        std::vector<std::shared_ptr<TSoundStream>> retired;
        retired.swap(mData->retired);
        retired.clear();
        std::vector<std::shared_ptr<void>> leftovers;
        leftovers.swap(mData->leftovers);
        leftovers.clear();
        std::list<std::shared_ptr<TSoundStream>> active;
        active.swap(mData->active);
        active.clear();
    }
    // The data's destructor stops the output before freeing the mixer, so the device callback
    // never runs against a freed mixer. Get still returns this manager until the next line.
    mData.reset();
    if (sInstance == this)
        sInstance = nullptr;
}

TSoundManager* TSoundManager::Get()
{
    return sInstance;
}

bool TSoundManager::Init()
{
    std::lock_guard<std::recursive_mutex> lock(mData->Mutex());
    // Only success is remembered. After a failed open, a later call tries to open the output
    // again, and the already running thread is not started twice.
    if (mInitialised)
        return true;
    if (mServiceThread && !mData->thread.joinable())
        mData->thread = std::thread(&TSoundManager::RunServiceThread, this);
    // Restarting the clock makes the first refill come one full interval after Init.
    mServiceClock.Stop();
    mServiceClock.Start();
    mInitialised = OpenOutput();
    return mInitialised;
}

bool TSoundManager::OpenOutput()
{
    // An injected maker takes precedence over the platform default. A null result counts as having
    // no output.
    std::unique_ptr<TAudioDevice> device = mMakeDevice ? mMakeDevice() : TAudioDevice::Create();
    if (!device) {
        LogNoOutput();
        return false;
    }
    // The device calls back only after it is unpaused, and the mixer is in place by then.
    auto mixer = std::make_unique<TAudioMixer>(kOutputRate);
    // The callback captures a raw pointer. This holds because the mixer moves into mData alongside
    // the device, and the device is stopped before the mixer is freed.
    TAudioMixer* target = mixer.get();
    if (!device->Open(kOutputRate, kPeriodFrames,
                      [target](int16_t* frames, int count) { target->MixInto(frames, count); })) {
        LetUnopenedGo(std::move(device));
        return false;
    }
    // A device that opened at too low a rate is closed and handled like a failed open; the mixer
    // is dropped with this scope.
    if (device->GetSampleRate() < TAudioMixer::kMinSampleRate) {
        TraceLog("sound: the audio device plays at %d Hz, below the mixer's lowest rate of %d Hz",
                 device->GetSampleRate(), TAudioMixer::kMinSampleRate);
        device->Close();
        LetUnopenedGo(std::move(device));
        return false;
    }
    // The device may grant a rate other than kOutputRate, and the mixer resamples to the rate
    // actually granted.
    mixer->SetOutputRate(device->GetSampleRate());
    mData->mixer = std::move(mixer);
    mData->device = std::move(device);
    // The output stays paused until something sounds (UpdateOutput).
    mData->outputRunning = false;
    return true;
}

void TSoundManager::LetUnopenedGo(std::unique_ptr<TAudioDevice> device)
{
    LogNoOutput();
    mData->unopened = std::move(device);
    // The service thread frees the device on its next turn, outside the lock. Without that thread,
    // the device stays in unopened until the manager is destroyed.
    if (mData->thread.joinable())
        WakeService();
}

void TSoundManager::RunServiceThread()
{
    TSoundManagerData& data = *mData;
    while (!data.stop) {
        bool playing = false;
        int untilRefill = kRefillIntervalMs;
        std::unique_ptr<TAudioDevice> unopened;
        TAudioMixer* mixer = nullptr;
        // Update takes the lock itself, and lets it go while it decodes.
        if (!data.stop)
            Update();
        {
            std::lock_guard<std::recursive_mutex> lock(data.Mutex());
            // These values are read under the lock and used after it is released. A playing stream
            // means a timed sleep; otherwise the thread waits until it is woken.
            playing = IsAnyStreamPlaying();
            untilRefill = TimeUntilRefill();
            unopened = std::move(data.unopened);
            mixer = data.mixer.get();
        }
        // Outside the lock: the audio service may take a while to stop.
        unopened.reset();
        // Outside the lock too, so that a stream the main thread starts meanwhile does not
        // wait; the mixer stays until this thread has been joined.
        if (mixer != nullptr)
            mixer->PrepareMemory();
        std::unique_lock<std::mutex> wake(data.wakeMutex);
        // The predicate covers wakes that come while the thread is busy in Update: wakeRequested
        // stays true, so the next wait returns at once instead of sleeping through it.
        const auto woken = [&data] { return data.stop.load() || data.wakeRequested; };
        if (playing)
            data.wake.wait_for(wake, std::chrono::milliseconds(untilRefill), woken);
        else
            data.wake.wait(wake, woken);
        // Also cleared after a timed-out wait, so a stale request does not cut the next sleep
        // short.
        data.wakeRequested = false;
    }
}

bool TSoundManager::IsAnyStreamPlaying() const
{
    return std::any_of(
        mData->active.begin(), mData->active.end(),
        [](const std::shared_ptr<TSoundStream>& stream) { return !stream->IsPaused(); });
}

int TSoundManager::TimeUntilRefill()
{
    // Service refills once the clock has passed the interval.
    const int elapsed = mServiceClock.GetTime();
    // Service refills only once the elapsed time exceeds 500 ms. Waiting 501 - elapsed lands on
    // that moment. For example, elapsed 200 gives 301 and elapsed 700 gives 1. The upper bound of
    // 501 also caps the wait if the clock reads less than zero.
    return std::clamp(kRefillIntervalMs + 1 - elapsed, 1, kRefillIntervalMs + 1);
}

void TSoundManager::WakeService()
{
    {
        std::lock_guard<std::mutex> wake(mData->wakeMutex);
        mData->wakeRequested = true;
    }
    mData->wake.notify_all();
}

void TSoundManager::OnPlaybackStarted()
{
    std::lock_guard<std::recursive_mutex> lock(mData->Mutex());
    // The device is resumed before the thread wakes, so the first refill goes to a device that is
    // already running.
    UpdateOutput();
    WakeService();
}

void TSoundManager::UpdateOutput()
{
    std::lock_guard<std::recursive_mutex> lock(mData->Mutex());
    if (!mData->device || !mData->mixer)
        return;
    // Any sound resets the silence timer, so a later quiet spell is measured from its own start.
    if (mData->mixer->IsSounding()) {
        mData->silent = false;
        if (!mData->outputRunning) {
            mData->outputRunning = true;
            mData->device->SetPaused(false);
        }
        return;
    }
    if (!mData->outputRunning)
        return;
    const uint32_t now = TTimeSource::Now();
    if (!mData->silent) {
        mData->silent = true;
        mData->silentSince = now;
    }
    // Unsigned subtraction keeps the gap right across a wrap of the time source. For example,
    // silentSince 1000 and now 2999 keeps running, while now 3000 pauses.
    if (now - mData->silentSince < static_cast<uint32_t>(kOutputRestAfterMs))
        return;
    mData->outputRunning = false;
    mData->device->SetPaused(true);
}

bool TSoundManager::IsOutputRunning() const
{
    std::lock_guard<std::recursive_mutex> lock(mData->Mutex());
    return mData->device != nullptr && mData->outputRunning;
}

void TSoundManager::Update()
{
    // Read-ahead comes first, so a finished ahead-buffer is ready when Service's refill calls
    // FillHalf, which copies it instead of decoding under the lock.
    ReadStreamsAhead();
    Service();
}

void TSoundManager::ReadStreamsAhead()
{
    struct TRead
    {
        std::shared_ptr<TSoundStream> stream;
        std::shared_ptr<void> source;
    };
    std::vector<TRead> reads;
    {
        std::lock_guard<std::recursive_mutex> lock(mData->Mutex());
        // HoldSource pins the sound's data as well as the stream, so neither is freed while it is
        // read without the lock.
        for (const std::shared_ptr<TSoundStream>& stream : mData->active) {
            if (stream->WantsReadAhead())
                reads.push_back({stream, stream->HoldSource()});
        }
    }
    if (reads.empty())
        return;
    // Only this thread refills a playing stream, so nothing else uses its spooler now; a
    // stream stopped meanwhile reads into memory nobody copies.
    for (const TRead& read : reads)
        read.stream->ReadAhead();
    // The lock is taken again before letting go, because LetGoOf's use_count test is only sound
    // while no other owner can change.
    std::lock_guard<std::recursive_mutex> lock(mData->Mutex());
    for (TRead& read : reads) {
        // If this read was the last holder, LetGoOf moves it into leftovers, so a destructor never
        // runs on the service thread; the main thread frees it in DispatchNotifications.
        LetGoOf(std::move(read.source));
        LetGoOf(std::move(read.stream));
    }
}

void TSoundManager::LetGoOf(std::shared_ptr<void> held)
{
    // Every other owner changes under the lock: a count of one stays one.
    if (held.use_count() != 1)
        return;
    mData->leftovers.push_back(std::move(held));
    // Wakes the event loop so the leftover is freed on the main thread without waiting for the
    // next idle turn.
    if (mData->notificationWake)
        mData->notificationWake();
}

void TSoundManager::Service()
{
    std::lock_guard<std::recursive_mutex> lock(mData->Mutex());
    // For example, a clock reading of 500 ms returns here, while 501 ms refills.
    if (mServiceClock.GetTime() <= kRefillIntervalMs)
        return;
    // A stream that finishes leaves the list; the walk then starts over.
    bool finished = true;
    while (finished) {
        finished = false;
        mServiceClock.Stop();
        mServiceClock.Start();
        for (const std::shared_ptr<TSoundStream>& stream : mData->active) {
            // A false return means the playback ended: the stream is moved to retired, where the
            // main thread frees it, ending the playback on that thread.
            if (!stream->Refill(false)) {
                RetireStream(stream.get());
                finished = true;
                break;
            }
        }
    }
}

void TSoundManager::DispatchNotifications()
{
    std::lock_guard<std::recursive_mutex> lock(mData->Mutex());
    // Freeing a stream ends its playback, which may reach back into the manager; the list
    // is emptied before any stream goes.
    std::vector<std::shared_ptr<TSoundStream>> finished;
    // The recursive lock is still held while the streams are destroyed, and their destructors take
    // it again without deadlock.
    finished.swap(mData->retired);
    finished.clear();
    std::vector<std::shared_ptr<void>> leftovers;
    leftovers.swap(mData->leftovers);
    leftovers.clear();
    // Runs after freeing, so streams that ended in this turn count toward the silence that pauses
    // the output.
    UpdateOutput();
}

void TSoundManager::SetActive(bool active)
{
    std::lock_guard<std::recursive_mutex> lock(mData->Mutex());
    mActive = active;
    for (const std::shared_ptr<TSoundStream>& stream : mData->active) {
        // Suspend leaves streams the game paused alone; on return, only suspended streams resume,
        // and they are given their group volumes again.
        stream->Suspend(!active);
        if (active)
            ApplyVolumes();
    }
    UpdateOutput();
}

void TSoundManager::SetMasterVolume(float volume)
{
    std::lock_guard<std::recursive_mutex> lock(mData->Mutex());
    mData->master = volume;
    ApplyVolumes();
}

void TSoundManager::SetGroupVolume(int group, float volume)
{
    std::lock_guard<std::recursive_mutex> lock(mData->Mutex());
    mData->groups[group] = volume;
    ApplyVolumes();
}

float TSoundManager::GetGroupVolume(int group) const
{
    std::lock_guard<std::recursive_mutex> lock(mData->Mutex());
    // For example, master 0.8 with group 0.5 gives 0.4, and a group with no stored volume gives
    // 0.8.
    auto found = mData->groups.find(group);
    if (found == mData->groups.end())
        return mData->master;
    return mData->master * found->second;
}

void TSoundManager::StopGroup(int group)
{
    std::lock_guard<std::recursive_mutex> lock(mData->Mutex());
    auto& active = mData->active;
    for (auto it = active.begin(); it != active.end();) {
        // Stopping removes the stream from the list: step past it first.
        auto next = std::next(it);
        if (InGroup(**it, group))
            (*it)->Stop(false);
        it = next;
    }
    UpdateOutput();
}

void TSoundManager::PauseGroup(bool pause, int group)
{
    std::lock_guard<std::recursive_mutex> lock(mData->Mutex());
    for (const std::shared_ptr<TSoundStream>& stream : mData->active) {
        if (InGroup(*stream, group))
            stream->SetPaused(pause);
    }
    // Resumed streams are given their current group volumes, since a volume change may have
    // happened while they were paused.
    if (!pause)
        ApplyVolumes();
    UpdateOutput();
}

void TSoundManager::AddStream(const std::shared_ptr<TSoundStream>& stream)
{
    std::lock_guard<std::recursive_mutex> lock(mData->Mutex());
    // The list shares ownership with the caller. The wake ends an untimed sleep so the thread
    // starts timing refills for the new stream.
    mData->active.push_back(stream);
    WakeService();
}

void TSoundManager::RemoveStream(const TSoundStream* stream)
{
    std::lock_guard<std::recursive_mutex> lock(mData->Mutex());
    // The stream is freed once both lists are consistent again.
    std::shared_ptr<TSoundStream> fromActive = TakeOut(mData->active, stream);
    // A stream in neither list yields two empty pointers, and nothing happens.
    std::shared_ptr<TSoundStream> fromRetired = TakeOut(mData->retired, stream);
}

void TSoundManager::RetireStream(const TSoundStream* stream)
{
    std::lock_guard<std::recursive_mutex> lock(mData->Mutex());
    std::shared_ptr<TSoundStream> found = TakeOut(mData->active, stream);
    // A stream that was already retired or removed is ignored, so one stream is never retired
    // twice.
    if (!found)
        return;
    mData->retired.push_back(std::move(found));
    if (mData->notificationWake)
        mData->notificationWake();
}

void TSoundManager::SetNotificationWake(std::function<void()> wake)
{
    std::lock_guard<std::recursive_mutex> lock(mData->Mutex());
    mData->notificationWake = std::move(wake);
}

void TSoundManager::ApplyVolume(TSoundStream& stream)
{
    std::lock_guard<std::recursive_mutex> lock(mData->Mutex());
    const float volume = GetGroupVolume(stream.GetGroup());
    // For example, a volume of 0.8 is set to 0.75 and then 0.8, and 0.3 is set to 0.35 and then
    // 0.3, so the second call always differs from the first.
    stream.SetVolume(volume < 0.5f ? volume + 0.05f : volume - 0.05f);
    stream.SetVolume(volume);
}

void TSoundManager::ApplyVolumes()
{
    std::lock_guard<std::recursive_mutex> lock(mData->Mutex());
    for (const std::shared_ptr<TSoundStream>& stream : mData->active)
        ApplyVolume(*stream);
}

TAudioMixer* TSoundManager::GetMixer()
{
    // Takes no lock. The pointer changes only in OpenOutput, which runs under the lock in Init.
    return mData->mixer.get();
}

size_t TSoundManager::GetStreamCount() const
{
    std::lock_guard<std::recursive_mutex> lock(mData->Mutex());
    return mData->active.size();
}

size_t TSoundManager::GetRetiredCount() const
{
    std::lock_guard<std::recursive_mutex> lock(mData->Mutex());
    return mData->retired.size();
}

void TSoundManager::Lock()
{
    mData->Lock();
}

void TSoundManager::Unlock()
{
    mData->Unlock();
}

void LockSoundManager()
{
    // Does nothing when no manager exists, so callers can bracket work with these calls at any
    // time.
    if (TSoundManager* manager = TSoundManager::Get())
        manager->Lock();
}

void UnlockSoundManager()
{
    if (TSoundManager* manager = TSoundManager::Get())
        manager->Unlock();
}
