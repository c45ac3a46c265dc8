/*
 * Runs the ads of the app through one persistent wrapper object, which loads, retries and shows a
 * banner, an interstitial and a rewarded unit and reports the outcome as events. ServiceListener
 * copies the data of each service callback and posts it through MainThreadDispatcher, so the
 * handlers at the end change the wrapper's state on the main loop. The requested and loaded maps,
 * keyed by unit, decide whether a new load may start, and failed loads come back through a retry
 * timer. UpdateAdsState makes the first requests once the service has started and consent is
 * settled, in either order.
 */
#include "ads_analytics/ApplovinWrapper.h"

#include "ads_analytics/AnalyticsManager.h"
#include "ads_analytics/Logger.h"
#include "ads_analytics/MainThreadDispatcher.h"
#include "engine/base/Invariant.h"
#include "engine/platform/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/AdMediationService.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Time.h"

#include <algorithm>
#include <cmath>

namespace {

// Gives the records a visible word in place of an empty field, so log lines built by Pattern keep
// their four parts.
std::string OrNull(const std::string& text) {
    return text.empty() ? "null" : text;
}

AdImpressionRecord ToRecord(const engine::AdInfo& info) {
    AdImpressionRecord record;
    record.AdUnitIdentifier = OrNull(info.AdUnitIdentifier);
    record.NetworkName = OrNull(info.NetworkName);
    record.NetworkPlacement = OrNull(info.NetworkPlacement);
    record.Placement = OrNull(info.Placement);
    record.CreativeIdentifier = OrNull(info.CreativeIdentifier);
    record.Revenue = info.Revenue;
    return record;
}

std::string Seconds(double value) {
    return engine::Invariant::FormatDouble(value);
}

} // namespace

// Connects the service's callbacks to the wrapper: each one is handed to the main loop; a callback for
// a wrapper that is gone by then does nothing.
class ApplovinWrapper::ServiceListener final : public engine::AdMediationListener {
public:
    // The flag is shared with the wrapper rather than owned by it, so the service's thread can
    // still write it while the wrapper is going away.
    ServiceListener(ApplovinWrapper* wrapper, std::shared_ptr<std::atomic<bool>> rewardReceived)
        : _wrapper(wrapper), _rewardReceived(std::move(rewardReceived)) {}

