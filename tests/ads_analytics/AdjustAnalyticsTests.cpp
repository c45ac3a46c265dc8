/*
 * Follows analytics events, ad revenue and push tokens from the analytics side to the attribution
 * service, and checks what is passed on, dropped or masked. A test first writes its resource files
 * and sets up the push service, then calls StartContext, and where needed CompleteFirebase, before
 * sending anything. Preparing files later would miss the start. Outcomes are read back from the
 * service journals and the captured log.
 */
#include "AnalyticsFixture.h"

#include <fstream>

namespace {

using Json = nlohmann::json;
using AM = AnalyticsManager;

// Gives each test its own resources folder holding an app token. The base fixture is constructed
// first, so the resources path set here replaces whatever path was in force before.
class AdjustForwarding : public AnalyticsTest {
protected:
    AdjustForwarding() {
        // The process id keeps parallel runs apart and the counter keeps tests within one process
        // apart, so no test reads another's token table.
        _resources = std::filesystem::temp_directory_path() /
                     ("adjust-resources-" + std::to_string(::getpid()) + "-" + std::to_string(++_counter));
        std::filesystem::create_directories(_resources);
        engine::Application::SetResourcesPath(_resources.string());
        WriteResource("AdjustKeys.json", R"({"AppToken": "abc123def456"})");
        engine::PushMessagingService::Shared().SetToken("push-token-abcdef123456");
    }
    ~AdjustForwarding() override {
        std::error_code error;
        // The overload with an error code is used because an exception leaving a destructor would
        // end the whole run.
        std::filesystem::remove_all(_resources, error);
    }

    void WriteResource(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete once
        // the call returns.
        std::ofstream(_resources / name) << text;
    }
    void WriteTokens(const Json& tokens) {
        // Rows sit under "Tokens" and are keyed by event name, as in {"Tokens": {"custom_game_5":
        // {...}}}.
        WriteResource("adjust_tokens.json", Json{{"Tokens", tokens}}.dump());
    }
    static Json Row(const std::string& event, const std::string& token) {
        // The two platform tokens differ on purpose: expecting "tok5aa" and not "ios-tok5aa" shows
        // that the Android column was read.
        return Json{{"EventName", event}, {"IosToken", "ios-" + token}, {"AndroidToken", token}};
    }

    // Dereferences without a check, so use it only once the instance exists, as after
    // StartContext.
    static AdjustAnalytics& forwarding() { return *AdjustAnalytics::Instance(); }

private:
    static inline int _counter = 0;
    std::filesystem::path _resources;
};

TEST_F(AdjustForwarding, TheFifthPictureSendsOneAttributionEventWithTheDefaults) {
    // The fifth picture raises app_game_ended, app_game_ended_5 and custom_game_5.
    // app_game_ended_5 gets a token here too, so its absence below shows that a token alone is not
    // enough.
    WriteTokens({{"custom_game_5", Row("custom_game_5", "tok5aa")}, {"app_game_ended_5", Row("x", "tokx")}});
    StartContext();
    CompleteFirebase();
    AM::ImageCompleted("popular", "p1", "free", "cats", 5, "3");
    const auto tracked = AttributionEvents();
    ASSERT_EQ(tracked.size(), 1u);
    // The attribution service knows the event by its token, not by its analytics name.
    EXPECT_EQ(tracked[0].name, "tok5aa");
    EXPECT_EQ(tracked[0].parameters, Json::array({Json::array({"session_id", AM::SessionID()}),
                                                  Json::array({"open_by", "launch"})}));
}

TEST_F(AdjustForwarding, OnlyAllowListedEventsWithATokenAreTracked) {
    WriteTokens({{"custom_game_5", Row("custom_game_5", "tok5aa")}, {"level_up", Row("level_up", "toklvl")}});
    DebugModeManager::SetDebug(true);
    StartContext();
    struct Case {
        std::string event;
        std::optional<AnalyticsParameters> parameters;
        bool tracked;
        bool noTokenError;
    };
    // Three outcomes are covered: custom_game_5 has a token and is tracked with or without
    // parameters, custom_game_10 has no row and logs an error, and level_up has a token but is
    // dropped without one.
    const std::vector<Case> cases = {
        {"custom_game_5", AnalyticsParameters{{"k", true}}, true, false},
        {"custom_game_5", std::nullopt, true, false},
        {"custom_game_5", AnalyticsParameters{}, true, false},
        {"custom_game_10", AnalyticsParameters{{"k", 1}}, false, true},
        {"custom_game_10", std::nullopt, false, true},
        {"level_up", AnalyticsParameters{{"k", 1}}, false, false},
    };
    for (const Case& c : cases) {
        // Both custom_game_10 cases expect the same message, so without clearing, the second would
        // pass on the line left by the first.
        log.Clear();
        const size_t before = AttributionEvents().size();
        forwarding().SendEvent(c.event, c.parameters);
        EXPECT_EQ(AttributionEvents().size(), before + (c.tracked ? 1 : 0)) << c.event;
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "No token for " + c.event + " event"), c.noTokenError)
            << c.event;
    }
    // A boolean goes out as the text "True", and an event sent without parameters is recorded with
    // an empty list. Indexes 0 and 1 are the first two cases.
    EXPECT_EQ(AttributionEvents()[0].parameters, Json::array({Json::array({"k", "True"})}));
    EXPECT_EQ(AttributionEvents()[1].parameters, Json::array());
    // The lookup ignores the allow list, so it finds level_up although that event is never
    // tracked; an unknown name gives an empty text.
    EXPECT_EQ(forwarding().GetTokenByName("level_up"), "toklvl");
    EXPECT_EQ(forwarding().GetTokenByName("unknown"), "");
}

