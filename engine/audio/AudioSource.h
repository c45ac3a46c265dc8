#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace engine {

// Plays clips through the shared mixer: one current clip (Play, Stop, Pause, UnPause, loop) and any
// number of one-shots layered over it. Stop ends the one-shots too. Disabling or destroying the
// source stops everything it plays; play on awake starts the clip again when it is enabled.
class AudioSource : public Component {
public:
    const std::shared_ptr<AudioClip>& clip() const { return _clip; }
    // A different clip stops the current one.
    void SetClip(std::shared_ptr<AudioClip> clip);

    float volume() const { return _volume; }
    // 0..1, also for what is playing now.
    void SetVolume(float volume);
    float pitch() const { return _pitch; }
    // Playback speed, 0.01..3.
    void SetPitch(float pitch);
    bool loop() const { return _loop; }
    void SetLoop(bool loop);
    bool mute() const { return _mute; }
    void SetMute(bool mute);
    bool playOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }

    // Starts the clip from its beginning. Logged and ignored without a clip or while the source is
    // not active and enabled.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays `clip` once at volume * volumeScale, overlapping whatever else plays.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);

    // The current clip is playing (not paused, not ended).
    bool isPlaying() const;
    // Seconds into the current clip; 0 when it is not playing.
    float time() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot {
        AudioMixer::VoiceId voice = 0;
        float scale = 1.0f;
    };

    bool CanPlay(const char* operation) const;
    float Level(float scale) const;
    void ForgetEndedOneShots();
    void StopAll();

    std::shared_ptr<AudioClip> _clip;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;
    bool _mute = false;
    bool _playOnAwake = false;
    bool _paused = false;
    AudioMixer::VoiceId _voice = 0;
    std::vector<OneShot> _oneShots;
};

} // namespace engine
