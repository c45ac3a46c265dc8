#pragma once

#include "engine/services/LatentDelivery.h"
#include "engine/services/ServiceJournal.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The parameters of an app event, in order; the service takes typed values (texts, numbers, booleans).
using AppEventParameters = std::vector<std::pair<std::string, nlohmann::json>>;

// Stand-in for the social network SDK: initialise with a completion callback, activate the app, the
// automatic app-event switch and app events with parameters. The completion arrives on the main loop
// (through the MainThreadDispatcher) after a latency, like the real SDK's. Everything it receives is
// journalled ("social_sdk.jsonl"); tests script readiness, latency and refusals.
class SocialSdkService {
public:
    static SocialSdkService& Shared();

    SocialSdkService() = default;
    SocialSdkService(const SocialSdkService&) = delete;
    SocialSdkService& operator=(const SocialSdkService&) = delete;

    bool IsInitialized() const { return _initialized.load(); }
    // Starts the service; each caller's completion runs once, on the main loop. Called when already
    // initialised, the completion follows at once (still through the main loop).
    void Init(std::function<void()> onInitComplete);
    void ActivateApp();
    void SetAutoLogAppEventsEnabled(bool enabled);
    bool autoLogAppEventsEnabled() const { return _autoLog.load(); }
    // False when the service refused the event: not initialised, or a scripted failure.
    bool LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const std::optional<AppEventParameters>& parameters);

    // Scripting for tests and batch runs.
    // Someone else already started the service (or it is forgotten again).
    void SetInitialized(bool initialized);
    void SetInitializeLatency(std::chrono::milliseconds latency);
    // While held, a start waits for CompleteInitialize instead of its latency.
    void SetHoldInitialize(bool hold);
    // Releases a held start (its completions go to the main loop); false when none is held.
    bool CompleteInitialize();
    void SetFailEvents(bool fail) { _failEvents = fail; }
    // Cancels pending completions and forgets every state and record.
    void Reset();

    ServiceJournal& journal() { return _journal; }

private:
    void Finish();

    ServiceJournal _journal{"social_sdk.jsonl"};
    LatentDelivery _delivery;
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _pending;
    std::chrono::milliseconds _latency{200};
    bool _hold = false;
    bool _held = false;
    bool _starting = false;
    std::atomic<bool> _initialized{false};
    std::atomic<bool> _autoLog{false};
    std::atomic<bool> _failEvents{false};
};

} // namespace engine