    void OnSdkInitialized() override {
        Post([](ApplovinWrapper& w) { w.OnSdkInitialized(); });
    }
    void OnBannerLoaded(const std::string& unit, const engine::AdInfo& info) override {
        // Unit and record are captured by value: the handler runs later, when the service's
        // references may no longer be valid.
        Post([unit, r = ToRecord(info)](ApplovinWrapper& w) { w.OnBannerLoaded(unit, r); });
    }
    void OnBannerClicked(const std::string&, const engine::AdInfo& info) override {
        Post([r = ToRecord(info)](ApplovinWrapper& w) { w.OnBannerClicked(r); });
    }
    void OnBannerLoadFailed(const std::string&, const engine::AdError& error) override {
        Post([error](ApplovinWrapper& w) { w.OnBannerLoadFailed(error); });
    }
    void OnBannerRevenuePaid(const std::string&, const engine::AdInfo& info) override {
        Post([r = ToRecord(info)](ApplovinWrapper& w) { w.OnBannerRevenuePaid(r); });
    }
    void OnInterstitialLoaded(const std::string& unit, const engine::AdInfo& info) override {
        Post([unit, r = ToRecord(info)](ApplovinWrapper& w) { w.OnInterstitialLoaded(unit, r); });
    }
    void OnInterstitialLoadFailed(const std::string& unit, const engine::AdError& error) override {
        Post([unit, error](ApplovinWrapper& w) { w.OnInterstitialFailed(unit, error); });
    }
    void OnInterstitialDisplayed(const std::string& unit, const engine::AdInfo& info) override {
        Post([unit, r = ToRecord(info)](ApplovinWrapper& w) { w.OnInterstitialDisplayed(unit, r); });
    }
    void OnInterstitialDisplayFailed(const std::string& unit, const engine::AdError& error,
                                     const engine::AdInfo&) override {
        // A failed display takes the same path as a failed load: both flags are cleared and a
        // retry is timed.
        Post([unit, error](ApplovinWrapper& w) { w.OnInterstitialFailed(unit, error); });
    }
    void OnInterstitialClicked(const std::string&, const engine::AdInfo& info) override {
        Post([r = ToRecord(info)](ApplovinWrapper& w) { w.OnInterstitialClicked(r); });
    }
    void OnInterstitialHidden(const std::string& unit, const engine::AdInfo& info) override {
        Post([unit, r = ToRecord(info)](ApplovinWrapper& w) { w.OnInterstitialHidden(unit, r); });
    }
    void OnInterstitialRevenuePaid(const std::string&, const engine::AdInfo& info) override {
        // Revenue changes no state here, so the record goes straight to the event.
        Post([r = ToRecord(info)](ApplovinWrapper& w) { w.InterstitialImpressionTracked.Invoke(r); });
    }
    void OnRewardedLoaded(const std::string& unit, const engine::AdInfo& info) override {
        Post([unit, r = ToRecord(info)](ApplovinWrapper& w) { w.OnRewardedLoaded(unit, r); });
    }
    void OnRewardedLoadFailed(const std::string& unit, const engine::AdError& error) override {
        Post([unit, error](ApplovinWrapper& w) { w.OnRewardedLoadFailed(unit, error); });
    }
    void OnRewardedDisplayFailed(const std::string& unit, const engine::AdError& error,
                                 const engine::AdInfo&) override {
        Post([unit, error](ApplovinWrapper& w) { w.OnRewardedDisplayFailed(unit, error); });
    }
    void OnRewardedDisplayed(const std::string&, const engine::AdInfo& info) override {
        Post([r = ToRecord(info)](ApplovinWrapper& w) { w.OnRewardedDisplayed(r); });
    }
    void OnRewardedHidden(const std::string& unit, const engine::AdInfo& info) override {
        Post([unit, r = ToRecord(info)](ApplovinWrapper& w) { w.OnRewardedHidden(unit, r); });
    }
    void OnRewardedClicked(const std::string&, const engine::AdInfo& info) override {
        Post([r = ToRecord(info)](ApplovinWrapper& w) { w.OnRewardedClicked(r); });
    }
    void OnRewardedReceivedReward(const std::string& unit, const std::string&, int,
                                  const engine::AdInfo&) override {
        // The one thing done in the service's thread.
        _rewardReceived->store(true);
        // Posted after the flag is set, because the handler takes the flag and does nothing when
        // it finds it already taken.
        Post([unit](ApplovinWrapper& w) { w.OnRewardedReceivedReward(unit); });
    }
    void OnRewardedRevenuePaid(const std::string&, const engine::AdInfo& info) override {
        Post([r = ToRecord(info)](ApplovinWrapper& w) { w.RewardedImpressionTracked.Invoke(r); });
    }

private:
    template <class F>
    void Post(F handler) {
        // The queue may run this after the wrapper is destroyed, so the reference is resolved only
        // when the handler's turn comes.
        MainThreadDispatcher::Enqueue([wrapper = _wrapper, handler = std::move(handler)] {
            if (ApplovinWrapper* w = wrapper.Get()) {
                handler(*w);
            }
        });
    }

    // Read only on the main loop.
    engine::Ref<ApplovinWrapper> _wrapper;
    std::shared_ptr<std::atomic<bool>> _rewardReceived;
};

void ApplovinWrapper::Init(bool releaseConfig) {
    // A second call changes nothing, also after a failed start: the instance exists by then, and
    // the keys are not read again.
    if (_instance) {
        return;
    }
    // The queue the service's callbacks go through exists before the service can call back.
    MainThreadDispatcher::Instance();
    auto* object = engine::GameObject::Create(ObjectName);
    _instance = object->AddComponent<ApplovinWrapper>();
    engine::DontDestroyOnLoad(object);
    std::optional<ApplovinKeys> keys = ApplovinKeys::Load();
    if (!keys) {
        // Logged whatever the verbose flag: without keys no ad can ever show.
        engine::Log::Error(std::string("[ApplovinWrapperPackage]  ") + (releaseConfig ? "" : "Test") +
                           "ApplovinKeys not found");
        // The instance stays in place without keys. The service is not initialized from here, and
        // the unit getters return an empty name.
        _instance->_startFailed = true;
        return;
    }
    _instance->Init(std::move(*keys), false);
}

void ApplovinWrapper::Init(ApplovinKeys keys, bool) {
    m_applovinKeys = std::move(keys);
    Logger::SetEnableVerboseLogging(m_applovinKeys->EnableVerboseLogging());
    auto& service = engine::AdMediationService::Shared();
    service.SetVerboseLogging(m_applovinKeys->EnableVerboseLogging());
    service.SetSdkKey(m_applovinKeys->ApplovinSdkKey());
    // Gives each unit an entry as neither requested nor loaded. One map can serve the three kinds
    // because ApplovinKeys::Parse accepts only distinct unit names.
    for (const std::string* unit : {&BannerUnit(), &InterUnit(), &RewardedUnit()}) {
        m_adUnitToRequestedMapping[*unit] = false;
        m_adUnitToLoadedMapping[*unit] = false;
    }
    // Comes last, so the key, the logging flag and the unit entries are in place before the
    // service starts.
    service.Initialize();
}

