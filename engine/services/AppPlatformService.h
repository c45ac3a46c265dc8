#pragma once

#include "engine/base/TimeSpan.h"
#include "engine/services/ClockedDelivery.h"
#include "engine/services/ServiceJournal.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace engine {

// Outcome of the app-analytics platform's dependency check-and-fix.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};
std::string_view DependencyStatusName(DependencyStatus status);

// The argument of the deep-link-received event.
struct ReceivedDeepLink {
    std::string Url;
};

// Stand-in for the platform side of the app-analytics service that is not analytics itself: the
// dependency check-and-fix, the device's advertising identifier (asked for asynchronously) and the
// deep-link-received event. Answers arrive on the main loop after a latency on the wall clock
// (ClockedDelivery). Journalled ("app_platform.jsonl"), the advertising identifier masked.
class AppPlatformService {
public:
    using DependencyCallback = std::function<void(DependencyStatus status)>;
    using AdvertisingIdCallback =
        std::function<void(const std::string& advertisingId, bool trackingEnabled, const std::string& error)>;
    using DeepLinkListener = std::function<void(const ReceivedDeepLink& link)>;
    static TimeSpan DefaultLatency() { return TimeSpan::FromMilliseconds(50); }

    static AppPlatformService& Shared();

    AppPlatformService() = default;
    AppPlatformService(const AppPlatformService&) = delete;
    AppPlatformService& operator=(const AppPlatformService&) = delete;

    // Each callback runs exactly once, on the main loop.
    void CheckAndFixDependenciesAsync(DependencyCallback done);
    // False (and no callback) when the platform offers no identifier.
    bool RequestAdvertisingIdentifierAsync(AdvertisingIdCallback done);
    int AddDeepLinkListener(DeepLinkListener listener);
    void RemoveDeepLinkListener(int id);
    std::size_t deepLinkListenerCount() const;

    // Scripting for tests and batch runs.
    void SetDependencyStatus(DependencyStatus status);
    void SetAdvertisingId(std::string id, bool trackingEnabled, std::string error = {});
    void SetAdvertisingIdSupported(bool supported);
    void SetDependencyLatency(TimeSpan latency);
    void SetAdvertisingIdLatency(TimeSpan latency);
    // A link arrives: the listeners hear it now (call on the main loop).
    void DeliverDeepLink(const std::string& url);
    void Reset();

    ServiceJournal& journal() { return _journal; }

private:
    ServiceJournal _journal{"app_platform.jsonl"};
    ClockedDelivery _delivery;
    mutable std::mutex _mutex;
    DependencyStatus _status = DependencyStatus::Available;
    std::string _advertisingId = "00000000-0000-4000-8000-000000000000";
    bool _trackingEnabled = true;
    std::string _advertisingError;
    bool _advertisingSupported = true;
    TimeSpan _dependencyLatency = DefaultLatency();
    TimeSpan _advertisingLatency = DefaultLatency();
    std::map<int, DeepLinkListener> _listeners;
    int _nextListenerId = 1;
};

} // namespace engine
