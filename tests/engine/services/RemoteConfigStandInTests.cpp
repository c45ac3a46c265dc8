#include "engine/base/Clock.h"
#include "engine/base/DateTime.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "engine/services/AppPlatformService.h"
#include "engine/services/ClockedDelivery.h"
#include "engine/services/RemoteConfigService.h"
#include "tests/engine/platform/TestSupport.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;
using engine::TimeSpan;
using Status = engine::RemoteConfigFetchStatus;
using Reason = engine::RemoteConfigFailureReason;
using Script = engine::RemoteConfigServerScript;

// A fake wall clock that only moves when the test says so; answers arrive at a Drain once it passed
// their due time.
class RemoteConfigStandIn : public ::testing::Test {
protected:
    // The clock override comes first, so the resets and all that follows already see the fake
    // time. It reads a member through this, which is why the destructor has to clear it.
    RemoteConfigStandIn() {
        engine::Clock::SetOverride([this] { return _now.Ticks(); });
        engine::ServiceJournal::SetFileOutputEnabled(false);
        service.Reset();
        engine::AppPlatformService::Shared().Reset();
    }
    // Services are reset and the dispatcher emptied before the override goes, so no answer still
    // waiting for the fake time outlives the test.
    ~RemoteConfigStandIn() override {
        service.Reset();
        engine::AppPlatformService::Shared().Reset();
        engine::MainThreadDispatcher::Clear();
        engine::Clock::ClearOverride();
        engine::ServiceJournal::SetFileOutputEnabled(_journalFiles);
    }

    // The clock moves before the drain, so answers due within the span, its end included, run
    // inside this call.
    void Advance(TimeSpan span) {
        _now += span;
        engine::MainThreadDispatcher::Drain();
    }

    // Fetch then activate, as the game's cycle does; the fetch's answer.
    std::optional<bool> Fetch(TimeSpan cacheAge = TimeSpan::Zero()) {
        // Stays empty if no answer came within the second, which sets a missing answer apart from
        // a failed fetch.
        std::optional<bool> fetched;
        service.FetchAsync(cacheAge, [&](bool ok) { fetched = ok; });
        Advance(TimeSpan::FromSeconds(1));
        return fetched;
    }
    // Moves the clock by one second, as Fetch does. The result is false both when nothing new was
    // activated and when no answer came, but the second case also fails the test here.
    bool Activate() {
        std::optional<bool> activated;
        service.ActivateAsync([&](bool ok) { activated = ok; });
        Advance(TimeSpan::FromSeconds(1));
        EXPECT_TRUE(activated.has_value());
        return activated.value_or(false);
    }
    std::vector<std::string> Calls() const {
        std::vector<std::string> calls;
        for (const Json& record : service.journal().Records()) {
            // Requests are journalled under the key call and their later outcomes under event, so
            // both appear in one sequence.
            calls.push_back(record.value("call", record.value("event", "")));
        }
        return calls;
    }

    engine::testsupport::PlatformSandbox sandbox;
    // Read while the members are initialised, so it holds the setting from before the constructor
    // body turns file output off.
    const bool _journalFiles = engine::ServiceJournal::fileOutputEnabled();
    engine::DateTime _now{2024, 6, 1, 12, 0, 0, 0, engine::DateTimeKind::Utc};
    engine::RemoteConfigService& service = engine::RemoteConfigService::Shared();
};

