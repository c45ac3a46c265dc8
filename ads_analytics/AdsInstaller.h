#pragma once

#include "engine/di/IInstaller.h"

// Binds the ad policy (the live instance kept across scenes, else a new one from its template) and
// declares the ad signals.
class AdsInstaller : public engine::IInstaller {
public:
    void InstallBindings(engine::Container& container) override;
};