TEST_F(AdjustForwarding, ABannerImpressionSendsItsRevenueButNoEvent) {
    WriteTokens({{"custom_game_5", Row("custom_game_5", "tok5aa")}});
    StartContext();
    CompleteFirebase();
    const AdImpressionRecord record{"banner-unit", "netco", "np-7", "null", "cr", 0.002};
    AdsWithPlacements(GameEnums::InterPlacements::game_start, GameEnums::RewardPlacements::premium);
    AM::SendAdImpression(record, "banner", "banner-unit", "null", "netco", "np-7", "cr", 0.002);
    // The impression is sent one frame after the call, so without this frame both lists would be
    // empty.
    harness.RunFrames(1);
    EXPECT_TRUE(AttributionEvents().empty());
    const auto revenue = RevenueRecords();
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_EQ(revenue[0]["source"], "applovin_max_sdk");
    EXPECT_EQ(revenue[0]["revenue"], 0.002);
    EXPECT_EQ(revenue[0]["currency"], "USD");
    EXPECT_EQ(revenue[0]["network"], "netco");
    EXPECT_EQ(revenue[0]["unit"], "banner-unit");
    // The revenue record carries the network's placement, not the record's own "null" and not the
    // game_start set above.
    EXPECT_EQ(revenue[0]["placement"], "np-7");
}

TEST_F(AdjustForwarding, WithoutATokenTableNothingIsTrackedButRevenueStillIs) {
    // Unreadable JSON leaves no tokens, so even custom_game_5, tracked in the tests above, goes
    // nowhere.
    WriteResource("adjust_tokens.json", "{ not json");
    StartContext();
    CompleteFirebase();
    AM::LogEvent("custom_game_5", std::nullopt, true);
    // Revenue is taken from the event's own parameters. No ad unit is given, and the record still
    // goes out with an empty unit.
    AM::LogEvent("ads_interstitial_impression", {{"revenue", 0.5}, {"networkName", "n"}}, false);
    EXPECT_TRUE(AttributionEvents().empty());
    ASSERT_EQ(RevenueRecords().size(), 1u);
    EXPECT_EQ(RevenueRecords()[0]["revenue"], 0.5);
    EXPECT_EQ(RevenueRecords()[0]["unit"], "");
}

TEST_F(AdjustForwarding, StartsTheServiceOnceWithItsConfigurationAndAMaskedAppToken) {
    StartContext();
    // The second start must find the service running and leave it alone, hence exactly one "start"
    // record.
    StartContext();
    std::vector<Json> starts;
    for (const Json& record : engine::AttributionService::Shared().journal().Records()) {
        if (record.value("call", "") == "start") {
            starts.push_back(record);
        }
    }
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["environment"], "production");
    EXPECT_EQ(starts[0]["url_strategy"], "india");
    EXPECT_EQ(starts[0]["log_level"], "suppress");
    // Masking keeps the last four characters: "abc123def456" becomes "****f456".
    EXPECT_EQ(starts[0]["app_token"], "****f456");
    EXPECT_TRUE(engine::AttributionService::Shared().isStarted());
}