// Each enabling makes a new listener, and OnDisable removes that same one, so callbacks reach the
// wrapper only between the two. The reward flag is passed on and survives the change of listener.
void ApplovinWrapper::OnEnable() {
    _listener = std::make_shared<ServiceListener>(this, _rewardReceived);
    engine::AdMediationService::Shared().AddListener(_listener);
}

void ApplovinWrapper::OnDisable() {
    if (_listener) {
        engine::AdMediationService::Shared().RemoveListener(_listener.get());
        _listener.reset();
    }
}

void ApplovinWrapper::OnDestroy() {
    // A wrapper that is no longer the current one must not clear the pointer to its successor.
    if (_instance.Get() == this) {
        _instance = nullptr;
    }
}

const std::string& ApplovinWrapper::BannerUnit() const {
    // The getter returns a reference, so the empty name has to outlive the call. InterUnit and
    // RewardedUnit do the same.
    static const std::string none;
    return m_applovinKeys ? m_applovinKeys->BannerKey() : none;
}

const std::string& ApplovinWrapper::InterUnit() const {
    static const std::string none;
    return m_applovinKeys ? m_applovinKeys->InterstitialKey() : none;
}

const std::string& ApplovinWrapper::RewardedUnit() const {
    static const std::string none;
    return m_applovinKeys ? m_applovinKeys->RewardedKey() : none;
}

// The clock for the start delay, the intervals and the first-banner times. Stored times are
// compared with it directly, so a wall-clock time has to be converted first, as CheckInterTimeouts
// does with the session start.
double ApplovinWrapper::Now() {
    return engine::Time::realtimeSinceStartupAsDouble();
}

// Tells only that some network is reachable, not that the ad service answers.
bool ApplovinWrapper::IsConnected() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

// Builds the shared log text as "label unit; network; creative; placement". The label brings its
// own trailing space, and callers append further fields such as revenue.
std::string ApplovinWrapper::Pattern(const std::string& label, const AdImpressionRecord& info) {
    return label + info.AdUnitIdentifier + "; " + info.NetworkName + "; " + info.CreativeIdentifier + "; " +
           info.NetworkPlacement;
}

void ApplovinWrapper::SetStartInterstitialDelay(float seconds) {
    // A negative delay counts as 0. With 0 as the first argument a NaN gives 0 as well, since the
    // comparison with it is false.
    m_startInterstitialDelay = std::max(0.0f, seconds);
}

void ApplovinWrapper::SetInterstitialInterval(float seconds) {
    m_interstitialInterval = std::max(0.0f, seconds);
}

void ApplovinWrapper::SetConsentSettled(bool settled) {
    const bool wasSettled = _consentSettled;
    _consentSettled = settled;
    // Only the change from unsettled to settled asks for ads. If the service has not started yet,
    // nothing happens here and OnSdkInitialized picks up the stored flag.
    if (settled && !wasSettled && _isInitialized) {
        UpdateAdsState();
    }
}

void ApplovinWrapper::OnSdkInitialized() {
    Logger::Log("OnSdkInitializedEvent TumevVersion: " + engine::AdMediationService::Shared().Version());
    // Set before the event, so a subscriber that settles consent inside it already starts the
    // requests. The UpdateAdsState below then runs a second time, and the requested flags keep it
    // from loading a unit twice.
    _isInitialized = true;
    OnSdkInitializedEvent().Invoke();
    UpdateAdsState();
}

void ApplovinWrapper::ChangeAdsPermissions(bool banners, bool interstitials, bool rewardedVideos) {
    m_enableBanners = banners;
    m_enableInterstitials = interstitials;
    m_enableRewardedVideos = rewardedVideos;
    UpdateAdsState();
}

// Called after each change of start, consent or permissions. With banners allowed it ends after
// the requests; with banners off it goes on to destroy the banner, even when the service has not
// started or consent is open.
void ApplovinWrapper::UpdateAdsState() {
    // No ad unit is asked for before the user's consent is settled.
    if (_isInitialized && _consentSettled) {
        RequestAds();
        if (m_enableBanners) {
            return;
        }
    }
    if (m_enableBanners || !m_applovinKeys) {
        return;
    }
    engine::AdMediationService::Shared().DestroyBanner(BannerUnit());
    // Without this RequestAds would take the destroyed banner for an existing one and never create
    // it again after banners are allowed once more.
    m_adUnitToRequestedMapping[BannerUnit()] = false;
}

