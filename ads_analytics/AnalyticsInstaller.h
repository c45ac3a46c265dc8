#pragma once

#include "engine/di/IInstaller.h"

// Binds the attribution forwarding (the run's instance, created at once) and the analytics hub: the
// live hub when one exists (injected again), else a new component on a new object, created at once.
class AnalyticsInstaller : public engine::IInstaller {
public:
    void InstallBindings(engine::Container& container) override;
};
