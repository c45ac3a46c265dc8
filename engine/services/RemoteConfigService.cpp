/*
 * Plays a remote-configuration server and its client in one object. Values pass through three
 * stages: ReadServer produces them, FinishFetch stores them as fetched, and ActivateAsync makes
 * them the ones GetValue prefers over the defaults. FetchAsync decides the outcome at call time,
 * from the cache age, the throttle window and the script, while the fetch record and fetched
 * values change only when the delayed answer arrives. One mutex guards the state; it is released
 * before journalling in these calls and before a caller's callback runs.
 */
#include "engine/services/RemoteConfigService.h"

#include "engine/platform/Application.h"
#include "engine/platform/Files.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace engine {

namespace {

nlohmann::json ValuesJson(const RemoteConfigService::Values& values) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        object[key] = value;
    }
    return object;
}

// The server keeps every value as text, as the real service does.
std::string ValueText(const nlohmann::json& value) {
    // Strings are taken without their JSON quotes and everything else as compact JSON: "5" and 5
    // both become 5, and true becomes the text true.
    return value.is_string() ? value.get<std::string>() : value.dump();
}

} // namespace

RemoteConfigService& RemoteConfigService::Shared() {
    static RemoteConfigService service;
    return service;
}

void RemoteConfigService::SetDefaultsAsync(const Values& defaults, std::function<void()> done) {
    TimeSpan latency;
    {
        std::lock_guard lock(_mutex);
        // The defaults are in force at once; only the callback waits for the latency.
        _defaults = defaults;
        latency = _latency;
    }
    _journal.Append({{"call", "set_defaults"}, {"defaults", ValuesJson(defaults)}});
    if (done) {
        _delivery.Post(latency, std::move(done));
    }
}

void RemoteConfigService::FetchAsync(TimeSpan maxCacheAge, std::function<void(bool)> done) {
    const DateTime now = DateTime::UtcNow();
    nlohmann::json record{{"call", "fetch"}, {"max_cache_age_seconds", maxCacheAge.TotalSeconds()}};
    TimeSpan latency;
    TimeSpan timeout;
    RemoteConfigServerScript script;
    {
        std::lock_guard lock(_mutex);
        latency = _latency;
        timeout = _fetchTimeout;
        script = _script;
        // The cache answers only if the last fetch succeeded, so after a failure even young values
        // are fetched again. With a success at 12:00 and a maximum age of one hour, 12:59 is
        // served from the cache and 13:00 is not. A zero age always skips the cache.
        const bool fresh = _everFetched && maxCacheAge > TimeSpan::Zero() &&
                           _info.LastFetchStatus == RemoteConfigFetchStatus::Success &&
                           now < _info.FetchTime + maxCacheAge;
        if (fresh) {
            // An answer set in this block marks a fetch that never reaches the server, and the
            // status then does not turn to Pending. The cache is tested first, so fresh values are
            // served even inside a throttle window.
            record["answer"] = "cache";
        } else if (now < _info.ThrottledEndTime) {
            record["answer"] = "throttled";
            script = RemoteConfigServerScript::Throttle;
        }
        if (!record.contains("answer")) {
            _info.LastFetchStatus = RemoteConfigFetchStatus::Pending;
        }
    }
    if (record.contains("answer") && record["answer"] == "cache") {
        _journal.Append(std::move(record));
        // Bypasses FinishFetch: a cache hit must not move FetchTime, or repeated calls would keep
        // the same values fresh forever.
        _delivery.Post(latency, [done = std::move(done)] {
            if (done) {
                done(true);
            }
        });
        return;
    }

    ServerAnswer answer;
    TimeSpan wait = latency;
    switch (script) {
    case RemoteConfigServerScript::Answer:
        // Runs after the mutex is released, because ReadServer locks it itself. The values are
        // those held at the time of the request, not at the time the answer is delivered.
        answer = ReadServer();
        break;
    case RemoteConfigServerScript::Error:
        answer.reason = RemoteConfigFailureReason::Error;
        answer.error = "scripted server error";
        break;
    case RemoteConfigServerScript::Throttle:
        answer.reason = RemoteConfigFailureReason::Throttled;
        answer.error = "throttled";
        break;
    case RemoteConfigServerScript::NoAnswer:
        answer.reason = RemoteConfigFailureReason::Error;
        answer.error = "timeout";
        wait = timeout;
        break;
    }
    // The time-out overrides whatever the script chose, a throttled answer included. With a
    // latency of 40 s and a time-out of 30 s, the fetch fails after 30 s; when the two are equal
    // the scripted answer stands.
    if (latency > timeout) {
        answer = ServerAnswer{};
        answer.reason = RemoteConfigFailureReason::Error;
        answer.error = "timeout";
        wait = timeout;
    }
    record["answer"] = answer.ok ? nlohmann::json("values") : nlohmann::json(answer.error);
    _journal.Append(std::move(record));
    _delivery.Post(wait,
                   [this, answer = std::move(answer), done = std::move(done)] { FinishFetch(answer, done); });
}

