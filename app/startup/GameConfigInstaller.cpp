/*
 * Binds the pointer received at construction, which InitializeManager later resolves as
 * GameConfig.
 */
#include "app/startup/GameConfigInstaller.h"

#include "core/config/GameConfig.h"
#include "engine/di/Container.h"

void GameConfigInstaller::InstallBindings(engine::Container& container) {
    container.Bind<::GameConfig>().FromInstance(_gameConfig).NonLazy();
}
