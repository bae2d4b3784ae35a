/*
 * Chooses the audio backend: the SDL device when it starts, else null.
 */
#include "engine/platform/audio/TAudioDevice.h"

#include "engine/platform/sdl/TSdlAudioDevice.h"

std::unique_ptr<TAudioDevice> TAudioDevice::Create()
{
    if (auto sdl = TSdlAudioDevice::Start())
        return sdl;
    return nullptr;
}
