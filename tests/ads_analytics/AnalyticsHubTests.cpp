/*
 * Drives the analytics hub through test contexts and checks what reaches three receivers: the
 * social network service, the app-analytics service and the attribution service. Events can be
 * logged before a hub or a service exists, so they wait in static queues and are replayed once the
 * receiver is usable. Tests set preferences, configuration and store values first, then start the
 * context, then deliver consent or readiness, because the hub reads much of that state as it
 * starts. Pending main-thread work is drained before the social events are compared. Time advances
 * through harness frames or a moved wall clock, so minutes and days pass without waiting.
 */
#include "AnalyticsFixture.h"
#include "core/models/EventsModel.h"
#include "engine/base/TimeSpan.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <regex>

namespace {

using Json = nlohmann::json;
using NameList = std::vector<std::string>;
using AM = AnalyticsManager;

class AnalyticsHub : public AnalyticsTest {};

TEST_F(AnalyticsHub, AParameterWithoutValueReachesNoService) {
    StartHubWithSocialReady();
    CompleteFirebase();
    // Both an empty optional and a null text pointer count as missing, so neither key is sent, not
    // even with an empty value. The remaining 1 stays a number for the social service and becomes
    // the text "1" for the other two.
    AM::LogEvent("custom_game_5",
                 {{"gone", std::nullopt}, {"kept", 1}, {"null_text", static_cast<const char*>(nullptr)}},
                 false);
    const Json kept = Json::array({Json::array({"kept", 1})});
    EXPECT_EQ(SocialEvents().back().parameters, kept);
    EXPECT_EQ(FirebaseEvents().back().parameters, Json::array({Json::array({"kept", "1"})}));
    // Stops the test when nothing arrived, since the next line indexes the first element.
    ASSERT_EQ(AttributionEvents().size(), 1u);
    EXPECT_EQ(AttributionEvents()[0].parameters, Json::array({Json::array({"kept", "1"})}));
}

TEST_F(AnalyticsHub, DefaultsPutTheSessionIntoTheBaseSessionSlot) {
    StartHubWithSocialReady();
    // The base parameters hold the user id under session_id. Logging with the defaults switched on
    // replaces that value in its existing slot, so session_id stays ahead of k, and open_by is
    // appended last.
    AM::Parameters parameters = AM::GetBaseParameters();
    EXPECT_EQ(*parameters.Find("session_id"), AnalyticsValue(std::string(UserId)));
    parameters.Set("k", "v");
    AM::LogEvent("with_defaults", parameters, true);
    EXPECT_EQ(SocialEvents().back().parameters,
              Json::array({Json::array({"session_id", AM::SessionID()}), Json::array({"k", "v"}),
                           Json::array({"open_by", "launch"})}));
}

TEST_F(AnalyticsHub, AnEmptyNameOnlyWritesTheLogLine) {
    StartHubWithSocialReady();
    CompleteFirebase();
    // Counts are taken after both services started, because the start itself already sent an event
    // to them.
    const size_t social = SocialEvents().size();
    const size_t firebase = FirebaseEvents().size();
    AM::LogEvent("", {{"a", 1}}, true);
    EXPECT_EQ(SocialEvents().size(), social);
    EXPECT_EQ(FirebaseEvents().size(), firebase);
    EXPECT_TRUE(AM::AdjustEvents().empty());
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines().back().message, "Log event: ");
}

// What happens, in order, in one queue-order case.
enum class Step { LogA, LogB, Log5, Log10, SocialReady, SocialReadyWithoutConsent, FirebaseReady };

// One order of logging and readiness steps, with the event names each service must have received
// by the end.
struct QueueCase {
    const char* label;
    std::vector<Step> steps;
    NameList social;
    NameList firebase;
    // Tokens of the events the attribution service tracked.
    NameList attribution;
    // Events left in the social queue after the last step; not zero when consent was refused or no
    // service became ready.
    size_t socialStillQueued;
};

class QueueOrder : public AnalyticsTest, public ::testing::WithParamInterface<QueueCase> {};

