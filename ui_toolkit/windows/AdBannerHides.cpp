/*
 * Keeps one count shared by all windows and calls the ad service only on the steps between zero
 * and one.
 */
#include "ui_toolkit/windows/AdBannerHides.h"

#include "engine/scene/Engine.h"
#include "ui_toolkit/windows/IBannerAds.h"

void AdBannerHides::EnsureResetHandler() {
    static const bool registered = [] {
        // An engine reset frees the windows without their hooks.
        engine::Engine::AddResetHandler([] { _count = 0; });
        return true;
    }();
    (void)registered;
}

void AdBannerHides::Hide(IBannerAds* adsManager) {
    EnsureResetHandler();
    if (_count++ == 0 && adsManager) {
        adsManager->HideBanner();
    }
}

void AdBannerHides::Show(IBannerAds* adsManager) {
    // A Show with no hide outstanding stops here; at -1 the next Hide would miss its step from 0.
    if (_count <= 0) {
        return;
    }
    if (--_count == 0 && adsManager) {
        adsManager->ShowBanner();
    }
}

void AdBannerHides::Drop() {
    if (_count > 0) {
        --_count;
    }
}
