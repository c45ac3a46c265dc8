/*
 * Decides when banners, interstitials and rewarded videos may show, asks the wrapper to show them
 * and reports the outcome to analytics. Initialize keeps the first instance across scenes and
 * subscribes to the wrapper's events. A full-screen ad starts a timeout task, which blocks
 * touches, and a waiter task. The shown event stops the timeout; the close event puts a callback
 * in _globalCallback and raises _executeCallback, on which the waiter runs it. Interstitials and
 * rewarded videos share those two members and the one waiter.
 */
#include "ads_analytics/AdsManager.h"

#include "ads_analytics/AdsSignals.h"
#include "ads_analytics/AnalyticsManager.h"
#include "ads_analytics/ApplovinWrapper.h"
#include "ads_analytics/IAdsEnvironment.h"
#include "core/config/GameConfig.h"
#include "core/debug/DebugManager.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/GlobalCoroutineManager.h"
#include "engine/base/DateTime.h"
#include "engine/base/Invariant.h"
#include "engine/base/Log.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/platform/ApplicationPause.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace {

using RC = GameEnums::RemoteConfigs;

// Above every screen and the splash: nothing may be touched while an ad starts.
constexpr int BlockingCanvasOrder = 30000;
constexpr float StartDelaySeconds = 0.9f;
// How long the blocking canvas waits for an interstitial or rewarded video to appear before the
// attempt is given up.
constexpr float AdStartTimeoutSeconds = 5.0f;

// An id other than BOOSTER_REWARD counts against the image limit. CountRewardedView resets exactly
// these two keys on a new day, so a further reward kind would have to be added there as well.
RC LimitKey(int id) {
    return id == AdsManager::BOOSTER_REWARD ? RC::booster_unlock_reward_limit_per_day
                                            : RC::image_unlock_reward_limit_per_day;
}

const char* AnalyticsPlacement(int id) {
    return id == AdsManager::BOOSTER_REWARD ? "game" : "library";
}

std::string Number(float value) {
    return engine::Invariant::FormatFloat(value);
}

// The time of day is dropped so that stamps taken on the same day compare equal.
engine::DateTime Today() {
    return engine::DateTime::Now().Date();
}

} // namespace

void AdsManager::RegisterTemplate() {
    // The installer calls this for each container it fills, so a repeated call must leave the
    // registered template as it is.
    if (engine::Templates::Has(PrefabName)) {
        return;
    }
    engine::Templates::Register(PrefabName, [](engine::Transform* parent) {
        auto* object = engine::GameObject::Create<engine::RectTransform>(PrefabName, parent);
        auto* canvas = object->AddComponent<engine::Canvas>();
        canvas->SetSortingOrder(BlockingCanvasOrder);
        // A clear full-screen target that swallows every touch while the canvas is on.
        auto* blockerObject =
            engine::GameObject::Create<engine::RectTransform>("Blocker", object->GetTransform());
        dynamic_cast<engine::RectTransform*>(blockerObject->GetTransform())->Stretch();
        auto* blocker = blockerObject->AddComponent<engine::Image>();
        blocker->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
        blocker->SetRaycastTarget(true);
        // The canvas starts disabled, as an enabled one would swallow touches from the moment the
        // object exists; ShowCanvas turns it on for the wait.
        canvas->SetEnabled(false);
        object->AddComponent<AdsManager>()->SetCanvas(canvas);
        return object;
    });
}

void AdsManager::SetCanvas(engine::Canvas* canvas) {
    _canvas = canvas;
}

bool AdsManager::IsCanvasShown() const {
    const engine::Canvas* canvas = _canvas.Get();
    return canvas && canvas->enabled();
}

void AdsManager::Construct(engine::Container& container) {
    _gameConfig = container.Resolve<GameConfig>();
    _runtimeGameConfig = container.Resolve<RuntimeGameConfig>();
    _globalCoroutineManager = container.Resolve<GlobalCoroutineManager>();
    _signalBus = container.Resolve<engine::SignalBus>();
    // The environment is optional, unlike the services above, so each use of _environment has to
    // check it for null.
    _environment = container.TryResolve<IAdsEnvironment>();
}

