/*
 * Declares the two signals on the scene's container and binds no objects; the declarations carry
 * no handlers themselves.
 */
#include "gallery/mainmenu/MainMenuInstaller.h"

#include "core/store/CheckUnlockedImageSignal.h"
#include "engine/di/Container.h"
#include "gallery/mainmenu/HideCompletedToggleSignal.h"

void MainMenuInstaller::InstallBindings(engine::Container& container) {
    container.DeclareSignal<CheckUnlockedImageSignal>();
    container.DeclareSignal<HideCompletedToggleSignal>();
}
