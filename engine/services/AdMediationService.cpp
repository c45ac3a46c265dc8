#include "engine/services/AdMediationService.h"

#include "engine/scene/Engine.h"

namespace engine {
namespace {

const char* ConsentStateName(ConsentDialogState state) {
    switch (state) {
    case ConsentDialogState::Applies:
        return "applies";
    case ConsentDialogState::DoesNotApply:
        return "does_not_apply";
    case ConsentDialogState::Unknown:
        break;
    }
    return "unknown";
}

} // namespace

AdMediationService& AdMediationService::Shared() {
    static AdMediationService service;
    static const bool resetRegistered = (Engine::AddRunStateReset([] { service.Reset(); }), true);
    (void)resetRegistered;
    return service;
}

AdMediationService::AdMediationService() = default;

AdMediationService::~AdMediationService() {
    JoinStartThread();
}

void AdMediationService::SetVerboseLogging(bool enabled) {
    _journal.Append({{"call", "set_verbose_logging"}, {"enabled", enabled}});
}

void AdMediationService::SetSdkKey(const std::string& key) {
    // The key is a credential: journal only that one was set.
    _journal.Append({{"call", "set_sdk_key"}, {"set", !key.empty()}});
}

void AdMediationService::Initialize(std::function<void()> onInitialized) {
    _journal.Append({{"call", "initialize"}});
    if (_starting.exchange(true)) {
        return;
    }
    std::chrono::milliseconds latency;
    {
        std::lock_guard lock(_mutex);
        latency = _latency;
    }
    JoinStartThread();
    _startThread = std::thread([this, latency, callback = std::move(onInitialized)] {
        std::this_thread::sleep_for(latency);
        _initialized = true;
        _journal.Append({{"event", "sdk_initialized"}});
        if (callback) {
            callback();
        }
    });
}

ConsentDialogState AdMediationService::consentDialogState() const {
    std::lock_guard lock(_mutex);
    return _consentState;
}

void AdMediationService::SetHasUserConsent(bool value) {
    _hasUserConsent = value;
    _journal.Append({{"call", "set_has_user_consent"}, {"value", value}});
}

void AdMediationService::SetIsAgeRestrictedUser(bool value) {
    _isAgeRestrictedUser = value;
    _journal.Append({{"call", "set_is_age_restricted_user"}, {"value", value}});
}

void AdMediationService::SetDoNotSell(bool value) {
    _doNotSell = value;
    _journal.Append({{"call", "set_do_not_sell"}, {"value", value}});
}

void AdMediationService::SetInitializeLatency(std::chrono::milliseconds latency) {
    std::lock_guard lock(_mutex);
    _latency = latency;
}

void AdMediationService::SetConsentDialogState(ConsentDialogState state) {
    {
        std::lock_guard lock(_mutex);
        _consentState = state;
    }
    _journal.Append({{"script", "consent_dialog_state"}, {"state", ConsentStateName(state)}});
}

void AdMediationService::Reset() {
    JoinStartThread();
    std::lock_guard lock(_mutex);
    _latency = std::chrono::milliseconds{100};
    _consentState = ConsentDialogState::DoesNotApply;
    _starting = false;
    _initialized = false;
    _hasUserConsent = false;
    _isAgeRestrictedUser = false;
    _doNotSell = false;
    _journal.Clear();
}

void AdMediationService::JoinStartThread() {
    if (_startThread.joinable()) {
        _startThread.join();
    }
}

} // namespace engine
