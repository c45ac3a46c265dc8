/*
 * Feeds the attribution service with events, ad revenue and the push token. Initialize starts the
 * service, loads the event-token table and attaches this object to the analytics hub, which then
 * calls SendEvent. An event goes out when it has a token and is on the allow-list, while
 * impression revenue takes its own path past both checks. The push token waits until Firebase is
 * ready, so Construct must supply the signal bus before Initialize runs.
 */
#include "ads_analytics/AdjustAnalytics.h"

#include "ads_analytics/AnalyticsManager.h"
#include "core/debug/DebugManager.h"
#include "core/firebase/FirebaseManager.h"
#include "core/firebase/FirebaseSignals.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/services/AttributionService.h"
#include "engine/services/PushMessagingService.h"
#include "engine/services/SecretMask.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {

// Shared and ResetForTests must work on the same slot, so it sits behind one function. It is built
// on first use, which avoids any dependence on the order in which statics are constructed.
std::shared_ptr<AdjustAnalytics>& SharedSlot() {
    static std::shared_ptr<AdjustAnalytics> instance;
    return instance;
}

// The name "adjust_tokens" becomes "<resourcesPath>/adjust_tokens.json". The result may hold no
// text, and both loaders check for that.
std::optional<std::string> ReadResourceText(std::string_view name) {
    return engine::Files::ReadAllText(engine::Application::resourcesPath() + "/" + std::string(name) +
                                      ".json");
}

bool IsImpressionEvent(const std::string& name) {
    return name == "ads_rewarded_impression" || name == "ads_interstitial_impression" ||
           name == "ads_banner_impression";
}

// An absent parameter gives an empty text, so a missing network name does not stop the revenue
// record from being sent.
std::string TextOf(const AnalyticsParameters& parameters, const std::string& key) {
    const AnalyticsValue* value = parameters.Find(key);
    return value ? value->ToText() : std::string();
}

// Both the requested and the refreshed token pass through here, so the empty check and the masking
// in the log cover the two of them.
void SetPushToken(const std::string& token, const char* origin) {
    if (token.empty()) {
        return;
    }
    DebugManager::Log(std::string("[AdjustAnalytics] push token ") + origin + ": " +
                      engine::MaskSecret(token));
    engine::AttributionService::Shared().SetPushToken(token);
}

} // namespace

// The token listener holds nothing of this object, so it may outlive it; the destructor also runs at
// process exit, after the stand-in services may be gone, and leaves them alone.
AdjustAnalytics::~AdjustAnalytics() {
    AnalyticsManager::DetachAdjustAnalytics(this);
    // _instance may already be null or belong to another object, so it is cleared only when it
    // points here.
    if (_instance == this) {
        _instance = nullptr;
    }
}

const std::shared_ptr<AdjustAnalytics>& AdjustAnalytics::Shared() {
    std::shared_ptr<AdjustAnalytics>& slot = SharedSlot();
    if (!slot) {
        slot = std::make_shared<AdjustAnalytics>();
    }
    return slot;
}

const std::vector<std::string>& AdjustAnalytics::ValidEvents() {
    static const std::vector<std::string> events{"custom_game_5", "custom_game_10"};
    return events;
}

void AdjustAnalytics::Construct(engine::Container& container) {
    _signalBus = container.Resolve<engine::SignalBus>();
}

