/*
 * Plays short sounds and one music clip through a single audio source, as the settings allow. A
 * sound goes from its enum value through ClipFor to a clip, then past a still-playing check to the
 * source; music is set as the source's clip and announced on the signal bus. Construct supplies
 * the settings and the bus, Awake finds the listener and the source, and Initialize publishes the
 * object as the instance that the static calls use. Each of these pointers is tested before use,
 * so a call that comes too early skips the step that needs it.
 */
#include "gallery/sound/AudioManager.h"

#include "core/config/GameConfig.h"
#include "core/debug/DebugModeManager.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Time.h"
#include "gallery/sound/AudioSignals.h"
#include "gallery/sound/BuiltInSounds.h"

void AudioManager::RegisterTemplate() {
    engine::Templates::Register(PrefabName, [](engine::Transform* parent) {
        auto* object = engine::GameObject::Create(PrefabName, parent);
        object->AddComponent<engine::AudioListener>();
        auto* source = object->AddComponent<engine::AudioSource>();
        // The source must stay silent until a sound or music is asked for.
        source->SetPlayOnAwake(false);
        // Added last, so the listener and the source are already on the object when Awake looks
        // them up.
        object->AddComponent<AudioManager>();
        return object;
    });
}

void AudioManager::PlayOneShot(GameEnums::Sounds sound) {
    if (AudioManager* instance = Instance()) {
        instance->PlaySound(sound);
    }
}

void AudioManager::Pause() {
    AudioManager* instance = Instance();
    if (!instance || !instance->ListenerEnabled()) {
        return;
    }
    engine::AudioSource* source = instance->audioSource();
    // Without a clip no music was set, so there is nothing to pause.
    if (source && source->clip()) {
        source->Pause();
    }
}

void AudioManager::UnPause() {
    AudioManager* instance = Instance();
    if (!instance || !instance->ListenerEnabled()) {
        return;
    }
    engine::AudioSource* source = instance->audioSource();
    if (source && source->clip()) {
        source->UnPause();
    }
}

void AudioManager::Construct(engine::Container& container) {
    _gameConfig = container.Resolve<GameConfig>();
    _runtimeGameConfig = container.Resolve<RuntimeGameConfig>();
    _signalBus = container.Resolve<engine::SignalBus>();
}

void AudioManager::Awake() {
    _audioListener = GetComponent<engine::AudioListener>();
    _audioSource = GetComponent<engine::AudioSource>();
}

void AudioManager::Initialize() {
    // A later AudioManager leaves the first in place: it is not published, not kept across scene
    // loads and starts no report.
    if (!_instance) {
        _instance = this;
        engine::DontDestroyOnLoad(GetGameObject());
        if (DebugModeManager::isDebugBuild()) {
            StartTask(ReportOutput());
        }
    }
}

engine::Task AudioManager::ReportOutput() {
    // All bits set is a count no real output reaches, so the first check, a quarter of a second
    // in, already reports.
    std::uint64_t reported = ~std::uint64_t{0};
    int quietChecks = 0;
    for (;;) {
        co_await engine::WaitForSecondsRealtime{0.25f};
        const engine::AudioMixer& mixer = engine::AudioMixer::Shared();
        const std::uint64_t audible = mixer.audibleFrames();
        // At every change, and once a second while nothing changes (so a reader sees the output run).
        if (audible != reported || ++quietChecks >= 4) {
            reported = audible;
            quietChecks = 0;
            engine::Log::Info("[AudioManager] output frames " + std::to_string(mixer.renderedFrames()) +
                              " audible " + std::to_string(audible));
        }
    }
}

void AudioManager::Dispose() {
    StopAudio();
}

engine::AudioSource* AudioManager::audioSource() const {
    return _audioSource.Get();
}

engine::AudioListener* AudioManager::audioListener() const {
    return _audioListener.Get();
}

std::shared_ptr<engine::AudioClip> AudioManager::ClipFor(GameEnums::Sounds sound) const {
    // No table entry means no sound at all; an entry with an empty or unknown resource name still
    // gets the built-in clip, and so does a resource that fails to load.
    const std::string* name = _gameConfig ? _gameConfig->Sounds.Find(sound) : nullptr;
    if (!name) {
        return nullptr;
    }
    if (!name->empty() && engine::Resources::HasAsset(*name)) {
        if (auto clip = engine::Resources::Load<engine::AudioClip>(*name)) {
            return clip;
        }
    }
    // A reference into the cache: operator[] adds a null entry on first use, and a failed Create
    // leaves it null, so the next call tries again.
    auto& builtIn = _builtInClips[sound];
    if (!builtIn) {
        builtIn = BuiltInSounds::Create(sound);
    }
    return builtIn;
}

void AudioManager::PlaySound(GameEnums::Sounds sound) {
    std::shared_ptr<engine::AudioClip> clip = ClipFor(sound);
    if (!clip) {
        return;
    }
    const double now = engine::Time::unscaledTimeAsDouble();
    // The map holds end times. A 0.3 second clip started at 10.0 stores 10.3: a request at 10.2 is
    // dropped, one at 10.4 plays and stores 10.7.
    if (auto it = _currentSounds.find(sound); it != _currentSounds.end() && it->second >= now) {
        return;
    }
    // Taken even with Sounds off, so switching Sounds on mid-clip does not replay it at once.
    _currentSounds[sound] = now + clip->length();
    PlayOneShot(clip);
}

void AudioManager::PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!clip || !SoundsOn()) {
        return;
    }
    if (engine::AudioSource* source = audioSource()) {
        source->PlayOneShot(clip);
    }
}

void AudioManager::PlayAudio(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!clip) {
        return;
    }
    if (MusicsOn()) {
        if (engine::AudioSource* source = audioSource()) {
            // Setting another clip and playing end the previous music; an explicit Stop would also cut
            // the one-shots (the click that started the track).
            source->SetClip(clip);
            source->Play();
        }
    }
    if (_signalBus) {
        _signalBus->Fire(OnPlayAudioClipSignal{clip});
    }
}

bool AudioManager::StopAudio(const std::shared_ptr<engine::AudioClip>& clip) {
    engine::AudioSource* source = audioSource();
    // A null clip would match a source with no clip and announce a stop that never happened.
    if (!clip || !source || source->clip() != clip) {
        return false;
    }
    // A disabled listener skips the stop itself but not the signal, so subscribers still learn of
    // it and the caller gets true. Unlike the overload without a clip, this one leaves the clip
    // set on the source.
    if (ListenerEnabled()) {
        source->Stop();
    }
    if (_signalBus) {
        _signalBus->Fire(OnStopAudioClipSignal{clip});
    }
    return true;
}

void AudioManager::StopAudio() {
    engine::AudioSource* source = audioSource();
    if (ListenerEnabled() && source && source->clip()) {
        source->Stop();
        // Cleared so that Pause, UnPause and StopAudio(clip) no longer find music on the source.
        source->SetClip(nullptr);
    }
}

bool AudioManager::ListenerEnabled() const {
    engine::AudioListener* listener = audioListener();
    return listener && listener->enabled();
}

bool AudioManager::SoundsOn() const {
    // Without the settings the answer is off, so no sound plays before Construct; MusicsOn does
    // the same for music.
    return _runtimeGameConfig && _runtimeGameConfig->Settings().Sounds;
}

bool AudioManager::MusicsOn() const {
    return _runtimeGameConfig && _runtimeGameConfig->Settings().Musics;
}