TEST_P(QueueOrder, EachServiceGetsItsEventsInLoggedOrder) {
    const QueueCase& c = GetParam();
    // The consent answer is derived from the steps, so the controller set up below and the report
    // sent in the loop cannot contradict each other.
    const bool consent =
        std::find(c.steps.begin(), c.steps.end(), Step::SocialReadyWithoutConsent) == c.steps.end();
    // A consent controller made by another test answers at the hub's start instead of the report below.
    if (BaseGdprPlatform* controller = QuorbitGdprController::Instance()) {
        controller->IsGdprNeeded = !consent;
    }
    // The hub starts before the first step, so events logged in the loop meet a live hub whose
    // services are not ready yet.
    StartContext();
    for (Step step : c.steps) {
        switch (step) {
        case Step::LogA:
            AM::LogEvent("a", {{"n", 1}}, false);
            break;
        case Step::LogB:
            AM::LogEvent("b", std::nullopt, false);
            break;
        case Step::Log5:
            AM::LogEvent("custom_game_5", std::nullopt, true);
            break;
        case Step::Log10:
            AM::LogEvent("custom_game_10", std::nullopt, true);
            break;
        case Step::SocialReady:
        case Step::SocialReadyWithoutConsent:
            // Both readiness steps share this report; its argument is the consent answer. The
            // drain runs the service start posted to the main thread, so the next step already
            // sees its outcome.
            QuorbitGdprController::OnGdprSuccessAccepted().Invoke(step == Step::SocialReady);
            engine::MainThreadDispatcher::Drain();
            break;
        case Step::FirebaseReady:
            CompleteFirebase();
            break;
        }
    }
    EXPECT_EQ(Names(SocialEvents()), c.social);
    EXPECT_EQ(Names(FirebaseEvents()), c.firebase);
    EXPECT_EQ(Names(AttributionEvents()), c.attribution);
    EXPECT_EQ(AM::FacebookEvents().size(), c.socialStillQueued);
}

