#pragma once

#include "engine/di/IInstaller.h"

// The bindings of every scene that shows picture lists (the list screen and the main menu): the screen
// service and the signals that the tiles and lists fire and hear.
class ImageListInstaller : public engine::IInstaller {
public:
    void InstallBindings(engine::Container& container) override;
};
