#pragma once

#include "engine/di/IInstaller.h"

// The remote-configuration client, the app-analytics start-up and the content-table client.
class FirebaseInstaller : public engine::IInstaller {
public:
    void InstallBindings(engine::Container& container) override;
};