void RemoteConfigService::FinishFetch(const ServerAnswer& answer, const std::function<void(bool)>& done) {
    const DateTime now = DateTime::UtcNow();
    {
        std::lock_guard lock(_mutex);
        if (answer.ok) {
            // Replaces an earlier set that was never activated. GetValue does not see the new one
            // until ActivateAsync runs. A failed fetch leaves both the stored values and FetchTime
            // as they were.
            _fetched = answer.values;
            _everFetched = true;
            _info.LastFetchStatus = RemoteConfigFetchStatus::Success;
            _info.LastFetchFailureReason = RemoteConfigFailureReason::Unknown;
            _info.FetchTime = now;
        } else {
            _info.LastFetchStatus = RemoteConfigFetchStatus::Failure;
            _info.LastFetchFailureReason = answer.reason;
            // A window still running is not extended. Throttled at 12:00 with a span of one hour,
            // it ends at 13:00, and a refusal delivered at 12:30 leaves that end in place.
            if (answer.reason == RemoteConfigFailureReason::Throttled && _info.ThrottledEndTime <= now) {
                _info.ThrottledEndTime = now + _throttleSpan;
            }
        }
    }
    nlohmann::json record{{"event", "fetch_done"}, {"success", answer.ok}};
    if (answer.ok) {
        record["values"] = ValuesJson(answer.values);
    } else {
        record["reason"] = RemoteConfigFailureReasonName(answer.reason);
        record["error"] = answer.error;
    }
    _journal.Append(std::move(record));
    // Called without the lock, so the callback may call back into the service, for example to
    // activate the values.
    if (done) {
        done(answer.ok);
    }
}

RemoteConfigService::ServerAnswer RemoteConfigService::ReadServer() const {
    ServerAnswer answer;
    std::filesystem::path file;
    {
        std::lock_guard lock(_mutex);
        // Scripted values win over any file, and an empty set counts as a server without values.
        if (_serverValues) {
            answer.ok = true;
            answer.values = *_serverValues;
            return answer;
        }
        file = _valuesFile;
    }
    if (file.empty()) {
        const std::filesystem::path data =
            std::filesystem::path(Application::persistentDataPath()) / "services" / DataFileName;
        const std::filesystem::path resource =
            std::filesystem::path(Application::resourcesPath()) / ResourceFileName;
        // The lookup applies only when no explicit file is set; an explicit file that cannot be
        // read does not fall back to these two.
        file = Files::IsFile(data) ? data : resource;
    }
    std::optional<std::string> text = Files::ReadAllText(file);
    if (!text) {
        // No values published: the server answers with none.
        answer.ok = true;
        return answer;
    }
    // With exceptions turned off, malformed text gives a discarded value, which is not an object,
    // so it takes the same failure path as an array or a bare number.
    const nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
    if (!parsed.is_object()) {
        answer.reason = RemoteConfigFailureReason::Error;
        answer.error = "server values are not a JSON object";
        return answer;
    }
    answer.ok = true;
    for (const auto& [key, value] : parsed.items()) {
        // A null entry is left out, so GetValue can fall through to the default for that key.
        if (!value.is_null()) {
            answer.values.Set(key, ValueText(value));
        }
    }
    return answer;
}

