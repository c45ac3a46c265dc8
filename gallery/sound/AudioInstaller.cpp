/*
 * Makes one sound service reachable from the scene's container, under its own type and as
 * IButtonSound for the windows, and declares the two signals that music playback fires.
 */
#include "gallery/sound/AudioInstaller.h"

#include "engine/di/Container.h"
#include "engine/scene/Templates.h"
#include "gallery/sound/AudioManager.h"
#include "gallery/sound/AudioSignals.h"

void AudioInstaller::InstallBindings(engine::Container& container) {
    if (AudioManager* instance = AudioManager::Instance()) {
        container.Bind<AudioManager>().FromInstance(instance).As<IButtonSound>().AsSingle().NonLazy();
    } else {
        // FromTemplate finds the template by PrefabName, so it has to be registered before the
        // binding is made.
        if (!engine::Templates::Has(AudioManager::PrefabName)) {
            AudioManager::RegisterTemplate();
        }
        container.Bind<AudioManager>()
            .FromTemplate(AudioManager::PrefabName)
            .As<IButtonSound>()
            .AsSingle()
            .NonLazy();
    }
    container.DeclareSignal<OnPlayAudioClipSignal>().OptionalSubscriber();
    container.DeclareSignal<OnStopAudioClipSignal>().OptionalSubscriber();
}