void ApplovinWrapper::RequestAds() {
    Logger::Log("RequestAds enableInters: " + std::string(m_enableInterstitials ? "True" : "False") +
                "; enableVideos: " + (m_enableRewardedVideos ? "True" : "False") +
                "; enableBanners: " + (m_enableBanners ? "True" : "False"));
    // Each call restarts the time that the interstitial start delay and the first-banner seconds
    // are counted from.
    m_requestAdsTime = Now();
    if (m_enableInterstitials) {
        RequestInterstitial();
    }
    if (m_enableRewardedVideos) {
        RequestReward();
    }
    if (!m_enableBanners) {
        return;
    }
    // A banner hidden before its creation is not created at all. The note left here makes
    // ShowBanner call RequestAds again.
    if (_isBannerHidden) {
        m_waitForFirstBannerShowCall = true;
        return;
    }
    // For the banner this flag means "created": loading does not clear it, only the destruction in
    // UpdateAdsState does, so repeated calls create one banner.
    if (!m_adUnitToRequestedMapping[BannerUnit()]) {
        Logger::Log("RequestBanner");
        engine::AdMediationService::Shared().CreateBanner(BannerUnit());
        m_adUnitToRequestedMapping[BannerUnit()] = true;
    }
}

// Steps through the delay table and stays on its last entry. With four entries, attempts 0 to 5
// use the indexes 0, 1, 2, 3, 3, 3. The table must hold at least one entry, or the index would be
// -1. Each call counts as an attempt, so it is made only when a timer is really started.
int ApplovinWrapper::InterstitialRequestDelay() {
    const int index = std::min(static_cast<int>(_timeouts.size()) - 1, _interstitialRequestAttempts);
    ++_interstitialRequestAttempts;
    return _timeouts[static_cast<std::size_t>(index)];
}

int ApplovinWrapper::RewardRequestDelay() {
    const int index = std::min(static_cast<int>(_timeouts.size()) - 1, _rewardRequestAttempts);
    ++_rewardRequestAttempts;
    return _timeouts[static_cast<std::size_t>(index)];
}

engine::Task ApplovinWrapper::RequestAfter(int seconds, bool interstitial) {
    co_await engine::WaitForSecondsRealtime{static_cast<float>(seconds)};
    if (interstitial) {
        // The handle is cleared before the request. If the device is still offline, the request
        // goes back to ScheduleRetry, which would otherwise find this timer running and plan no
        // further one.
        _requestInterstitialCoroutine = {};
        RequestInterstitial();
    } else {
        _requestRewardCoroutine = {};
        RequestReward();
    }
}

// Plans the next request of one kind. An offline request leaves a running timer alone and returns
// before the delay is taken, so repeated calls do not use up steps of the table. A failure
// reported by the service replaces the timer and moves on to the next delay.
void ApplovinWrapper::ScheduleRetry(bool interstitial, bool replacePending) {
    engine::TaskHandle& pending = interstitial ? _requestInterstitialCoroutine : _requestRewardCoroutine;
    if (pending.IsRunning()) {
        // One retry timer per kind: an offline re-request never adds a second one.
        if (!replacePending) {
            return;
        }
        pending.Stop();
    }
    const int seconds = interstitial ? InterstitialRequestDelay() : RewardRequestDelay();
    pending = StartTask(RequestAfter(seconds, interstitial));
}

void ApplovinWrapper::RequestInterstitial() {
    RequestUnit(InterUnit(), true);
}

void ApplovinWrapper::RequestReward() {
    RequestUnit(RewardedUnit(), false);
}

// The common way to a load for both kinds. Offline, the unit is not marked as requested, so the
// timed retry is not turned away later. Online, a unit that is loading or loaded is left alone,
// which also makes a retry timer harmless when an ad has arrived in the meantime.
void ApplovinWrapper::RequestUnit(const std::string& unit, bool interstitial) {
    Logger::Log(std::string(interstitial ? "RequestInterstitial" : "RequestRewardedVideo") +
                " IsConnected: " + (IsConnected() ? "True" : "False"));
    if (!IsConnected()) {
        ScheduleRetry(interstitial, false);
        return;
    }
    if (m_adUnitToRequestedMapping[unit] || m_adUnitToLoadedMapping[unit]) {
        Logger::LogWarning(std::string(interstitial ? "Interstitial " : "Rewarded video ") + unit +
                           " has already requested.");
        return;
    }
    // Marked before the service is called, so a further request made meanwhile is refused.
    m_adUnitToRequestedMapping[unit] = true;
    if (interstitial) {
        engine::AdMediationService::Shared().LoadInterstitial(unit);
    } else {
        engine::AdMediationService::Shared().LoadRewardedAd(unit);
    }
}