void RemoteConfigService::ActivateAsync(std::function<void(bool)> done) {
    bool activated = false;
    TimeSpan latency;
    {
        std::lock_guard lock(_mutex);
        if (_fetched) {
            // The whole active set is replaced, not merged: a key absent from the new values falls
            // back to its default. The reset is needed because a moved-from optional still holds a
            // value, and the next call would report another activation. New values are readable
            // before the callback runs.
            _active = std::move(*_fetched);
            _fetched.reset();
            activated = true;
        }
        latency = _latency;
    }
    _journal.Append({{"call", "activate"}, {"activated", activated}});
    _delivery.Post(latency, [activated, done = std::move(done)] {
        if (done) {
            done(activated);
        }
    });
}

RemoteConfigInfo RemoteConfigService::Info() const {
    RemoteConfigInfo info;
    {
        std::lock_guard lock(_mutex);
        info = _info;
    }
    _journal.Append({{"call", "info"},
                     {"last_fetch_status", RemoteConfigFetchStatusName(info.LastFetchStatus)},
                     {"failure_reason", RemoteConfigFailureReasonName(info.LastFetchFailureReason)}});
    return info;
}

std::string RemoteConfigService::GetValue(std::string_view key) const {
    std::string value;
    const char* source = "none";
    {
        std::lock_guard lock(_mutex);
        const std::string name(key);
        // An active value wins even when it is empty. An unknown key also gives empty text, so
        // only the journalled source tells the two apart.
        if (const std::string* active = _active.Find(name)) {
            value = *active;
            source = "remote";
        } else if (const std::string* fallback = _defaults.Find(name)) {
            value = *fallback;
            source = "default";
        }
    }
    _journal.Append({{"call", "get_value"}, {"key", std::string(key)}, {"value", value}, {"source", source}});
    return value;
}

// Passing nullopt returns the server to reading its files.
void RemoteConfigService::SetServerValues(std::optional<Values> values) {
    std::lock_guard lock(_mutex);
    _serverValues = std::move(values);
}

void RemoteConfigService::SetValuesFile(std::filesystem::path path) {
    std::lock_guard lock(_mutex);
    _valuesFile = std::move(path);
}

void RemoteConfigService::SetServerScript(RemoteConfigServerScript script) {
    std::lock_guard lock(_mutex);
    _script = script;
}

void RemoteConfigService::SetLatency(TimeSpan latency) {
    std::lock_guard lock(_mutex);
    _latency = latency;
}

void RemoteConfigService::SetFetchTimeout(TimeSpan timeout) {
    std::lock_guard lock(_mutex);
    _fetchTimeout = timeout;
}

// Applies to windows opened later; one already running keeps its end time.
void RemoteConfigService::SetThrottleSpan(TimeSpan span) {
    std::lock_guard lock(_mutex);
    _throttleSpan = span;
}

void RemoteConfigService::Reset() {
    // Cancelled before the state is cleared, so that an answer from an earlier fetch does not end
    // up in the fresh state.
    _delivery.CancelAll();
    std::lock_guard lock(_mutex);
    _defaults = {};
    _active = {};
    _fetched.reset();
    _info = {};
    _serverValues.reset();
    _valuesFile.clear();
    _script = RemoteConfigServerScript::Answer;
    _latency = DefaultLatency();
    _fetchTimeout = DefaultFetchTimeout();
    _throttleSpan = DefaultThrottleSpan();
    _everFetched = false;
    _journal.Clear();
}

std::string_view RemoteConfigFetchStatusName(RemoteConfigFetchStatus status) {
    switch (status) {
    case RemoteConfigFetchStatus::Success:
        return "Success";
    case RemoteConfigFetchStatus::Failure:
        return "Failure";
    case RemoteConfigFetchStatus::Pending:
        return "Pending";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "Unknown";
}

std::string_view RemoteConfigFailureReasonName(RemoteConfigFailureReason reason) {
    switch (reason) {
    case RemoteConfigFailureReason::Unknown:
        return "Unknown";
    case RemoteConfigFailureReason::Throttled:
        return "Throttled";
    case RemoteConfigFailureReason::Error:
        return "Error";
    }
    return "Unknown";
}

} // namespace engine
