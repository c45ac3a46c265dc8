#pragma once

#include "ads_analytics/AdImpressionRecord.h"
#include "ads_analytics/AdState.h"
#include "ads_analytics/ApplovinKeys.h"
#include "engine/base/DateTime.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/EventSubscription.h"
#include "engine/scene/Ref.h"
#include "engine/services/AdMediationTypes.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The thin layer between the game and the ad-mediation service: starts it with the keys asset, keeps
// per-unit state, requests ads and retries failed loads with a growing back-off, holds interstitials
// back until a start delay and an interval have passed, shows banners, interstitials and rewarded
// videos, and re-raises the service's callbacks as its own events. Every callback of the service is
// handled on the main loop through MainThreadDispatcher; in the service's thread only the reward flag
// is set. The intervals are measured on the monotonic clock, so a change of the wall clock opens no gate.
class ApplovinWrapper : public engine::Component {
public:
    struct CallbacksData {
        std::function<void()> RewardedCallback;
        std::function<void()> CloseCallback;
    };

    static constexpr const char* ObjectName = "ApplovinWrapper";

    // Creates the wrapper once per run (object "ApplovinWrapper", kept across scene loads) and starts
    // the service. A missing or unusable keys asset is logged and leaves the wrapper not initialised,
    // with IsStartSettled true so that nothing waits for it.
    static void Init(bool releaseConfig);
    static ApplovinWrapper* Instance() { return _instance.Get(); }

    void Init(ApplovinKeys keys, bool release);

    bool IsInitialized() const { return _isInitialized; }
    // The service has started, or it never will (no keys): what the start-up waits for.
    bool IsStartSettled() const { return _isInitialized || _startFailed; }
    bool IsBannerHidden() const { return _isBannerHidden; }
    const std::string& RewardedState() const { return _rewardedState; }
    float StartInterstitialDelay() const { return m_startInterstitialDelay; }
    void SetStartInterstitialDelay(float seconds);
    float InterstitialInterval() const { return m_interstitialInterval; }
    void SetInterstitialInterval(float seconds);
    static bool IsConnected();

    // Ads are requested only once consent is settled (the consent controller reports it).
    void SetConsentSettled(bool settled);

    void ChangeAdsPermissions(bool banners, bool interstitials, bool rewardedVideos);
    void UpdateAdsState();
    void RequestAds();
    void RequestInterstitial();
    void RequestReward();

    bool HasInterstitial() const;
    bool CanShowInterstitial(const std::string& placement);
    void ShowInterstitial(const std::string& placement, std::function<void()> closeCallback);
    bool HasRewarded() const;
    bool CanShowReward();
    void ShowRewarded(std::function<void()> rewardCallback, std::function<void()> closeCallback);

    void ShowBanner();
    void HideBanner();

    void SetCustomInterstitialsIntervalForPlacement(const std::string& placement, float value,
                                                    std::function<engine::DateTime()> sessionStart);
    void ResetSession();
    void ResetRewardRequestAttempts() { _rewardRequestAttempts = 0; }
    void ResetInterstitialRequestAttempts() { _interstitialRequestAttempts = 0; }

    // The back-off of the next retry, in whole seconds; each read counts one attempt.
    int InterstitialRequestDelay();
    int RewardRequestDelay();

    // Events, raised on the main loop.
    engine::Event<float> FirstBannerLoaded;
    engine::Event<float> FirstBannerShown;
    engine::Event<std::string> BannerLoaded;
    engine::Event<std::string> BannerFailed;
    engine::Event<AdImpressionRecord> BannerShown;
    engine::Event<AdImpressionRecord> BannerClicked;
    engine::Event<std::string> BannerCallback;
    engine::Event<std::string> InterstitialRequestCallback;
    engine::Event<AdImpressionRecord> InterstitialLoaded;
    engine::Event<std::string> InterstitialFailed;
    engine::Event<std::string> InterstitialShowCallback;
    engine::Event<AdImpressionRecord> InterstitialShown;
    engine::Event<AdImpressionRecord> InterstitialClosed;
    engine::Event<AdImpressionRecord> InterstitialClicked;
    engine::Event<> RewardedVideoLoaded;
    engine::Event<std::string> RewardedVideoFailed;
    engine::Event<AdImpressionRecord> RewardedVideoShown;
    engine::Event<AdImpressionRecord> RewardedVideoClosed;
    engine::Event<AdImpressionRecord> RewardedVideoClicked;
    engine::Event<AdImpressionRecord> BannerImpressionTracked;
    engine::Event<AdImpressionRecord> InterstitialImpressionTracked;
    engine::Event<AdImpressionRecord> RewardedImpressionTracked;