// Two waits must both be over: the start delay since the last RequestAds, and the interval since
// the last ad. The last time is the placement's own if it has one, else the shared one, else the
// session start for a placement with its own interval.
bool ApplovinWrapper::CheckInterTimeouts(const std::string& placement) {
    auto custom = m_customInterstitialIntervalsByPlacement.find(placement);
    const bool hasOwnInterval = custom != m_customInterstitialIntervalsByPlacement.end();
    const double interval = hasOwnInterval ? custom->second : m_interstitialInterval;
    const double now = Now();
    // With no earlier ad and no session start the last time is minus infinity, so the interval
    // test passes.
    double last = -std::numeric_limits<double>::infinity();
    if (auto it = m_lastInterstitialTime.find(placement); it != m_lastInterstitialTime.end()) {
        last = it->second;
    } else if (auto all = m_lastInterstitialTime.find(""); all != m_lastInterstitialTime.end()) {
        last = all->second;
    } else if (hasOwnInterval && _thisSessionStartTimeFunc) {
        // The session start is a wall-clock time: place it on the monotonic clock by its age.
        const engine::DateTime start = _thisSessionStartTimeFunc();
        if (start != engine::DateTime::MinValue()) {
            // For example, at 500 on the monotonic clock a session that began 120 seconds ago
            // gives 380. With an interval of 180 the placement opens after 560.
            last = now - (engine::DateTime::Now() - start).TotalSeconds();
        }
    }
    if (!(now > m_requestAdsTime + m_startInterstitialDelay)) {
        Logger::LogWarning("Start interstitial delay: " + Seconds(m_startInterstitialDelay) +
                           "\nCurrent deltatime: " + Seconds(now - m_requestAdsTime));
        return false;
    }
    // The comparison is strict: after an ad at 100 with an interval of 60, a call at exactly 160
    // is still refused.
    if (now > last + interval) {
        return true;
    }
    Logger::LogWarning("Interstitial interval: " + Seconds(interval) +
                       "\nCurrent deltatime: " + Seconds(now - last));
    return false;
}

// A placement with its own interval gets its own entry. The others share the entry with the empty
// name, so an ad at one of them holds back all of them.
void ApplovinWrapper::ChangeLastInterstitialTime(const std::string& placement) {
    const bool hasOwnInterval = m_customInterstitialIntervalsByPlacement.contains(placement);
    m_lastInterstitialTime[hasOwnInterval ? placement : std::string()] = Now();
}

// Relies on the wrapper's own loaded flag, while HasRewarded asks the service. The lookup uses
// find because a const method cannot insert a missing entry.
bool ApplovinWrapper::HasInterstitial() const {
    auto it = m_adUnitToLoadedMapping.find(InterUnit());
    return _isInitialized && m_enableInterstitials && it != m_adUnitToLoadedMapping.end() && it->second;
}

bool ApplovinWrapper::HasRewarded() const {
    return _isInitialized && m_enableRewardedVideos &&
           engine::AdMediationService::Shared().IsRewardedAdReady(RewardedUnit());
}

// The question has a side effect: when nothing is loaded or on its way, it starts a load, so a
// later call can succeed. A disabled kind answers unknown and requests nothing.
AdState ApplovinWrapper::CanShowInterstitialInternal() {
    if (!m_enableInterstitials) {
        return AdState::unknown;
    }
    if (HasInterstitial()) {
        return IsConnected() ? AdState::success : AdState::no_internet;
    }
    if (!m_adUnitToRequestedMapping[InterUnit()]) {
        RequestInterstitial();
    }
    Logger::LogWarning("No interstitials");
    return AdState::no_fill;
}

AdState ApplovinWrapper::CanShowRewardInternal() {
    if (!m_enableRewardedVideos) {
        return AdState::unknown;
    }
    if (HasRewarded()) {
        if (IsConnected()) {
            return AdState::success;
        }
        Logger::LogWarning("No internet connection");
        return AdState::no_internet;
    }
    if (!m_adUnitToRequestedMapping[RewardedUnit()]) {
        RequestReward();
    }
    Logger::LogWarning("No rewards");
    return AdState::no_fill;
}

bool ApplovinWrapper::CanShowInterstitial(const std::string& placement) {
    // The waits are checked first, so a placement that is still held back starts no load.
    return CheckInterTimeouts(placement) && CanShowInterstitialInternal() == AdState::success;
}

bool ApplovinWrapper::CanShowReward() {
    return CanShowRewardInternal() == AdState::success;
}

// Returns a copy of the record from the unit's last load. It is kept after the show, and a unit
// that has not loaded yet gives nothing.
std::optional<AdImpressionRecord> ApplovinWrapper::LastLoadedInfo(const std::string& unit) const {
    auto it = m_lastLoadedInfo.find(unit);
    if (it == m_lastLoadedInfo.end()) {
        return std::nullopt;
    }
    return it->second;
}

