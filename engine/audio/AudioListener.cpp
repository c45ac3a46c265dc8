/*
 * Passes the global volume and pause switches on to the shared mixer and keeps its listener count
 * in step with enabling, so each OnEnable needs one matching OnDisable.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioMixer.h"

namespace engine {

float AudioListener::volume() {
    return AudioMixer::Shared().masterVolume();
}

void AudioListener::SetVolume(float volume) {
    AudioMixer::Shared().SetMasterVolume(volume);
}

bool AudioListener::pause() {
    return AudioMixer::Shared().paused();
}

void AudioListener::SetPause(bool paused) {
    AudioMixer::Shared().SetPaused(paused);
}

void AudioListener::OnEnable() {
    AudioMixer::Shared().AddListener();
}

void AudioListener::OnDisable() {
    AudioMixer::Shared().RemoveListener();
}

} // namespace engine
