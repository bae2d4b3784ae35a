#pragma once

#include "engine/platform/audio/TAudioDevice.h"

#include <SDL.h>

// The sound output on SDL2's audio subsystem: SDL's audio thread calls the fill function
// with the device's period of frames. The format is always 16-bit stereo in the machine's
// byte order (SDL converts for the hardware); only the rate may differ from the one
// asked for.
//
// SDL2's audio thread goes on waking once a period while its device is paused (it plays
// silence itself), so pausing closes SDL's device and resuming opens it again at the rate
// settled on first, with SDL converting should the hardware now ask for another.
class TSdlAudioDevice final : public TAudioDevice
{
public:
    // Starts SDL's audio subsystem; null with a log line when SDL has no working driver
    // (SDL_AUDIODRIVER names the driver to use).
    static std::unique_ptr<TSdlAudioDevice> Start();
    ~TSdlAudioDevice() override;

    bool Open(int sampleRate, int periodFrames, TFill fill) override;
    int GetSampleRate() const override { return mSampleRate; }
    void SetPaused(bool paused) override;
    void Close() override;

private:
    TSdlAudioDevice() = default;

    // SDL's device at sampleRate; allowedChanges as SDL_OpenAudioDevice takes them. False,
    // with a log line, when none opens.
    bool OpenDevice(int sampleRate, int allowedChanges);
    static void SDLCALL OnAudio(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID mDevice = 0; // 0 while closed, and while paused after Open
    int mSampleRate = 0;           // settled at Open; kept while paused
    int mPeriodFrames = 0;
    TFill mFill; // set from Open until Close
};