TEST_F(RemoteConfigStandIn, ValuesComeFromActivatedFetchThenDefaultsThenEmpty) {
    bool defaultsSet = false;
    service.SetDefaultsAsync({{"inter_delay", "45"}, {"hashtag", "#d"}}, [&] { defaultsSet = true; });
    EXPECT_FALSE(defaultsSet) << "answers never come inside the call";
    // Draining alone is not enough while the clock stands still.
    engine::MainThreadDispatcher::Drain();
    EXPECT_FALSE(defaultsSet) << "not before the latency passed on the clock";
    // Exactly the latency, so an answer is due once the clock reaches its time, not after it.
    Advance(TimeSpan::FromMilliseconds(100));
    EXPECT_TRUE(defaultsSet);

    service.SetServerValues(engine::RemoteConfigService::Values{{"inter_delay", "60"}, {"test_name", "t1"}});
    EXPECT_EQ(Fetch(), true);
    EXPECT_EQ(service.GetValue("inter_delay"), "45") << "fetched values wait for activation";
    EXPECT_TRUE(Activate());
    EXPECT_EQ(service.GetValue("inter_delay"), "60");
    EXPECT_EQ(service.GetValue("hashtag"), "#d");
    EXPECT_EQ(service.GetValue("test_name"), "t1");
    EXPECT_EQ(service.GetValue("unknown"), "");
    EXPECT_FALSE(Activate()) << "nothing new to activate";

    // The fetch time expected below is noon plus 100 ms for the defaults plus the one second by
    // which Fetch moves the clock. The answer was due earlier, but it was stamped when the drain
    // delivered it, and the two activations afterwards do not change it.
    const engine::RemoteConfigInfo info = service.Info();
    EXPECT_EQ(info.LastFetchStatus, Status::Success);
    // Stamped when the answer reached the main loop.
    EXPECT_EQ(info.FetchTime, engine::DateTime(2024, 6, 1, 12, 0, 1, 100, engine::DateTimeKind::Utc));
    // The full sequence of journalled calls. Reads and Info count too, so an extra GetValue in
    // this test would change the list.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"set_defaults", "fetch", "fetch_done", "get_value",
                                                 "activate", "get_value", "get_value", "get_value",
                                                 "get_value", "activate", "info"}));
}

// The last field is the time on the clock until the callback: the latency if the server answers in
// time, otherwise the 30-second time-out. A latency of 45 s therefore still answers after 30 s.
struct FailureCase {
    const char* name;
    Script script;
    TimeSpan latency;
    Reason reason;
    TimeSpan answersAfter;
};

TEST_F(RemoteConfigStandIn, FailedFetchesReportTheirReasonAndKeepEarlierValues) {
    const std::vector<FailureCase> cases = {
        {"server error", Script::Error, TimeSpan::FromMilliseconds(100), Reason::Error,
         TimeSpan::FromMilliseconds(100)},
        {"throttled", Script::Throttle, TimeSpan::FromMilliseconds(100), Reason::Throttled,
         TimeSpan::FromMilliseconds(100)},
        {"no answer: times out", Script::NoAnswer, TimeSpan::FromMilliseconds(100), Reason::Error,
         TimeSpan::FromSeconds(30)},
        {"slower than the time-out", Script::Answer, TimeSpan::FromSeconds(45), Reason::Error,
         TimeSpan::FromSeconds(30)},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts clean; otherwise the throttling period left by one case would refuse
        // the first fetch of the next.
        service.Reset();
        service.SetServerValues(engine::RemoteConfigService::Values{{"k", "old"}});
        ASSERT_EQ(Fetch(), true);
        ASSERT_TRUE(Activate());
        _now += TimeSpan::FromHours(2);

        service.SetServerValues(engine::RemoteConfigService::Values{{"k", "new"}});
        service.SetServerScript(c.script);
        service.SetLatency(c.latency);
        std::optional<bool> fetched;
        // Calls the service directly, because the Fetch helper would move the clock by a whole
        // second and hide the exact moment of the answer.
        service.FetchAsync(TimeSpan::Zero(), [&](bool ok) { fetched = ok; });
        EXPECT_EQ(service.Info().LastFetchStatus, Status::Pending);
        // Stops one millisecond short, at 29.999 s for the time-out cases, and then takes the last
        // step, which pins the answer to its exact time.
        Advance(c.answersAfter - TimeSpan::FromMilliseconds(1));
        EXPECT_FALSE(fetched.has_value());
        Advance(TimeSpan::FromMilliseconds(1));
        ASSERT_EQ(fetched, false);

        const engine::RemoteConfigInfo info = service.Info();
        EXPECT_EQ(info.LastFetchStatus, Status::Failure);
        EXPECT_EQ(info.LastFetchFailureReason, c.reason);
        // Activate waits only one second, so the 45-second latency of the last case must not
        // remain in force.
        service.SetLatency(TimeSpan::Zero());
        // A failed fetch leaves nothing to activate, so the value from the earlier fetch stays in
        // use.
        EXPECT_FALSE(Activate());
        EXPECT_EQ(service.GetValue("k"), "old");
    }
}

