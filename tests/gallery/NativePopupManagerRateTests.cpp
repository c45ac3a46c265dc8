/*
 * Checks what happens after the rate dialog is answered, and how long the preloader timer runs.
 * ShowRate goes either to the native alert, whose answer is scripted in advance, or to a dialog
 * installed through SetRateDialog. The results are read from global state: the RateUsShow flag,
 * the stored disable_rateus preference, the opened URLs and the log. Because that state is shared,
 * the fixture resets the services before and after each test, and tests set the flags they depend
 * on.
 */
#include "core/config/GameConfig.h"
#include "core/debug/DebugModeManager.h"
#include "core/prefs/UserPrefsManager.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/services/NativeAlertService.h"
#include "engine/services/ServicesReset.h"
#include "engine/services/UrlOpener.h"
#include "engine/testing/EngineHarness.h"
#include "engine/testing/LogCapture.h"
#include "gallery/NativePopupManager.h"

#include <gtest/gtest.h>

namespace {

// Stores the texts and the callback without answering, so the test decides when the answer comes
// and can send more than one.
class ScriptedRateDialog : public IRateDialog {
public:
    void ShowRate(const RateDialogTexts& shown, std::function<void(RateAnswer)> callback) override {
        texts = shown;
        answer = std::move(callback);
    }
    RateDialogTexts texts;
    std::function<void(RateAnswer)> answer;
};

class RateDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetServicesState();
        engine::UrlOpener::Install();
        config.AndroidUrlId = "com.example.colouring";
        // The container points at the fixture's own config, which is declared before it and
        // therefore outlives it.
        container.Bind<GameConfig>().FromInstance(&config);
        popups.Construct(container);
        RuntimeGameConfig::RateUsShow = true;
        // The event lines carry their parameters in debug mode.
        DebugModeManager::SetDebug(true);
    }
    void TearDown() override {
        DebugModeManager::SetDebug(false);
        // The installed dialog is held statically and is a local of the test body, so the pointer
        // must be cleared before another test runs.
        NativePopupManager::SetRateDialog(nullptr);
        engine::ResetServicesState();
    }

    engine::testing::EngineHarness harness;
    GameConfig config;
    engine::Container container;
    NativePopupManager popups;
};

} // namespace

TEST_F(RateDialogTest, EveryAnswerClearsTheFlagAndOnlyRateAndDeclineDisableTheDialog) {
    struct Case {
        int button; // of the native alert: rate, remind, decline; -1 dismisses
        bool disables;
        bool opensStore;
        const char* reported;
    };
    const std::vector<Case> cases = {
        {0, true, true, "rate_us"},
        {1, false, false, "remind"},
        {2, true, false, "declined"},
        {-1, false, false, "dismissed"},
    };
    for (const Case& c : cases) {
        engine::testing::LogCapture log;
        // Each case leaves its mark on the preference, the URL records and the flag, so all three
        // are put back before the next one. The alert records are left to add up for the count
        // after the loop.
        UserPrefsManager::SetBoolean(GameEnums::UserPrefsKeys::disable_rateus, false, true);
        engine::UrlOpener::ClearRecords();
        RuntimeGameConfig::RateUsShow = true;
        engine::NativeAlertService::Shared().SetAnswer(c.button);
        popups.ShowRate();
        EXPECT_TRUE(RuntimeGameConfig::RateUsShow) << "the answer comes from the dialog, later";
        ASSERT_TRUE(harness.RunUntil([] { return !RuntimeGameConfig::RateUsShow; }, 10)) << c.reported;
        EXPECT_EQ(UserPrefsManager::GetBoolean(GameEnums::UserPrefsKeys::disable_rateus), c.disables)
            << c.reported;
        const auto urls = engine::UrlOpener::Records();
        EXPECT_EQ(!urls.empty(), c.opensStore) << c.reported;
        // The expectation above does not stop the test, and at(0) throws on an empty list, so it
        // is reached only where a URL is due.
        if (c.opensStore) {
            EXPECT_EQ(urls.at(0).url, "market://details?id=com.example.colouring");
        }
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Log event: rate_us_shown")) << c.reported;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, std::string("action=") + c.reported)) << c.reported;
    }
    const auto alerts = engine::NativeAlertService::Shared().Records();
    // One alert for each of the four cases, so no case showed the dialog twice or skipped it.
    ASSERT_EQ(alerts.size(), 4u);
    EXPECT_EQ(alerts[0].buttons.size(), 3u);
    EXPECT_TRUE(alerts[0].hasDismiss);
}

TEST_F(RateDialogTest, TheScreensDialogDrawsItAndOnlyItsFirstAnswerCounts) {
    ScriptedRateDialog dialog;
    NativePopupManager::SetRateDialog(&dialog);
    UserPrefsManager::SetBoolean(GameEnums::UserPrefsKeys::disable_rateus, false, false);
    popups.ShowRate();
    // An installed dialog replaces the native alert instead of appearing beside it.
    EXPECT_TRUE(engine::NativeAlertService::Shared().Records().empty());
    // Calling an empty std::function throws, so the test stops here if no callback was handed
    // over.
    ASSERT_TRUE(dialog.answer);
    EXPECT_FALSE(dialog.texts.title.empty());
    dialog.answer(RateAnswer::Remind);
    EXPECT_FALSE(RuntimeGameConfig::RateUsShow);
    // Raised again so that a second answer that counted would show: Decline would clear this flag
    // and set the preference, as the cases of the first test do.
    RuntimeGameConfig::RateUsShow = true;
    dialog.answer(RateAnswer::Decline);
    EXPECT_TRUE(RuntimeGameConfig::RateUsShow);
    EXPECT_FALSE(UserPrefsManager::GetBoolean(GameEnums::UserPrefsKeys::disable_rateus));
}

TEST_F(RateDialogTest, PreloaderTimerEndsAfterItsTimeAndAHideStopsIt) {
    auto* runner = engine::GameObject::Create("CoroutineManager")->AddComponent<CoroutineManager>();
    container.Bind<CoroutineManager>().FromInstance(runner);
    // SetUp called Construct before any CoroutineManager was bound, so it is called again to let
    // popups find the runner.
    popups.Construct(container);
    popups.ShowPreloader(0.5f);
    EXPECT_TRUE(popups.preloaderRunning());
    EXPECT_TRUE(harness.RunUntil([this] { return !popups.preloaderRunning(); }, 60));
    // A hundred seconds cannot pass here, since no frame runs before the check; only HidePreloader
    // can have stopped the timer.
    popups.ShowPreloader(100.0f);
    popups.HidePreloader();
    EXPECT_FALSE(popups.preloaderRunning());
    // Negative: no wait at all.
    popups.ShowPreloader(-1.0f);
    EXPECT_FALSE(popups.preloaderRunning());
}
