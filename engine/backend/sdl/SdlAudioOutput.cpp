/*
 * Opens an SDL device whose callback pulls mixed frames from the shared mixer. Open and Close
 * track the SDL subsystem and the device separately, so a failed or repeated call leaves both in a
 * known state.
 */
#include "engine/backend/sdl/SdlAudioOutput.h"

#include "engine/audio/AudioMixer.h"

namespace engine {

SdlAudioOutput::~SdlAudioOutput() {
    Close();
}

Status SdlAudioOutput::Open() {
    if (_device != 0) {
        return Done{};
    }
    // If the device fails to open, the subsystem stays up, and a retry must not initialise it
    // twice because Close quits it once.
    if (!_subsystem) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            return Status::Failure(SDL_GetError());
        }
        _subsystem = true;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = AudioMixer::DefaultSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = AudioMixer::DefaultChannels;
    wanted.samples = 1024;
    wanted.callback = &SdlAudioOutput::Callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // The mixer resamples, so any rate the device prefers is fine; SDL converts the rest.
    _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (_device == 0) {
        return Status::Failure(SDL_GetError());
    }
    // SDL opens the device paused, so the channel count and mixer format are in place before the
    // callback first needs them.
    _channels = obtained.channels;
    AudioMixer::Shared().SetOutputFormat(obtained.freq, obtained.channels);
    SDL_PauseAudioDevice(_device, 0);
    return Done{};
}

void SdlAudioOutput::Close() {
    if (_device != 0) {
        SDL_CloseAudioDevice(_device);
        _device = 0;
    }
    if (_subsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _subsystem = false;
    }
}

void SdlAudioOutput::Callback(void* user, Uint8* stream, int length) {
    const auto* output = static_cast<const SdlAudioOutput*>(user);
    // The length is in bytes: 8192 bytes of stereo floats are 8192 / (4 * 2) = 1024 frames.
    const int frames = length / static_cast<int>(sizeof(float) * static_cast<unsigned>(output->_channels));
    AudioMixer::Shared().Render(reinterpret_cast<float*>(stream), frames);
}

} // namespace engine