// In the first case the social service starts after four events were logged. Its start event goes
// out ahead of the replayed queue there, but joins the end of the app-analytics queue, hence
// "initializie" first in one list and last in the other. Without consent, a and b stay queued (2),
// while custom_game_5, logged after the service started, is sent directly and overtakes them.
INSTANTIATE_TEST_SUITE_P(
    Cases, QueueOrder,
    ::testing::Values(
        QueueCase{"all queued, social first",
                  {Step::LogA, Step::Log5, Step::LogB, Step::Log10, Step::SocialReady, Step::FirebaseReady},
                  {"initializie", "a", "custom_game_5", "b", "custom_game_10"},
                  {"a", "custom_game_5", "b", "custom_game_10", "initializie"},
                  {"c5tok0", "c10tok"},
                  0},
        QueueCase{"all queued, app analytics first",
                  {Step::Log10, Step::LogA, Step::Log5, Step::FirebaseReady, Step::LogB, Step::SocialReady},
                  {"initializie", "custom_game_10", "a", "custom_game_5", "b"},
                  {"custom_game_10", "a", "custom_game_5", "b", "initializie"},
                  {"c10tok", "c5tok0"},
                  0},
        QueueCase{"without consent the social queue stays",
                  {Step::LogA, Step::LogB, Step::SocialReadyWithoutConsent, Step::Log5, Step::FirebaseReady},
                  {"initializie", "custom_game_5"},
                  {"a", "b", "initializie", "custom_game_5"},
                  {"c5tok0"},
                  2},
        QueueCase{"nothing ready keeps everything", {Step::LogA, Step::Log5}, {}, {}, {}, 2}),
    [](const ::testing::TestParamInfo<QueueCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in a case name, so "all queued,
        // social first" becomes "all_queued__social_first". Labels must stay distinct after this
        // replacement.
        std::string name = info.param.label;
        for (char& ch : name) {
            // The cast matters because isalnum is undefined for negative char values.
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return name;
    });

TEST_F(AnalyticsHub, QueuesAreReplayedWhenTheAppAnalyticsServiceWasUsableBeforeTheHub) {
    // Logged with no hub alive; the static queues keep both events until the context starts.
    AM::LogEvent("early", std::nullopt, false);
    AM::LogEvent("custom_game_5", std::nullopt, true);
    FirebaseManager::IsComplete = true; // its signal fired before anyone listened
    // No completion signal follows, so the hub has to look at the flag while starting and replay
    // the queues itself.
    StartContext();
    EXPECT_EQ(Names(FirebaseEvents()), (NameList{"early", "custom_game_5"}));
    EXPECT_EQ(Names(AttributionEvents()), (NameList{"c5tok0"}));
    EXPECT_TRUE(AM::InitializedAnalytics());
    EXPECT_TRUE(AM::FirebaseEvents().empty());
    EXPECT_TRUE(AM::AdjustEvents().empty());
}

TEST_F(AnalyticsHub, TheAttributionForwardingIsFoundWhenItStartsAfterTheHub) {
    FirebaseManager::IsComplete = true;
    StartContext(false);
    // A separate context with its own signal bus holds nothing but the hub, which makes it
    // possible to have a live hub without the attribution forwarding.
    auto hubContext = std::make_unique<engine::Context>("HubOnly", root.get());
    hubContext->AddInstaller([](engine::Container& c) {
        c.BindSignalBus();
        c.Bind<AnalyticsManager>().FromNewComponentOnNewGameObject().NonLazy();
    });
    hubContext->Start();
    EXPECT_EQ(AdjustAnalytics::Instance(), nullptr);
    // App analytics is complete, yet the event has to wait in the attribution queue because
    // nothing forwards it.
    AM::LogEvent("custom_game_5", std::nullopt, true);
    EXPECT_TRUE(AttributionEvents().empty());
    EXPECT_EQ(AM::AdjustEvents().size(), 1u);

    StartContext(); // AnalyticsInstaller: the forwarding starts and finds the live hub
    EXPECT_EQ(Names(AttributionEvents()), (NameList{"c5tok0"}));
    EXPECT_TRUE(AM::AdjustEvents().empty());
    // The contexts in children end first and the hub's own context after them, both while the root
    // still exists.
    children.clear();
    hubContext.reset();
}

TEST_F(AnalyticsHub, TheSocialServiceStartsWhenTheConsentControllerReportsAfterTheHub) {
    // An existing controller would answer as soon as the hub starts, and the expectation that the
    // service is still not initialized could not hold.
    if (QuorbitGdprController::Instance()) {
        GTEST_SKIP() << "a consent controller already exists in this process";
    }
    StartContext();
    AM::LogEvent("queued", std::nullopt, false);
    // Draining here proves that no service start was posted before the consent report.
    engine::MainThreadDispatcher::Drain();
    EXPECT_FALSE(engine::SocialSdkService::Shared().IsInitialized());

    QuorbitGdprController::OnGdprSuccessAccepted().Invoke(true);
    engine::MainThreadDispatcher::Drain();
    EXPECT_EQ(Names(SocialEvents()), (NameList{"initializie", "queued"}));
    EXPECT_TRUE(engine::SocialSdkService::Shared().autoLogAppEventsEnabled());
    // The hub listened only for the first report.
    QuorbitGdprController::OnGdprSuccessAccepted().Invoke(true);
    engine::MainThreadDispatcher::Drain();
    // Still the start event and the queued one: a second report neither restarts the service nor
    // replays anything.
    EXPECT_EQ(SocialEvents().size(), 2u);
}

// Made after the test above: the consent controller stays for the rest of the process.
TEST_F(AnalyticsHub, AnExistingConsentControllerWithConsentLetsTheQueueOut) {
    // The stored 1 under the controller's key is the earlier acceptance. It has to be written
    // before Initialize, which reads it; the hub then gets its answer without any report being
    // fired by the test.
    engine::PlayerPrefs::SetInt("analytics_test_gdpr", 1);
    QuorbitGdprController controller(nullptr, "analytics_test_gdpr");
    controller.Initialize();
    ASSERT_NE(QuorbitGdprController::Instance(), nullptr);
    AM::LogEvent("queued", std::nullopt, false);
    StartContext();
    engine::MainThreadDispatcher::Drain();
    EXPECT_EQ(Names(SocialEvents()), (NameList{"initializie", "queued"}));
    EXPECT_TRUE(engine::SocialSdkService::Shared().autoLogAppEventsEnabled());
}

TEST_F(AnalyticsHub, AnExistingConsentControllerWithoutConsentKeepsTheQueue) {
    QuorbitGdprController controller(nullptr, "analytics_test_gdpr");
    controller.Initialize();
    // Set by hand after Initialize, so the hub finds a controller that still needs an answer when
    // it starts.
    QuorbitGdprController::Instance()->IsGdprNeeded = true;
    AM::LogEvent("held", std::nullopt, false);
    StartContext();
    engine::MainThreadDispatcher::Drain();
    // The service starts even without consent and sends its start event, but the queued event is
    // held and automatic logging stays off.
    EXPECT_EQ(Names(SocialEvents()), (NameList{"initializie"}));
    EXPECT_FALSE(engine::SocialSdkService::Shared().autoLogAppEventsEnabled());
    EXPECT_EQ(AM::FacebookEvents().size(), 1u);
    // The controller instance is shared by later tests in the process, so the flag is put back.
    QuorbitGdprController::Instance()->IsGdprNeeded = false;
}

TEST_F(AnalyticsHub, InitializeAgainKeepsTheSessionTheDayOneTaskAndTheSubscriptions) {
    store().UserData().DayOneTime = 0;
    // One frame now counts as one second, so 61 frames pass the one-minute mark.
    harness.SetDelta(1.0f);
    StartHubWithSocialReady();
    const std::string session = AM::SessionID();
    // Subscriber counts are recorded after the first start; a second start that subscribed again
    // would raise them and make each signal handled twice.
    const size_t fetchSubscribers = bus->SubscriberCount<FetchComplite>();
    const size_t firebaseSubscribers = bus->SubscriberCount<FirebaseInitializeSignal>();

    StartContext(); // the start scene runs again
    engine::MainThreadDispatcher::Drain();
    EXPECT_EQ(AM::SessionID(), session);
    EXPECT_EQ(bus->SubscriberCount<FetchComplite>(), fetchSubscribers);
    EXPECT_EQ(bus->SubscriberCount<FirebaseInitializeSignal>(), firebaseSubscribers);
    harness.RunFrames(61);
    NameList dayOne;
    for (const SentEvent& event : SocialEvents()) {
        if (event.name == "day_one_session_time") {
            // dump writes a number without quotes and a string with them, so comparing with "0"
            // also shows that the minute is sent as a number. A second day-one task would make a
            // minute appear twice.
            dayOne.push_back(Param(event, "minute").dump());
        }
    }
    EXPECT_EQ(dayOne, (NameList{"0", "1"}));
    EXPECT_EQ(Names(SocialEvents())[0], "initializie");
    size_t starts = 0;
    for (const SentEvent& event : SocialEvents()) {
        starts += event.name == "initializie" ? 1 : 0;
    }
    EXPECT_EQ(starts, 1u);
}

TEST_F(AnalyticsHub, SessionIdentifierCarriesTheSessionNumber) {
    // The first four hex digits are the session number modulo 65536: 258 is 0x0102, 65535 gives
    // ffff and 65536 wraps around to 0000.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "0000"}, {1, "0001"}, {258, "0102"}, {65535, "ffff"}, {65536, "0000"}};
    // The form of a version 4 UUID: the third group starts with 4 and the fourth with 8, 9, a or
    // b.
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    for (const auto& [index, prefix] : cases) {
        const std::string id = AM::GenerateSessionID(index);
        EXPECT_TRUE(std::regex_match(id, form)) << id;
        EXPECT_EQ(id.substr(0, 4), prefix) << index;
    }
    // The same session number still gives different identifiers, because the digits after the
    // prefix vary.
    EXPECT_NE(AM::GenerateSessionID(0), AM::GenerateSessionID(0));
    engine::PlayerPrefs::SetInt("session_id_key", 7);
    EXPECT_EQ(AM::SessionID().substr(0, 4), "0007");
}

TEST_F(AnalyticsHub, AFailingServiceCostsTheEventAtThatServiceOnly) {
    DebugModeManager::SetDebug(true);
    StartHubWithSocialReady();
    CompleteFirebase();
    // Failing is switched on after the start, so the start event is still recorded and remains the
    // last social entry below.
    engine::SocialSdkService::Shared().SetFailEvents(true);
    AM::LogEvent("custom_game_5", std::nullopt, true);
    EXPECT_TRUE(SocialEvents().back().name == "initializie");
    EXPECT_EQ(Names(FirebaseEvents()).back(), "custom_game_5");
    EXPECT_EQ(AttributionEvents().size(), 1u);
    // The refused event is not put back into the social queue, so it is not sent later, while the
    // other two services have received it.
    EXPECT_TRUE(AM::FacebookEvents().empty());
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Exception, "social network service refused the event custom_game_5"));
}

