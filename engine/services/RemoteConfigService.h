#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/OrderedMap.h"
#include "engine/base/TimeSpan.h"
#include "engine/services/ClockedDelivery.h"
#include "engine/services/ServiceJournal.h"

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class RemoteConfigFetchStatus { Success, Failure, Pending };
enum class RemoteConfigFailureReason { Unknown, Throttled, Error };

// The information record of the last fetch.
struct RemoteConfigInfo {
    // Pending until a first fetch ends.
    RemoteConfigFetchStatus LastFetchStatus = RemoteConfigFetchStatus::Pending;
    RemoteConfigFailureReason LastFetchFailureReason = RemoteConfigFailureReason::Unknown;
    // Fetching is refused until then (after a throttled fetch).
    DateTime ThrottledEndTime = DateTime::UnixEpoch();
    // The last successful fetch; the epoch when there was none.
    DateTime FetchTime = DateTime::UnixEpoch();
};

// How the scripted server answers a fetch.
enum class RemoteConfigServerScript { Answer, Error, Throttle, NoAnswer };

// Stand-in for the remote-configuration service: defaults, fetch with a maximum cache age, activation,
// the last-fetch record and values by key. The server's values are a JSON object of key to value read
// at each fetch that reaches the server: an explicit file, else persistentDataPath()/services/
// "remote_config_values.json", else resourcesPath()/"RemoteConfigValues.json" (none: the server holds
// nothing); tests may set them directly. Answers arrive on the main loop after a latency on the wall
// clock (ClockedDelivery), a fetch that gets no answer within the fetch time-out fails. Every call is
// journalled ("remote_config.jsonl").
class RemoteConfigService {
public:
    using Values = OrderedMap<std::string, std::string>;
    static constexpr std::string_view DataFileName = "remote_config_values.json";
    static constexpr std::string_view ResourceFileName = "RemoteConfigValues.json";
    static TimeSpan DefaultLatency() { return TimeSpan::FromMilliseconds(100); }
    static TimeSpan DefaultFetchTimeout() { return TimeSpan::FromSeconds(30); }
    static TimeSpan DefaultThrottleSpan() { return TimeSpan::FromHours(1); }

    static RemoteConfigService& Shared();

    RemoteConfigService() = default;
    RemoteConfigService(const RemoteConfigService&) = delete;
    RemoteConfigService& operator=(const RemoteConfigService&) = delete;

    // Each callback runs exactly once, on the main loop.
    void SetDefaultsAsync(const Values& defaults, std::function<void()> done);
    // done(true) when values arrived from the server or from a fetch younger than maxCacheAge.
    void FetchAsync(TimeSpan maxCacheAge, std::function<void(bool fetched)> done);
    // done(true) when fetched values that were not active yet became active.
    void ActivateAsync(std::function<void(bool activated)> done);
    RemoteConfigInfo Info() const;
    // The active value, else the default, else the empty text.
    std::string GetValue(std::string_view key) const;

    // Scripting for tests and batch runs.
    void SetServerValues(std::optional<Values> values);
    void SetValuesFile(std::filesystem::path path);
    void SetServerScript(RemoteConfigServerScript script);
    void SetLatency(TimeSpan latency);
    void SetFetchTimeout(TimeSpan timeout);
    void SetThrottleSpan(TimeSpan span);
    void Reset();

    ServiceJournal& journal() { return _journal; }
    std::size_t pendingAnswers() const { return _delivery.pendingCount(); }

private:
    struct ServerAnswer {
        bool ok = false;
        RemoteConfigFailureReason reason = RemoteConfigFailureReason::Unknown;
        std::string error;
        Values values;
    };
    ServerAnswer ReadServer() const;
    void FinishFetch(const ServerAnswer& answer, const std::function<void(bool)>& done);

    // Reads are journalled too.
    mutable ServiceJournal _journal{"remote_config.jsonl"};
    ClockedDelivery _delivery;
    mutable std::mutex _mutex;
    Values _defaults;
    Values _active;
    std::optional<Values> _fetched;
    RemoteConfigInfo _info;
    std::optional<Values> _serverValues;
    std::filesystem::path _valuesFile;
    RemoteConfigServerScript _script = RemoteConfigServerScript::Answer;
    TimeSpan _latency = DefaultLatency();
    TimeSpan _fetchTimeout = DefaultFetchTimeout();
    TimeSpan _throttleSpan = DefaultThrottleSpan();
    bool _everFetched = false;
};

std::string_view RemoteConfigFetchStatusName(RemoteConfigFetchStatus status);
std::string_view RemoteConfigFailureReasonName(RemoteConfigFailureReason reason);

} // namespace engine
