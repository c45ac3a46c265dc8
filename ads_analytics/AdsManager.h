#pragma once

#include "ads_analytics/AdImpressionRecord.h"
#include "core/enums/GameEnums.h"
#include "core/scenes/ISceneLoaderAds.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ILateDisposable.h"
#include "engine/di/SignalSubscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/EventSubscription.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "ui_toolkit/windows/IBannerAds.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

class GameConfig;
class GlobalCoroutineManager;
class IAdsEnvironment;
class RuntimeGameConfig;
namespace engine {
class Canvas;
class Container;
class SignalBus;
} // namespace engine

// The game's ad policy: every screen asks it, never the ad wrapper, for the banner, interstitials and
// rewarded videos. It decides whether an ad may show, covers the screen with a blocking canvas while one
// starts, hands the caller's continuation back on the main loop once the ad has started or closed, sums
// impression revenue and fires the ad signals. One live instance per run, kept across scene loads.
// Bound under the scene loader's and the windows' interfaces too.
class AdsManager : public engine::Component,
                   public engine::IInitializable,
                   public engine::IDisposable,
                   public engine::ILateDisposable,
                   public ISceneLoaderAds,
                   public IBannerAds {
public:
    static constexpr const char* PrefabName = "UIAdsManager";
    static constexpr int REWARDED_VIDEO = 128;
    static constexpr int BOOSTER_REWARD = 256;
    static constexpr const char* ImpressionRevenueSumKey = "impression_revenue_sum";

    static AdsManager* Instance() { return _instance.Get(); }
    // Registers the template "UIAdsManager" (once).
    static void RegisterTemplate();

    void Construct(engine::Container& container);
    void Initialize() override;
    void Dispose() override;
    void LateDispose() override;

    void ShowBanner() override;
    void HideBanner() override;
    // `callback` runs exactly once: when the interstitial shows, or at once when none can show.
    void PlayAd(GameEnums::BannerPlacements placement, std::function<void()> callback,
                GameEnums::InterPlacements interPlacement) override;
    bool CanRewardAd() { return CanRewardAd(REWARDED_VIDEO); }
    bool CanBoosterRewardAd() { return CanRewardAd(BOOSTER_REWARD); }
    // Exactly one of the two callbacks runs one frame step after the video closed (none when it never
    // showed).
    void PlayRewardAd(std::function<void()> rewardCallback, GameEnums::RewardPlacements rewardPlacement,
                      std::function<void()> cancelCallback);
    void PlayBoosterRewardAd(std::function<void()> rewardCallback,
                             GameEnums::RewardPlacements rewardPlacement,
                             std::function<void()> cancelCallback);

    static bool IsAdPlaying() { return _isAdPlaying; }
    bool HasBannerView();
    GameEnums::InterPlacements InterPlacement() const { return _interPlacement; }
    GameEnums::RewardPlacements RewardPlacement() const { return _rewardPlacement; }
    static float ImpressionRevenueSum();
    static void SetImpressionRevenueSum(float value);

    // The blocking canvas (the template's); null in a bare component.
    void SetCanvas(engine::Canvas* canvas);
    bool IsCanvasShown() const;

    static void ResetForTests();

protected:
    void OnDestroy() override;

private:
    bool CanRewardAd(int id);
    void PlayReward(int id, std::function<void()> rewardCallback, GameEnums::RewardPlacements rewardPlacement,
                    std::function<void()> cancelCallback);
    void CountRewardedView(int id);
    bool ShowInterstitial(GameEnums::BannerPlacements placement, GameEnums::InterPlacements interPlacement);
    void ShowRewardedVideo(int id, GameEnums::RewardPlacements rewardPlacement);
    void ConnectWrapperEvents();
    void OnInterstitialShown();
    void OnInterstitialClosed();
    void OnRewardedVideoShown();
    void OnRewardedVideoFinished();
    void OnRewardedVideoClosed();
    void OnRewardedVideoHide(bool runCloseStep);
    void RewardedCloseStep();
    void OnImpression(const std::string& kind, const AdImpressionRecord& info);
    void ExecuteInterstitialCallback();
    void StartWaitingCallbackInvoke();
    void ShowCanvas();
    void HideCanvas();
    engine::Task InitializedCoroutine();
    engine::Task WaitingInterstitialVideoCoroutine();
    engine::Task WaitingRewardVideoCoroutine(float timeout);
    engine::Task WaitForCallbackInvokeCoroutine();
    engine::TaskHandle StartOnGlobalRunner(engine::Task task);
    template <class T>
    void Fire();
    static double Now();

    static inline engine::Ref<AdsManager> _instance;
    static inline bool _isInitialize = false;
    static inline bool _isInitialized = false;
    static inline bool _isAdPlaying = false;

    // Monotonic seconds of the last interstitial attempt that could not show.
    double _lastInterTime = -std::numeric_limits<double>::infinity();
    engine::Ref<engine::Canvas> _canvas;
    const GameConfig* _gameConfig = nullptr;
    RuntimeGameConfig* _runtimeGameConfig = nullptr;
    engine::Ref<GlobalCoroutineManager> _globalCoroutineManager;
    engine::SignalBus* _signalBus = nullptr;
    IAdsEnvironment* _environment = nullptr;
    std::function<void()> _rewardCallback;
    std::function<void()> _rewardCancelCallback;
    std::function<void()> _interCallback;
    bool _executeCallback = false;
    std::function<void()> _globalCallback;
    engine::TaskHandle _waitingInterstitialVideo;
    engine::TaskHandle _waitingRewardVideo;
    bool _hasBanner = true;
    bool _initializing = true;
    GameEnums::BannerPlacements _placement{};
    int _reward = 0;
    GameEnums::InterPlacements _interPlacement{};
    GameEnums::RewardPlacements _rewardPlacement{};
    bool _currentBannerStatus = false;
    engine::TaskHandle _waitForCallbackInvokeCoroutine;
    std::atomic<bool> _onRewardedVideoFinished{false};
    std::vector<engine::EventSubscription> _wrapperEvents;
    engine::Subscription _focusHook;
};