TEST_F(AnalyticsHub, TheDebugLogLineListsParametersWithoutIdentifiers) {
    StartHubWithSocialReady();
    // Outside debug mode the line carries the event name alone; its parameters are left out.
    AM::LogEvent("plain", {{"k", 1.5f}}, false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Log event: plain"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "k=1.5"));

    DebugModeManager::SetDebug(true);
    AM::LogEvent("detailed", {{"k", 1.5f}, {"on", true}}, true);
    // Parameters follow the name after a line break, joined by semicolons, with booleans written
    // as True. The session identifier is cut to four asterisks and its last four characters.
    const std::string expected = "Log event: detailed\r\nk=1.5;on=True;session_id=****" +
                                 AM::SessionID().substr(AM::SessionID().size() - 4) + ";open_by=launch";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, expected));
    // Goes through the whole log, start-up lines included, so an identifier written unmasked
    // anywhere fails the test.
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.message.find(AM::SessionID()), std::string::npos) << line.message;
        EXPECT_EQ(line.message.find(UserId), std::string::npos) << line.message;
    }
}

// One history of a counter: the value stored earlier, the day of counting and the amounts added,
// then the events sent and the value left behind.
struct MilestoneCase {
    const char* label;
    // Zero leaves the preference unset, as on a new install; -1 marks a milestone already sent.
    int storedBefore;
    // Whole days after the first start at which the counts are made.
    double daysLater;
    std::vector<int> counts;
    NameList events;
    int storedAfter;
};

