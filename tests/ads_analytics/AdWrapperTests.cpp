/*
 * Drives the ad wrapper against the scripted ad service and checks its retry timing, interstitial
 * spacing, banner visibility and close callbacks, then the main-loop queue and the key asset.
 * Answers have to be scripted before the load that takes them, and the first loads already go out
 * inside StartWrapper. After that, Deliver handles answers without time passing, while RunFrames
 * moves time on by one second a frame, so mixing the two decides what a test measures. Results are
 * read from the service's journal, the wrapper's state and captured log lines.
 */
#include "AdServiceFixture.h"
#include "engine/base/Log.h"
#include "engine/testing/LogCapture.h"

#include <atomic>
#include <thread>
#include <vector>

namespace {

using engine::AdKind;
using engine::AdLoadAnswer;

class AdWrapper : public AdServiceTest {};

TEST_F(AdWrapper, FailedLoadsRetryAfterFiveFifteenFortyFiveAndFortyFiveSecondsUntilOneLoads) {
    // Scripted before StartWrapper, because the first load made there takes the first NoFill. The
    // four retries take NoNetwork, Error, NoFill and Fill, which leaves the last NoFill for the
    // load that follows the close.
    service().ScriptLoadAnswers(AdKind::Interstitial,
                                {AdLoadAnswer::NoFill, AdLoadAnswer::NoNetwork, AdLoadAnswer::Error,
                                 AdLoadAnswer::NoFill, AdLoadAnswer::Fill, AdLoadAnswer::NoFill});
    ApplovinWrapper* wrapper = StartWrapper();
    ASSERT_TRUE(wrapper->IsInitialized());
    EXPECT_EQ(Calls("load_interstitial"), 1);
    // Each wait follows one failed answer: 5 seconds after NoFill, 15 after NoNetwork, 45 after
    // Error and 45 again after the second NoFill, since the delay stops growing there. The fourth
    // retry is the one that gets Fill.
    for (int expected : {5, 15, 45, 45}) {
        EXPECT_EQ(SecondsUntilNext("load_interstitial"), expected);
    }
    EXPECT_TRUE(wrapper->HasInterstitial());

    // A load resets the back-off: after the next failure the wait is 5 seconds again.
    wrapper->ShowInterstitial("", nullptr);
    // The show has to reach the service before the close, and the close has to be handled before
    // counting starts. The second Deliver also brings the failed reload, so all 5 seconds are
    // still ahead.
    Deliver();
    service().CloseFullscreenAd(false);
    Deliver();
    EXPECT_EQ(SecondsUntilNext("load_interstitial"), 5);
}

TEST_F(AdWrapper, OfflineRequestsKeepOneRetryTimer) {
    // Set before the start, so that even the first request finds no network and never reaches the
    // service.
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    ApplovinWrapper* wrapper = StartWrapper();
    // Asked again while offline: the pending retry stays the only one.
    for (int i = 0; i < 3; ++i) {
        wrapper->RequestInterstitial();
    }
    EXPECT_EQ(Calls("load_interstitial"), 0);
    // One step of the back-off was taken, not four (this read takes the second).
    EXPECT_EQ(wrapper->InterstitialRequestDelay(), 15);
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // No frame has run since the timer was set, so its full 5 seconds are left. The three extra
    // requests and the delay read above changed the next step, not the timer already pending.
    EXPECT_EQ(SecondsUntilNext("load_interstitial"), 5);
    // Long enough to expose a second timer: one set for 15 or 45 seconds would fire within this
    // minute and raise the count to 2.
    harness.RunFrames(60);
    Deliver();
    EXPECT_EQ(Calls("load_interstitial"), 1);
}

TEST_F(AdWrapper, AnInterstitialWaitsThirtySecondsAfterAnInterstitialOrARewardedVideoClosed) {
    Logger::SetEnableVerboseLogging(true);
    ApplovinWrapper* wrapper = StartWrapper();
    // Repeated after the start, so the flag holds for the checks below even if starting changed
    // it.
    Logger::SetEnableVerboseLogging(true);
    harness.RunFrames(1);
    ASSERT_TRUE(wrapper->CanShowInterstitial(""));
    wrapper->ShowInterstitial("", nullptr);
    Deliver();
    service().CloseFullscreenAd(false);
    Deliver();

    harness.RunFrames(20);
    Deliver();
    // Capturing starts only here, so the warning found below must come from the very next check.
    engine::testing::LogCapture log;
    EXPECT_FALSE(wrapper->CanShowInterstitial(""));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Interstitial interval: 30\nCurrent deltatime: 20"));
    // 20 + 11 = 31 seconds since the close, just past the interval of 30. The rewarded half below
    // uses 10 + 21 for the same reason.
    harness.RunFrames(11);
    EXPECT_TRUE(wrapper->CanShowInterstitial(""));

    // A rewarded video's close holds interstitials back too.
    ASSERT_TRUE(wrapper->HasRewarded());
    wrapper->ShowRewarded(nullptr, nullptr);
    Deliver();
    service().CloseFullscreenAd(true);
    Deliver();
    harness.RunFrames(10);
    EXPECT_FALSE(wrapper->CanShowInterstitial(""));
    harness.RunFrames(21);
    EXPECT_TRUE(wrapper->CanShowInterstitial(""));
}

TEST_F(AdWrapper, TheStartDelayHoldsInterstitialsAfterAdsAreRequested) {
    ApplovinWrapper* wrapper = StartWrapper();
    wrapper->SetStartInterstitialDelay(10.0f);
    // The delay counts from this call: 9 seconds later the interstitial is still refused, and at
    // 11 it is allowed.
    wrapper->RequestAds();
    harness.RunFrames(9);
    EXPECT_FALSE(wrapper->CanShowInterstitial(""));
    harness.RunFrames(2);
    EXPECT_TRUE(wrapper->CanShowInterstitial(""));
    // Negative delays are clamped to zero when read back.
    wrapper->SetStartInterstitialDelay(-3.0f);
    EXPECT_EQ(wrapper->StartInterstitialDelay(), 0.0f);
}

TEST_F(AdWrapper, ABannerRequestedWhileHiddenWaitsForTheNextShowAndAHiddenBannerIsNotReportedShown) {
    ApplovinWrapper::Init(true);
    ApplovinWrapper* wrapper = ApplovinWrapper::Instance();
    Deliver();
    // Hidden before consent is settled, because settling consent is what triggers the first
    // requests.
    wrapper->HideBanner();
    wrapper->SetConsentSettled(true);
    Deliver();
    EXPECT_EQ(Calls("create_banner"), 0);

    int shown = 0;
    std::vector<float> firstLoaded;
    auto shownToken = wrapper->BannerShown.Subscribe([&](const AdImpressionRecord&) { ++shown; });
    auto firstToken =
        wrapper->FirstBannerLoaded.Subscribe([&](float seconds) { firstLoaded.push_back(seconds); });
    // These 3 seconds must not show up in the report. The expected 0.0 proves that time counts
    // from the request made by ShowBanner, as Deliver lets no second pass.
    harness.RunFrames(3);
    wrapper->ShowBanner();
    Deliver();
    EXPECT_EQ(Calls("create_banner"), 1);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(service().IsBannerVisible());
    // The first banner report gives the seconds from the last request to the first load, to one decimal.
    ASSERT_EQ(firstLoaded.size(), 1u);
    EXPECT_FLOAT_EQ(firstLoaded[0], 0.0f);

    wrapper->HideBanner();
    EXPECT_FALSE(service().IsBannerVisible());
    wrapper->UpdateAdsState();
    EXPECT_EQ(Calls("create_banner"), 1);
}

TEST_F(AdWrapper, RefusedShowsSayWhyAndOnlyTheInterstitialRunsItsCloseCallback) {
    // A default answer, unlike a script, does not run out, so retries cannot load an ad in the
    // middle of the test.
    service().SetDefaultLoadAnswer(AdKind::Interstitial, AdLoadAnswer::NoFill);
    service().SetDefaultLoadAnswer(AdKind::Rewarded, AdLoadAnswer::NoFill);
    ApplovinWrapper* wrapper = StartWrapper();
    harness.RunFrames(1);
    std::vector<std::string> reasons;
    auto token =
        wrapper->InterstitialShowCallback.Subscribe([&](const std::string& r) { reasons.push_back(r); });

    int interClosed = 0;
    wrapper->ShowInterstitial("", [&] { ++interClosed; });
    // Checked before Deliver: a refused interstitial runs its close callback within the call
    // itself, so a caller that continues from that callback is not left waiting.
    EXPECT_EQ(interClosed, 1);
    int rewarded = 0;
    int rewardClosed = 0;
    wrapper->ShowRewarded([&] { ++rewarded; }, [&] { ++rewardClosed; });
    Deliver();
    EXPECT_EQ(rewarded + rewardClosed, 0);
    EXPECT_EQ(reasons, (std::vector<std::string>{"NoFill", "no_fill"}));
    EXPECT_EQ(Calls("show_interstitial") + Calls("show_rewarded"), 0);
}

TEST_F(AdWrapper, ARewardedCloseRunsItsCallbacksOnceAndALaterFailureRunsNothingAgain) {
    ApplovinWrapper* wrapper = StartWrapper();
    int rewarded = 0;
    int closed = 0;
    wrapper->ShowRewarded([&] { ++rewarded; }, [&] { ++closed; });
    Deliver();
    // The load asked after the close fails: the show's close path is not run again for it.
    service().ScriptLoadAnswers(AdKind::Rewarded, {AdLoadAnswer::NoFill});
    // The ad being closed was loaded at the start, so the scripted NoFill can only hit the reload.
    service().CloseFullscreenAd(true);
    Deliver();
    EXPECT_EQ(wrapper->RewardedState(), "NoFill");
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(rewarded, 1);
}

TEST_F(AdWrapper, CallbacksFromSeveralThreadsRunOnTheMainLoopInTheirOrderAndMayQueueMore) {
    MainThreadDispatcher* dispatcher = MainThreadDispatcher::Instance();
    ASSERT_NE(dispatcher, nullptr);
    EXPECT_EQ(MainThreadDispatcher::Instance(), dispatcher);
    constexpr int Threads = 6;
    constexpr int PerThread = 200;
    // One list per producer, filled only from queued callbacks. As those run on the main thread,
    // no lock is needed; the counter is atomic in case one runs elsewhere.
    std::vector<std::vector<int>> seen(Threads);
    std::atomic<int> offMain{0};
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread> producers;
    for (int t = 0; t < Threads; ++t) {
        producers.emplace_back([&, t] {
            for (int i = 0; i < PerThread; ++i) {
                MainThreadDispatcher::Enqueue([&, t, i] {
                    offMain += std::this_thread::get_id() != mainThread ? 1 : 0;
                    seen[static_cast<std::size_t>(t)].push_back(i);
                });
            }
        });
    }
    // Joining first means all 6 * 200 = 1200 callbacks are queued before the single frame that
    // must run them.
    for (auto& producer : producers) {
        producer.join();
    }
    bool nestedRan = false;
    MainThreadDispatcher::Enqueue([&] { MainThreadDispatcher::Enqueue([&] { nestedRan = true; }); });
    harness.RunFrames(1);
    for (const auto& order : seen) {
        ASSERT_EQ(order.size(), static_cast<std::size_t>(PerThread));
        // Order is promised per producer only; how the six threads interleave is left open.
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    }
    EXPECT_EQ(offMain.load(), 0);
    harness.RunFrames(1);
    EXPECT_TRUE(nestedRan);

    // The exception is caught into the result, with its text in Error, and does not escape from
    // the frame.
    auto result = MainThreadDispatcher::EnqueueAsync([] { throw std::runtime_error("boom"); });
    harness.RunFrames(1);
    EXPECT_TRUE(result->IsDone);
    EXPECT_TRUE(result->IsFaulted);
    EXPECT_EQ(result->Error, "boom");
}

TEST_F(AdWrapper, WithoutItsKeysTheWrapperLogsAndIsNotInitialisedButSettled) {
    const auto empty = std::filesystem::temp_directory_path() / ("no-keys-" + std::to_string(::getpid()));
    std::filesystem::create_directories(empty);
    // Switched before Init, which looks for the keys in this folder.
    engine::Application::SetResourcesPath(empty.string());
    engine::testing::LogCapture log;
    ApplovinWrapper::Init(false);
    harness.RunFrames(3);
    ApplovinWrapper* wrapper = ApplovinWrapper::Instance();
    ASSERT_NE(wrapper, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "TestApplovinKeys not found"));
    EXPECT_FALSE(wrapper->IsInitialized());
    // Settled without being initialised, so code waiting for the ad start to finish can go on.
    EXPECT_TRUE(wrapper->IsStartSettled());
    EXPECT_FALSE(wrapper->HasInterstitial());
    EXPECT_FALSE(wrapper->CanShowReward());
    std::filesystem::remove_all(empty);
}