// Counts from startup, so a stored value such as _lastInterTime has meaning only within the same
// run.
double AdsManager::Now() {
    return engine::Time::realtimeSinceStartupAsDouble();
}

float AdsManager::ImpressionRevenueSum() {
    return engine::PlayerPrefs::GetFloat(ImpressionRevenueSumKey, 0.0f);
}

void AdsManager::SetImpressionRevenueSum(float value) {
    engine::PlayerPrefs::SetFloat(ImpressionRevenueSumKey, value);
}

// Timers and waiters run on the global runner rather than on this object. If the injected runner
// is gone, the current global instance takes over; one of the two must exist.
engine::TaskHandle AdsManager::StartOnGlobalRunner(engine::Task task) {
    GlobalCoroutineManager* runner = _globalCoroutineManager.Get();
    if (!runner) {
        runner = GlobalCoroutineManager::Instance();
    }
    return runner->StartTask(std::move(task));
}

// Fits signals without data, since it sends T{}; AdsBannerViewSignal carries two values and is
// therefore fired directly.
template <class T>
void AdsManager::Fire() {
    if (_signalBus) {
        _signalBus->TryFire(T{});
    }
}

void AdsManager::Initialize() {
    _initializing = true;
    _hasBanner = HasBannerView();
    // The first instance to get here becomes the lasting one. Another instance leaves _instance
    // alone, and the set-up below then skips it.
    if (!_instance) {
        _instance = this;
        engine::DontDestroyOnLoad(GetGameObject());
        // Losing or gaining the focus hides the blocking canvas.
        _focusHook = engine::ApplicationPause::AddHook([this](bool) { HideCanvas(); });
    }
    ApplovinWrapper* wrapper = ApplovinWrapper::Instance();
    // Without the wrapper (the start scene, before the ad service starts) the set-up waits for a
    // later call.
    if (!_isInitialize && wrapper && _instance.Get() == this) {
        // _isInitialize means that set-up has begun, _isInitialized that the start delay is over.
        // Raising the first one here keeps a repeated call from subscribing and starting the delay
        // again.
        _isInitialize = true;
        wrapper->ChangeAdsPermissions(true, true, true);
        ConnectWrapperEvents();
        StartOnGlobalRunner(InitializedCoroutine());
    }
    _initializing = false;
}

// The wrapper must exist, which Initialize checks before calling. The old subscriptions are
// cleared first so that the list holds one set.
void AdsManager::ConnectWrapperEvents() {
    ApplovinWrapper* wrapper = ApplovinWrapper::Instance();
    _wrapperEvents.clear();
    _wrapperEvents.push_back(wrapper->BannerShown.Subscribe(
        this, [](const AdImpressionRecord&) { AnalyticsManager::ShowBannerAds("success"); }));
    _wrapperEvents.push_back(wrapper->BannerFailed.Subscribe(
        this, [](const std::string& status) { AnalyticsManager::ShowBannerAds(status); }));
    _wrapperEvents.push_back(wrapper->RewardedVideoLoaded.Subscribe(this, [this] {
        Fire<OnRewardedVideoLoadedSignal>();
        DebugManager::Log("onRewardedVideoLoaded: ");
    }));
    _wrapperEvents.push_back(wrapper->RewardedVideoShown.Subscribe(
        this, [this](const AdImpressionRecord&) { OnRewardedVideoShown(); }));
    _wrapperEvents.push_back(wrapper->RewardedVideoClosed.Subscribe(
        this, [this](const AdImpressionRecord&) { OnRewardedVideoClosed(); }));
    _wrapperEvents.push_back(wrapper->InterstitialShown.Subscribe(
        this, [this](const AdImpressionRecord&) { OnInterstitialShown(); }));
    _wrapperEvents.push_back(wrapper->InterstitialClosed.Subscribe(
        this, [this](const AdImpressionRecord&) { OnInterstitialClosed(); }));
    _wrapperEvents.push_back(wrapper->BannerImpressionTracked.Subscribe(
        this, [this](const AdImpressionRecord& info) { OnImpression("banner", info); }));
    _wrapperEvents.push_back(wrapper->InterstitialImpressionTracked.Subscribe(
        this, [this](const AdImpressionRecord& info) { OnImpression("inter", info); }));
    _wrapperEvents.push_back(wrapper->RewardedImpressionTracked.Subscribe(
        this, [this](const AdImpressionRecord& info) { OnImpression("rewarded", info); }));
}

