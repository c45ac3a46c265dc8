#include "ads_analytics/ApplovinGdprPlatform.h"

#include "ads_analytics/ApplovinWrapper.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/services/AdMediationService.h"

void ApplovinGdprPlatform::RequestToCheckShouldShowGDPR(std::function<void(bool)> result) {
    if (engine::PlayerPrefs::GetInt(_overrideGdprKey, 0) == 1) {
        IsGdprNeeded = true;
        if (result) {
            result(false);
        }
        return;
    }
    ApplovinWrapper* wrapper = ApplovinWrapper::Instance();
    if (wrapper && wrapper->IsInitialized()) {
        Decide(result);
        return;
    }
    // The decision waits for the service's start, reported on the main loop by the wrapper.
    _waitForSdk = ApplovinWrapper::OnSdkInitializedEvent().Subscribe([this, result] {
        _waitForSdk.Unsubscribe();
        Decide(result);
    });
}

void ApplovinGdprPlatform::Decide(const std::function<void(bool)>& result) {
    if (engine::AdMediationService::Shared().consentDialogState() == engine::ConsentDialogState::Applies) {
        IsGdprNeeded = true;
        if (result) {
            result(true);
        }
        return;
    }
    GrantConsentFlags();
    IsGdprNeeded = false;
    if (result) {
        result(false);
    }
}

void ApplovinGdprPlatform::OnGdprClickedAccept() {
    engine::PlayerPrefs::SetInt(_overrideGdprKey, 1);
    GrantConsentFlags();
}

void ApplovinGdprPlatform::GrantConsentFlags() {
    auto& service = engine::AdMediationService::Shared();
    service.SetHasUserConsent(true);
    service.SetIsAgeRestrictedUser(false);
    service.SetDoNotSell(false);
}