void ApplovinWrapper::ShowInterstitial(const std::string& placement, std::function<void()> closeCallback) {
    // Kept for OnInterstitialHidden, which books the closing time under this placement.
    m_currentInterPlacement = placement;
    Logger::Log("ShowInterstitial");
    if (!CheckInterTimeouts(placement)) {
        // The caller waits for the close callback to go on, so it runs at once when no ad will be
        // shown.
        if (closeCallback) {
            closeCallback();
        }
        return;
    }
    const AdState state = CanShowInterstitialInternal();
    if (state == AdState::success) {
        AnalyticsManager::LogAdsInterstitialPotential(
            LastLoadedInfo(InterUnit()).value_or(AdImpressionRecord{}));
        // The state is copied now, so a later load or failure does not change what the listeners
        // are told about this show.
        MainThreadDispatcher::Enqueue([self = engine::Ref<ApplovinWrapper>(this), s = m_interstitialState] {
            if (ApplovinWrapper* w = self.Get()) {
                w->InterstitialShowCallback.Invoke(s);
            }
        });
        // Stored before the service is called, so the callback is in place when the close is
        // reported.
        m_adUnitCallbacksMapping[InterUnit()] = CallbacksData{nullptr, std::move(closeCallback)};
        engine::AdMediationService::Shared().ShowInterstitial(InterUnit());
        return;
    }
    if (closeCallback) {
        closeCallback();
    }
    // For no_fill the listeners get the more exact last state, such as the service's error code
    // after a failed load. Other states are sent under their own name.
    const std::string reason = state == AdState::no_fill ? m_interstitialState : ToString(state);
    MainThreadDispatcher::Enqueue([self = engine::Ref<ApplovinWrapper>(this), reason] {
        if (ApplovinWrapper* w = self.Get()) {
            w->InterstitialShowCallback.Invoke(reason);
        }
    });
}

void ApplovinWrapper::ShowRewarded(std::function<void()> rewardCallback,
                                   std::function<void()> closeCallback) {
    Logger::Log("ShowRewardedVideo");
    const AdState state = CanShowRewardInternal();
    if (state == AdState::success) {
        AnalyticsManager::LogAdsRewardedPotential(
            LastLoadedInfo(RewardedUnit()).value_or(AdImpressionRecord{}));
        // Clears a mark left by an earlier show, so only a reward reported from now on can count
        // for this one. It has to happen before the service starts the ad.
        _rewardReceived->store(false);
        m_adUnitCallbacksMapping[RewardedUnit()] =
            CallbacksData{std::move(rewardCallback), std::move(closeCallback)};
        engine::AdMediationService::Shared().ShowRewardedAd(RewardedUnit());
        return;
    }
    MainThreadDispatcher::Enqueue([self = engine::Ref<ApplovinWrapper>(this), reason = ToString(state)] {
        if (ApplovinWrapper* w = self.Get()) {
            w->InterstitialShowCallback.Invoke(reason);
        }
    });
}

void ApplovinWrapper::ShowBanner() {
    Logger::Log("ShowBanner");
    // Cleared before RequestAds runs, which would otherwise see a hidden banner and put its
    // creation off again.
    _isBannerHidden = false;
    if (m_waitForFirstBannerShowCall) {
        m_waitForFirstBannerShowCall = false;
        RequestAds();
    }
    if (!m_firstBanner || (!m_firstBannerShown && m_adUnitToLoadedMapping[BannerUnit()])) {
        TrackFirstBanner();
    }
    engine::AdMediationService::Shared().ShowBanner(BannerUnit());
}

void ApplovinWrapper::HideBanner() {
    Logger::Log("HideBanner");
    // Remembered for banners that load later: OnBannerLoaded hides them again.
    _isBannerHidden = true;
    engine::AdMediationService::Shared().HideBanner(BannerUnit());
}

// Reports two moments at most once each: the first banner, and the first one not hidden. A banner
// that loads while hidden reports only the first, and the second follows from a later call.
void ApplovinWrapper::TrackFirstBanner() {
    if (m_firstBanner && m_firstBannerShown) {
        return;
    }
    // Rounded to tenths of a second: 12.34 becomes 123.4, then 123, then 12.3.
    const float seconds = static_cast<float>(std::round((Now() - m_requestAdsTime) * 10.0) / 10.0);
    if (!m_firstBanner) {
        m_firstBanner = true;
        FirstBannerLoaded.Invoke(seconds);
    }
    if (!_isBannerHidden && !m_firstBannerShown) {
        m_firstBannerShown = true;
        FirstBannerShown.Invoke(seconds);
    }
}

