/*
 * Delivers events to three services that become usable at different times. LogEventCore prepares
 * the parameters once for three senders, and a sender whose service is not usable yet stores the
 * event in a static queue. Replay feeds a queue back through the same sender when OnFbInitialized,
 * OnFirebaseInitialize or AttachAdjustAnalytics learns that the way is open. Construct must run
 * before Initialize, because the subscriptions and the stored models are reached through the
 * collaborators it resolves. Play-time and milestone progress is kept in the user data and in
 * preferences, so it carries over between runs.
 */
#include "ads_analytics/AnalyticsManager.h"

#include "ads_analytics/AdjustAnalytics.h"
#include "ads_analytics/QuorbitGdprController.h"
#include "core/config/GameConfig.h"
#include "core/debug/DebugManager.h"
#include "core/debug/DebugModeManager.h"
#include "core/firebase/FirebaseManager.h"
#include "core/firebase/FirebaseSignals.h"
#include "core/models/EventsModel.h"
#include "core/prefs/UserPrefsManager.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/GlobalCoroutineManager.h"
#include "engine/base/Log.h"
#include "engine/base/TimeSpan.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/platform/ApplicationPause.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/services/AppAnalyticsService.h"
#include "engine/services/SecretMask.h"
#include "engine/services/SocialSdkService.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Time.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>
#include <random>
#include <stdexcept>

namespace {

// The last minute that is reported. DayOneTime holds the next minute to report, so a stored 11
// means the series is finished.
constexpr int DayOneLastMinute = 10;
constexpr float DayOneMinuteSeconds = 60.0f;

// Makes a service's refusal visible in the exception log. A refused event is not queued again,
// since the queues are for events whose service was not ready.
void ReportRefusal(const char* service, const std::string& eventName) {
    DebugManager::LogException(
        std::runtime_error(std::string("[AnalyticsManager] ") + service + " refused the event " + eventName));
}

// Sends each entry of the queue again, in order; an entry whose service is still not ready goes back to
// the end of the queue (the send appends it). An entry leaves the queue only once it was handed on.
template <class Send>
void Replay(std::vector<AnalyticsManager::EventStruct>& queue, Send send) {
    if (queue.empty()) {
        return;
    }
    // The loop runs over a copy because send may append to this same queue, which would invalidate
    // the iterators. With A and B queued and the service still not ready, the queue goes A B, then
    // B A, then A B again: the order is kept and the loop ends after two sends.
    const std::vector<AnalyticsManager::EventStruct> copy = queue;
    try {
        for (const AnalyticsManager::EventStruct& entry : copy) {
            send(entry.Event, entry.Parameters);
            queue.erase(queue.begin());
        }
    } catch (...) {
        // The three senders used here catch their own exceptions, so an entry that failed inside
        // one of them counts as handed on and is removed.
        DebugManager::LogException(std::current_exception());
    }
}

// Converting an out-of-range double to int is undefined in C++, so the value is limited first: 3e9
// becomes 2147483647, and NaN or an infinity becomes 0. Fractions are cut off towards zero.
int ClampToInt(double value) {
    if (!std::isfinite(value)) {
        return 0;
    }
    constexpr double Low = std::numeric_limits<int>::min();
    constexpr double High = std::numeric_limits<int>::max();
    return static_cast<int>(value < Low ? Low : (value > High ? High : value));
}

} // namespace

AnalyticsManager::~AnalyticsManager() = default;

// These pointers stay null on the detached hub, which never passes through here. That is why
// methods such as CheckEvent and SendAbTest test them before use.
void AnalyticsManager::Construct(engine::Container& container) {
    _gameConfig = container.Resolve<GameConfig>();
    _runtimeGameConfig = container.Resolve<RuntimeGameConfig>();
    _globalCoroutineManager = container.Resolve<GlobalCoroutineManager>();
    _signalBus = container.Resolve<engine::SignalBus>();
}

// --- Instance and session ---

