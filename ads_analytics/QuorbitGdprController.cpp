/*
 * Runs the consent check and reports its end. Initialize makes the platform and asks it; a yes
 * raises the show event and waits for the window's accept, a no settles consent at once. Both ways
 * end in AfterInitializeCallbacks.
 */
#include "ads_analytics/QuorbitGdprController.h"

#include "ads_analytics/ApplovinGdprPlatform.h"
#include "ads_analytics/ApplovinWrapper.h"

QuorbitGdprController::QuorbitGdprController(IGdprPlatformView* gdprWindowView, std::string overrideGdprKey)
    : _gdprWindowView(gdprWindowView), _overrideGdprKey(std::move(overrideGdprKey)) {
    if (_gdprWindowView) {
        _windowAccept = _gdprWindowView->OnGdprWindowAccept().Subscribe([this] { OnAcceptGdpr(); });
    }
}

engine::Event<>& QuorbitGdprController::OnGdprShouldShow() {
    // Built at the first call, so subscribers may come before any controller exists.
    static engine::Event<> event;
    return event;
}

engine::Event<bool>& QuorbitGdprController::OnGdprSuccessAccepted() {
    static engine::Event<bool> event;
    return event;
}

void QuorbitGdprController::Initialize() {
    _instance = std::make_unique<ApplovinGdprPlatform>(_overrideGdprKey);
    _instance->RequestToCheckShouldShowGDPR([](bool shouldShow) {
        if (shouldShow) {
            OnGdprShouldShow().Invoke();
        } else {
            AfterInitializeCallbacks();
        }
    });
}

void QuorbitGdprController::OnAcceptGdpr() {
    if (_instance) {
        _instance->OnGdprClickedAccept();
    }
    AfterInitializeCallbacks();
}

void QuorbitGdprController::AfterInitializeCallbacks() {
    // Ad units may be asked for from now on.
    if (ApplovinWrapper* wrapper = ApplovinWrapper::Instance()) {
        wrapper->SetConsentSettled(true);
    }
    // Raised after the wrapper's flag is set, so a handler can already find consent settled.
    // Without a platform the value is false.
    OnGdprSuccessAccepted().Invoke(_instance && _instance->IsGDPRAccepted());
}
