/*
 * Steers voices in the shared mixer, which holds the sound data and the playing position; the
 * source keeps only their ids. _voice is the current clip's voice, 0 when there is none, and each
 * one-shot is stored with its own volume scale. Every level sent to the mixer comes from Level,
 * where volume, scale and mute meet, and a change of volume or pitch is pushed to the voices
 * already started. Starting a sound needs an active, enabled source, while disabling and
 * destroying both end in StopAll.
 */
#include "engine/audio/AudioSource.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again leaves its voice playing.
    if (clip == _clip) {
        return;
    }
    AudioMixer::Shared().Stop(_voice);
    _voice = 0;
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    // std::clamp would let NaN through, so the finite test comes first; infinity also ends up as
    // 0, not 1.
    _volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    AudioMixer& mixer = AudioMixer::Shared();
    mixer.SetVolume(_voice, Level(1.0f));
    for (const OneShot& shot : _oneShots) {
        mixer.SetVolume(shot.voice, Level(shot.scale));
    }
}

void AudioSource::SetPitch(float pitch) {
    // A refused pitch keeps the old one, while a finite one is clamped, so 5 becomes 3.
    if (!std::isfinite(pitch)) {
        Log::Error("AudioSource: the pitch must be a finite number");
        return;
    }
    _pitch = std::clamp(pitch, 0.01f, 3.0f);
    AudioMixer& mixer = AudioMixer::Shared();
    mixer.SetPitch(_voice, _pitch);
    for (const OneShot& shot : _oneShots) {
        mixer.SetPitch(shot.voice, _pitch);
    }
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    AudioMixer::Shared().SetLoop(_voice, loop);
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    // _volume stays as it was, so sending it again silences every voice through Level when muted
    // and brings back the old levels when unmuted.
    SetVolume(_volume);
}

bool AudioSource::CanPlay(const char* operation) const {
    if (!isActiveAndEnabled()) {
        Log::Warning(std::string("AudioSource.") + operation + ": the source is not active and enabled");
        return false;
    }
    return true;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) {
        return;
    }
    AudioMixer& mixer = AudioMixer::Shared();
    mixer.Stop(_voice);
    // Cleared before the clip is checked, so a Play without a clip still ends the previous sound
    // and leaves no stale id.
    _voice = 0;
    _paused = false;
    if (!_clip || !_clip->pcm()) {
        Log::Warning("AudioSource.Play: no clip");
        return;
    }
    _voice = mixer.Start(_clip->pcm(), {Level(1.0f), _pitch, _loop, false});
}

void AudioSource::Stop() {
    StopAll();
}

void AudioSource::Pause() {
    // The mixer counts a paused voice as active, so isPlaying needs this flag to tell the two
    // apart.
    _paused = true;
    AudioMixer& mixer = AudioMixer::Shared();
    mixer.SetPaused(_voice, true);
    for (const OneShot& shot : _oneShots) {
        mixer.SetPaused(shot.voice, true);
    }
}

void AudioSource::UnPause() {
    _paused = false;
    AudioMixer& mixer = AudioMixer::Shared();
    mixer.SetPaused(_voice, false);
    for (const OneShot& shot : _oneShots) {
        mixer.SetPaused(shot.voice, false);
    }
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!CanPlay("PlayOneShot")) {
        return;
    }
    if (!clip || !clip->pcm()) {
        Log::Warning("AudioSource.PlayOneShot: no clip");
        return;
    }
    // One-shots that end by themselves are dropped only here, which keeps the list from growing
    // with each call.
    ForgetEndedOneShots();
    // The scale has no upper limit; Level clamps the product instead. With scale 1.5, volume 1
    // gives 1, and lowering the volume to 0.4 later gives 0.6.
    const float scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
    const AudioMixer::VoiceId voice =
        AudioMixer::Shared().Start(clip->pcm(), {Level(scale), _pitch, false, false});
    // Start returns 0 for an empty pcm, and 0 is never a voice, so it is not stored.
    if (voice != 0) {
        _oneShots.push_back({voice, scale});
    }
}

bool AudioSource::isPlaying() const {
    return _voice != 0 && !_paused && AudioMixer::Shared().IsActive(_voice);
}

float AudioSource::time() const {
    const auto position = _voice != 0 ? AudioMixer::Shared().Position(_voice) : std::nullopt;
    return position ? static_cast<float>(*position) : 0.0f;
}

void AudioSource::OnEnable() {
    // Testing the clip here keeps an enabled source without one from logging Play's warning.
    if (_playOnAwake && _clip) {
        Play();
    }
}

void AudioSource::OnDisable() {
    StopAll();
}

void AudioSource::OnDestroy() {
    StopAll();
}

float AudioSource::Level(float scale) const {
    return _mute ? 0.0f : std::clamp(_volume * scale, 0.0f, 1.0f);
}

void AudioSource::ForgetEndedOneShots() {
    const AudioMixer& mixer = AudioMixer::Shared();
    std::erase_if(_oneShots, [&mixer](const OneShot& shot) { return !mixer.IsActive(shot.voice); });
}

void AudioSource::StopAll() {
    AudioMixer& mixer = AudioMixer::Shared();
    mixer.Stop(_voice);
    _voice = 0;
    _paused = false;
    for (const OneShot& shot : _oneShots) {
        mixer.Stop(shot.voice);
    }
    _oneShots.clear();
}

} // namespace engine
