/*
 * Drives a fetch of remote settings from start to completion signal and checks what reaches the
 * configuration, the remote model and the saved file. The tests script the server and the
 * configuration first, then call StartRun and run frames until the signal is recorded. A text that
 * fails its key's check is replaced by that key's default text, whether it came from the server or
 * from the configuration. The file is written by the worker pool and waits for the store's
 * start-up load, so the tests let the pool go idle before they look at it. The managers are
 * process-wide, so a second run inside one test needs their ResetForTests.
 */
#include "core/store/ModelFiles.h"
#include "engine/base/TimeSpan.h"
#include "engine/platform/Files.h"
#include "tests/core/firebase/FirebaseFixture.h"

#include <gtest/gtest.h>

namespace {

using Key = GameEnums::RemoteConfigs;
using Script = engine::RemoteConfigServerScript;

class RemoteConfigManagerTest : public FirebaseTest {
protected:
    RemoteConfigManagerTest() {
        // The start-up of the service itself is covered elsewhere: here it is usable at once.
        platform().SetDependencyLatency(engine::TimeSpan::Zero());
    }

    // False means that maxFrames passed without a signal, which one test expects on purpose. A
    // signal left over from an earlier run satisfies the condition at once, so fetchSignals must
    // be empty before a new run.
    bool RunUntilFetched(int maxFrames = 200) {
        return harness.RunUntil([this] { return !fetchSignals.empty(); }, maxFrames);
    }
    // The fallback text tells a key without a value apart from a key that holds an empty text.
    std::string Value(Key key) const { return gameConfig->GetRemoteConfigValue(key, "<none>"); }
};

TEST_F(RemoteConfigManagerTest, AFetchStoresEveryKeyAndReplacesInvalidNumbersByTheirDefaultTexts) {
    gameConfig->RemoteConfigs.Remove(Key::inter_delay);             // neither server nor configuration: "45"
    gameConfig->SetRemoteConfigValue(Key::rate_us_placement, "60"); // no server value: the current one stays
    // "0,8" has a comma, "-2" is negative, "2.5" is a decimal for an integer key, and "NaN" and
    // "1e39" are no finite floats, so these five give way to defaults. "0.75" and " 7 " pass, and
    // test_name has no validator, so its text is taken as it comes.
    remote().SetServerValues(engine::RemoteConfigService::Values{
        {"tap_zone_size", "0,8"},
        {"reward_bulb_boosters", "-2"},
        {"picture_coloring_animation_delay", "0.75"},
        {"picture_coloring_animation_duration", "2.5"},
        {"revenue_threshold", "NaN"},
        {"ads_revenue_threshold", "1e39"},
        {"reward_stick_boosters", " 7 "},
        {"test_name", "exp_a"},
    });
    StartRun();
    ASSERT_TRUE(RunUntilFetched());

    EXPECT_EQ(fetchSignals, (std::vector<std::string>{"True"}));
    EXPECT_TRUE(RemoteConfigManager::IsComplete);
    EXPECT_FALSE(RemoteConfigManager::initializing());
    EXPECT_EQ(Value(Key::inter_delay), "45");
    EXPECT_EQ(Value(Key::rate_us_placement), "60");
    EXPECT_EQ(Value(Key::tap_zone_size), "1");
    EXPECT_EQ(Value(Key::reward_bulb_boosters), "3");
    EXPECT_EQ(Value(Key::picture_coloring_animation_delay), "0.75");
    EXPECT_EQ(Value(Key::picture_coloring_animation_duration), "2");
    EXPECT_EQ(Value(Key::revenue_threshold), "0.01");
    EXPECT_EQ(Value(Key::ads_revenue_threshold), "0.01");
    // The check accepts surrounding spaces and does not trim them: the stored text is the
    // server's, character for character.
    EXPECT_EQ(Value(Key::reward_stick_boosters), " 7 ");
    EXPECT_EQ(Value(Key::test_name), "exp_a");

    // The defaults handed over are the configuration's values, one per key, an absent one as "".
    const auto records = remote().journal().Records();
    const nlohmann::json defaults = records.front()["defaults"];
    EXPECT_EQ(defaults.size(), GameEnums::GetValues<Key>().size());
    // The hand-over takes the raw configuration, before any check: inter_delay is still "" here
    // and becomes "45" only when the outcome is applied.
    EXPECT_EQ(defaults["inter_delay"], "");
    EXPECT_EQ(defaults["rate_us_placement"], "60");

    // Every key is in the remote model and, once the worker wrote it, in "RemoteConfig.save".
    const auto& configs = store().RemoteConfig().Configs;
    EXPECT_EQ(configs.Count(), GameEnums::GetValues<Key>().size());
    // The write runs on a worker thread. Without this wait the file could be absent or incomplete
    // when it is read below.
    engine::WorkerPool::Shared().WaitIdle();
    const std::string path =
        RuntimeGameConfig::GetLocalPath(RemoteConfigModel::FileName, "data", false, false);
    const std::unique_ptr<RemoteConfigModel> saved = ModelFiles::ReadModel<RemoteConfigModel>(path);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->Configs, configs);
    EXPECT_EQ(*saved->Configs.Find(Key::tap_zone_size), "1");
}