engine::Task AdsManager::InitializedCoroutine() {
    co_await engine::WaitForSeconds{StartDelaySeconds};
    _isInitialized = true;
    if (ApplovinWrapper* wrapper = ApplovinWrapper::Instance()) {
        wrapper->UpdateAdsState();
    }
    // A banner requested during the delay was only noted in _currentBannerStatus. Lowering the
    // flag lets ShowBanner pass its "not shown yet" test, and with _isInitialized now true the
    // request reaches the wrapper.
    if (_currentBannerStatus) {
        _currentBannerStatus = false;
        ShowBanner();
    }
}

// A negative answer sticks: _hasBanner turns false and later calls return at once, even if the
// scene or tutorial state changes, until LateDispose raises it again. Asking therefore has a side
// effect.
bool AdsManager::HasBannerView() {
    if (!_hasBanner) {
        return false;
    }
    if (_environment && _environment->IsTutorialRunning()) {
        _hasBanner = false;
        return false;
    }
    const std::string& active = engine::SceneManager::GetActiveScene().name();
    bool bannerScene = false;
    if (_gameConfig) {
        // The active scene must carry the configured name of one of these three scenes. A scene
        // missing from the config matches nothing, and without a config there is no banner.
        for (GameEnums::Scenes scene :
             {GameEnums::Scenes::ImageList, GameEnums::Scenes::Viewer, GameEnums::Scenes::ProjectList}) {
            const std::string* name = _gameConfig->Scenes.Find(scene);
            bannerScene = bannerScene || (name && *name == active);
        }
    }
    if (!bannerScene) {
        _hasBanner = false;
        return false;
    }
    return true;
}

void AdsManager::ShowBanner() {
    const bool hasBannerView = HasBannerView();
    DebugManager::Log(std::string("ShowBanner: HasBannerView = ") + (hasBannerView ? "True" : "False") +
                      " / _currentBannerStatus = " + (_currentBannerStatus ? "True" : "False"));
    if (hasBannerView && !_currentBannerStatus) {
        _currentBannerStatus = true;
        // Before the start delay ends the request is only remembered; InitializedCoroutine carries
        // it out later.
        if (_isInitialized) {
            if (ApplovinWrapper* wrapper = ApplovinWrapper::Instance()) {
                wrapper->ShowBanner();
            }
        }
    }
    // Fired even when the banner state did not change, so listeners learn whether this scene has a
    // banner area on each call.
    if (_signalBus) {
        _signalBus->TryFire(AdsBannerViewSignal{true, hasBannerView});
    }
}

void AdsManager::HideBanner() {
    const engine::DateTime now = engine::DateTime::Now();
    DebugManager::Log(std::string("HideBanner: _currentBannerStatus = ") +
                      (_currentBannerStatus ? "True" : "False") + "   time = " + now.ToString() + "." +
                      std::to_string(now.Millisecond()));
    engine::Log::Info("HideBanner");
    if (_currentBannerStatus) {
        _currentBannerStatus = false;
        if (_isInitialized) {
            if (ApplovinWrapper* wrapper = ApplovinWrapper::Instance()) {
                wrapper->HideBanner();
            }
        }
    }
    if (_signalBus) {
        _signalBus->TryFire(AdsBannerViewSignal{false, HasBannerView()});
    }
}