class Milestones : public AnalyticsTest, public ::testing::WithParamInterface<MilestoneCase> {};

TEST_P(Milestones, ACounterSendsItsEventOnceWithinItsDays) {
    const MilestoneCase& c = GetParam();
    // The configured name links three things: the game event, the preference that stores the count
    // and the table row with the event to send.
    gameConfig->Events.Set(GameEnums::Events::avg_inter_shown, "inter_counter");
    EventsModel::EventModel row;
    row.EventId = "inter_milestone";
    // Whole days are compared, so 3.99 days after the first start still counts as day 3 and
    // qualifies, while 4.0 does not.
    row.Days = 3;
    row.count = EventsModel::EventModel::CountModel{5, 9};
    store().Events().Events.Set("inter_counter", row);
    if (c.storedBefore != 0) {
        engine::PlayerPrefs::SetInt("inter_counter", c.storedBefore);
        engine::PlayerPrefs::Save();
    }
    StartHubWithSocialReady();
    // Moved after the hub has started, so that the first start lies the given number of days back
    // when the counts are made.
    harness.AdvanceWallClock(engine::TimeSpan::FromDays(c.daysLater));
    for (int count : c.counts) {
        hub().CheckEvent(GameEnums::Events::avg_inter_shown, count);
    }
    NameList sent;
    for (const SentEvent& event : SocialEvents()) {
        if (event.name != "initializie") {
            sent.push_back(event.name);
        }
    }
    EXPECT_EQ(sent, c.events);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("inter_counter", 0), c.storedAfter);
    // Stored for the next run.
    engine::PlayerPrefs::ResetToDefaults();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("inter_counter", 0), c.storedAfter);
}

