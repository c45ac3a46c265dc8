#include "engine/platform/MainThreadDispatcher.h"
#include "engine/services/AppAnalyticsService.h"
#include "engine/services/AttributionService.h"
#include "engine/services/PushMessagingService.h"
#include "engine/services/ServiceJournal.h"
#include "engine/services/ServicesReset.h"
#include "engine/services/SocialSdkService.h"
#include "tests/engine/platform/TestSupport.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

// The services are shared across the process, so their state is reset on both sides of each test.
// The sandbox is a member: it exists before the constructor body runs and outlasts the destructor
// body, so both resets happen inside it.
class AnalyticsStandIns : public ::testing::Test {
protected:
    AnalyticsStandIns() { engine::ResetServicesState(); }
    ~AnalyticsStandIns() override { engine::ResetServicesState(); }

    // Drains the main-thread queue until `done` holds (the stand-ins answer from their own threads).
    static bool DrainUntil(const std::function<bool()>& done) {
        // At most 400 rounds of 5 ms, so it gives up after about two seconds. The condition is
        // tested before each round, and nothing is drained if it already holds. Callbacks run on
        // the draining thread, which lets the tests use plain variables.
        for (int i = 0; i < 400 && !done(); ++i) {
            std::this_thread::sleep_for(5ms);
            engine::MainThreadDispatcher::Drain();
        }
        return done();
    }

    engine::testsupport::PlatformSandbox sandbox;
};

TEST_F(AnalyticsStandIns, TheSocialServiceCompletesEveryWaitingCallerOnTheMainLoopAfterItsLatency) {
    auto& social = engine::SocialSdkService::Shared();
    social.SetInitializeLatency(30ms);
    int first = 0;
    int second = 0;
    social.Init([&] { ++first; });
    social.Init([&] { ++second; });
    // Drains long before the 30 ms have passed, so neither caller has its answer and the event
    // below is refused.
    engine::MainThreadDispatcher::Drain();
    EXPECT_FALSE(social.IsInitialized());
    EXPECT_FALSE(social.LogAppEvent("early", std::nullopt, std::nullopt));
    // Waits for the first caller only. That the second has its answer as well shows that one drain
    // completes both.
    ASSERT_TRUE(DrainUntil([&] { return first == 1; }));
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(social.IsInitialized());
    EXPECT_TRUE(social.LogAppEvent("later", 2.5f, engine::AppEventParameters{{"n", 1}, {"t", "x"}}));

    const auto records = social.journal().Records();
    // The index relies on exactly two records coming before the refused event. Another journalled
    // call above would shift it.
    const Json& refused = records[2];
    EXPECT_EQ(refused["name"], "early");
    EXPECT_EQ(refused["refused"], "not_initialized");
    const Json& logged = records.back();
    // 2.5 has an exact binary form, so it stays equal when the float becomes a JSON number.
    EXPECT_EQ(logged["value_to_sum"], 2.5);
    // Parameters are journalled as a list of pairs, which keeps their order; a JSON object would
    // not promise that.
    EXPECT_EQ(logged["parameters"], Json::parse(R"([["n",1],["t","x"]])"));
    EXPECT_FALSE(logged.contains("refused"));
}

TEST_F(AnalyticsStandIns, AHeldStartWaitsAndAResetDropsWhatIsPending) {
    auto& social = engine::SocialSdkService::Shared();
    social.SetHoldInitialize(true);
    int completions = 0;
    social.Init([&] { ++completions; });
    engine::MainThreadDispatcher::Drain();
    EXPECT_EQ(completions, 0);
    // The first call releases the held start, the second finds nothing left to complete.
    EXPECT_TRUE(social.CompleteInitialize());
    EXPECT_FALSE(social.CompleteInitialize());
    engine::MainThreadDispatcher::Drain();
    EXPECT_EQ(completions, 1);

    // A start under way when the service is reset never calls back.
    social.Reset();
    social.SetInitializeLatency(20ms);
    social.Init([&] { ++completions; });
    social.Reset();
    // Twice the latency, so an answer from the dropped start would have been queued by the time of
    // the drain.
    std::this_thread::sleep_for(40ms);
    engine::MainThreadDispatcher::Drain();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(social.IsInitialized());
}

TEST_F(AnalyticsStandIns, ScriptedRefusalsAreReportedAndJournalled) {
    auto& app = engine::AppAnalyticsService::Shared();
    EXPECT_TRUE(app.LogEvent("a"));
    app.SetFailEvents(true);
    EXPECT_FALSE(app.LogEvent("b", {{"k", "v"}}));
    const auto records = app.journal().Records();
    EXPECT_FALSE(records[0].contains("parameters"));
    EXPECT_EQ(records[1]["parameters"], Json::parse(R"([["k","v"]])"));
    EXPECT_EQ(records[1]["refused"], "scripted_failure");

    auto& attribution = engine::AttributionService::Shared();
    // Refused because the service has not been started yet.
    EXPECT_FALSE(attribution.TrackEvent("tok", {}));
    attribution.SetFailStart(true);
    // A failed start is not final: the same call succeeds once the script allows it.
    attribution.Start({});
    EXPECT_FALSE(attribution.isStarted());
    attribution.SetFailStart(false);
    attribution.Start({});
    EXPECT_TRUE(attribution.isStarted());
    // The service is started by now, so the refusal below comes from this switch and not from the
    // missing start.
    attribution.SetFailTracking(true);
    EXPECT_FALSE(attribution.TrackAdRevenue({"src", 1.0, "USD", "n", "u", "p"}));
}