    // Raised on the main loop when the service reports its start.
    static engine::Event<>& OnSdkInitializedEvent() {
        static engine::Event<> event;
        return event;
    }

    // The record of the last ad loaded on a unit.
    std::optional<AdImpressionRecord> LastLoadedInfo(const std::string& unit) const;
    const std::optional<ApplovinKeys>& Keys() const { return m_applovinKeys; }

    static void ResetForTests();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    class ServiceListener;
    friend class ServiceListener;

    // Service callbacks, on the main loop.
    void OnSdkInitialized();
    void OnBannerLoaded(const std::string& unit, const AdImpressionRecord& info);
    void OnBannerClicked(const AdImpressionRecord& info);
    void OnBannerLoadFailed(const engine::AdError& error);
    void OnBannerRevenuePaid(const AdImpressionRecord& info);
    void OnInterstitialLoaded(const std::string& unit, const AdImpressionRecord& info);
    void OnInterstitialFailed(const std::string& unit, const engine::AdError& error);
    void OnInterstitialDisplayed(const std::string& unit, const AdImpressionRecord& info);
    void OnInterstitialClicked(const AdImpressionRecord& info);
    void OnInterstitialHidden(const std::string& unit, const AdImpressionRecord& info);
    void OnRewardedLoaded(const std::string& unit, const AdImpressionRecord& info);
    void OnRewardedLoadFailed(const std::string& unit, const engine::AdError& error);
    void OnRewardedDisplayFailed(const std::string& unit, const engine::AdError& error);
    void OnRewardedDisplayed(const AdImpressionRecord& info);
    void OnRewardedHidden(const std::string& unit, const AdImpressionRecord& info);
    void OnRewardedClicked(const AdImpressionRecord& info);
    void OnRewardedReceivedReward(const std::string& unit);

    AdState CanShowInterstitialInternal();
    AdState CanShowRewardInternal();
    bool CheckInterTimeouts(const std::string& placement);
    void ChangeLastInterstitialTime(const std::string& placement);
    void TrackFirstBanner();
    void RunCloseCallbackOnce(const std::string& unit);
    void RequestUnit(const std::string& unit, bool interstitial);
    engine::Task RequestAfter(int seconds, bool interstitial);
    void ScheduleRetry(bool interstitial, bool replacePending);
    static double Now();
    static std::string Pattern(const std::string& label, const AdImpressionRecord& info);

    const std::string& BannerUnit() const;
    const std::string& InterUnit() const;
    const std::string& RewardedUnit() const;

    static inline engine::Ref<ApplovinWrapper> _instance;

    std::optional<ApplovinKeys> m_applovinKeys;
    std::shared_ptr<ServiceListener> _listener;
    std::map<std::string, bool> m_adUnitToRequestedMapping;
    std::map<std::string, bool> m_adUnitToLoadedMapping;
    std::map<std::string, CallbacksData> m_adUnitCallbacksMapping;
    std::map<std::string, AdImpressionRecord> m_lastLoadedInfo;
    bool _isInitialized = false;
    bool _startFailed = false;
    bool _consentSettled = false;
    bool m_enableBanners = true;
    bool m_enableInterstitials = true;
    bool m_enableRewardedVideos = true;
    bool _isBannerHidden = false;
    bool m_firstBanner = false;
    bool m_waitForFirstBannerShowCall = false;
    bool m_firstBannerShown = false;
    // Monotonic seconds; minus infinity stands for "never".
    double m_requestAdsTime = -std::numeric_limits<double>::infinity();
    float m_startInterstitialDelay = 0.0f;
    float m_interstitialInterval = 30.0f;
    std::string m_currentInterPlacement;
    std::map<std::string, double> m_lastInterstitialTime;
    std::string m_interstitialState = "unknown";
    std::string _rewardedState = "unknown";
    std::map<std::string, float> m_customInterstitialIntervalsByPlacement;
    std::function<engine::DateTime()> _thisSessionStartTimeFunc;
    std::vector<int> _timeouts{5, 15, 45};
    int _interstitialRequestAttempts = 0;
    engine::TaskHandle _requestInterstitialCoroutine;
    int _rewardRequestAttempts = 0;
    engine::TaskHandle _requestRewardCoroutine;
    // Set in the service's thread when a reward is granted; read on the main loop.
    std::shared_ptr<std::atomic<bool>> _rewardReceived = std::make_shared<std::atomic<bool>>(false);
};
