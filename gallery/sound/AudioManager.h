#pragma once

#include "core/enums/GameEnums.h"
#include "engine/audio/AudioClip.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "ui_toolkit/windows/IButtonSound.h"

#include <map>
#include <memory>

class GameConfig;
class RuntimeGameConfig;
namespace engine {
class AudioListener;
class AudioSource;
class Container;
class SignalBus;
} // namespace engine

// The one sound service of the run, made from the template "AudioManager" (a listener and a source on
// one object) and kept across scene loads. Short sounds play by name, each at most once at a time; one
// music clip plays at a time. Sounds obey the Sounds setting, music the Musics setting. Anything missing
// (instance, table entry, clip, listener, source) silently skips the operation. Main thread only.
class AudioManager : public engine::Component,
                     public engine::IInitializable,
                     public engine::IDisposable,
                     public IButtonSound {
public:
    static constexpr const char* PrefabName = "AudioManager";

    // Registers the template "AudioManager" with engine::Templates (again: replaces it).
    static void RegisterTemplate();

    static AudioManager* Instance() { return _instance.Get(); }

    // Plays `sound` through the instance; nothing without one.
    static void PlayOneShot(GameEnums::Sounds sound);
    // The windows' open and close buttons: the `Button` sound.
    void PlayButtonSound() override { PlaySound(GameEnums::Sounds::Button); }
    // Pause and resume the music of the instance (around rewarded videos).
    static void Pause();
    static void UnPause();

    void Construct(engine::Container& container);
    // The first instance becomes the run's service and survives scene loads.
    void Initialize() override;
    void Dispose() override;

    // Plays `clip` once over anything else, when the Sounds setting is on and the clip exists.
    void PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip);
    // Starts a music clip (when Musics is on) and always fires OnPlayAudioClipSignal.
    void PlayAudio(const std::shared_ptr<engine::AudioClip>& clip);
    // Stops `clip` when it is the current one and fires OnStopAudioClipSignal; false otherwise.
    bool StopAudio(const std::shared_ptr<engine::AudioClip>& clip);
    // Stops and clears whatever clip is current (no signal).
    void StopAudio();

    // The clip `sound` plays: the configured resource when it exists, else the built-in one; null when
    // the sound table has no entry for it.
    std::shared_ptr<engine::AudioClip> ClipFor(GameEnums::Sounds sound) const;

    engine::AudioSource* audioSource() const;
    engine::AudioListener* audioListener() const;

    static void ResetForTests() { _instance = nullptr; }

protected:
    void Awake() override;

private:
    void PlaySound(GameEnums::Sounds sound);
    // In debug mode: what the audio output has played, at each change and once a second (the window tests
    // read it).
    engine::Task ReportOutput();
    bool ListenerEnabled() const;
    bool SoundsOn() const;
    bool MusicsOn() const;

    static inline engine::Ref<AudioManager> _instance;
    engine::Ref<engine::AudioListener> _audioListener;
    engine::Ref<engine::AudioSource> _audioSource;
    GameConfig* _gameConfig = nullptr;
    RuntimeGameConfig* _runtimeGameConfig = nullptr;
    engine::SignalBus* _signalBus = nullptr;
    // Per sound, the unscaled time until which it is still playing.
    std::map<GameEnums::Sounds, double> _currentSounds;
    // Made on first use, kept for the run like the instance.
    mutable std::map<GameEnums::Sounds, std::shared_ptr<engine::AudioClip>> _builtInClips;
};
