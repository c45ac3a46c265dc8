/*
 * Declares only the signal type that UIBannerManager's open and close hooks fire.
 */
#include "ui_toolkit/windows/BannersInstaller.h"

#include "engine/di/Container.h"
#include "ui_toolkit/windows/ScrollBannerViewSignal.h"

void BannersInstaller::InstallBindings(engine::Container& container) {
    container.DeclareSignal<ScrollBannerViewSignal>();
}