TEST_F(RemoteConfigStandIn, ThrottlingRefusesFetchesUntilItsEndAndCacheAgeServesAFreshFetch) {
    service.SetServerScript(Script::Throttle);
    service.SetThrottleSpan(TimeSpan::FromMinutes(10));
    EXPECT_EQ(Fetch(), false);
    // The period runs from the delivery of the answer. Fetch moved the clock to 12:00:01, so it
    // ends at 12:10:01.
    const engine::DateTime end = service.Info().ThrottledEndTime;
    EXPECT_EQ(end, _now + TimeSpan::FromMinutes(10));

    service.SetServerScript(Script::Answer);
    service.SetServerValues(engine::RemoteConfigService::Values{{"k", "v"}});
    EXPECT_EQ(Fetch(), false) << "still throttled";
    EXPECT_EQ(service.Info().ThrottledEndTime, end) << "a refused fetch does not extend the period";
    // The end itself no longer belongs to the period: a fetch at exactly this time goes through.
    _now = end;
    EXPECT_EQ(Fetch(), true);

    // The number of records so far is the index of the next one, which is the record of the fetch
    // below.
    const size_t before = service.journal().Records().size();
    // The last successful fetch is less than five minutes old, so it is served from the cache
    // without asking the server.
    EXPECT_EQ(Fetch(TimeSpan::FromMinutes(5)), true);
    EXPECT_EQ(service.journal().Records()[before]["answer"], "cache");
    EXPECT_EQ(Fetch(TimeSpan::Zero()), true);
    EXPECT_EQ(service.journal().Records().back()["event"], "fetch_done")
        << "cache age 0 always asks the server";
}

TEST_F(RemoteConfigStandIn, ServerValuesComeFromTheDataFolderFileAsTextAndABrokenFileIsAServerError) {
    const std::filesystem::path folder = sandbox.dataPath() / "services";
    std::filesystem::create_directories(folder);
    // This test sets no server values, so they are read from this file. Numbers and booleans reach
    // the game as text: 30 becomes "30" and true becomes "true". The stream closes at the end of
    // the statement, so the file is complete before the fetch.
    std::ofstream(folder / "remote_config_values.json") << R"({"inter_delay": 30, "tap_zone_size": 0.8,
        "hashtag": "#x", "check_device_power": true, "gone": null})";
    EXPECT_EQ(Fetch(), true);
    EXPECT_TRUE(Activate());
    EXPECT_EQ(service.GetValue("inter_delay"), "30");
    EXPECT_EQ(service.GetValue("tap_zone_size"), "0.8");
    EXPECT_EQ(service.GetValue("hashtag"), "#x");
    EXPECT_EQ(service.GetValue("check_device_power"), "true");
    EXPECT_EQ(service.GetValue("gone"), "");

    // Replaces the file with JSON that breaks off in the middle. The fetch fails, and the values
    // activated before remain.
    std::ofstream(folder / "remote_config_values.json", std::ios::trunc) << R"({"error": )";
    EXPECT_EQ(Fetch(), false);
    EXPECT_EQ(service.Info().LastFetchFailureReason, Reason::Error);
    EXPECT_EQ(service.GetValue("inter_delay"), "30");
}

TEST_F(RemoteConfigStandIn, ResetDropsAnswersOnTheirWay) {
    int calls = 0;
    service.FetchAsync(TimeSpan::Zero(), [&](bool) { ++calls; });
    service.Reset();
    // A minute is longer than both the latency and the 30-second time-out, so either kind of
    // answer would have come by now.
    Advance(TimeSpan::FromMinutes(1));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(service.pendingAnswers(), 0u);
}

