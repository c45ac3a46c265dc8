#pragma once

#include "engine/di/IInstaller.h"

// The start-up context's own binding: the main start-up.
class InitializeInstaller : public engine::IInstaller {
public:
    void InstallBindings(engine::Container& container) override;
};
