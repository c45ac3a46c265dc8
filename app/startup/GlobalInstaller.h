#pragma once

#include "engine/di/IInstaller.h"

// The services every scene uses. Installed in every scene's context and in the start-up context: what
// exists once per run is bound again by each installation, the rest is new in each context.
class GlobalInstaller : public engine::IInstaller {
public:
    void InstallBindings(engine::Container& container) override;
};