// Six single counts on day zero reach 5 at the fifth; the event goes out, the store changes to -1
// and the sixth count leaves it there. A stored 4 plus 1 also reaches 5. After four days the same
// six counts are stored as 6 without an event, and 2 + 2 = 4 stays below the limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, Milestones,
    ::testing::Values(
        MilestoneCase{"fifth count on day zero", 0, 0.0, {1, 1, 1, 1, 1, 1}, {"inter_milestone"}, -1},
        MilestoneCase{"fifth count just before four days", 0, 3.99, {1, 1, 1, 1, 1}, {"inter_milestone"}, -1},
        MilestoneCase{"counts after four days only add up", 0, 4.0, {1, 1, 1, 1, 1, 1}, {}, 6},
        MilestoneCase{"a sent milestone stays sent", -1, 0.0, {5}, {}, -1},
        MilestoneCase{"counts carry over from earlier runs", 4, 1.0, {1}, {"inter_milestone"}, -1},
        MilestoneCase{"below the count", 0, 0.0, {2, 2}, {}, 4}),
    [](const ::testing::TestParamInfo<MilestoneCase>& info) {
        std::string name = info.param.label;
        for (char& ch : name) {
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return name;
    });

TEST_F(AnalyticsHub, CountersWithoutConfigurationOrRowOnlyDoWhatTheyCan) {
    StartHubWithSocialReady();
    // No counter name: nothing stored.
    hub().CheckEvent(GameEnums::Events::avg_reward_success, 3);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("reward_counter"));
    // A name without a table row counts.
    gameConfig->Events.Set(GameEnums::Events::avg_reward_success, "reward_counter");
    hub().CheckEvent(GameEnums::Events::avg_reward_success, 3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("reward_counter", 0), 3);
    // A detached hub does nothing.
    children.clear();
    // The hub outlives its context, so its game object is destroyed explicitly. Instance still
    // returns an object that can be called, but CheckEvent on it must leave the stored 3 alone.
    engine::Object::DestroyImmediate(AM::LiveInstance()->GetGameObject());
    ASSERT_EQ(AM::LiveInstance(), nullptr);
    AM::Instance().CheckEvent(GameEnums::Events::avg_reward_success, 3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("reward_counter", 0), 3);
}

TEST_F(AnalyticsHub, AShownInterstitialCountsBothAdMilestones) {
    gameConfig->Events.Set(GameEnums::Events::avg_inter_shown, "inter_counter");
    gameConfig->Events.Set(GameEnums::Events::avg_ad_shown, "ad_counter");
    gameConfig->Events.Set(GameEnums::Events::avg_reward_success, "reward_counter");
    StartHubWithSocialReady();
    // An interstitial adds one to its own counter and one to the shared ad counter. The rewarded
    // ad does the same with its own, so the shared counter ends at 2. No table rows are set here,
    // so the counts are just stored.
    AM::LogInterAdShow();
    AM::LogRewardedAdSuccess();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("inter_counter", 0), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("reward_counter", 0), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ad_counter", 0), 2);
}

TEST_F(AnalyticsHub, DisposalCountsTheSecondsSinceTheSceneLoaded) {
    gameConfig->Events.Set(GameEnums::Events::avg_time, "time_counter");
    harness.SetDelta(0.5f);
    StartHubWithSocialReady();
    // Five frames of half a second make 2.5 seconds; the counter stores whole seconds, so 2.
    harness.RunFrames(5);
    children.clear(); // the hub's context ends
    EXPECT_EQ(engine::PlayerPrefs::GetInt("time_counter", 0), 2);
}

struct DayOneCase {
    const char* label;
    // The next minute to report; 11 means that minutes 0 to 10 are done.
    int dayOneTime;
    // How long before the hub's start the first start was.
    engine::TimeSpan firstStartAgo;
    std::vector<int> minutes;
    int dayOneTimeAfter;
};

class DayOne : public AnalyticsTest, public ::testing::WithParamInterface<DayOneCase> {};

