/*
 * Tests the ad policy, AdsManager, against a scripted ad service: when interstitials, rewarded
 * videos and banners show, and which callbacks run how often. A test scripts the service's
 * answers, starts the wrapper and then the policy in a context of its own, plays an ad, and moves
 * things on with Deliver, Settle and RunFrames before it checks counters, the canvas and the
 * service. The waits are counted in frames, and the counts used here take a frame as about one
 * second. Settings, revenue sum and the policy's instance are reached through statics, so tests
 * set or reset what they depend on.
 */
#include "AdServiceFixture.h"
#include "ads_analytics/AdsInstaller.h"
#include "ads_analytics/AdsSignals.h"
#include "ads_analytics/AnalyticsManager.h"
#include "core/config/GameConfig.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/GlobalCoroutineManager.h"
#include "engine/base/DateTime.h"
#include "engine/di/Context.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/SocialSdkService.h"

#include <memory>
#include <optional>
#include <vector>

namespace {

using engine::AdDisplayAnswer;
using engine::AdKind;
using engine::AdLoadAnswer;
using RC = GameEnums::RemoteConfigs;

// PlayAd wants a banner placement, but no check here depends on which one it is.
constexpr GameEnums::BannerPlacements AnyPlacement = GameEnums::BannerPlacements::premium_image;

// The fixture for the policy tests. A test sets its remote values and load answers first and then
// calls Start, so that the policy and the wrapper's first requests already meet them. The banner
// test builds its context by hand instead, because it has to act inside the start delay that Start
// runs past.
class AdPolicy : public AdServiceTest {
protected:
    AdPolicy() {
        RuntimeGameConfig::Instance().ResetForTests();
        gameConfig = std::make_shared<GameConfig>();
        gameConfig->Scenes.Set(GameEnums::Scenes::ProjectList, "ProjectList");
        gameConfig->Scenes.Set(GameEnums::Scenes::Viewer, "Viewer");
        // An empty scene is enough: what matters is that the current scene is one named in
        // gameConfig->Scenes.
        engine::SceneManager::RegisterScene("ProjectList", [](engine::Scene&) {});
        engine::SceneManager::LoadSceneAsync("ProjectList");
        harness.RunFrames(1);
    }

    ~AdPolicy() override {
        // The context is null when a test ended before making one. It ends before the settings are
        // reset, so anything its services write on the way out is wiped too.
        if (context) {
            context->End();
        }
        RuntimeGameConfig::Instance().ResetForTests();
    }

    // The wrapper with its first ads loaded, then the policy in a context of its own, past its start
    // delay and past the interstitials skipped after install.
    AdsManager* Start(bool skipInstallGrace = true) {
        StartWrapper();
        context = std::make_unique<engine::Context>("Ads");
        context->AddInstaller([this](engine::Container& c) {
            c.BindSignalBus();
            c.Bind<GameConfig>().FromInstance(gameConfig).NonLazy();
            c.Bind<RuntimeGameConfig>().FromInstance(&RuntimeGameConfig::Instance());
            c.Bind<GlobalCoroutineManager>().FromInstance(GlobalCoroutineManager::Instance());
        });
        // Comes after the installer above, which binds the config, settings and coroutine runner
        // for the policy.
        context->AddInstaller<AdsInstaller>();
        context->Start();
        bus = context->container().Resolve<engine::SignalBus>();
        if (skipInstallGrace) {
            // 3 is the count the first test reaches after its three skipped opportunities, so the
            // next PlayAd may show at once.
            RuntimeGameConfig::Instance().Settings().interSkip = 3;
        }
        // Past the policy's start delay, which asks the wrapper for ads once more.
        harness.RunFrames(1);
        Deliver();
        harness.RunFrames(1);
        return AdsManager::Instance();
    }

    void ShowAndClose(bool rewardEarned) {
        // The ad has to be on screen before it can be closed, so the answer to the show call is
        // delivered first; Settle then lets the close reach the policy.
        Deliver();
        service().CloseFullscreenAd(rewardEarned);
        Settle();
    }

