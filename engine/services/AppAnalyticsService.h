#pragma once

#include "engine/services/ServiceJournal.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// One named text parameter of an app-analytics event.
struct AppAnalyticsParameter {
    std::string Name;
    std::string Value;
};

// Stand-in for the app-analytics service (the event-logging side: events by name or with named text
// parameters, the user id, user properties and the collection switch). Everything it receives is
// journalled ("app_analytics.jsonl"); the user id is journalled masked, its value kept in memory only.
// Tests script refusals. The remote-configuration side of the same service is RemoteConfigService, the
// dependency check, advertising identifier and deep links are AppPlatformService.
class AppAnalyticsService {
public:
    static AppAnalyticsService& Shared();

    AppAnalyticsService() = default;
    AppAnalyticsService(const AppAnalyticsService&) = delete;
    AppAnalyticsService& operator=(const AppAnalyticsService&) = delete;

    // False when the service refused the event (a scripted failure).
    bool LogEvent(const std::string& name);
    bool LogEvent(const std::string& name, const std::vector<AppAnalyticsParameter>& parameters);
    void SetUserId(const std::string& userId);
    void SetUserProperty(const std::string& name, const std::string& value);
    void SetAnalyticsCollectionEnabled(bool enabled);
    // Forgets the analytics data gathered on this device and the user id.
    void ResetAnalyticsData();

    std::string userId() const;
    bool analyticsCollectionEnabled() const { return _collectionEnabled.load(); }

    // Scripting for tests and batch runs.
    void SetFailEvents(bool fail) { _failEvents = fail; }
    void Reset();

    ServiceJournal& journal() { return _journal; }

private:
    bool Record(nlohmann::json record);

    ServiceJournal _journal{"app_analytics.jsonl"};
    mutable std::mutex _mutex;
    std::string _userId;
    std::atomic<bool> _collectionEnabled{true};
    std::atomic<bool> _failEvents{false};
};

} // namespace engine
