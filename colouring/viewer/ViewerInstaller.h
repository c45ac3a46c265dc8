#pragma once

#include "engine/di/IInstaller.h"

// The colouring screen's installer: binds the screen's services and declares every signal it uses.
// Scene components (camera manager, palette panel, number switcher, screenshot camera, dimming overlay,
// celebration) are made by the scene's builder, which binds them from their instances.
class ViewerInstaller : public engine::IInstaller {
public:
    void InstallBindings(engine::Container& container) override;
    // Only the signals (for contexts that bind the services themselves, e.g. tests).
    static void DeclareSignals(engine::Container& container);
};