void AdsManager::PlayAd(GameEnums::BannerPlacements placement, std::function<void()> callback,
                        GameEnums::InterPlacements interPlacement) {
    if (_runtimeGameConfig && _gameConfig) {
        SettingsModel& settings = _runtimeGameConfig->Settings();
        // With a configured skip of 2 and a count of 0, the first two calls raise the count to 1
        // and 2 and run their callback at once; the third goes on to the delay check.
        if (settings.interSkip < _gameConfig->GetInterSkip()) {
            ++settings.interSkip;
            if (callback) {
                callback();
            }
            return;
        }
    }
    const double delay = _gameConfig ? _gameConfig->GetInterDelay() : 45.0;
    // The comparison is strict: with a last time of 100 and a delay of 45, a call at 145 shows
    // nothing, while one at 145.1 tries an interstitial. A call that comes too early just runs its
    // callback.
    if (Now() > _lastInterTime + delay) {
        engine::Log::Info(" PlayAd: interstitial " + GameEnums::ToString(interPlacement));
        // A continuation still waiting for an earlier attempt runs now: every PlayAd runs its own once.
        if (std::function<void()> replaced = std::exchange(_interCallback, nullptr)) {
            replaced();
        }
        // Stored before the ad is requested, because the shown handler and the timeout both take
        // the continuation from this member.
        _interCallback = std::move(callback);
        if (ShowInterstitial(placement, interPlacement)) {
            return;
        }
        DebugManager::LogWarning("ShowInterstitial");
        // A failed attempt restarts the delay too, so the next calls go straight to their
        // callbacks instead of trying again at once.
        _lastInterTime = Now();
        if (std::function<void()> continuation = std::exchange(_interCallback, nullptr)) {
            continuation();
        }
        return;
    }
    if (callback) {
        callback();
    }
}

// True means the request went to the wrapper, and the continuation will run from the shown event
// or the timeout. False means nothing was started and PlayAd must run it. Initialize is called on
// failure because the wrapper may have appeared since the last set-up attempt.
bool AdsManager::ShowInterstitial(GameEnums::BannerPlacements placement,
                                  GameEnums::InterPlacements interPlacement) {
    _placement = placement;
    _interPlacement = interPlacement;
    ApplovinWrapper* wrapper = ApplovinWrapper::Instance();
    if (!wrapper || !wrapper->HasInterstitial() || !wrapper->CanShowInterstitial("")) {
        Initialize();
        return false;
    }
    // An older timer left running would take the new continuation before its own five seconds were
    // up. The new timer and the waiter start ahead of the wrapper call, so they are in place when
    // its events arrive.
    _waitingInterstitialVideo.Stop();
    _waitingInterstitialVideo = StartOnGlobalRunner(WaitingInterstitialVideoCoroutine());
    StartWaitingCallbackInvoke();
    wrapper->ShowInterstitial("", nullptr);
    return true;
}

engine::Task AdsManager::WaitingInterstitialVideoCoroutine() {
    ShowCanvas();
    co_await engine::WaitForSecondsRealtime{AdStartTimeoutSeconds};
    HideCanvas();
    _waitingInterstitialVideo = {};
    // The interstitial never showed (the service failed to display it): the continuation runs as it
    // does for an interstitial that cannot show, instead of waiting behind the splash for ever.
    if (std::function<void()> continuation = std::exchange(_interCallback, nullptr)) {
        DebugManager::LogWarning("Interstitial not shown");
        _lastInterTime = Now();
        continuation();
    }
}

void AdsManager::OnInterstitialShown() {
    // The timer goes first, otherwise it could still treat this ad as not shown. This also cancels
    // its HideCanvas, so the canvas stays until the focus changes or the ad closes.
    _waitingInterstitialVideo.Stop();
    _waitingInterstitialVideo = {};
    ExecuteInterstitialCallback();
    AnalyticsManager::LogInterAdShow();
    AnalyticsManager::ShowFullScreenAds(static_cast<std::uint8_t>(_placement), "success");
    DebugManager::Log("onInterstitialShown");
}