// The fetch answers before the store's start-up load has finished: the load brings the saved model and
// the start-up applies it; the fetched values then go into that model, the configuration and the file.
TEST_F(RemoteConfigManagerTest, ValuesFetchedBeforeTheStartUpLoadAreKeptOnceItHasFinished) {
    // Stands for a store whose start-up load is still running; the manager has to hold back its
    // write while this is false.
    RuntimeGameConfig::IsInitialized = false;
    remote().SetServerValues(engine::RemoteConfigService::Values{{"test_name", "fetched"}});
    StartRun();
    ASSERT_TRUE(RunUntilFetched());
    EXPECT_EQ(Value(Key::test_name), "fetched");
    // Gives a premature write time to be queued, and the wait then lets it finish, so the missing
    // file below really shows that nothing was written.
    harness.RunFrames(5);
    engine::WorkerPool::Shared().WaitIdle();
    const std::string path =
        RuntimeGameConfig::GetLocalPath(RemoteConfigModel::FileName, "data", false, false);
    EXPECT_FALSE(engine::Files::Exists(path)) << "saved over the player's file before the load";

    // What the load and the start-up do: the previous run's values, applied to the configuration.
    store().RemoteConfig().Configs = {};
    // "saved" differs from "fetched" in both the model and the configuration, so the checks below
    // pass only if the fetched values are applied a second time.
    store().RemoteConfig().Configs.Set(Key::test_name, "saved");
    gameConfig->SetRemoteConfigValue(Key::test_name, "saved");
    RuntimeGameConfig::IsInitialized = true;
    // No new signal marks this step: the held-back values are applied in the frames after the flag
    // turns true, and the pool then writes the file.
    harness.RunFrames(2);
    engine::WorkerPool::Shared().WaitIdle();

    EXPECT_EQ(Value(Key::test_name), "fetched");
    EXPECT_EQ(*store().RemoteConfig().Configs.Find(Key::test_name), "fetched");
    const std::unique_ptr<RemoteConfigModel> saved = ModelFiles::ReadModel<RemoteConfigModel>(path);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(*saved->Configs.Find(Key::test_name), "fetched");
    // The model brought by the load held a single key, so a full count shows that the whole set
    // was put into it and not just the fetched key.
    EXPECT_EQ(saved->Configs.Count(), GameEnums::GetValues<Key>().size());
}

// One way for a fetch to fail. A zero wallClockJump means that the outcome arrives by running
// frames alone; a positive one is applied after a check that nothing has come yet.
struct FailedFetchCase {
    const char* name;
    Script script;
    engine::TimeSpan wallClockJump;
};