// The interval is kept per placement, but there is one session-start function for all of them, and
// the latest call replaces it.
void ApplovinWrapper::SetCustomInterstitialsIntervalForPlacement(
    const std::string& placement, float value, std::function<engine::DateTime()> sessionStart) {
    m_customInterstitialIntervalsByPlacement[placement] = value;
    _thisSessionStartTimeFunc = std::move(sessionStart);
}

// Sends both retry series back to the first delay. A timer that is already running keeps the delay
// it was started with, and the interstitial times stay.
void ApplovinWrapper::ResetSession() {
    Logger::Log("ResetSession");
    _interstitialRequestAttempts = 0;
    _rewardRequestAttempts = 0;
}

void ApplovinWrapper::RunCloseCallbackOnce(const std::string& unit) {
    // One show, one close: the stored callbacks go with the first close path that takes them.
    auto it = m_adUnitCallbacksMapping.find(unit);
    if (it == m_adUnitCallbacksMapping.end()) {
        return;
    }
    // Taken out and erased before the call: a callback that starts another show stores a new entry
    // for the same unit, and erasing afterwards would remove that one.
    std::function<void()> close = std::move(it->second.CloseCallback);
    m_adUnitCallbacksMapping.erase(it);
    if (close) {
        close();
    }
}

// --- Service callbacks, on the main loop ---

void ApplovinWrapper::OnBannerLoaded(const std::string& unit, const AdImpressionRecord& info) {
    Logger::Log(Pattern("OnBannerAdLoadedEvent ", info));
    m_adUnitToLoadedMapping[unit] = true;
    if (!(m_firstBanner && m_firstBannerShown)) {
        TrackFirstBanner();
    }
    BannerLoaded.Invoke("");
    // A banner that arrives while hidden is hidden again at the service and not reported as shown.
    if (_isBannerHidden) {
        HideBanner();
    } else {
        BannerShown.Invoke(info);
    }
    BannerCallback.Invoke("success");
}

void ApplovinWrapper::OnBannerClicked(const AdImpressionRecord& info) {
    Logger::Log(Pattern("OnBannerAdClickedEvent ", info));
    BannerClicked.Invoke(info);
}

void ApplovinWrapper::OnBannerLoadFailed(const engine::AdError& error) {
    Logger::LogError("OnBannerAdFailedEvent: " + error.Message);
    BannerFailed.Invoke(error.CodeName);
    // A missing network gets the same word that the availability checks use, while BannerFailed
    // above keeps the service's own code name.
    BannerCallback.Invoke(error.Code == engine::AdError::NoNetwork ? "no_internet" : error.CodeName);
}

void ApplovinWrapper::OnBannerRevenuePaid(const AdImpressionRecord& info) {
    Logger::Log(Pattern("OnBannerAdRevenuePaidEvent ", info) + "; " + Seconds(info.Revenue));
    BannerImpressionTracked.Invoke(info);
}

void ApplovinWrapper::OnInterstitialLoaded(const std::string& unit, const AdImpressionRecord& info) {
    Logger::Log("OnInterstitialLoadedEvent " + info.CreativeIdentifier);
    m_lastLoadedInfo[unit] = info;
    // A success ends the retry series, so the next failure starts again with the first delay.
    _interstitialRequestAttempts = 0;
    m_interstitialState = "success";
    m_adUnitToRequestedMapping[unit] = false;
    m_adUnitToLoadedMapping[unit] = true;
    InterstitialLoaded.Invoke(info);
    InterstitialRequestCallback.Invoke(m_interstitialState);
}

void ApplovinWrapper::OnInterstitialFailed(const std::string& unit, const engine::AdError& error) {
    Logger::LogError("OnInterstitialFailedEvent: " + error.Message);
    m_interstitialState = error.CodeName;
    // Both flags are cleared before the retry is planned, since RequestUnit turns away a unit that
    // still counts as requested or loaded.
    m_adUnitToRequestedMapping[unit] = false;
    m_adUnitToLoadedMapping[unit] = false;
    InterstitialFailed.Invoke(m_interstitialState);
    InterstitialRequestCallback.Invoke(m_interstitialState);
    ScheduleRetry(true, true);
}

void ApplovinWrapper::OnInterstitialDisplayed(const std::string& unit, const AdImpressionRecord& info) {
    Logger::Log(Pattern("OnInterstitialShownEvent ", info));
    // An ad is used up once it is displayed, so HasInterstitial is false from here until the next
    // load.
    m_adUnitToLoadedMapping[unit] = false;
    InterstitialShown.Invoke(info);
}