// PlayAd's continuation runs as the ad appears, so the game moves on beneath it; closing the ad
// only sends a signal.
void AdsManager::ExecuteInterstitialCallback() {
    _isAdPlaying = true;
    DebugManager::Log("ExecuteInterstitialCallback");
    // The member is emptied before the call, so a continuation that itself calls PlayAd can store
    // a new one without losing it.
    if (std::function<void()> continuation = std::exchange(_interCallback, nullptr)) {
        continuation();
    }
}

void AdsManager::OnInterstitialClosed() {
    _waitingInterstitialVideo.Stop();
    _waitingInterstitialVideo = {};
    HideCanvas();
    _isAdPlaying = false;
    // The signal is not fired inside the wrapper's event but left for the waiter. The callback is
    // stored before the flag is raised, since the flag tells the waiter to collect it.
    _globalCallback = [this] {
        Fire<OnInterstitialClosedSignal>();
    };
    _executeCallback = true;
    DebugManager::Log("onInterstitialClosed");
}

void AdsManager::StartWaitingCallbackInvoke() {
    // A waiter from an attempt that timed out may still be waiting; it serves the next ad as well,
    // so a second one is not started.
    if (_waitForCallbackInvokeCoroutine.IsRunning()) {
        return;
    }
    _waitForCallbackInvokeCoroutine = StartOnGlobalRunner(WaitForCallbackInvokeCoroutine());
}

engine::Task AdsManager::WaitForCallbackInvokeCoroutine() {
    _executeCallback = false;
    co_await engine::WaitUntil{[this] {
        return _executeCallback;
    }};
    _executeCallback = false;
    // The handle is cleared and the callback moved out before it runs. A callback that starts
    // another ad can then start a fresh waiter and fill _globalCallback again.
    _waitForCallbackInvokeCoroutine = {};
    if (std::function<void()> callback = std::exchange(_globalCallback, nullptr)) {
        callback();
    }
}

// More than a query: without a wrapper it attempts the set-up, and with no video loaded it reports
// "unknown" to analytics.
bool AdsManager::CanRewardAd(int id) {
    const RC key = LimitKey(id);
    if (_runtimeGameConfig && _gameConfig) {
        UserDataModel::RewardedLimitModel& limit = _runtimeGameConfig->RewardedLimit();
        // Counts from another day are ignored here; CountRewardedView resets them at the next
        // play. Within the day, a limit of 5 lets a count of 4 pass and refuses at 5.
        if (limit.Timestamp.Date() == Today()) {
            // A limit that is missing or no whole number sets no limit.
            std::optional<int> max = engine::Invariant::ParseInt(_gameConfig->GetRemoteConfigValue(key, ""));
            if (max && limit.GetValue(key) >= *max) {
                return false;
            }
        }
    }
    ApplovinWrapper* wrapper = ApplovinWrapper::Instance();
    if (!wrapper) {
        Initialize();
        return false;
    }
    if (wrapper->HasRewarded()) {
        return true;
    }
    AnalyticsManager::ShowRewardAds(AnalyticsPlacement(id), "unknown");
    return false;
}

void AdsManager::PlayRewardAd(std::function<void()> rewardCallback,
                              GameEnums::RewardPlacements rewardPlacement,
                              std::function<void()> cancelCallback) {
    DebugManager::Log("PlayRewardAd: " + std::to_string(REWARDED_VIDEO));
    PlayReward(REWARDED_VIDEO, std::move(rewardCallback), rewardPlacement, std::move(cancelCallback));
}

void AdsManager::PlayBoosterRewardAd(std::function<void()> rewardCallback,
                                     GameEnums::RewardPlacements rewardPlacement,
                                     std::function<void()> cancelCallback) {
    DebugManager::Log("PlayBoosterRewardAd: " + std::to_string(BOOSTER_REWARD));
    PlayReward(BOOSTER_REWARD, std::move(rewardCallback), rewardPlacement, std::move(cancelCallback));
}

