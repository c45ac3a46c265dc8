/*
 * Answers platform requests from scripted fields and passes deep links to registered listeners.
 * The two asynchronous requests copy their answer and latency under the mutex, journal the call,
 * then post the callback to the delivery queue. Deep links skip that queue: DeliverDeepLink calls
 * the listeners before it returns. The mutex guards the scripted fields and the listener map, and
 * is not held while listeners run.
 */
#include "engine/services/AppPlatformService.h"

#include "engine/services/SecretMask.h"

#include <utility>
#include <vector>

namespace engine {

std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
        return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired:
        return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating:
        return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "UnavailableOther";
}

AppPlatformService& AppPlatformService::Shared() {
    static AppPlatformService service;
    return service;
}

void AppPlatformService::CheckAndFixDependenciesAsync(DependencyCallback done) {
    DependencyStatus status;
    TimeSpan latency;
    {
        // The answer is fixed here: a SetDependencyStatus or SetDependencyLatency call made after
        // this block affects later requests, not this one.
        std::lock_guard lock(_mutex);
        status = _status;
        latency = _dependencyLatency;
    }
    _journal.Append({{"call", "check_and_fix_dependencies"}, {"status", DependencyStatusName(status)}});
    _delivery.Post(latency, [status, done = std::move(done)] {
        // Calling an empty std::function would throw, so a request without a callback is
        // journalled and posted but ends quietly.
        if (done) {
            done(status);
        }
    });
}

bool AppPlatformService::RequestAdvertisingIdentifierAsync(AdvertisingIdCallback done) {
    std::string id;
    std::string error;
    bool tracking = false;
    bool supported = false;
    TimeSpan latency;
    {
        std::lock_guard lock(_mutex);
        id = _advertisingId;
        error = _advertisingError;
        tracking = _trackingEnabled;
        supported = _advertisingSupported;
        latency = _advertisingLatency;
    }
    // Journalled before the support check, so a request that returns false leaves a record as
    // well. It must also stay ahead of the std::move of id and error below, which would leave the
    // strings unspecified.
    _journal.Append({{"call", "request_advertising_identifier"},
                     {"supported", supported},
                     {"advertising_id", MaskSecret(id)},
                     {"tracking_enabled", tracking},
                     {"error", error}});
    if (!supported) {
        return false;
    }
    _delivery.Post(latency, [id = std::move(id), tracking, error = std::move(error), done = std::move(done)] {
        if (done) {
            done(id, tracking, error);
        }
    });
    return true;
}

int AppPlatformService::AddDeepLinkListener(DeepLinkListener listener) {
    std::lock_guard lock(_mutex);
    // Ids count up from 1 and are not reused after a removal: add, add, remove 2, add yields 1, 2,
    // 3. Only Reset starts the count again, so ids handed out before it must be dropped.
    const int id = _nextListenerId++;
    _listeners.emplace(id, std::move(listener));
    _journal.Append({{"call", "add_deep_link_listener"}, {"id", id}});
    return id;
}

void AppPlatformService::RemoveDeepLinkListener(int id) {
    std::lock_guard lock(_mutex);
    // Erasing an unknown id does nothing, yet the call is still journalled.
    _listeners.erase(id);
    _journal.Append({{"call", "remove_deep_link_listener"}, {"id", id}});
}

std::size_t AppPlatformService::deepLinkListenerCount() const {
    std::lock_guard lock(_mutex);
    return _listeners.size();
}

void AppPlatformService::SetDependencyStatus(DependencyStatus status) {
    std::lock_guard lock(_mutex);
    _status = status;
}

void AppPlatformService::SetAdvertisingId(std::string id, bool trackingEnabled, std::string error) {
    std::lock_guard lock(_mutex);
    _advertisingId = std::move(id);
    _trackingEnabled = trackingEnabled;
    _advertisingError = std::move(error);
}

void AppPlatformService::SetAdvertisingIdSupported(bool supported) {
    std::lock_guard lock(_mutex);
    _advertisingSupported = supported;
}

void AppPlatformService::SetDependencyLatency(TimeSpan latency) {
    std::lock_guard lock(_mutex);
    _dependencyLatency = latency;
}

void AppPlatformService::SetAdvertisingIdLatency(TimeSpan latency) {
    std::lock_guard lock(_mutex);
    _advertisingLatency = latency;
}

void AppPlatformService::DeliverDeepLink(const std::string& url) {
    std::vector<DeepLinkListener> listeners;
    {
        std::lock_guard lock(_mutex);
        // The map iterates by ascending id, so listeners hear the link in the order they were
        // added. Since these are copies, one removed by an earlier listener during this delivery
        // still gets this link, and one added meanwhile waits for the next.
        for (const auto& [id, listener] : _listeners) {
            listeners.push_back(listener);
        }
    }
    _journal.Append({{"event", "deep_link_received"}, {"url", url}, {"listeners", listeners.size()}});
    // Outside the lock: a listener may remove itself.
    const ReceivedDeepLink link{url};
    for (const DeepLinkListener& listener : listeners) {
        // An empty listener is skipped here but included in the journalled count.
        if (listener) {
            listener(link);
        }
    }
}

void AppPlatformService::Reset() {
    // Posted answers carry their own copies of status, id and error, so restoring the fields below
    // would not change them; they have to be cancelled.
    _delivery.CancelAll();
    std::lock_guard lock(_mutex);
    // These values repeat the member initialisers in the header; change both together, or a reset
    // service will differ from a new one.
    _status = DependencyStatus::Available;
    _advertisingId = "00000000-0000-4000-8000-000000000000";
    _trackingEnabled = true;
    _advertisingError.clear();
    _advertisingSupported = true;
    _dependencyLatency = DefaultLatency();
    _advertisingLatency = DefaultLatency();
    _listeners.clear();
    _nextListenerId = 1;
    _journal.Clear();
}

} // namespace engine