TEST_P(DayOne, TheFirstDaysMinutesAreReportedOnceEach) {
    const DayOneCase& c = GetParam();
    harness.SetDelta(1.0f);
    // Both values must be in the store before the hub starts, since they decide whether and from
    // which minute reporting begins.
    store().UserData().DayOneTime = c.dayOneTime;
    store().UserData().FirstStart = engine::DateTime::UtcNow() - c.firstStartAgo;
    StartHubWithSocialReady();
    // At one second a frame this is 15 minutes, long enough to show that nothing follows minute
    // 10.
    harness.RunFrames(15 * 60);
    std::vector<int> minutes;
    for (const SentEvent& event : SocialEvents()) {
        if (event.name == "day_one_session_time") {
            minutes.push_back(Param(event, "minute").get<int>());
        }
    }
    EXPECT_EQ(minutes, c.minutes);
    EXPECT_EQ(store().UserData().DayOneTime, c.dayOneTimeAfter);
}

// In the last case 90 seconds of the first day remain. Minute 3 goes out at once and minute 4
// after 60 seconds, but after 120 seconds the day is over, so the counter stops at 5. A negative
// counter or a first start two days ago sends nothing and leaves the counter unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, DayOne,
    ::testing::Values(
        DayOneCase{"new install", 0, engine::TimeSpan::Zero(), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 11},
        DayOneCase{"minute ten left", 10, engine::TimeSpan::FromHours(3), {10}, 11},
        DayOneCase{"all sent", 11, engine::TimeSpan::FromHours(3), {}, 11},
        DayOneCase{"negative", -1, engine::TimeSpan::Zero(), {}, -1},
        DayOneCase{"past the first day", 0, engine::TimeSpan::FromDays(2), {}, 0},
        DayOneCase{"the day ends during the run",
                   3,
                   engine::TimeSpan::FromHours(24) - engine::TimeSpan::FromSeconds(90),
                   {3, 4},
                   5}),
    [](const ::testing::TestParamInfo<DayOneCase>& info) {
        std::string name = info.param.label;
        for (char& ch : name) {
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return name;
    });

TEST_F(AnalyticsHub, TheDayOneCheckAndTheConfigsReportWaitForTheStartUpLoad) {
    // The hub starts while the store still holds default models: a new record's day-one counter at 0.
    RuntimeGameConfig::IsInitialized = false;
    store().UserData().DayOneTime = 0;
    // Gives the configuration report something to send, so its absence below is due to the
    // unfinished load.
    store().Configs().OpenTutorial = false;
    harness.SetDelta(1.0f);
    StartHubWithSocialReady();
    harness.RunFrames(90);
    const auto named = [](const std::string& name) {
        // Kept in a local vector so that both iterators of the copy belong to the same container.
        const std::vector<SentEvent> sent = SocialEvents();
        std::vector<SentEvent> found;
        std::copy_if(sent.begin(), sent.end(), std::back_inserter(found),
                     [&](const SentEvent& event) { return event.name == name; });
        return found;
    };
    EXPECT_TRUE(named("day_one_session_time").empty());
    EXPECT_TRUE(named("server_configs").empty());
    const auto userData = std::filesystem::path(engine::Application::persistentDataPath()) / "data" /
                          std::string(UserDataModel::FileName);
    // Saving the default model now would replace the player's record on disk before it had been
    // read.
    EXPECT_FALSE(std::filesystem::exists(userData));

    // The load brings the player's record (minute 4 reported on an earlier run) and finishes.
    store().UserData().DayOneTime = 4;
    RuntimeGameConfig::IsInitialized = true;
    harness.RunFrames(61);
    const std::vector<SentEvent> dayOne = named("day_one_session_time");
    ASSERT_EQ(dayOne.size(), 1u);
    // Reporting continues from the loaded record: minute 4 instead of the default 0, and 5 is
    // saved as the next.
    EXPECT_EQ(Param(dayOne[0], "minute").get<int>(), 4);
    EXPECT_EQ(named("server_configs").size(), 1u);
    // The save may still be pending; reading earlier could find no file or an old one.
    ModelFiles::WaitForPendingWrites();
    auto saved = ModelFiles::ReadModel<UserDataModel>(userData.string());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->DayOneTime, 5);
}

