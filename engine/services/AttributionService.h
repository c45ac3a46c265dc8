#pragma once

#include "engine/services/LatentDelivery.h"
#include "engine/services/ServiceJournal.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A session the attribution service could not establish, as its failure callback reports it.
struct AttributionSessionFailure {
    std::string Adid;
    std::string Message;
    nlohmann::json JsonResponse;
};

// How the attribution service is started.
struct AttributionConfig {
    std::string AppToken;
    std::string Environment;
    std::string UrlStrategy;
    std::string LogLevel;
    // The engine object that receives the service's callbacks.
    std::string CallbackObjectName;
    std::function<void(const AttributionSessionFailure&)> SessionFailureCallback;
};

// The revenue of one ad impression.
struct AttributionAdRevenue {
    std::string Source;
    double Revenue = 0.0;
    std::string Currency;
    std::string AdRevenueNetwork;
    std::string AdRevenueUnit;
    std::string AdRevenuePlacement;
};

// Stand-in for the attribution SDK: started once with a configuration, then it tracks events by
// token with text callback parameters, ad revenue records and the push token. Everything it receives
// is journalled ("attribution.jsonl"); the app token and the push token are journalled masked, the push
// token kept in memory for tests. Tests script a refused start, refused tracking and session failures.
class AttributionService {
public:
    using CallbackParameters = std::vector<std::pair<std::string, std::string>>;

    static AttributionService& Shared();

    AttributionService() = default;
    AttributionService(const AttributionService&) = delete;
    AttributionService& operator=(const AttributionService&) = delete;

    // A second start while started only journals itself.
    void Start(AttributionConfig config);
    bool isStarted() const { return _started.load(); }
    // False when refused: not started, or a scripted failure.
    bool TrackEvent(const std::string& eventToken, const CallbackParameters& callbackParameters);
    bool TrackAdRevenue(const AttributionAdRevenue& revenue);
    void SetPushToken(const std::string& token);
    // Asks the service to forget this device (the player erased their data).
    void GdprForgetMe();
    bool forgotten() const { return _forgotten.load(); }

    std::string pushToken() const;

    // Scripting for tests and batch runs.
    void SetFailStart(bool fail) { _failStart = fail; }
    void SetFailTracking(bool fail) { _failTracking = fail; }
    // The configured session-failure callback runs on the main loop after the latency.
    void SimulateSessionFailure(AttributionSessionFailure failure,
                                std::chrono::milliseconds latency = std::chrono::milliseconds::zero());
    void Reset();

    ServiceJournal& journal() { return _journal; }

private:
    const char* Refusal() const;

    ServiceJournal _journal{"attribution.jsonl"};
    LatentDelivery _delivery;
    mutable std::mutex _mutex;
    std::function<void(const AttributionSessionFailure&)> _sessionFailureCallback;
    std::string _pushToken;
    std::atomic<bool> _started{false};
    std::atomic<bool> _forgotten{false};
    std::atomic<bool> _failStart{false};
    std::atomic<bool> _failTracking{false};
};

} // namespace engine
