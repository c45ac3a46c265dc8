#pragma once

#include "engine/di/IInstaller.h"

// Typed content loading: FileManager and the StorageManager it fetches through, one of each per
// container, made on first use.
class FileManagerInstaller : public engine::IInstaller {
public:
    void InstallBindings(engine::Container& container) override;
};
