/*
 * Binds the start-up manager as non-lazy, so it is created without anyone having to resolve it.
 */
#include "app/startup/InitializeInstaller.h"

#include "app/startup/InitializeManager.h"
#include "engine/di/Container.h"

void InitializeInstaller::InstallBindings(engine::Container& container) {
    container.Bind<InitializeManager>().AsSingle().NonLazy();
}
