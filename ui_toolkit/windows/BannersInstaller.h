#pragma once

#include "engine/di/IInstaller.h"

// Declares the signal of the modal windows in the context where the windows and their listeners live.
class BannersInstaller : public engine::IInstaller {
public:
    void InstallBindings(engine::Container& container) override;
};
