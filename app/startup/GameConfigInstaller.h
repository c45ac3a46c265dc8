/*
 * Carries the configuration from SetUpGame into the project context's container.
 */
#pragma once

#include "engine/di/IInstaller.h"

#include <memory>

class GameConfig;

// Binds the configuration asset it references.
class GameConfigInstaller : public engine::IInstaller {
public:
    explicit GameConfigInstaller(std::shared_ptr<::GameConfig> gameConfig)
        : _gameConfig(std::move(gameConfig)) {}

    void InstallBindings(engine::Container& container) override;

private:
    // Shared ownership: the configuration lives at least as long as this installer.
    std::shared_ptr<::GameConfig> _gameConfig;
};
