#pragma once

#include "engine/base/Result.h"

#include <SDL.h>
#include <string>

namespace engine {

// The SDL audio device, fed from the shared mixer on SDL's audio thread. Opening fails softly: the
// game then runs silent.
class SdlAudioOutput {
public:
    SdlAudioOutput() = default;
    ~SdlAudioOutput();
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    // Initialises SDL's audio part and opens the default device (32-bit float, stereo, the device's
    // rate); the mixer takes the format obtained. The reason instead when there is no device.
    Status Open();
    void Close();
    bool isOpen() const { return _device != 0; }

private:
    static void Callback(void* user, Uint8* stream, int length);

    SDL_AudioDeviceID _device = 0;
    int _channels = 2;
    bool _subsystem = false;
};

} // namespace engine
