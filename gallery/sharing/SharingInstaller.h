#pragma once

#include "engine/di/IInstaller.h"

// The colouring scene's result-menu services: the replay video's recorder (its creation sweeps the old
// videos). The scene binds the menu, the rate dialog and the video camera from their instances.
class SharingInstaller : public engine::IInstaller {
public:
    void InstallBindings(engine::Container& container) override;
};
