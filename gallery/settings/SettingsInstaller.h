#pragma once

#include "engine/di/IInstaller.h"

// The settings' signals (hide completed, power saving, hard mode) and the support mail service.
class SettingsInstaller : public engine::IInstaller {
public:
    void InstallBindings(engine::Container& container) override;
};