TEST_F(AnalyticsStandIns, IdentifiersAreJournalledMaskedAndKeptInMemory) {
    auto& app = engine::AppAnalyticsService::Shared();
    app.SetUserId("user-1234567890");
    EXPECT_EQ(app.userId(), "user-1234567890");
    auto& attribution = engine::AttributionService::Shared();
    attribution.Start({"apptoken1234", "production", "india", "suppress", "obj", nullptr});
    attribution.SetPushToken("push-abcdefghij");
    EXPECT_EQ(attribution.pushToken(), "push-abcdefghij");

    // The journal files hold the same masked records as memory.
    const bool fileOutput = engine::ServiceJournal::fileOutputEnabled();
    // File output is on for a single call and then goes back to its former setting. The user id is
    // set again because the call above may have reached memory only.
    engine::ServiceJournal::SetFileOutputEnabled(true);
    app.SetUserId("user-1234567890");
    engine::ServiceJournal::SetFileOutputEnabled(fileOutput);
    std::ifstream file(app.journal().filePath());
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    const std::string fileText((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The mask leaves the last four characters, so user-1234567890 ends in ****7890. This check
    // also shows that the file has content; the searches below would pass on an empty one.
    EXPECT_NE(fileText.find("****7890"), std::string::npos);
    for (const std::string clear : {"user-1234567890", "apptoken1234", "push-abcdefghij"}) {
        EXPECT_EQ(fileText.find(clear), std::string::npos);
        for (const Json& record : app.journal().Records()) {
            EXPECT_EQ(record.dump().find(clear), std::string::npos) << record.dump();
        }
        for (const Json& record : attribution.journal().Records()) {
            EXPECT_EQ(record.dump().find(clear), std::string::npos) << record.dump();
        }
    }
}

TEST_F(AnalyticsStandIns, PushTokensArriveOnTheMainLoopAndListenersCanLeave) {
    auto& push = engine::PushMessagingService::Shared();
    push.SetToken("tok-1");
    push.SetRequestLatency(10ms);
    std::optional<std::string> answer;
    bool answered = false;
    push.RequestToken([&](const std::optional<std::string>& token) {
        answer = token;
        answered = true;
    });
    // Waits on a separate flag, because an empty answer is a valid result that means the request
    // failed.
    ASSERT_TRUE(DrainUntil([&] { return answered; }));
    EXPECT_EQ(answer, "tok-1");

    push.SetRequestFails(true);
    // With no latency a single drain is enough. The answer still holds tok-1 from before, so the
    // check shows that the failure overwrote it.
    push.SetRequestLatency(0ms);
    answered = false;
    push.RequestToken([&](const std::optional<std::string>& token) {
        answer = token;
        answered = true;
    });
    engine::MainThreadDispatcher::Drain();
    EXPECT_TRUE(answered);
    EXPECT_EQ(answer, std::nullopt);

    std::vector<std::string> heard;
    const int id = push.AddTokenReceivedListener([&](const std::string& token) { heard.push_back(token); });
    // The listener hears the token without a drain in between, so this delivery happens inside the
    // call.
    push.DeliverNewToken("tok-2");
    push.RemoveTokenReceivedListener(id);
    push.DeliverNewToken("tok-3");
    EXPECT_EQ(heard, std::vector<std::string>{"tok-2"});
}

} // namespace

namespace {

// Runs append to the same journal files start after start: the files must stay bounded.
TEST(ServiceJournalFiles, AJournalIsCappedByMovingTheFullFileAside) {
    engine::testsupport::PlatformSandbox sandbox;
    const bool fileOutput = engine::ServiceJournal::fileOutputEnabled();
    engine::ServiceJournal::SetFileOutputEnabled(true);
    constexpr std::uintmax_t cap = 2000;
    engine::ServiceJournal journal("capped.jsonl", cap);
    // Each record is more than 60 characters of JSON, so 200 of them exceed 12,000 bytes, about
    // six times the cap, and the file has to be moved aside several times.
    for (int i = 0; i < 200; ++i) {
        journal.Append({{"call", "log_event"}, {"index", i}, {"time", "2026-01-01T00:00:00.000Z"}});
    }
    const std::filesystem::path file = journal.filePath();
    const std::filesystem::path older = file.string() + ".1";
    ASSERT_TRUE(std::filesystem::exists(older));
    EXPECT_LE(std::filesystem::file_size(file), cap);
    EXPECT_LE(std::filesystem::file_size(older), cap);
    // More than half full shows that the file was moved because it was running out of room, not
    // early.
    EXPECT_GT(std::filesystem::file_size(older), cap / 2);
    std::ifstream lines(file);
    std::string line;
    std::string last;
    while (std::getline(lines, line)) {
        // Parsing without exceptions turns a broken line into a discarded value, which is not an
        // object. A record cut in two by the move would fail here.
        EXPECT_TRUE(Json::parse(line, nullptr, false).is_object()) << line;
        last = line;
    }
    EXPECT_EQ(Json::parse(last).value("index", -1), 199) << "the newest record is kept";
    // The cap applies to the files; memory still holds all the records.
    EXPECT_EQ(journal.Records().size(), 200u);
    engine::ServiceJournal::SetFileOutputEnabled(fileOutput);
}

} // namespace
