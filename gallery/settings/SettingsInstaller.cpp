/*
 * Registers the Support service as one shared instance, created without waiting for a first
 * request, and declares three signals whose subscribers are optional.
 */
#include "gallery/settings/SettingsInstaller.h"

#include "core/device/Support.h"
#include "engine/di/Container.h"
#include "gallery/settings/SettingsSignals.h"

void SettingsInstaller::InstallBindings(engine::Container& container) {
    container.Bind<Support>().AsSingle().NonLazy();
    container.DeclareSignal<HideCompletedToggleSignal>().OptionalSubscriber();
    container.DeclareSignal<GreenModeToggleSignal>().OptionalSubscriber();
    container.DeclareSignal<OnChangeHardModeSignal>().OptionalSubscriber();
}