TEST_F(RemoteConfigStandIn, ClockedAnswersRunInDueOrderAndOneThatThrowsDoesNotLoseTheOthers) {
    engine::testsupport::LogCapture log;
    engine::ClockedDelivery delivery;
    std::vector<int> order;
    // Posted first but due last. The entries due at 10 ms run in the order they were posted, and
    // the one that throws sits between 1 and 2 to show that the rest still run.
    delivery.Post(TimeSpan::FromMilliseconds(20), [&] { order.push_back(3); });
    delivery.Post(TimeSpan::FromMilliseconds(10), [&] { order.push_back(1); });
    delivery.Post(TimeSpan::FromMilliseconds(10), [&] { throw std::runtime_error("boom"); });
    delivery.Post(TimeSpan::FromMilliseconds(10), [&] { order.push_back(2); });
    delivery.Post(TimeSpan::FromSeconds(5), [&] { order.push_back(9); });
    // One drain covers both due times and has to sort them itself; only the entry due after five
    // seconds remains.
    Advance(TimeSpan::FromMilliseconds(30));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "boom"));
    EXPECT_EQ(delivery.pendingCount(), 1u);
    delivery.CancelAll();
    Advance(TimeSpan::FromSeconds(10));
    EXPECT_EQ(order.size(), 3u);

    // A reset that also emptied the dispatcher (the test harness does) must not leave it without a pump.
    delivery.Post(TimeSpan::Zero(), [&] { order.push_back(8); });
    // Throws away whatever the delivery had queued in the dispatcher. CancelAll must then let the
    // next Post queue anew, or the 4 would never arrive. The 8 is cancelled and must not show up.
    engine::MainThreadDispatcher::Clear();
    delivery.CancelAll();
    delivery.Post(TimeSpan::Zero(), [&] { order.push_back(4); });
    // A zero span leaves the clock alone and only drains, which is enough for an answer due at
    // once.
    Advance(TimeSpan::Zero());
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(RemoteConfigStandIn, ThePlatformAnswersTheDependencyCheckAndTheAdvertisingIdAndRelaysDeepLinks) {
    auto& platform = engine::AppPlatformService::Shared();
    platform.SetDependencyStatus(engine::DependencyStatus::UnavailableUpdaterequired);
    platform.SetAdvertisingId("a1b2c3d4-e5f6-4711-8000-123456789abc", false, "limited");
    std::optional<engine::DependencyStatus> status;
    std::string id;
    std::optional<bool> tracking;
    platform.CheckAndFixDependenciesAsync([&](engine::DependencyStatus s) { status = s; });
    EXPECT_TRUE(
        platform.RequestAdvertisingIdentifierAsync([&](const std::string& i, bool t, const std::string&) {
            id = i;
            tracking = t;
        }));
    Advance(TimeSpan::FromMilliseconds(50));
    EXPECT_EQ(status, engine::DependencyStatus::UnavailableUpdaterequired);
    EXPECT_EQ(id, "a1b2c3d4-e5f6-4711-8000-123456789abc");
    EXPECT_EQ(tracking, false);
    // Takes the second record, that of the identifier request, which follows the dependency check.
    const std::string journalled = platform.journal().Records()[1].dump();
    EXPECT_EQ(journalled.find("a1b2c3d4"), std::string::npos) << "the identifier is journalled masked";

    platform.SetAdvertisingIdSupported(false);
    bool called = false;
    // A false return means that the callback will not come, so a caller must not wait for it. The
    // generic lambda accepts whatever arguments it might be given.
    EXPECT_FALSE(platform.RequestAdvertisingIdentifierAsync([&](auto&&...) { called = true; }));
    Advance(TimeSpan::FromSeconds(1));
    EXPECT_FALSE(called);

    std::vector<std::string> links;
    const int listener =
        platform.AddDeepLinkListener([&](const engine::ReceivedDeepLink& l) { links.push_back(l.Url); });
    // Links reach the listener inside the call, with no drain needed. After its removal the second
    // link goes unheard.
    platform.DeliverDeepLink("https://example.com/?image_id=a");
    platform.RemoveDeepLinkListener(listener);
    platform.DeliverDeepLink("https://example.com/?image_id=b");
    EXPECT_EQ(links, (std::vector<std::string>{"https://example.com/?image_id=a"}));
}

} // namespace
