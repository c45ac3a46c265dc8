/*
 * Models the start-up of an SDK: Init queues the caller's completion and, unless a start is
 * already under way, posts Finish, which marks the service initialised and runs what is queued. A
 * held start stops between the two until CompleteInitialize posts Finish. The mutex guards the
 * queue and the start flags, while readiness is atomic so that LogAppEvent can read it without the
 * lock.
 */
#include "engine/services/SocialSdkService.h"

namespace engine {
namespace {

nlohmann::json ParametersJson(const AppEventParameters& parameters) {
    // Pairs become two-element arrays, because a JSON object would sort the keys and lose
    // duplicates: a=1, a=2 gives [["a",1],["a",2]].
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [key, value] : parameters) {
        list.push_back(nlohmann::json::array({key, value}));
    }
    return list;
}

} // namespace

SocialSdkService& SocialSdkService::Shared() {
    static SocialSdkService service;
    return service;
}

// With the 200 ms latency, calls at 0 ms and 50 ms share one Finish at about 200 ms, which runs
// both completions in call order.
void SocialSdkService::Init(std::function<void()> onInitComplete) {
    _journal.Append({{"call", "init"}});
    std::chrono::milliseconds latency{0};
    {
        std::lock_guard lock(_mutex);
        if (onInitComplete) {
            _pending.push_back(std::move(onInitComplete));
        }
        if (_initialized.load()) {
            latency = std::chrono::milliseconds::zero();
        } else if (_starting) {
            // The start under way completes every waiting caller.
            return;
        } else {
            _starting = true;
            if (_hold) {
                _held = true;
                return;
            }
            latency = _latency;
        }
    }
    _delivery.Post(latency, [this] { Finish(); });
}

void SocialSdkService::Finish() {
    std::vector<std::function<void()>> callbacks;
    {
        std::lock_guard lock(_mutex);
        // False when SetInitialized or an earlier Finish already set the flag; the event is then
        // not journalled again.
        const bool firstStart = !_initialized.load();
        _starting = false;
        _initialized = true;
        callbacks.swap(_pending);
        if (firstStart) {
            _journal.Append({{"event", "initialized"}});
        }
    }
    // Run without the lock, so a completion may call Init again without a deadlock.
    for (auto& callback : callbacks) {
        callback();
    }
}

void SocialSdkService::ActivateApp() {
    _journal.Append({{"call", "activate_app"}});
}

void SocialSdkService::SetAutoLogAppEventsEnabled(bool enabled) {
    _autoLog = enabled;
    _journal.Append({{"call", "set_auto_log_app_events_enabled"}, {"enabled", enabled}});
}

bool SocialSdkService::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                   const std::optional<AppEventParameters>& parameters) {
    nlohmann::json record{{"call", "log_app_event"}, {"name", name}};
    // Null tells a missing value from 0, and below it missing parameters from an empty list.
    record["value_to_sum"] = valueToSum ? nlohmann::json(*valueToSum) : nlohmann::json(nullptr);
    record["parameters"] = parameters ? ParametersJson(*parameters) : nlohmann::json(nullptr);
    const char* refusal =
        !_initialized.load() ? "not_initialized" : (_failEvents.load() ? "scripted_failure" : nullptr);
    if (refusal) {
        record["refused"] = refusal;
    }
    _journal.Append(std::move(record));
    return refusal == nullptr;
}

void SocialSdkService::SetInitialized(bool initialized) {
    std::lock_guard lock(_mutex);
    _initialized = initialized;
    _journal.Append({{"script", "initialized"}, {"value", initialized}});
}

void SocialSdkService::SetInitializeLatency(std::chrono::milliseconds latency) {
    std::lock_guard lock(_mutex);
    _latency = latency;
}

void SocialSdkService::SetHoldInitialize(bool hold) {
    std::lock_guard lock(_mutex);
    // Clearing the hold does not release a start that is already held.
    _hold = hold;
}

bool SocialSdkService::CompleteInitialize() {
    {
        std::lock_guard lock(_mutex);
        if (!_held) {
            return false;
        }
        // _starting stays set until Finish runs, so an Init arriving in between joins this start.
        _held = false;
    }
    _delivery.Post(std::chrono::milliseconds::zero(), [this] { Finish(); });
    return true;
}

void SocialSdkService::Reset() {
    _delivery.CancelAll();
    std::lock_guard lock(_mutex);
    _pending.clear();
    // Repeats the field's initial value in the class; change both together.
    _latency = std::chrono::milliseconds{200};
    _hold = false;
    _held = false;
    _starting = false;
    _initialized = false;
    _autoLog = false;
    _failEvents = false;
    _journal.Clear();
}

} // namespace engine