TEST_F(AdjustForwarding, ThePushTokenIsHandedOnOnceTheAppAnalyticsServiceIsUsable) {
    DebugModeManager::SetDebug(true);
    auto& attribution = engine::AttributionService::Shared();
    auto& push = engine::PushMessagingService::Shared();
    StartContext();
    engine::MainThreadDispatcher::Drain();
    // The push service has had a token since the fixture was built, so an empty value here shows
    // that the request waits for the app-analytics service.
    EXPECT_EQ(attribution.pushToken(), "");

    CompleteFirebase();
    engine::MainThreadDispatcher::Drain();
    EXPECT_EQ(attribution.pushToken(), "push-token-abcdef123456");

    // An empty token is ignored, so the last usable one stays in place.
    push.DeliverNewToken("");
    EXPECT_EQ(attribution.pushToken(), "push-token-abcdef123456");
    push.DeliverNewToken("second-token-999999");
    EXPECT_EQ(attribution.pushToken(), "second-token-999999");

    // One request only, even when the signal fires again.
    bus->Fire(FirebaseInitializeSignal{true});
    engine::MainThreadDispatcher::Drain();
    size_t requests = 0;
    for (const Json& record : push.journal().Records()) {
        requests += record.value("call", "") == "request_token" ? 1 : 0;
    }
    EXPECT_EQ(requests, 1u);

    // Tokens never appear in the clear, neither in the log nor in the journals.
    for (const auto& line : log.lines()) {
        // Searching for the tail still allows the masked form, which shows only "3456" of it.
        EXPECT_EQ(line.message.find("abcdef123456"), std::string::npos) << line.message;
        EXPECT_EQ(line.message.find("second-token"), std::string::npos) << line.message;
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "****3456"));
    for (const Json& record : attribution.journal().Records()) {
        EXPECT_EQ(record.dump().find("second-token"), std::string::npos) << record.dump();
    }
}

TEST_F(AdjustForwarding, AFailedTokenRequestIsDroppedAndLaterTokensStillArrive) {
    engine::PushMessagingService::Shared().SetRequestFails(true);
    // Set by hand before the start, so the service already counts as complete and no signal has to
    // be fired.
    FirebaseManager::IsComplete = true;
    StartContext();
    engine::MainThreadDispatcher::Drain();
    EXPECT_EQ(engine::AttributionService::Shared().pushToken(), "");
    // Listening for new tokens does not depend on the first request having succeeded.
    engine::PushMessagingService::Shared().DeliverNewToken("late-token-123456");
    EXPECT_EQ(engine::AttributionService::Shared().pushToken(), "late-token-123456");
}

TEST_F(AdjustForwarding, ASessionFailureIsLoggedWithoutTheAttributionIdInTheClear) {
    DebugModeManager::SetDebug(true);
    StartContext();
    // The error text contains quotation marks, so the check below also shows that the response is
    // logged as JSON with its escapes kept.
    engine::AttributionService::Shared().SimulateSessionFailure(
        {"adid-1234567890", "session failed", Json{{"error", "bad \"token\""}}});
    engine::MainThreadDispatcher::Drain();
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error,
                     R"([AdjustAnalytics] session failure, adid ****7890: {"error":"bad \"token\""})"));
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.message.find("adid-1234567890"), std::string::npos);
    }
}

TEST_F(AdjustForwarding, AMissingAppTokenIsReportedAndTheServiceStillStarts) {
    // Removed after the fixture wrote it and before StartContext needs it; the order matters.
    std::filesystem::remove(std::filesystem::path(engine::Application::resourcesPath()) / "AdjustKeys.json");
    DebugModeManager::SetDebug(true);
    StartContext();
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "[AdjustAnalytics] no app token in the resource AdjustKeys"));
    EXPECT_TRUE(engine::AttributionService::Shared().isStarted());
}

} // namespace