TEST(ApplovinKeysAsset, NeedsThreeDistinctUnitsAndTakesTheSdkKeyFromTheSetting) {
    const std::string units =
        R"({"_enableVerboseLogging": true, "_androidConfig": {"Banner": "b", "Inter": "i",
                                  "Rewarded": "r"}})";
    ::setenv(ApplovinKeys::SdkKeySetting, "secret-key", 1);
    // The setting is read from the environment during Parse, so it is set just around this call
    // and removed again to keep it out of other tests.
    auto keys = ApplovinKeys::Parse(units);
    ::unsetenv(ApplovinKeys::SdkKeySetting);
    ASSERT_TRUE(keys);
    EXPECT_EQ(keys->ApplovinSdkKey(), "secret-key");
    EXPECT_TRUE(keys->EnableVerboseLogging());
    EXPECT_EQ(keys->RewardedKey(), "r");
    // The refused inputs are a banner and interstitial sharing "b", a missing rewarded unit and
    // text that is not JSON. Each gives an empty result, with no exception reaching the caller.
    EXPECT_FALSE(
        ApplovinKeys::Parse(R"({"_androidConfig": {"Banner": "b", "Inter": "b", "Rewarded": "r"}})"));
    EXPECT_FALSE(ApplovinKeys::Parse(R"({"_androidConfig": {"Banner": "b", "Inter": "i"}})"));
    EXPECT_FALSE(ApplovinKeys::Parse("not json"));
}

} // namespace