void AdsManager::CountRewardedView(int id) {
    if (!_runtimeGameConfig) {
        return;
    }
    UserDataModel::RewardedLimitModel& limit = _runtimeGameConfig->RewardedLimit();
    const RC played = LimitKey(id);
    const RC other = LimitKey(id == BOOSTER_REWARD ? REWARDED_VIDEO : BOOSTER_REWARD);
    // Both counters share one timestamp, so the first play of a day must reset both. If a booster
    // video is played first, the booster count becomes 1 and the image count 0; moving only the
    // date would carry yesterday's image count into today.
    if (limit.Timestamp.Date() != Today()) {
        limit.Timestamp = Today();
        limit.SetValue(played, 1);
        limit.SetValue(other, 0);
    } else {
        limit.IncValue(played, 1);
    }
    _runtimeGameConfig->SaveUserData(true);
}

void AdsManager::PlayReward(int id, std::function<void()> rewardCallback,
                            GameEnums::RewardPlacements rewardPlacement,
                            std::function<void()> cancelCallback) {
    // Counted when the play is requested, not when the video appears or ends.
    CountRewardedView(id);
    // A new play starts clean: nothing of an earlier video may be handed over for this one.
    _onRewardedVideoFinished = false;
    _globalCallback = nullptr;
    _rewardCallback = std::move(rewardCallback);
    _rewardCancelCallback = std::move(cancelCallback);
    ShowRewardedVideo(id, rewardPlacement);
}

void AdsManager::ShowRewardedVideo(int id, GameEnums::RewardPlacements rewardPlacement) {
    _reward = id;
    _rewardPlacement = rewardPlacement;
    _waitingRewardVideo.Stop();
    _waitingRewardVideo = StartOnGlobalRunner(WaitingRewardVideoCoroutine(AdStartTimeoutSeconds));
    StartWaitingCallbackInvoke();
    ApplovinWrapper* wrapper = ApplovinWrapper::Instance();
    // The timer is already running at this point, so without a wrapper the attempt ends as a
    // timeout that hides the canvas and drops both callbacks.
    if (!wrapper) {
        Initialize();
        return;
    }
    // The close can arrive through this callback and through the RewardedVideoClosed event;
    // RewardedCloseStep copes with both.
    wrapper->ShowRewarded([this] { OnRewardedVideoFinished(); }, [this] { OnRewardedVideoClosed(); });
}

engine::Task AdsManager::WaitingRewardVideoCoroutine(float timeout) {
    ShowCanvas();
    if (timeout > 0.0f) {
        co_await engine::WaitForSecondsRealtime{timeout};
    }
    _waitingRewardVideo = {};
    // Passing false skips the close step, so neither the reward nor the cancel callback is handed
    // over, while the canvas is hidden and the music resumed as usual.
    OnRewardedVideoHide(false);
    // The video never started: its callbacks are dropped, none of them may run for a later video.
    _rewardCallback = nullptr;
    _rewardCancelCallback = nullptr;
    DebugManager::Log("Rewarded video not loaded");
}

void AdsManager::OnRewardedVideoShown() {
    _waitingRewardVideo.Stop();
    _waitingRewardVideo = {};
    if (_environment) {
        _environment->PauseMusic();
    }
    Fire<OnRewardedVideoShowSignal>();
    AnalyticsManager::LogRewardedAdShow();
    AnalyticsManager::ShowRewardAds(AnalyticsPlacement(_reward), "success");
    DebugManager::Log("onRewardedVideoShown");
}

// Only notes that the video was watched to the end; the reward itself is handed over when the
// video closes.
void AdsManager::OnRewardedVideoFinished() {
    _onRewardedVideoFinished = true;
    DebugManager::Log("onRewardedVideoFinished");
}

void AdsManager::OnRewardedVideoClosed() {
    DebugManager::Log(std::string("onRewardedVideoClosed.  watch till the end: ") +
                      (_onRewardedVideoFinished ? "True" : "False"));
    OnRewardedVideoHide(true);
}

void AdsManager::OnRewardedVideoHide(bool runCloseStep) {
    HideCanvas();
    if (_environment) {
        _environment->ResumeMusic();
    }
    engine::Log::Info(std::string("OnRewardedVideoHide: callback = ") +
                      (runCloseStep ? "RewardedCloseStep" : ""));
    if (runCloseStep) {
        RewardedCloseStep();
    }
}