TEST_F(RemoteConfigManagerTest, AFailedFetchReportsFalseAndAppliesTheDefaultsItStillGets) {
    const std::vector<FailedFetchCase> cases = {
        {"server error", Script::Error, engine::TimeSpan::Zero()},
        {"throttled", Script::Throttle, engine::TimeSpan::Zero()},
        {"no answer: the fetch times out", Script::NoAnswer, engine::TimeSpan::FromSeconds(30)},
    };
    for (const FailedFetchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh run: a completed manager does not fetch again, and an old entry
        // in fetchSignals would end RunUntilFetched before the new outcome exists.
        children.clear();
        RemoteConfigManager::Instance().ResetForTests();
        FirebaseManager::Instance().ResetForTests();
        remote().Reset();
        fetchSignals.clear();
        // "-5" fails the integer check and has to end as "45", while hashtag has no validator and
        // keeps its configured text.
        gameConfig->SetRemoteConfigValue(Key::inter_delay, "-5");
        gameConfig->SetRemoteConfigValue(Key::hashtag, "#kept");
        // The server holds a different hashtag, so a failed fetch that still applied server values
        // would show up as "#server".
        remote().SetServerValues(engine::RemoteConfigService::Values{{"hashtag", "#server"}});
        remote().SetServerScript(c.script);

        StartRun();
        if (c.wallClockJump > engine::TimeSpan::Zero()) {
            EXPECT_FALSE(RunUntilFetched(120)) << "no outcome before the time-out";
            EXPECT_TRUE(RemoteConfigManager::initializing());
            // The 120 frames above do not reach the time-out. Moving the wall clock 30 seconds
            // ahead makes it due, and the frames that follow deliver the outcome.
            harness.AdvanceWallClock(c.wallClockJump);
        }
        ASSERT_TRUE(RunUntilFetched());
        EXPECT_EQ(fetchSignals, (std::vector<std::string>{"False"}));
        EXPECT_TRUE(RemoteConfigManager::IsComplete) << "no retry in this run";
        EXPECT_EQ(Value(Key::hashtag), "#kept");
        EXPECT_EQ(Value(Key::inter_delay), "45") << "a default that fails its check is replaced too";
    }
}

TEST_F(RemoteConfigManagerTest, OnlyAUsableServiceStartsTheCycleAndOnlyOncePerRun) {
    StartRun();
    // Stops as soon as the service is usable, which leaves the fetch cycle started but not
    // finished, as the next assertion requires.
    harness.RunUntil([] { return FirebaseManager::IsComplete; });
    ASSERT_TRUE(RemoteConfigManager::initializing());
    bus->Fire(FirebaseInitializeSignal{true}); // while the cycle runs
    ASSERT_TRUE(RunUntilFetched());
    bus->Fire(FirebaseInitializeSignal{true}); // after it ended
    StartRun();                                // the start scene again
    // A wrongly started second fetch would need frames to appear, so the counts are taken only
    // after 60 more.
    harness.RunFrames(60);
    EXPECT_EQ(CountCalls(remote().journal(), "fetch"), 1u);
    EXPECT_EQ(fetchSignals.size(), 1u);
    EXPECT_EQ(bus->SubscriberCount<FirebaseInitializeSignal>(), 2u) << "the test's and one of the manager";

    // A reset manager would be free to fetch again, so only the false in the signal can hold it
    // back. The journal is not reset: the count of 1 below is still the fetch from the first half.
    RemoteConfigManager::Instance().ResetForTests();
    RemoteConfigManager::Instance().Construct(root->container());
    RemoteConfigManager::Instance().Initialize();
    bus->Fire(FirebaseInitializeSignal{false});
    harness.RunFrames(60);
    EXPECT_EQ(CountCalls(remote().journal(), "fetch"), 1u) << "an unusable service fetches nothing";
}

} // namespace