TEST_F(AnalyticsHub, AnAbTestIsReportedOncePerTestName) {
    StartHubWithSocialReady();
    struct Fetch {
        std::string test;
        std::string group;
        bool reported;
    };
    // The rows build on each other. A known test name is not reported again, even with the new
    // group h. An empty test or group is skipped without being remembered, which is why u is still
    // reported once it comes with g2.
    const std::vector<Fetch> fetches = {{"t", "g", true}, {"t", "g", false}, {"t", "h", false},
                                        {"u", "", false}, {"", "g", false},  {"u", "g2", true}};
    for (const Fetch& fetch : fetches) {
        gameConfig->SetRemoteConfigValue(GameEnums::RemoteConfigs::test_name, fetch.test);
        gameConfig->SetRemoteConfigValue(GameEnums::RemoteConfigs::group_name, fetch.group);
        const size_t before = SocialEvents().size();
        bus->Fire(FetchComplite{"remote"});
        // Stops at the first mismatch, because later rows depend on the names stored by earlier
        // ones.
        ASSERT_EQ(SocialEvents().size(), before + (fetch.reported ? 1 : 0))
            << fetch.test << "/" << fetch.group;
        if (fetch.reported) {
            EXPECT_EQ(
                SocialEvents().back().parameters,
                Json::array({Json::array({"testName", fetch.test}), Json::array({"groupName", fetch.group}),
                             Json::array({"session_id", AM::SessionID()}),
                             Json::array({"open_by", "launch"})}));
        }
    }
    // The preferences hold the last reported pair; the skipped fetches did not overwrite it with
    // empty values.
    EXPECT_EQ(engine::PlayerPrefs::GetString("ab_test_name"), "u");
    EXPECT_EQ(engine::PlayerPrefs::GetString("ab_test_group_name"), "g2");
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Info,
                     " ab_test from remote config ab_test_name: u ab_test_group_name: g2 signal remote"));
}

TEST_F(AnalyticsHub, ServerConfigsReportOnlyTheFlagsThatAreSet) {
    // A flag set to false still counts as set and is reported as a JSON false; flags without a
    // value are left out of the list.
    store().Configs().OpenTutorial = false;
    StartHubWithSocialReady();
    const auto sent = SocialEvents();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().name, "server_configs");
    EXPECT_EQ(sent.back().parameters, Json::array({Json::array({"open_tutorial", false})}));
}

TEST_F(AnalyticsHub, ReturningToTheForegroundRechecksTheSocialService) {
    // Keeps the service start pending until CompleteInitialize, so a return to the foreground can
    // fall into the middle of it.
    engine::SocialSdkService::Shared().SetHoldInitialize(true);
    StartContext();
    QuorbitGdprController::OnGdprSuccessAccepted().Invoke(true);
    // A second start while the first is pending does not start again.
    engine::ApplicationPause::Notify(true);
    engine::ApplicationPause::Notify(false);
    EXPECT_TRUE(engine::SocialSdkService::Shared().CompleteInitialize());
    engine::MainThreadDispatcher::Drain();
    EXPECT_EQ(Names(SocialEvents()), (NameList{"initializie"}));
    engine::ApplicationPause::Notify(true);
    engine::ApplicationPause::Notify(false);
    size_t activations = 0;
    for (const Json& record : engine::SocialSdkService::Shared().journal().Records()) {
        // The default "" covers journal records without a call entry. One completed start and one
        // later return to the foreground give two activations in total.
        activations += record.value("call", "") == "activate_app" ? 1 : 0;
    }
    EXPECT_EQ(activations, 2u);
}

TEST_F(AnalyticsHub, TheDetachedHubMeasuresTheConsentWindowFromTheApplicationStart) {
    harness.SetDelta(0.25f);
    // Eight frames of a quarter second make the two seconds reported as "00:00:02".
    harness.RunFrames(8);
    // Lets the event go straight to the service instead of into the queue, though no hub is alive.
    FirebaseManager::IsComplete = true;
    ASSERT_EQ(AM::LiveInstance(), nullptr);
    AM::Instance().AppGDPRShown();
    ASSERT_EQ(AM::FirebaseEvents().size(), 0u);
    const auto sent = FirebaseEvents();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Param(sent[0], "time"), "00:00:02");
}

} // namespace