    static std::vector<std::string> SocialNames() {
        std::vector<std::string> names;
        for (const auto& record : engine::SocialSdkService::Shared().journal().Records()) {
            if (record.contains("name")) {
                names.push_back(record["name"]);
            }
        }
        return names;
    }

    static int Count(const std::vector<std::string>& names, const std::string& name) {
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }

    // Shared with the container by the installers; tests also change its remote values while the
    // policy runs.
    std::shared_ptr<GameConfig> gameConfig;
    std::unique_ptr<engine::Context> context;
    // Taken from the context's container, so it is usable from Start until the context ends.
    engine::SignalBus* bus = nullptr;
};

TEST_F(AdPolicy, TheFirstThreeOpportunitiesAfterInstallShowNothingTheFourthShowsAndRunsItsContinuationOnce) {
    AdsManager* ads = Start(false);
    ASSERT_NE(ads, nullptr);

    int ran = 0;
    for (int i = 0; i < 3; ++i) {
        ads->PlayAd(
            AnyPlacement, [&] { ++ran; }, GameEnums::InterPlacements::game_start);
    }
    // No frame has run since the calls, so a skipped opportunity runs its continuation at once,
    // inside PlayAd.
    EXPECT_EQ(ran, 3);
    EXPECT_EQ(RuntimeGameConfig::Instance().Settings().interSkip, 3);
    EXPECT_EQ(Calls("show_interstitial"), 0);

    ads->PlayAd(
        AnyPlacement, [&] { ++ran; }, GameEnums::InterPlacements::back);
    // The fourth opportunity puts the canvas up and holds its continuation back. It runs when the
    // ad is displayed, while the ad is still playing, and not when the ad closes.
    EXPECT_EQ(ran, 3);
    EXPECT_TRUE(ads->IsCanvasShown());
    Deliver();
    EXPECT_EQ(ran, 4);
    EXPECT_TRUE(AdsManager::IsAdPlaying());
    EXPECT_EQ(ads->InterPlacement(), GameEnums::InterPlacements::back);

    int closedSignals = 0;
    auto token = bus->Subscribe<OnInterstitialClosedSignal>([&] { ++closedSignals; });
    ShowAndClose(false);
    // Still 4: closing fires the signal and takes the canvas down but does not run the
    // continuation again.
    EXPECT_EQ(ran, 4);
    EXPECT_EQ(closedSignals, 1);
    EXPECT_FALSE(AdsManager::IsAdPlaying());
    EXPECT_FALSE(ads->IsCanvasShown());
}

TEST_F(AdPolicy, AFailedAttemptHoldsInterstitialsForTheDelayAndASecondPlayAdStillRunsTheFirstContinuation) {
    // Set before Start, so the wrapper's first request already comes back empty and the first
    // PlayAd has no interstitial to show.
    service().SetDefaultLoadAnswer(AdKind::Interstitial, AdLoadAnswer::NoFill);
    AdsManager* ads = Start();
    int first = 0;
    ads->PlayAd(
        AnyPlacement, [&] { ++first; }, GameEnums::InterPlacements::game_start);
    // With nothing loaded the continuation runs at once, and the attempt starts the delay that the
    // next part measures.
    EXPECT_EQ(first, 1);

    // One loads now, but the delay after the failed attempt (45 seconds) is not over.
    service().SetDefaultLoadAnswer(AdKind::Interstitial, AdLoadAnswer::Fill);
    ApplovinWrapper::Instance()->RequestInterstitial();
    Deliver();
    harness.RunFrames(30);
    // Makes sure an interstitial is loaded, so that the refusal below comes from the delay and not
    // from a missing ad.
    ASSERT_TRUE(ApplovinWrapper::Instance()->HasInterstitial());
    int second = 0;
    ads->PlayAd(
        AnyPlacement, [&] { ++second; }, GameEnums::InterPlacements::game_start);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(Calls("show_interstitial"), 0);

    // 30 + 16 = 46 frames since the failed attempt, just past the 45 seconds.
    harness.RunFrames(16);
    int third = 0;
    int fourth = 0;
    // A slow answer keeps the third call waiting for its interstitial while the fourth arrives.
    service().SetAdLatency(std::chrono::milliseconds(10000));
    ads->PlayAd(
        AnyPlacement, [&] { ++third; }, GameEnums::InterPlacements::game_end);
    EXPECT_EQ(Calls("show_interstitial"), 1);
    // Another opportunity while the first waits for its interstitial: the first continuation runs now.
    ads->PlayAd(
        AnyPlacement, [&] { ++fourth; }, GameEnums::InterPlacements::game_end);
    // The earlier continuation is run rather than lost when a new one takes its place; the new one
    // has not run yet.
    EXPECT_EQ(third, 1);
    EXPECT_EQ(fourth, 0);
    // Back to answers without delay before the fixture is torn down.
    service().SetAdLatency(std::chrono::milliseconds(0));
}

TEST_F(AdPolicy, AnInterstitialThatFailsToDisplayRunsItsContinuationAfterTheWait) {
    service().SetDisplayAnswer(AdKind::Interstitial, AdDisplayAnswer::Fail);
    AdsManager* ads = Start();
    int ran = 0;
    ads->PlayAd(
        AnyPlacement, [&] { ++ran; }, GameEnums::InterPlacements::game_start);
    Settle();
    // The failed display does not run the continuation by itself: the canvas stays up until the
    // policy's wait is over, which the six frames below cover.
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(ads->IsCanvasShown());
    harness.RunFrames(6);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(ads->IsCanvasShown());
    // A long stretch more, to catch a second run by a timer that was left behind.
    harness.RunFrames(60);
    EXPECT_EQ(ran, 1);
}

// One way a rewarded video can go, with the number of reward and cancel callbacks it must lead to.
// No case expects both, and a video that was never loaded expects neither.
struct RewardedCase {
    const char* name;
    bool watched;            // closed after the reward
    AdDisplayAnswer display; // the service shows the video or fails to
    bool ready;              // a video was loaded when played
    int rewards;
    int cancels;
};

TEST_F(AdPolicy, ARewardedVideoRunsExactlyOneCallbackAfterItClosedAndNothingOfItReachesTheNextVideo) {
    const std::vector<RewardedCase> cases = {
        {"watched", true, AdDisplayAnswer::Show, true, 1, 0},
        {"closed early", false, AdDisplayAnswer::Show, true, 0, 1},
        {"display failed", false, AdDisplayAnswer::Fail, true, 0, 1},
        {"never shown", false, AdDisplayAnswer::Show, false, 0, 0},
    };
    AdsManager* ads = Start();
    for (const RewardedCase& c : cases) {
        SCOPED_TRACE(c.name);
        service().SetDisplayAnswer(AdKind::Rewarded, c.display);
        if (!c.ready) {
            // Set before the loaded video is used up, so that a reload after it closes cannot fill
            // the place again.
            service().SetDefaultLoadAnswer(AdKind::Rewarded, AdLoadAnswer::NoFill);
            // Use up the loaded video first.
            ads->PlayBoosterRewardAd(nullptr, GameEnums::RewardPlacements::booster, nullptr);
            ShowAndClose(false);
            harness.RunFrames(6);
        }
        EXPECT_EQ(ads->CanBoosterRewardAd(), c.ready);
        int rewards = 0;
        int cancels = 0;
        ads->PlayBoosterRewardAd([&] { ++rewards; }, GameEnums::RewardPlacements::booster,
                                 [&] { ++cancels; });
        EXPECT_TRUE(ads->IsCanvasShown());
        // A video that was not shown cannot be closed, so the other cases just let the service's
        // answer arrive.
        if (c.display == AdDisplayAnswer::Show && c.ready) {
            ShowAndClose(c.watched);
        } else {
            Settle();
        }
        // Long enough for the policy's wait to end, which is what takes the canvas down when no
        // video came.
        harness.RunFrames(6);
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_EQ(cancels, c.cancels);
        EXPECT_FALSE(ads->IsCanvasShown());

        // The next video, watched, runs its own reward callback only.
        service().SetDisplayAnswer(AdKind::Rewarded, AdDisplayAnswer::Show);
        service().SetDefaultLoadAnswer(AdKind::Rewarded, AdLoadAnswer::Fill);
        // After NoFill no video is loaded, so one is asked for explicitly; the frames that follow
        // give it time to arrive.
        ApplovinWrapper::Instance()->RequestReward();
        harness.RunFrames(60);
        Settle();
        ASSERT_TRUE(ads->CanBoosterRewardAd());
        int nextRewards = 0;
        ads->PlayBoosterRewardAd([&] { ++nextRewards; }, GameEnums::RewardPlacements::booster, nullptr);
        ShowAndClose(true);
        EXPECT_EQ(nextRewards, 1);
        // Checked again after the next video: a callback kept from the previous play would raise
        // one of these counts.
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_EQ(cancels, c.cancels);
    }
}

TEST_F(AdPolicy, WithoutTheWrapperARewardedPlayEndsByItsWaitWithoutCallbacks) {
    AdsManager* ads = Start();
    // Taken away after Start, so the policy is running but finds no wrapper to ask or play
    // through.
    ApplovinWrapper::ResetForTests();
    EXPECT_FALSE(ads->CanRewardAd());
    int calls = 0;
    // Both callbacks raise the same counter, so 0 at the end shows that neither ran.
    ads->PlayRewardAd([&] { ++calls; }, GameEnums::RewardPlacements::premium, [&] { ++calls; });
    EXPECT_TRUE(ads->IsCanvasShown());
    harness.RunFrames(6);
    EXPECT_FALSE(ads->IsCanvasShown());
    EXPECT_EQ(calls, 0);
}

TEST_F(AdPolicy, DailyLimitsCountViewsPerKindAndStartAgainOnANewDay) {
    gameConfig->SetRemoteConfigValue(RC::booster_unlock_reward_limit_per_day, "2");
    gameConfig->SetRemoteConfigValue(RC::image_unlock_reward_limit_per_day, "1");
    AdsManager* ads = Start();
    auto& limit = RuntimeGameConfig::Instance().RewardedLimit();
    // Yesterday's date with 9 views, well over the limit of 2. The next view has to clear the old
    // counts before it adds its own.
    limit.Timestamp = engine::DateTime::Now().Date().AddDays(-1);
    limit.SetValue(RC::booster_unlock_reward_limit_per_day, 9);

    ads->PlayBoosterRewardAd(nullptr, GameEnums::RewardPlacements::booster, nullptr);
    ShowAndClose(true);
    EXPECT_EQ(limit.Timestamp, engine::DateTime::Now().Date());
    // 1 and not 10: the old 9 was dropped with the old date. The view was a booster one, so the
    // image count stays at 0.
    EXPECT_EQ(limit.GetValue(RC::booster_unlock_reward_limit_per_day), 1);
    EXPECT_EQ(limit.GetValue(RC::image_unlock_reward_limit_per_day), 0);
    // Time for the next video to load. Without one the Can methods would say no for a reason other
    // than the limit.
    harness.RunFrames(60);
    Settle();
    EXPECT_TRUE(ads->CanBoosterRewardAd());
    EXPECT_TRUE(ads->CanRewardAd());

    ads->PlayBoosterRewardAd(nullptr, GameEnums::RewardPlacements::booster, nullptr);
    ShowAndClose(true);
    harness.RunFrames(60);
    Settle();
    // The second view makes 2 of 2 for boosters, while images are still at 0 of 1; the view below
    // then uses up that one.
    EXPECT_FALSE(ads->CanBoosterRewardAd());
    EXPECT_TRUE(ads->CanRewardAd());
    ads->PlayRewardAd(nullptr, GameEnums::RewardPlacements::premium, nullptr);
    ShowAndClose(true);
    harness.RunFrames(60);
    Settle();
    EXPECT_FALSE(ads->CanRewardAd());
}

TEST_F(AdPolicy, RevenueThresholdsSendOnTheImpressionThatReachesThemAndStartTheSumAgain) {
    gameConfig->SetRemoteConfigValue(RC::ads_revenue_threshold, "0.01");
    gameConfig->SetRemoteConfigValue(RC::revenue_threshold, "0.01");
    service().SetImpressionRevenue(0.006);
    // The sum is static and may hold what an earlier test left.
    AdsManager::SetImpressionRevenueSum(0.0f);
    AdsManager* ads = Start();
    ads->PlayBoosterRewardAd(nullptr, GameEnums::RewardPlacements::booster, nullptr);
    ShowAndClose(true);
    // One impression of 0.006 is below 0.01, so the sum is kept.
    EXPECT_NEAR(AdsManager::ImpressionRevenueSum(), 0.006f, 1e-6f);
    harness.RunFrames(60);
    Settle();
    ads->PlayBoosterRewardAd(nullptr, GameEnums::RewardPlacements::booster, nullptr);
    ShowAndClose(true);
    // The second brings it to 0.012, which reaches 0.01. The sum starts again at exactly 0, and
    // the 0.002 above the threshold is not carried over.
    EXPECT_EQ(AdsManager::ImpressionRevenueSum(), 0.0f);

    // With both thresholds off the sum only grows.
    gameConfig->SetRemoteConfigValue(RC::ads_revenue_threshold, "0");
    // 0 and -1 both have to count as off. Two more impressions make 0.012, above the former
    // threshold, and the sum must stay there.
    gameConfig->SetRemoteConfigValue(RC::revenue_threshold, "-1");
    harness.RunFrames(60);
    Settle();
    for (int i = 0; i < 2; ++i) {
        ads->PlayBoosterRewardAd(nullptr, GameEnums::RewardPlacements::booster, nullptr);
        ShowAndClose(true);
        harness.RunFrames(60);
        Settle();
    }
    EXPECT_NEAR(AdsManager::ImpressionRevenueSum(), 0.012f, 1e-6f);
}

TEST_F(AdPolicy, TheBannerWishDuringTheStartDelayIsReplayedAndAnotherSceneLatchesTheBannerOff) {
    StartWrapper();
    // Hidden first, so that a banner seen later can be put down to the policy and not to the
    // wrapper's start.
    ApplovinWrapper::Instance()->HideBanner();
    context = std::make_unique<engine::Context>("Ads");
    context->AddInstaller([this](engine::Container& c) {
        c.BindSignalBus();
        c.Bind<GameConfig>().FromInstance(gameConfig).NonLazy();
        c.Bind<GlobalCoroutineManager>().FromInstance(GlobalCoroutineManager::Instance());
    });
    context->AddInstaller<AdsInstaller>();
    context->Start();
    bus = context->container().Resolve<engine::SignalBus>();
    std::vector<AdsBannerViewSignal> views;
    auto token =
        bus->Subscribe<AdsBannerViewSignal>([&](const AdsBannerViewSignal& s) { views.push_back(s); });
    AdsManager* ads = AdsManager::Instance();
    // Asked for inside the start delay: nothing may show yet, but the wish has to be remembered.
    ads->ShowBanner();
    Deliver();
    EXPECT_FALSE(service().IsBannerVisible());
    // The start delay is 0.9 seconds: one frame.
    Settle();
    EXPECT_TRUE(service().IsBannerVisible());
    ASSERT_FALSE(views.empty());
    EXPECT_TRUE(views.front().Show && views.front().Really);

    // A scene without banners: the answer is no until the scene's context ends.
    engine::SceneManager::RegisterScene("Elsewhere", [](engine::Scene&) {});
    engine::SceneManager::LoadSceneAsync("Elsewhere");
    harness.RunFrames(1);
    ads->HideBanner();
    EXPECT_FALSE(service().IsBannerVisible());
    ads->ShowBanner();
    // The request is still announced on the bus, but with Really false, and the service's banner
    // stays hidden.
    EXPECT_FALSE(views.back().Really);
    EXPECT_FALSE(service().IsBannerVisible());
    engine::SceneManager::LoadSceneAsync("ProjectList");
    harness.RunFrames(1);
    // Returning to a scene with banners is not enough to lift the latch; LateDispose, called
    // directly here, lifts it.
    EXPECT_FALSE(ads->HasBannerView());
    ads->LateDispose();
    EXPECT_TRUE(ads->HasBannerView());
}

} // namespace
