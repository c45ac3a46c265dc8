/*
 * Turns analytics calls into journal records and keeps just the user id and two flags in memory.
 * Both LogEvent overloads end in Record, which decides whether the event counts as accepted. The
 * mutex guards the user id alone; the flags are atomic and are read and written without it.
 */
#include "engine/services/AppAnalyticsService.h"

#include "engine/services/SecretMask.h"

namespace engine {

AppAnalyticsService& AppAnalyticsService::Shared() {
    static AppAnalyticsService service;
    return service;
}

bool AppAnalyticsService::LogEvent(const std::string& name) {
    return Record({{"call", "log_event"}, {"name", name}});
}

bool AppAnalyticsService::LogEvent(const std::string& name,
                                   const std::vector<AppAnalyticsParameter>& parameters) {
    // An array of pairs keeps order and repeated names: level=3 then level=4 gives
    // [["level","3"],["level","4"]], where an object would hold one "level". An empty vector still
    // writes "parameters": [].
    nlohmann::json list = nlohmann::json::array();
    for (const AppAnalyticsParameter& parameter : parameters) {
        list.push_back(nlohmann::json::array({parameter.Name, parameter.Value}));
    }
    return Record({{"call", "log_event"}, {"name", name}, {"parameters", std::move(list)}});
}

bool AppAnalyticsService::Record(nlohmann::json record) {
    // Read once, so the journal entry and the return value agree even if the flag changes
    // meanwhile. A refused event is journalled too, with the extra "refused" key.
    const bool refused = _failEvents.load();
    if (refused) {
        record["refused"] = "scripted_failure";
    }
    _journal.Append(std::move(record));
    return !refused;
}

void AppAnalyticsService::SetUserId(const std::string& userId) {
    {
        std::lock_guard lock(_mutex);
        _userId = userId;
    }
    _journal.Append({{"call", "set_user_id"}, {"user_id", MaskSecret(userId)}});
}

void AppAnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
    _journal.Append({{"call", "set_user_property"}, {"name", name}, {"value", value}});
}

void AppAnalyticsService::SetAnalyticsCollectionEnabled(bool enabled) {
    _collectionEnabled = enabled;
    _journal.Append({{"call", "set_analytics_collection_enabled"}, {"enabled", enabled}});
}

void AppAnalyticsService::ResetAnalyticsData() {
    {
        std::lock_guard lock(_mutex);
        _userId.clear();
    }
    _journal.Append({{"call", "reset_analytics_data"}});
}

std::string AppAnalyticsService::userId() const {
    std::lock_guard lock(_mutex);
    return _userId;
}

// Unlike ResetAnalyticsData, also restores both flags and empties the journal.
void AppAnalyticsService::Reset() {
    {
        std::lock_guard lock(_mutex);
        _userId.clear();
    }
    _collectionEnabled = true;
    _failEvents = false;
    _journal.Clear();
}

} // namespace engine
