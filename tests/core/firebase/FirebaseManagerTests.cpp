/*
 * Follows FirebaseManager through its start-up on a simulated platform: the dependency check,
 * analytics collection, the install date, the user id, the deep-link listener and the signal that
 * reports the outcome. Tests start a run, step frames until the signal is recorded, then compare
 * the stored state with the journals of calls made to the services. Further runs in one test show
 * what is remembered and not asked again. The last test parses link queries alone, without the
 * fixture.
 */
#include "core/firebase/DynamicLinkQuery.h"
#include "core/prefs/UserPrefsManager.h"
#include "engine/base/TimeSpan.h"
#include "tests/core/firebase/FirebaseFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::DependencyStatus;
constexpr const char* AdvertisingId = "a1b2c3d4-e5f6-4711-8000-123456789abc";

class FirebaseManagerTest : public FirebaseTest {
protected:
    FirebaseManagerTest() { platform().SetAdvertisingId(AdvertisingId, true); }

    // Counts the signals recorded so far in the test, so after an earlier run `count` must include
    // that run's signals, or the wait ends at once.
    bool RunUntilSignal(size_t count = 1) {
        return harness.RunUntil([this, count] { return initializeSignals.size() >= count; }, 200);
    }
    static std::string InstallDate() {
        return UserPrefsManager::GetString(GameEnums::UserPrefsKeys::custom_install_date);
    }
    static std::vector<nlohmann::json> Properties() {
        std::vector<nlohmann::json> found;
        for (const nlohmann::json& record : analytics().journal().Records()) {
            if (record.value("call", "") == "set_user_property") {
                found.push_back(record);
            }
        }
        return found;
    }
};

TEST_F(FirebaseManagerTest, AFirstRunChecksOnceEnablesCollectionStoresTheInstallDateSetsTheUserIdAndFires) {
    StartRun();
    EXPECT_TRUE(FirebaseManager::initializing());
    ASSERT_TRUE(RunUntilSignal());
    EXPECT_EQ(initializeSignals, (std::vector<bool>{true}));
    EXPECT_TRUE(FirebaseManager::IsComplete);
    EXPECT_EQ(FirebaseManager::dependencyStatus(), DependencyStatus::Available);
    EXPECT_TRUE(analytics().analyticsCollectionEnabled());
    EXPECT_EQ(analytics().userId(), AdvertisingId);

    // The harness clock starts at 2024-06-01 12:00:00 UTC; the check answers within that second.
    EXPECT_EQ(InstallDate(), "1717243200");
    // Midnight of that day is 1717200000 in Unix seconds, and twelve hours add 43200, which gives
    // 1717243200. The same text must be stored in the preferences and sent once as a user
    // property.
    const auto properties = Properties();
    ASSERT_EQ(properties.size(), 1u);
    EXPECT_EQ(properties[0]["name"], "custom_install_date");
    EXPECT_EQ(properties[0]["value"], "1717243200");
    EXPECT_EQ(platform().deepLinkListenerCount(), 1u);
}

TEST_F(FirebaseManagerTest, ALaterRunOfTheAppKeepsTheInstallDate) {
    UserPrefsManager::SetString(GameEnums::UserPrefsKeys::custom_install_date, "1600000000", true);
    StartRun();
    ASSERT_TRUE(RunUntilSignal());
    EXPECT_EQ(InstallDate(), "1600000000");
    EXPECT_TRUE(Properties().empty());
}

TEST_F(FirebaseManagerTest, NoUserIdWithoutTrackingOrWhenTheIdentifierComesAfterTheCheck) {
    struct Case {
        const char* name;
        bool tracking;
        engine::TimeSpan latency;
    };
    for (const Case& c : {Case{"tracking off", false, engine::TimeSpan::FromMilliseconds(10)},
                          Case{"identifier too late", true, engine::TimeSpan::FromSeconds(2)}}) {
        SCOPED_TRACE(c.name);
        // Each case has to begin like a first run. The child context ends before the managers are
        // reset, and the recorded signals are cleared because RunUntilSignal would otherwise
        // return at once in the second case. The root and its subscriptions stay.
        children.clear();
        FirebaseManager::Instance().ResetForTests();
        RemoteConfigManager::Instance().ResetForTests();
        platform().Reset();
        analytics().Reset();
        initializeSignals.clear();
        DebugModeManager::SetDebug(true);
        engine::testsupport::LogCapture log;
        platform().SetAdvertisingId(AdvertisingId, c.tracking);
        platform().SetAdvertisingIdLatency(c.latency);

        StartRun();
        ASSERT_TRUE(RunUntilSignal());
        // Three seconds exceed the 2-second latency, so the late identifier has arrived by now;
        // the log line below shows it, and still no user id may be set.
        harness.AdvanceWallClock(engine::TimeSpan::FromSeconds(3));
        harness.RunFrames(2);
        EXPECT_TRUE(FirebaseManager::IsComplete);
        EXPECT_EQ(analytics().userId(), "");
        EXPECT_EQ(CountCalls(analytics().journal(), "set_user_id"), 0u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                                 std::string("advertisingId ****9abc ") + (c.tracking ? "True" : "False")));
    }
}

