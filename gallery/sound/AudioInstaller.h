#pragma once

#include "engine/di/IInstaller.h"

// Binds the run's AudioManager (the existing instance, else a new one from its template, made at once)
// and declares the music signals. Installed by every scene, so each one hands out the same service.
class AudioInstaller : public engine::IInstaller {
public:
    void InstallBindings(engine::Container& container) override;
};
