#pragma once

#include "ads_analytics/AnalyticsValue.h"
#include "core/debug/TokensMapping.h"
#include "engine/di/IInitializable.h"
#include "engine/di/SignalSubscription.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Container;
class SignalBus;
} // namespace engine

// Connects the analytics hub to the attribution service: starts the service with the app token, maps
// event names to the service's event tokens through the resource "adjust_tokens", forwards only the
// allow-listed events, forwards the revenue of every ad impression, and hands the push-messaging token
// to the service once the app-analytics service is usable.
//
// One instance per run (Shared), bound by AnalyticsInstaller into every container that carries it, so
// it outlives the container that first started it. Main loop only.
class AdjustAnalytics : public engine::IInitializable {
public:
    static constexpr std::string_view TokensResourceName = "adjust_tokens";
    // The app token is a value of the build's configuration: resources/AdjustKeys.json, {"AppToken": "..."}.
    static constexpr std::string_view KeysResourceName = "AdjustKeys";
    static constexpr std::string_view RevenueSource = "applovin_max_sdk";

    AdjustAnalytics() = default;
    ~AdjustAnalytics() override;
    AdjustAnalytics(const AdjustAnalytics&) = delete;
    AdjustAnalytics& operator=(const AdjustAnalytics&) = delete;

    // The run's instance, made on first use.
    static const std::shared_ptr<AdjustAnalytics>& Shared();
    // The started instance, or null.
    static AdjustAnalytics* Instance() { return _instance; }
    // The allow-list of events forwarded to the attribution service.
    static const std::vector<std::string>& ValidEvents();

    void Construct(engine::Container& container);
    // Starts once per run; later calls do nothing.
    void Initialize() override;

    // From the hub's attribution path, once the app-analytics service is usable.
    void SendEvent(const std::string& name, const std::optional<AnalyticsParameters>& parameters);
    void SendEvent(const std::string& name);
    // The event's token; empty when it has none. Loads the table when it is still empty.
    std::string GetTokenByName(const std::string& eventName);

    // Forgets the run's instance (tests).
    static void ResetForTests();

private:
    static TokensMapping LoadTokens();
    static std::string LoadAppToken();
    static bool IsValidEvent(const std::string& name);
    static void TrackAdRevenue(const std::string& name, const AnalyticsParameters& parameters);
    void OnFirebaseInitialized();

    static inline AdjustAnalytics* _instance = nullptr;

    TokensMapping _tokens;
    engine::SignalBus* _signalBus = nullptr;
    engine::SignalSubscription _firebaseSubscription;
    bool _pushTokenStepDone = false;
    int _tokenListener = 0;
};