TEST_F(FirebaseManagerTest, AnUnusableServiceIsLoggedAndAReRunRepeatsItsStoredOutcomeWithoutACheck) {
    engine::testsupport::LogCapture log;
    platform().SetDependencyStatus(DependencyStatus::UnavailableMissing);
    StartRun();
    ASSERT_TRUE(RunUntilSignal());
    EXPECT_EQ(initializeSignals, (std::vector<bool>{false}));
    EXPECT_FALSE(FirebaseManager::IsComplete);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "UnavailableMissing"))
        << "logged outside debug mode too";
    EXPECT_EQ(platform().deepLinkListenerCount(), 0u);
    EXPECT_EQ(InstallDate(), "");

    StartRun(); // the start scene again: the signal comes at once, inside the context's start
    // The first false comes from the check, the second from the stored outcome, before another
    // frame has run. The 60 frames that follow leave time for a second check or a fetch to show in
    // the journals.
    EXPECT_EQ(initializeSignals, (std::vector<bool>{false, false}));
    harness.RunFrames(60);
    EXPECT_EQ(CountCalls(platform().journal(), "check_and_fix_dependencies"), 1u);
    EXPECT_EQ(CountCalls(remote().journal(), "fetch"), 0u) << "an unusable service is never fetched from";
    EXPECT_EQ(CountCalls(remote().journal(), "set_defaults"), 0u);
}

TEST_F(FirebaseManagerTest, AReRunOfAUsableServiceReportsCompletionAtOnce) {
    StartRun();
    ASSERT_TRUE(RunUntilSignal());
    // The first run's fetch has to finish here, so that the single fetch and single signal counted
    // below show that the re-run started none.
    ASSERT_TRUE(harness.RunUntil([this] { return !fetchSignals.empty(); }));
    StartRun();
    EXPECT_EQ(initializeSignals, (std::vector<bool>{true, true}));
    harness.RunFrames(60);
    EXPECT_EQ(CountCalls(platform().journal(), "check_and_fix_dependencies"), 1u);
    EXPECT_EQ(CountCalls(platform().journal(), "request_advertising_identifier"), 1u);
    EXPECT_EQ(CountCalls(remote().journal(), "fetch"), 1u);
    EXPECT_EQ(fetchSignals.size(), 1u);
    EXPECT_EQ(platform().deepLinkListenerCount(), 1u);
}

TEST_F(FirebaseManagerTest, ADeepLinkWithTheImageIdOfAKnownPictureUnlocksIt) {
    ImageModel hidden;
    hidden.Hidden = true;
    store().Images().Images.Set("cat_01", hidden);
    store().Images().Images.Set("dog_02", hidden);
    StartRun();
    ASSERT_TRUE(RunUntilSignal());

    // This link has no image id and the next an unknown one, so neither unlocks a picture, but
    // both fire the signal, which is why the count below reaches 3.
    platform().DeliverDeepLink("https://links.example.com/open?utm_source=mail");
    platform().DeliverDeepLink("https://links.example.com/open?image_id=unknown");
    EXPECT_TRUE(store().UnlockedImages().empty());
    EXPECT_FALSE(store().CheckUnlocked("cat_01"));

    // %5F decodes to an underscore, so the id becomes cat_01, and the fragment after # is not part
    // of it.
    platform().DeliverDeepLink("https://links.example.com/open?utm_source=mail&image_id=cat%5F01#top");
    EXPECT_EQ(store().UnlockedImages(), (std::vector<std::string>{"cat_01"}));
    EXPECT_TRUE(store().CheckUnlocked("cat_01"));
    EXPECT_FALSE(store().CheckUnlocked("dog_02"));
    EXPECT_EQ(deepLinkSignals, 3);

    FirebaseManager::Instance().OnDynamicLink(nullptr, nullptr);
    EXPECT_EQ(deepLinkSignals, 3) << "not a deep link";
}

TEST(DynamicLinkQuery, TheQueryPartIsDecodedIntoParameters) {
    using Params = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* url;
        Params expected;
    };
    // Parameters keep the order of the link, and a repeated name keeps its first value: a=1&a=2
    // gives 1. A part with no name, as in =v, is dropped, a name alone gets an empty value, and a
    // broken escape such as %zz stays as written. A question mark after # belongs to the fragment
    // and starts no query.
    const std::vector<Case> cases = {
        {"https://a.example/x?image_id=p1", {{"image_id", "p1"}}},
        {"https://a.example/x?image_id=p%201&b=x+y#frag", {{"image_id", "p 1"}, {"b", "x y"}}},
        {"https://a.example/x?a=1&a=2&&=v&flag", {{"a", "1"}, {"flag", ""}}},
        {"https://a.example/x?bad=%zz%4", {{"bad", "%zz%4"}}},
        {"https://a.example/x", {}},
        {"https://a.example/x#?image_id=p1", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        Params got;
        for (const auto& [name, value] : DynamicLinkQuery::Parse(c.url)) {
            got.emplace_back(name, value);
        }
        EXPECT_EQ(got, c.expected) << c.url;
    }
}

} // namespace
