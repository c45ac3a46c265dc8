#pragma once

#include "engine/di/IInstaller.h"

// The main menu's own bindings, after the picture lists' (ImageListInstaller): the signals it hears
// from the store and the settings screen.
class MainMenuInstaller : public engine::IInstaller {
public:
    void InstallBindings(engine::Container& container) override;
};
