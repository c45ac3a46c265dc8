#include "ui_toolkit/windows/AdBannerHides.h"

#include "ads_analytics/AdsManager.h"
#include "engine/scene/Engine.h"

void AdBannerHides::EnsureResetHandler() {
    static const bool registered = [] {
        // An engine reset frees the windows without their hooks.
        engine::Engine::AddResetHandler([] { _count = 0; });
        return true;
    }();
    (void)registered;
}

void AdBannerHides::Hide(AdsManager* adsManager) {
    EnsureResetHandler();
    if (_count++ == 0 && adsManager) {
        adsManager->HideBanner();
    }
}

void AdBannerHides::Show(AdsManager* adsManager) {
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
