/*
 * Decides once whether the user must be asked for consent, and passes the consent flags to the ad
 * service when no question is needed or the user accepts. The decision comes from whichever is
 * first: the service's start or a time-out. Both paths meet in Decide, which ignores the later
 * one.
 */
#include "ads_analytics/ApplovinGdprPlatform.h"

#include "ads_analytics/ApplovinWrapper.h"
#include "core/wiring/GlobalCoroutineManager.h"
#include "engine/base/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/services/AdMediationService.h"
#include "engine/tasks/Awaitables.h"

namespace {

engine::Task AfterSeconds(float seconds, std::function<void()> action) {
    co_await engine::WaitForSecondsRealtime{seconds};
    action();
}

} // namespace

ApplovinGdprPlatform::~ApplovinGdprPlatform() {
    // The timer's action captures this, so it must not outlive the platform.
    _timeout.Stop();
}

void ApplovinGdprPlatform::RequestToCheckShouldShowGDPR(std::function<void(bool)> result) {
    // A stored value of 1 skips the question: the flags are granted and the caller is told false
    // at once, without waiting for the service.
    if (engine::PlayerPrefs::GetInt(_overrideGdprKey, 0) == 1) {
        IsGdprNeeded = true;
        // The service forgets the flags between runs: they are given again on every run.
        GrantConsentFlags();
        if (result) {
            result(false);
        }
        return;
    }
    // Subscribed before the state is read, so a start reported in between is not missed.
    _waitForSdk =
        ApplovinWrapper::OnSdkInitializedEvent().Subscribe([this, result] { Decide(result, true); });
    ApplovinWrapper* wrapper = ApplovinWrapper::Instance();
    if (wrapper && wrapper->IsInitialized()) {
        Decide(result, true);
        return;
    }
    // Without a runner there is no time-out, and the answer then waits for the start event alone.
    if (GlobalCoroutineManager* runner = GlobalCoroutineManager::Instance()) {
        _timeout = runner->StartTask(AfterSeconds(ServiceStartTimeoutSeconds, [this, result] {
            engine::Log::Warning("[Gdpr] the ad service did not start; consent is asked of the user");
            Decide(result, false);
        }));
    }
}

void ApplovinGdprPlatform::Decide(const std::function<void(bool)>& result, bool serviceStarted) {
    if (_decided) {
        return;
    }
    // Set before the result runs, so a call that arrives from inside it is ignored too.
    _decided = true;
    _waitForSdk.Unsubscribe();
    _timeout.Stop();
    const engine::ConsentDialogState state = serviceStarted
                                                 ? engine::AdMediationService::Shared().consentDialogState()
                                                 : engine::ConsentDialogState::Unknown;
    // Only a definite "does not apply" skips the question. After a time-out the state is Unknown,
    // so the result is true.
    if (state != engine::ConsentDialogState::DoesNotApply) {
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
    SetIsGDPRAccepted(true);
    GrantConsentFlags();
}

void ApplovinGdprPlatform::GrantConsentFlags() {
    auto& service = engine::AdMediationService::Shared();
    service.SetHasUserConsent(true);
    service.SetIsAgeRestrictedUser(false);
    service.SetDoNotSell(false);
}
