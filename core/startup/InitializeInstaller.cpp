/*
 * Binds InitializeManager as a single, non-lazy instance when the container installs its bindings.
 */
#include "core/startup/InitializeInstaller.h"

#include "core/startup/InitializeManager.h"
#include "engine/di/Container.h"

void InitializeInstaller::InstallBindings(engine::Container& container) {
    container.Bind<InitializeManager>().AsSingle().NonLazy();
}
