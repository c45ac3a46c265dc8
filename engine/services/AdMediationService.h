#pragma once

#include "engine/services/ServiceJournal.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

// Whether the data-protection consent rules apply to this user, as the ad-mediation service reports it.
enum class ConsentDialogState { Unknown, Applies, DoesNotApply };

// Stand-in for the ad-mediation SDK: it starts with a latency on a thread of its own and reports its
// start on that thread, like the real service, and keeps the consent state and flags. Tests script the
// latency and the consent state; every call is journalled ("ad_mediation.jsonl").
class AdMediationService {
public:
    static AdMediationService& Shared();

    AdMediationService();
    ~AdMediationService();
    AdMediationService(const AdMediationService&) = delete;
    AdMediationService& operator=(const AdMediationService&) = delete;

    void SetVerboseLogging(bool enabled);
    void SetSdkKey(const std::string& key);
    // Starts the service; onInitialized runs once, on the service's own thread, after the latency.
    // A second call while starting or started only journals itself.
    void Initialize(std::function<void()> onInitialized);
    bool IsInitialized() const { return _initialized.load(); }
    std::string Version() const { return "0.1-standin"; }

    ConsentDialogState consentDialogState() const;
    void SetHasUserConsent(bool value);
    void SetIsAgeRestrictedUser(bool value);
    void SetDoNotSell(bool value);
    bool hasUserConsent() const { return _hasUserConsent.load(); }
    bool isAgeRestrictedUser() const { return _isAgeRestrictedUser.load(); }
    bool doNotSell() const { return _doNotSell.load(); }

    // Scripting for tests and batch runs.
    void SetInitializeLatency(std::chrono::milliseconds latency);
    void SetConsentDialogState(ConsentDialogState state);
    // Waits for the start thread and forgets every state (tests).
    void Reset();

    ServiceJournal& journal() { return _journal; }

private:
    void JoinStartThread();

    ServiceJournal _journal{"ad_mediation.jsonl"};
    mutable std::mutex _mutex;
    std::thread _startThread;
    std::chrono::milliseconds _latency{100};
    ConsentDialogState _consentState = ConsentDialogState::DoesNotApply;
    std::atomic<bool> _starting{false};
    std::atomic<bool> _initialized{false};
    std::atomic<bool> _hasUserConsent{false};
    std::atomic<bool> _isAgeRestrictedUser{false};
    std::atomic<bool> _doNotSell{false};
};

} // namespace engine