void ApplovinWrapper::OnInterstitialClicked(const AdImpressionRecord& info) {
    Logger::Log(Pattern("OnInterstitialClickedEvent ", info));
    InterstitialClicked.Invoke(info);
}

void ApplovinWrapper::OnInterstitialHidden(const std::string& unit, const AdImpressionRecord& info) {
    Logger::Log(Pattern("OnInterstitialDismissedEvent ", info));
    m_interstitialState = "no_fill";
    // Cleared before the request below, which would be refused for a unit that still counts as
    // loaded.
    m_adUnitToLoadedMapping[unit] = false;
    RunCloseCallbackOnce(unit);
    InterstitialClosed.Invoke(info);
    RequestInterstitial();
    // The interval runs from the closing of the ad, not from its start, so the time spent watching
    // does not count towards it.
    ChangeLastInterstitialTime(m_currentInterPlacement);
}

void ApplovinWrapper::OnRewardedLoaded(const std::string& unit, const AdImpressionRecord& info) {
    m_lastLoadedInfo[unit] = info;
    Logger::Log("OnRewardedVideoLoadedEvent");
    _rewardedState = "success";
    // Interstitials and rewarded videos count their attempts separately, so this success leaves
    // the interstitial delays as they are.
    _rewardRequestAttempts = 0;
    m_adUnitToRequestedMapping[unit] = false;
    m_adUnitToLoadedMapping[unit] = true;
    RewardedVideoLoaded.Invoke();
}

void ApplovinWrapper::OnRewardedLoadFailed(const std::string& unit, const engine::AdError& error) {
    _rewardedState = error.CodeName;
    m_adUnitToRequestedMapping[unit] = false;
    m_adUnitToLoadedMapping[unit] = false;
    // A load failure closes nothing that was shown: the stored callbacks belong to a show that has
    // already closed (or never happened), so they do not run again here.
    Logger::LogError("OnRewardedVideoFailedEvent: " + error.Message);
    ScheduleRetry(false, true);
    RewardedVideoFailed.Invoke(error.CodeName);
}

void ApplovinWrapper::OnRewardedDisplayFailed(const std::string& unit, const engine::AdError& error) {
    _rewardedState = error.CodeName;
    m_adUnitToLoadedMapping[unit] = false;
    // The show has ended without an ad: the close callback runs and the stored reward callback
    // goes with the entry. The replacement is requested directly below, without the retry timer.
    RunCloseCallbackOnce(unit);
    Logger::LogError("OnRewardedVideoFailedToPlayEvent: " + error.Message);
    RewardedVideoFailed.Invoke(error.CodeName);
    RequestReward();
}

void ApplovinWrapper::OnRewardedDisplayed(const AdImpressionRecord& info) {
    Logger::Log(Pattern("OnRewardedVideoShownEvent: ", info));
    RewardedVideoShown.Invoke(info);
}

void ApplovinWrapper::OnRewardedHidden(const std::string& unit, const AdImpressionRecord& info) {
    Logger::Log(Pattern("OnRewardedVideoClosedEvent : ", info));
    m_adUnitToLoadedMapping[unit] = false;
    RunCloseCallbackOnce(unit);
    RewardedVideoClosed.Invoke(info);
    RequestReward();
    // A closed rewarded video also restarts the shared interstitial interval. A placement with a
    // recorded time of its own is not affected, because CheckInterTimeouts looks there first.
    ChangeLastInterstitialTime("");
}

void ApplovinWrapper::OnRewardedClicked(const AdImpressionRecord& info) {
    Logger::Log(Pattern("OnRewardedVideoClickedEvent : ", info));
    RewardedVideoClicked.Invoke(info);
}

void ApplovinWrapper::OnRewardedReceivedReward(const std::string& unit) {
    Logger::Log("OnRewardedVideoReceivedRewardEvent");
    // Reads and clears the flag in one step. If the service reports two rewards before the queue
    // runs, the first handler takes the flag and the second stops here, so one reward is paid.
    if (!_rewardReceived->exchange(false)) {
        return;
    }
    auto it = m_adUnitCallbacksMapping.find(unit);
    if (it != m_adUnitCallbacksMapping.end() && it->second.RewardedCallback) {
        std::function<void()> reward = std::move(it->second.RewardedCallback);
        reward();
    }
}

void ApplovinWrapper::ResetForTests() {
    if (ApplovinWrapper* wrapper = _instance.Get()) {
        // The service is shared and outlives the wrapper, so the listener is removed while the
        // wrapper can still be reached.
        wrapper->OnDisable();
    }
    _instance = nullptr;
    OnSdkInitializedEvent().Clear();
    Logger::SetEnableVerboseLogging(false);
}