void AdjustAnalytics::Initialize() {
    // The test is on the static pointer, not on this object, so a second AdjustAnalytics would
    // also start nothing while one is live.
    if (_instance) {
        return;
    }
    _instance = this;

    engine::AttributionConfig config;
    config.AppToken = LoadAppToken();
    config.Environment = "production";
    config.UrlStrategy = "india";
    config.LogLevel = "suppress";
    config.CallbackObjectName = "AdjustAnalytics";
    config.SessionFailureCallback = [](const engine::AttributionSessionFailure& failure) {
        // The service's answer may hold invalid UTF-8, on which a plain dump throws; the replace
        // handler substitutes those bytes, so logging a failure cannot itself fail that way.
        DebugManager::LogError(
            "[AdjustAnalytics] session failure, adid " + engine::MaskSecret(failure.Adid) + ": " +
            failure.JsonResponse.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    };
    engine::AttributionService::Shared().Start(std::move(config));

    _tokens = LoadTokens();

    // Firebase may have finished before this point, and its signal would then not be heard, so the
    // flag is looked at first and the signal awaited only if it is still false.
    if (FirebaseManager::IsComplete) {
        OnFirebaseInitialized();
    } else if (_signalBus) {
        _firebaseSubscription =
            _signalBus->Subscribe<FirebaseInitializeSignal>([this] { OnFirebaseInitialized(); });
    }
    DebugManager::Log("[AdjustAnalytics]: adjust inited");
    // Attached last: once the hub knows this object it may send events, and by now the service has
    // been started and the table loaded.
    AnalyticsManager::AttachAdjustAnalytics(this);
}

void AdjustAnalytics::OnFirebaseInitialized() {
    // Reached directly from Initialize or through the signal. The subscription is dropped first as
    // it has done its work, and the flag below keeps a second call from adding another token
    // listener.
    _firebaseSubscription.Unsubscribe();
    if (_pushTokenStepDone) {
        return;
    }
    _pushTokenStepDone = true;
    auto& push = engine::PushMessagingService::Shared();
    // A failed request (no token) is dropped; the listener below still hears later tokens.
    push.RequestToken([](const std::optional<std::string>& token) {
        if (token) {
            SetPushToken(*token, "received");
        }
    });
    _tokenListener =
        push.AddTokenReceivedListener([](const std::string& token) { SetPushToken(token, "refreshed"); });
}

TokensMapping AdjustAnalytics::LoadTokens() {
    const std::optional<std::string> text = ReadResourceText(TokensResourceName);
    return TokensMapping::Parse(text ? *text : std::string());
}

std::string AdjustAnalytics::LoadAppToken() {
    const std::optional<std::string> text = ReadResourceText(KeysResourceName);
    if (text) {
        // With exceptions off, malformed JSON yields a discarded value that is no object, so it
        // ends in the same error log and empty token as a missing file.
        const nlohmann::json keys = nlohmann::json::parse(*text, nullptr, false);
        if (keys.is_object() && keys.contains("AppToken") && keys["AppToken"].is_string()) {
            return keys["AppToken"].get<std::string>();
        }
    }
    DebugManager::LogError("[AdjustAnalytics] no app token in the resource " + std::string(KeysResourceName));
    return {};
}

std::string AdjustAnalytics::GetTokenByName(const std::string& eventName) {
    if (_tokens.Tokens.empty()) {
        _tokens = LoadTokens();
    }
    return _tokens[eventName];
}

bool AdjustAnalytics::IsValidEvent(const std::string& name) {
    const auto& events = ValidEvents();
    return std::find(events.begin(), events.end(), name) != events.end();
}

// The token is checked before the allow-list, so a name without a token logs an error even if it
// is not listed, while an unlisted name with a token is dropped silently.
void AdjustAnalytics::SendEvent(const std::string& name) {
    const std::string token = GetTokenByName(name);
    if (token.empty()) {
        DebugManager::LogError("No token for " + name + " event");
        return;
    }
    if (!IsValidEvent(name)) {
        return;
    }
    if (!engine::AttributionService::Shared().TrackEvent(token, {})) {
        DebugManager::LogError("[AdjustAnalytics] the attribution service refused " + name);
    }
}

void AdjustAnalytics::SendEvent(const std::string& name,
                                const std::optional<AnalyticsParameters>& parameters) {
    // Without parameters there is no revenue to read, so the simpler overload handles the event
    // completely.
    if (!parameters || parameters->Empty()) {
        SendEvent(name);
        return;
    }
    const std::string token = GetTokenByName(name);
    if (token.empty()) {
        // No return here, unlike in the overload above: "ads_banner_impression" is not on the
        // allow-list, yet it must still reach TrackAdRevenue below.
        DebugManager::LogError("No token for " + name + " event");
    } else if (IsValidEvent(name)) {
        engine::AttributionService::CallbackParameters callbackParameters;
        for (const auto& [key, value] : *parameters) {
            callbackParameters.emplace_back(key, value.ToText());
        }
        if (!engine::AttributionService::Shared().TrackEvent(token, callbackParameters)) {
            DebugManager::LogError("[AdjustAnalytics] the attribution service refused " + name);
        }
    }
    // Impressions report their revenue whether or not the event itself is tracked.
    if (IsImpressionEvent(name)) {
        TrackAdRevenue(name, *parameters);
    }
}

void AdjustAnalytics::TrackAdRevenue(const std::string& name, const AnalyticsParameters& parameters) {
    const AnalyticsValue* revenue = parameters.Find("revenue");
    const std::optional<double> amount = revenue ? revenue->ToDouble() : std::nullopt;
    // This tests whether a number is present, not its size, so a revenue of 0 is still reported.
    if (!amount) {
        DebugManager::LogError("[AdjustAnalytics] " + name + " without a numeric revenue");
        return;
    }
    engine::AttributionAdRevenue record;
    record.Source = std::string(RevenueSource);
    record.Revenue = *amount;
    record.Currency = "USD";
    record.AdRevenueNetwork = TextOf(parameters, "networkName");
    record.AdRevenueUnit = TextOf(parameters, "adUnitId");
    record.AdRevenuePlacement = TextOf(parameters, "networkPlacement");
    if (!engine::AttributionService::Shared().TrackAdRevenue(record)) {
        DebugManager::LogError("[AdjustAnalytics] the attribution service refused the revenue of " + name);
    }
}

void AdjustAnalytics::ResetForTests() {
    // The destructor leaves the listener registered, so it is removed here, while the slot still
    // holds the object that knows its handle; 0 means none was added.
    if (SharedSlot() && SharedSlot()->_tokenListener != 0) {
        engine::PushMessagingService::Shared().RemoveTokenReceivedListener(SharedSlot()->_tokenListener);
    }
    SharedSlot().reset();
    // Someone else may still share the object, in which case its destructor has not run, so the
    // pointer is cleared explicitly to let a new instance start.
    _instance = nullptr;
}