AnalyticsManager& AnalyticsManager::Instance() {
    // Looked up on each call, because a live hub can take the place of the detached one later in
    // the run.
    if (AnalyticsManager* live = _instance.Get()) {
        return *live;
    }
    // Never changed and never destroyed, so one detached hub serves every caller as a fresh one would.
    static AnalyticsManager* const detached = new AnalyticsManager();
    return *detached;
}

AnalyticsManager* AnalyticsManager::LiveInstance() {
    return _instance.Get();
}

const std::string& AnalyticsManager::SessionID() {
    // Made on first use, so an event logged before Initialize already carries the identifier that
    // the rest of the run will use. The returned reference stays valid until ResetForTests clears
    // the optional.
    if (!_sessionId) {
        _sessionId = GenerateSessionID(SessionNumber());
    }
    return *_sessionId;
}

int AnalyticsManager::SessionNumber() {
    return engine::PlayerPrefs::GetInt(SESSION_ID_KEY, 0);
}

std::string AnalyticsManager::GenerateSessionID(int index) {
    // A random version-4 GUID in its little-endian byte layout; bytes 2 and 3 hold the session index,
    // which puts the index into the first field's leading four hex digits, high byte first.
    std::random_device device;
    std::array<std::uint8_t, 16> bytes{};
    for (auto& byte : bytes) {
        byte = static_cast<std::uint8_t>(device() & 0xFF);
    }
    // The top four bits of byte 7 give the version digit 4, and the top two bits of byte 8 give
    // the variant. Neither overlaps the index bytes, so the order of these assignments does not
    // matter.
    bytes[7] = static_cast<std::uint8_t>((bytes[7] & 0x0F) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    // Index 258 is 0x0102: byte 2 becomes 02 and byte 3 becomes 01. Byte 3 is printed first, so
    // the text starts with 0102.
    bytes[2] = static_cast<std::uint8_t>(index & 0xFF);
    bytes[3] = static_cast<std::uint8_t>((index / 256) & 0xFF);

    // Field 1 (4 bytes), 2 and 3 (2 bytes each) are little-endian in the byte layout; the rest is in order.
    char text[37];
    // The 32 hex digits, four hyphens and the terminating zero fill the 37 characters exactly.
    std::snprintf(text, sizeof(text), "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  bytes[3], bytes[2], bytes[1], bytes[0], bytes[5], bytes[4], bytes[7], bytes[6], bytes[8],
                  bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

// --- The fan-out ---

void AnalyticsManager::LogEvent(const std::string& eventName, const Parameters& parameters,
                                bool addDefaults) {
    LogEventCore(eventName, parameters, addDefaults);
}

// Keeps "no parameters" distinct from an empty map all the way to the services, where the two can
// take different calls.
void AnalyticsManager::LogEvent(const std::string& eventName, std::nullopt_t, bool addDefaults) {
    LogEventCore(eventName, std::nullopt, addDefaults);
}

void AnalyticsManager::LogEventCore(const std::string& eventName, std::optional<Parameters> parameters,
                                    bool addDefaults) {
    // Missing values are dropped before the event can be queued, so a replayed event carries the
    // same pairs as one sent at once. A map left without pairs is still a map, not an absent one.
    if (parameters) {
        Parameters present;
        for (const auto& [key, value] : *parameters) {
            if (!value.IsMissing()) {
                present.Add(key, value);
            }
        }
        parameters = std::move(present);
    }
    // The defaults come last and therefore win: a session_id from GetBaseParameters, which is the
    // user identifier, is replaced by the run's identifier here.
    if (addDefaults) {
        parameters = parameters ? AddUserProperties(std::move(*parameters)) : AddUserProperties();
    }
    // The senders catch their own failures, so trouble with one service does not keep the event
    // from the next. An empty name skips all three but still writes the log line.
    if (!eventName.empty()) {
        LogFacebookEvent(eventName, parameters);
        LogFirebaseEvent(eventName, parameters);
        LogAdjustEvent(eventName, parameters);
    }
    WriteLogLine(eventName, parameters);
}

void AnalyticsManager::WriteLogLine(const std::string& eventName,
                                    const std::optional<Parameters>& parameters) {
    std::string line = "Log event: " + eventName;
    // Outside debug builds only the event name is logged, without its parameters.
    if (DebugModeManager::isDebugBuild() && parameters) {
        line += "\r\n";
        bool first = true;
        for (const auto& [key, value] : *parameters) {
            line += first ? "" : ";";
            first = false;
            // The session parameter carries the user's or the run's identifier: never in the clear.
            line += key + "=" +
                    (key == EventsKeys::Sessionid ? engine::MaskSecret(value.ToText()) : value.ToText());
        }
    }
    engine::Log::Info(line);
}

void AnalyticsManager::LogFacebookEvent(const std::string& eventName,
                                        const std::optional<Parameters>& parameters) {
    try {
        // The queued entry already contains its defaults, because replay calls this method
        // directly and does not pass through LogEventCore again.
        if (!_fbInitialized) {
            _facebookEvents.push_back({eventName, parameters});
            return;
        }
        // Values go to this service as JSON and so can keep their type, whereas LogFirebaseEvent
        // turns them into text. An absent map is passed on as absent.
        std::optional<engine::AppEventParameters> typed;
        if (parameters) {
            typed.emplace();
            for (const auto& [key, value] : *parameters) {
                typed->emplace_back(key, value.ToJson());
            }
        }
        if (!engine::SocialSdkService::Shared().LogAppEvent(eventName, std::nullopt, typed)) {
            ReportRefusal("the social network service", eventName);
        }
    } catch (...) {
        DebugManager::LogException(std::current_exception());
    }
}

void AnalyticsManager::LogFirebaseEvent(const std::string& eventName,
                                        const std::optional<Parameters>& parameters) {
    try {
        // Readiness is read from FirebaseManager at each send, not from _initializedAnalytics,
        // which only records that the queue has been replayed.
        if (!FirebaseManager::IsComplete) {
            _firebaseEvents.push_back({eventName, parameters});
            return;
        }
        auto& service = engine::AppAnalyticsService::Shared();
        bool accepted = false;
        if (!parameters) {
            accepted = service.LogEvent(eventName);
        } else {
            std::vector<engine::AppAnalyticsParameter> named;
            for (const auto& [key, value] : *parameters) {
                if (!value.IsMissing()) {
                    named.push_back({key, value.ToText()});
                }
            }
            accepted = service.LogEvent(eventName, named);
        }
        if (!accepted) {
            ReportRefusal("the app-analytics service", eventName);
        }
    } catch (...) {
        DebugManager::LogException(std::current_exception());
    }
}

void AnalyticsManager::LogAdjustEvent(const std::string& eventName,
                                      const std::optional<Parameters>& parameters) {
    try {
        // Picks up a forwarding that exists but has not been attached yet, so sending does not
        // depend on whether the hub or the forwarding started first.
        if (!_adjustAnalytics) {
            _adjustAnalytics = AdjustAnalytics::Instance();
        }
        // Held back until the app-analytics service is usable, and while the forwarding does not exist.
        if (FirebaseManager::IsComplete && _adjustAnalytics) {
            _adjustAnalytics->SendEvent(eventName, parameters);
            return;
        }
        _adjustEvents.push_back({eventName, parameters});
    } catch (...) {
        DebugManager::LogException(std::current_exception());
    }
}

void AnalyticsManager::CheckQueueFbEvents() {
    Replay(_facebookEvents, &AnalyticsManager::LogFacebookEvent);
}

void AnalyticsManager::OnFirebaseInitialize() {
    // Replays the app-analytics queue before the attribution queue, which waits for the same
    // service. A second call finds empty queues and returns from Replay at once, so both the
    // signal and Initializeble may call this.
    Replay(_firebaseEvents, &AnalyticsManager::LogFirebaseEvent);
    _initializedAnalytics = true;
    CheckQueueAdjustEvents();
}

void AnalyticsManager::CheckQueueAdjustEvents() {
    Replay(_adjustEvents, &AnalyticsManager::LogAdjustEvent);
}

void AnalyticsManager::AttachAdjustAnalytics(AdjustAnalytics* adjustAnalytics) {
    // The pointer must be set before the replay, because LogAdjustEvent reads it to decide between
    // sending and queueing. If the service is not complete yet, OnFirebaseInitialize replays the
    // queue later.
    _adjustAnalytics = adjustAnalytics;
    if (adjustAnalytics && FirebaseManager::IsComplete) {
        CheckQueueAdjustEvents();
    }
}

void AnalyticsManager::DetachAdjustAnalytics(AdjustAnalytics* adjustAnalytics) {
    // The comparison keeps a departing old instance from clearing a newer one that has attached in
    // the meantime.
    if (_adjustAnalytics == adjustAnalytics) {
        _adjustAnalytics = nullptr;
    }
}

void AnalyticsManager::LogEventOnce(const std::string& eventKey, const Parameters& parameters) {
    if (engine::PlayerPrefs::HasKey(eventKey)) {
        return;
    }
    // The key is stored before the send, so it is set even when the event only goes into a queue,
    // and a repeated call cannot queue it twice.
    engine::PlayerPrefs::SetInt(eventKey, 1);
    LogEvent(eventKey, parameters, true);
}

void AnalyticsManager::LogEventOnce(const std::string& eventKey, std::nullopt_t) {
    if (engine::PlayerPrefs::HasKey(eventKey)) {
        return;
    }
    engine::PlayerPrefs::SetInt(eventKey, 1);
    LogEvent(eventKey, std::nullopt, true);
}

AnalyticsManager::Parameters AnalyticsManager::GetBaseParameters() {
    Parameters parameters;
    // This is the user identifier, not the run's. It reaches the services only when the event is
    // logged without the defaults, which use the same key.
    parameters.Set(EventsKeys::Sessionid, UserPrefsManager::GetString(GameEnums::UserPrefsKeys::user_id, ""));
    return parameters;
}

AnalyticsManager::Parameters AnalyticsManager::AddUserProperties(Parameters parameters) {
    parameters.Set(EventsKeys::Sessionid, SessionID());
    parameters.Set(EventsKeys::OpenBy, "launch");
    return parameters;
}

AnalyticsManager::Parameters AnalyticsManager::AddUserProperties() {
    return AddUserProperties(Parameters{});
}

// --- Lifecycle ---

std::string AnalyticsManager::Describe() const {
    const engine::GameObject* object = GetGameObject();
    return object ? object->name() + " (AnalyticsManager)" : std::string("AnalyticsManager");
}

void AnalyticsManager::Initialize() {
    // Must come first: Initializeble returns without doing anything while no instance is set.
    _instance = this;
    SessionID();
    // These registrations belong to the hub object and are made once, even when the start scene
    // initialises it again. What follows the block is repeated on each call.
    if (!_started) {
        _started = true;
        _currentTime = engine::DateTime::UtcNow();
        _sceneLoadedSubscription = engine::SceneManager::sceneLoaded.Subscribe(
            this, [this](engine::Scene&) { _sceneLoadedAt = engine::Time::timeAsDouble(); });
        _pauseHook = engine::ApplicationPause::AddHook([this](bool paused) { OnApplicationPause(paused); });
        RuntimeGameConfig::SetLostUserDataReporter(&AnalyticsManager::LogLostStreamingAssets);
    }
    Initializeble(false);
    if (_signalBus) {
        // Assigning over the token drops the previous run's subscription.
        _fetchSubscription = _signalBus->Subscribe<FetchComplite>(
            this, [this](const FetchComplite& signal) { SendAbTest(signal); });
    }
    if (!_adjustAnalytics) {
        _adjustAnalytics = AdjustAnalytics::Instance();
    }
    engine::Log::Info("[" + Describe() + "]: AdjustAnalytics from AnalyticsManager - is null - " +
                      (_adjustAnalytics ? "False" : "True"));
}

void AnalyticsManager::Initializeble(bool isAccept) {
    (void)isAccept;
    if (!_instance) {
        return;
    }
    // Written before the consent and service steps, so the log shows whether the forwarding was
    // known when they began.
    engine::Log::Info("[" + Describe() + "]: AdjustAnalytics from AnalyticsManager - is null - " +
                      (_adjustAnalytics ? "False" : "True"));
    if (engine::GameObject* object = GetGameObject()) {
        // Only a root object survives scene loads; a container may have made the hub under its own object.
        if (object->GetTransform()->parent()) {
            object->GetTransform()->SetParent(nullptr);
        }
        engine::DontDestroyOnLoad(object);
    }
    InitializeFBWhenConsentKnown();
    // The hub starts beside the store's start-up load: what it decides on the user data and the configs
    // record must wait for the player's files, or it would act on (and save) default models.
    const bool modelsLoaded = _runtimeGameConfig && _runtimeGameConfig->ModelsLoaded();
    if (modelsLoaded) {
        CheckDayOneTime();
    }
    if (_signalBus) {
        // The handler captures no hub because it works on static state only. Assigning the new
        // token replaces the subscription of an earlier Initialize.
        _firebaseSubscription =
            _signalBus->Subscribe<FirebaseInitializeSignal>(this, [] { OnFirebaseInitialize(); });
    }
    // The service may have become usable before this subscription: what was queued goes out now.
    if (FirebaseManager::IsComplete) {
        OnFirebaseInitialize();
    }
    if (modelsLoaded) {
        LogStoredConfigs();
    } else if (_runtimeGameConfig && !_afterLoadTask.IsRunning()) {
        // The running check prevents a second waiting task when Initialize is called again during
        // loading, which would report the configs twice.
        _afterLoadTask = Runner()->StartTask(AfterModelsLoaded(this));
    }
}

engine::Task AnalyticsManager::AfterModelsLoaded(engine::Ref<AnalyticsManager> hub) {
    // The wait also ends when the hub is gone, otherwise the task would poll on for a destroyed
    // object. The store pointer needs no test because Initializeble starts this task only when
    // there is a store.
    engine::WaitUntil loaded{[hub] {
        AnalyticsManager* live = hub.Get();
        return live == nullptr || live->_runtimeGameConfig->ModelsLoaded();
    }};
    co_await std::move(loaded);
    // The hub is fetched again after the wait, since the condition is also met by its
    // disappearance.
    if (AnalyticsManager* live = hub.Get()) {
        live->CheckDayOneTime();
        live->LogStoredConfigs();
    }
}

void AnalyticsManager::LogStoredConfigs() {
    if (_runtimeGameConfig) {
        LogConfigs(_runtimeGameConfig->Configs().GetProperties());
    }
}

GlobalCoroutineManager* AnalyticsManager::Runner() {
    // The injected runner is preferred; the global instance stands in when the reference is empty,
    // for example because nothing was injected.
    GlobalCoroutineManager* runner = _globalCoroutineManager.Get();
    return runner ? runner : GlobalCoroutineManager::Instance();
}

void AnalyticsManager::InitializeFBWhenConsentKnown() {
    if (BaseGdprPlatform* consent = QuorbitGdprController::Instance()) {
        // Drops a subscription left from an earlier call, so a later consent report does not start
        // the service a second time.
        _consentSubscription.Unsubscribe();
        InitializeFB(consent->IsGdprAcceptedOrNotNeeded());
        return;
    }
    // The consent controller comes into being after the hub: start the service once it reports.
    _consentSubscription =
        QuorbitGdprController::OnGdprSuccessAccepted().Subscribe(this, [this](bool accepted) {
            // One report is enough, so the subscription ends here. The controller's own answer is
            // preferred to the reported flag because it also covers players who need no consent.
            _consentSubscription.Unsubscribe();
            BaseGdprPlatform* consent = QuorbitGdprController::Instance();
            InitializeFB(consent ? consent->IsGdprAcceptedOrNotNeeded() : accepted);
        });
}

void AnalyticsManager::InitializeFB(bool initialize) {
    auto& service = engine::SocialSdkService::Shared();
    // When the service is already running, only the activation is reported and the initialize
    // argument has no effect.
    if (service.IsInitialized()) {
        _fbInitialized = true;
        service.ActivateApp();
        return;
    }
    _fbInitialized = false;
    if (_fbInitializing) {
        // One start at a time; a later call with consent lets the pending completion use it.
        _fbInitializeWithConsent = _fbInitializeWithConsent || initialize;
        return;
    }
    // The flags are set before Init, so that a completion arriving during the call itself would
    // find them in place and its changes would not be overwritten.
    _fbInitializing = true;
    _fbInitializeWithConsent = initialize;
    const std::uint64_t generation = _fbGeneration;
    service.Init([generation] { OnFbInitialized(generation); });
}

void AnalyticsManager::OnFbInitialized(std::uint64_t generation) {
    // A start made under generation 0 that completes after ResetForTests finds 1 here and leaves
    // the new state alone.
    if (generation != _fbGeneration) {
        return;
    }
    // Copied before the flag is cleared, so the next start begins without consent left over from
    // this one.
    const bool withConsent = _fbInitializeWithConsent;
    _fbInitializing = false;
    _fbInitializeWithConsent = false;
    // Must be true before CheckQueueFbEvents, or LogFacebookEvent would put each replayed entry
    // back into the queue.
    _fbInitialized = true;
    auto& service = engine::SocialSdkService::Shared();
    service.ActivateApp();
    LogInitializing();
    engine::Log::Info("[FB] FB INITIALIZE");
    if (withConsent) {
        service.SetAutoLogAppEventsEnabled(true);
        engine::Log::Info("[FB] FB AutoLogAppEventsEnabled = true");
        CheckQueueFbEvents();
    }
}

void AnalyticsManager::OnApplicationPause(bool pauseStatus) {
    if (!pauseStatus) {
        // Passing false cannot withdraw consent from a start under way, because InitializeFB joins
        // the two with "or": a pending true stays true.
        InitializeFB(false);
    }
}

void AnalyticsManager::OnDestroy() {
    // The day-one task is left running on purpose of its design: it holds only the store and runs
    // on the global runner.
    _afterLoadTask.Stop();
    // Cleared only by the hub that is registered, so destroying an older one does not remove its
    // successor.
    if (_instance.Get() == this) {
        _instance = nullptr;
    }
}

void AnalyticsManager::Dispose() {
    // Adds the whole seconds since the last scene load to the avg_time counter: 95.8 seconds count
    // as 95.
    CheckEvent(GameEnums::Events::avg_time, ClampToInt(engine::Time::timeAsDouble() - _sceneLoadedAt));
}

// --- Day-one play time ---

bool AnalyticsManager::DayOneWindowOpen(const UserDataModel& user) {
    // An unset FirstStart is the minimum date, so its day is long over and the window is closed.
    // DayOneTime 10 still passes, because minute 10 has not been reported yet.
    return engine::DateTime::UtcNow() <= user.FirstStart + engine::TimeSpan::FromDays(1) &&
           user.DayOneTime >= 0 && user.DayOneTime <= DayOneLastMinute;
}

void AnalyticsManager::CheckDayOneTime() {
    if (!_runtimeGameConfig) {
        return;
    }
    UserDataModel& user = _runtimeGameConfig->UserData();
    if (!DayOneWindowOpen(user)) {
        return;
    }
    // Minute 0 is reported at once and 1 is saved, so a restart within the day does not report it
    // again.
    if (user.DayOneTime == 0) {
        LogDayOneSessionTime(0);
        user.DayOneTime = 1;
        _runtimeGameConfig->SaveUserData(true);
    }
    // A repeated Initialize must not start a second loop, which would count each minute twice.
    if (_dayOneTask.IsRunning()) {
        return;
    }
    _dayOneTask = Runner()->StartTask(DayOneMinutes(_runtimeGameConfig));
}

engine::Task AnalyticsManager::DayOneMinutes(RuntimeGameConfig* store) {
    while (true) {
        // With DayOneTime 4 the first wait is followed by a report for minute 4, and 5 is saved.
        // After minute 10 the value becomes 11 and the loop ends. A minute cut short by leaving
        // the game is not saved and starts over next time.
        co_await engine::WaitForSeconds{DayOneMinuteSeconds};
        // Fetched again after each wait, so no reference into the store's data is held while the
        // task is suspended.
        UserDataModel& user = store->UserData();
        LogDayOneSessionTime(user.DayOneTime);
        user.DayOneTime += 1;
        store->SaveUserData(true);
        if (engine::DateTime::UtcNow() > user.FirstStart + engine::TimeSpan::FromDays(1) ||
            user.DayOneTime > DayOneLastMinute) {
            co_return;
        }
    }
}

// --- A/B test report ---

void AnalyticsManager::SendAbTest(const FetchComplite& signal) {
    const std::string test = _gameConfig ? _gameConfig->GetTestName() : std::string();
    const std::string group = _gameConfig ? _gameConfig->GetGroupName() : std::string();
    engine::Log::Info(" ab_test from remote config ab_test_name: " + test + " ab_test_group_name: " + group +
                      " signal " + signal.Fetch);
    // Once per install and test name; another group under the same test is not reported.
    if (engine::PlayerPrefs::GetString("ab_test_name", "") == test || test.empty() || group.empty()) {
        return;
    }
    // Stored before the event is logged, so the next fetch signal with the same test name stops at
    // the check above.
    engine::PlayerPrefs::SetString("ab_test_name", test);
    engine::PlayerPrefs::SetString("ab_test_group_name", group);
    LogEvent("ab_test", {{"testName", test}, {"groupName", group}}, true);
}

// --- Milestones ---

void AnalyticsManager::CheckEvent(GameEnums::Events eventId, int value) {
    if (!_gameConfig) {
        return;
    }
    const std::string* counterName = _gameConfig->Events.Find(eventId);
    if (!counterName || counterName->empty()) {
        return;
    }
    const int stored = engine::PlayerPrefs::GetInt(*counterName, 0);
    // A negative counter marks a milestone that has been reached, so it is never counted or sent
    // again.
    if (stored < 0) {
        return;
    }
    // The sum is formed in double and then limited, so a counter near the int maximum stays there
    // instead of overflowing.
    int count = ClampToInt(static_cast<double>(stored) + value);
    const EventsModel::EventModel* row =
        _runtimeGameConfig ? _runtimeGameConfig->Events().Events.Find(*counterName) : nullptr;
    if (row) {
        UserDataModel& user = _runtimeGameConfig->UserData();
        const engine::DateTime now = engine::DateTime::UtcNow();
        // A player without a start date is treated as starting now, which makes days 0 and keeps
        // the milestone's time window open.
        if (user.FirstStart == engine::DateTime::MinValue()) {
            user.FirstStart = now;
        }
        const int days = (now - user.FirstStart).Days();
        // With a stored 2, a value of 1 and a required count of 3, the sum 3 reaches the goal: the
        // event goes out and -1 is stored. Once more days have passed than the row allows, the
        // counter keeps growing but sends nothing.
        if (row->Days >= days && count >= row->Count()) {
            LogEvent(row->EventId, std::nullopt, false);
            count = -1;
        }
    }
    // Also stored when no row matches, so progress made without a matching milestone counts if one
    // is configured later.
    engine::PlayerPrefs::SetInt(*counterName, count);
    engine::PlayerPrefs::Save();
}

// --- Tests ---

void AnalyticsManager::ResetForTests() {
    _instance = nullptr;
    _adjustAnalytics = nullptr;
    _fbInitialized = false;
    _fbInitializing = false;
    _fbInitializeWithConsent = false;
    // Counted up rather than set to zero, so completions still on their way from before the reset
    // can be told apart.
    ++_fbGeneration;
    _last.reset();
    _facebookEvents.clear();
    _firebaseEvents.clear();
    _adjustEvents.clear();
    _sessionId.reset();
    _initializedAnalytics = false;
}