void AdsManager::RewardedCloseStep() {
    // Reads and clears the flag in one step, so a second close cannot grant the reward again. The
    // first close also empties both callbacks, which makes the branch below false for the second
    // one.
    if (_onRewardedVideoFinished.exchange(false)) {
        AnalyticsManager::LogRewardedAdSuccess();
        _globalCallback = std::exchange(_rewardCallback, nullptr);
        _rewardCancelCallback = nullptr;
        _executeCallback = true;
    } else if (!_globalCallback && (_rewardCallback || _rewardCancelCallback)) {
        _globalCallback = std::exchange(_rewardCancelCallback, nullptr);
        _rewardCallback = nullptr;
        _executeCallback = true;
    }
    // Else the first close path has already handed a callback over.
}

// Adds the impression to a stored sum and reports when it reaches a threshold. With 0.006 stored,
// a revenue of 0.005 and both thresholds at 0.01, the sum 0.011 triggers both events and then
// drops to 0; the excess 0.001 is not carried over.
void AdsManager::OnImpression(const std::string& kind, const AdImpressionRecord& info) {
    AnalyticsManager::SendAdImpression(info, kind, info.AdUnitIdentifier, info.Placement, info.NetworkName,
                                       info.NetworkPlacement, info.CreativeIdentifier, info.Revenue);
    SetImpressionRevenueSum(ImpressionRevenueSum() + static_cast<float>(info.Revenue));
    const float adsThreshold = _gameConfig ? _gameConfig->GetAdsRevenueThreshold() : 0.01f;
    const float revenueThreshold = _gameConfig ? _gameConfig->GetRevenueThreshold() : 0.01f;
    const float sum = ImpressionRevenueSum();
    // The reset is held back in nextSum so that both checks see the same sum. Either one zeroes it
    // for both, and a threshold of 0 or less turns its check off.
    float nextSum = sum;
    if (adsThreshold > 0.0f) {
        engine::Log::Info("adsRevenueThreshold|" + Number(adsThreshold) + "  ImpressionRevenueSum|" +
                          Number(sum));
        if (sum >= adsThreshold) {
            AnalyticsManager::LogAdsRevenueThreshold(sum, adsThreshold);
            engine::Log::Info("ads send ads_revenue_threshold");
            nextSum = 0.0f;
        }
    }
    if (revenueThreshold > 0.0f) {
        engine::Log::Info("revenueThreshold|" + Number(revenueThreshold) + "  ImpressionRevenueSum|" +
                          Number(sum));
        if (sum >= revenueThreshold) {
            AnalyticsManager::LogRevenueThreshold(sum, revenueThreshold);
            engine::Log::Info("ads send revenue_threshold");
            nextSum = 0.0f;
        }
    }
    SetImpressionRevenueSum(nextSum);
}

void AdsManager::ShowCanvas() {
    if (engine::Canvas* canvas = _canvas.Get(); canvas && !canvas->enabled()) {
        canvas->SetEnabled(true);
    }
}

void AdsManager::HideCanvas() {
    if (engine::Canvas* canvas = _canvas.Get(); canvas && canvas->enabled()) {
        canvas->SetEnabled(false);
    }
}

void AdsManager::Dispose() {
    HideBanner();
}

// Lifts the sticky "no banner" answer for the next scene. It has to follow Dispose, because
// HideBanner asks HasBannerView and may set that answer again.
void AdsManager::LateDispose() {
    _hasBanner = true;
}

void AdsManager::OnDestroy() {
    _focusHook.Unsubscribe();
    // A duplicate being destroyed must not clear the pointer to the lasting instance.
    if (_instance.Get() == this) {
        _instance = nullptr;
    }
}

// Clears the pointer and the set-up flags without destroying the object, so the next Initialize
// can claim the instance and subscribe anew.
void AdsManager::ResetForTests() {
    _instance = nullptr;
    _isInitialize = false;
    _isInitialized = false;
    _isAdPlaying = false;
}
