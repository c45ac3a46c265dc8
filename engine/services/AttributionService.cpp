#include "engine/services/AttributionService.h"

#include "engine/services/SecretMask.h"

namespace engine {

AttributionService& AttributionService::Shared() {
    static AttributionService service;
    return service;
}

void AttributionService::Start(AttributionConfig config) {
    nlohmann::json record{{"call", "start"},
                          {"app_token", MaskSecret(config.AppToken)},
                          {"environment", config.Environment},
                          {"url_strategy", config.UrlStrategy},
                          {"log_level", config.LogLevel},
                          {"callback_object", config.CallbackObjectName}};
    if (_started.load()) {
        record["ignored"] = "already_started";
    } else if (_failStart.load()) {
        record["refused"] = "scripted_failure";
    } else {
        std::lock_guard lock(_mutex);
        _sessionFailureCallback = std::move(config.SessionFailureCallback);
        _started = true;
    }
    _journal.Append(std::move(record));
}

const char* AttributionService::Refusal() const {
    if (!_started.load()) {
        return "not_started";
    }
    return _failTracking.load() ? "scripted_failure" : nullptr;
}

bool AttributionService::TrackEvent(const std::string& eventToken,
                                    const CallbackParameters& callbackParameters) {
    nlohmann::json parameters = nlohmann::json::array();
    for (const auto& [name, value] : callbackParameters) {
        parameters.push_back(nlohmann::json::array({name, value}));
    }
    nlohmann::json record{
        {"call", "track_event"}, {"token", eventToken}, {"callback_parameters", parameters}};
    const char* refusal = Refusal();
    if (refusal) {
        record["refused"] = refusal;
    }
    _journal.Append(std::move(record));
    return refusal == nullptr;
}

bool AttributionService::TrackAdRevenue(const AttributionAdRevenue& revenue) {
    nlohmann::json record{{"call", "track_ad_revenue"},
                          {"source", revenue.Source},
                          {"revenue", revenue.Revenue},
                          {"currency", revenue.Currency},
                          {"network", revenue.AdRevenueNetwork},
                          {"unit", revenue.AdRevenueUnit},
                          {"placement", revenue.AdRevenuePlacement}};
    const char* refusal = Refusal();
    if (refusal) {
        record["refused"] = refusal;
    }
    _journal.Append(std::move(record));
    return refusal == nullptr;
}

void AttributionService::SetPushToken(const std::string& token) {
    {
        std::lock_guard lock(_mutex);
        _pushToken = token;
    }
    _journal.Append({{"call", "set_push_token"}, {"token", MaskSecret(token)}});
}

void AttributionService::GdprForgetMe() {
    _forgotten = true;
    _journal.Append({{"call", "gdpr_forget_me"}});
}

std::string AttributionService::pushToken() const {
    std::lock_guard lock(_mutex);
    return _pushToken;
}

void AttributionService::SimulateSessionFailure(AttributionSessionFailure failure,
                                                std::chrono::milliseconds latency) {
    _journal.Append({{"script", "session_failure"}, {"adid", MaskSecret(failure.Adid)}});
    _delivery.Post(latency, [this, failure = std::move(failure)] {
        std::function<void(const AttributionSessionFailure&)> callback;
        {
            std::lock_guard lock(_mutex);
            callback = _sessionFailureCallback;
        }
        if (callback) {
            callback(failure);
        }
    });
}

void AttributionService::Reset() {
    _delivery.CancelAll();
    _forgotten = false;
    {
        std::lock_guard lock(_mutex);
        _sessionFailureCallback = nullptr;
        _pushToken.clear();
    }
    _started = false;
    _failStart = false;
    _failTracking = false;
    _journal.Clear();
}

} // namespace engine
