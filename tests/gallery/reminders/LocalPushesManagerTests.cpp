/*
 * Checks the reminder plan that LocalPushesManager hands to the shared NotificationScheduler: how
 * many, when, with which scheme, and how the plan is stored. Most tests go through Schedule, which
 * initialises a new manager, schedules at once and reads the result back from the scheduler. What
 * links one run to the next is the stored scheme counter, not the manager object. The remaining
 * tests cover the log written after opening from a reminder and the delayed scheduling task.
 */
#include "core/prefs/UserPrefsManager.h"
#include "engine/base/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/services/NotificationScheduler.h"
#include "engine/tasks/TaskRunner.h"
#include "engine/testing/EngineHarness.h"
#include "engine/testing/LogCapture.h"
#include "gallery/reminders/LocalPushesManager.h"
#include "gallery/reminders/ReminderSchedule.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::DateTime;
using engine::LocalNotification;

struct RemindersTest : ::testing::Test {
    // The folder must exist before it becomes the data path. The scheduler is shared by the whole
    // process, so it is emptied here and again in the destructor.
    RemindersTest() {
        fs::remove_all(folder);
        fs::create_directories(folder);
        engine::Application::SetPersistentDataPath(folder.string());
        engine::NotificationScheduler::Shared().Reset();
    }
    ~RemindersTest() override {
        engine::NotificationScheduler::Shared().Reset();
        // With an error code remove_all reports a failure instead of throwing; an exception
        // leaving a destructor would end the whole test run.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // The fixed seed gives both runs of a repeated call the same random sequence, so a difference
    // between them comes from stored state or the clock.
    std::vector<LocalNotification> Schedule() {
        LocalPushesManager manager;
        manager.Initialize();
        engine::Random random(7);
        manager.ScheduleNow(random);
        return engine::NotificationScheduler::Shared().Scheduled();
    }

    engine::testing::EngineHarness harness; // local time zone UTC, a fixed wall clock
    // The process id keeps test processes running side by side out of each other's folders.
    const fs::path folder = fs::temp_directory_path() / ("reminders-" + std::to_string(::getpid()));
};

// The count fits two reminders on day 1 and three on days 2 to 14: 2 + 13 * 3 = 41. Forty-one
// distinct ids between 1 and 41 also mean that no id is left out.
TEST_F(RemindersTest, FortyOneRemindersOverFourteenDaysAtLateMinutes) {
    const DateTime today = DateTime::Today();
    const std::vector<LocalNotification> scheduled = Schedule();
    ASSERT_EQ(scheduled.size(), 41u);
    std::set<int> ids;
    for (const LocalNotification& n : scheduled) {
        ids.insert(n.id);
        EXPECT_EQ(n.channel, "default");
        EXPECT_GE(n.fireTime.Minute(), 51) << n.id;
        EXPECT_LE(n.fireTime.Minute(), 58) << n.id;
    }
    EXPECT_EQ(ids.size(), 41u);
    EXPECT_EQ(*ids.begin(), 1);
    EXPECT_EQ(*ids.rbegin(), 41);

    // id -> (day after today, hour)
    struct Slot {
        int id, day, hour;
    };
    for (const Slot& slot : std::vector<Slot>{{1, 1, 11},
                                              {2, 1, 19},
                                              {3, 2, 11},
                                              {4, 2, 15},
                                              {5, 2, 19},
                                              {6, 3, 11},
                                              {39, 14, 11},
                                              {40, 14, 15},
                                              {41, 14, 19}}) {
        // Relies on the list being in id order, so id 39 is at index 38; the assertion below
        // confirms it before the times are compared.
        const LocalNotification& n = scheduled[static_cast<std::size_t>(slot.id - 1)];
        ASSERT_EQ(n.id, slot.id);
        EXPECT_EQ(n.fireTime.Date(), today.AddDays(slot.day).Date()) << slot.id;
        EXPECT_EQ(n.fireTime.Hour(), slot.hour) << slot.id;
    }
}

// The counter moves on by one per reminder, modulo 4. Since 41 % 4 is 1, a run starting at 0 ends
// with 1 as the next scheme, and a run starting at 3 ends with 0.
TEST_F(RemindersTest, SchemesRotateFromTheStoredCounter) {
    struct Case {
        std::optional<int> stored;
        std::vector<std::string> firstKeys; // reminders 1..5
        int storedAfter;
    };
    const std::vector<Case> cases = {
        {std::nullopt, {"0", "1", "2", "3", "0"}, 1},
        {3, {"3", "0", "1", "2", "3"}, 0},
        {4, {"0", "1", "2", "3", "0"}, 1},  // 4 stands for 0
        {-3, {"0", "1", "2", "3", "0"}, 1}, // out of range: normalised to 0
        {97, {"0", "1", "2", "3", "0"}, 1},
    };
    for (const Case& c : cases) {
        // Removes the counter the previous case stored; the case without a value needs the key to
        // be absent.
        engine::PlayerPrefs::DeleteAll();
        if (c.stored) {
            UserPrefsManager::SetInt(LocalPushesManager::SchemesCountKey, *c.stored, false);
        }
        const std::vector<LocalNotification> scheduled = Schedule();
        ASSERT_EQ(scheduled.size(), 41u);
        std::vector<std::string> keys;
        for (std::size_t i = 0; i < 5; ++i) {
            keys.push_back(scheduled[i].intentData);
        }
        EXPECT_EQ(keys, c.firstKeys) << (c.stored ? *c.stored : -100);
        // Continuous rotation over all 41.
        for (std::size_t i = 1; i < scheduled.size(); ++i) {
            EXPECT_EQ(std::stoi(scheduled[i].intentData), (std::stoi(scheduled[i - 1].intentData) + 1) % 4);
        }
        const int after = UserPrefsManager::GetInt(LocalPushesManager::SchemesCountKey, -1);
        // The stored number is normalised before comparing, because 4 and 0 mean the same scheme
        // and either may be in the prefs.
        EXPECT_EQ(reminder_schedule::NormalizedSchemeIndex(after), c.storedAfter);
    }
}

// The second result has 41 entries, not 82, so the earlier plan was replaced. The file is then
// read to show that it holds the second run: its first entry carries scheme 1, where the first run
// began with 0.
TEST_F(RemindersTest, ASecondScheduleReplacesTheFirstAndTheFileHoldsIt) {
    Schedule();
    const std::vector<LocalNotification> again = Schedule();
    EXPECT_EQ(again.size(), 41u);
    // The second run went on with the rotation where the first ended.
    EXPECT_EQ(again.front().intentData, "1");

    std::ifstream in(engine::NotificationScheduler::Shared().filePath());
    ASSERT_TRUE(in) << engine::NotificationScheduler::Shared().filePath();
    const nlohmann::json document = nlohmann::json::parse(in);
    ASSERT_EQ(document["notifications"].size(), 41u);
    const nlohmann::json& first = document["notifications"][0];
    EXPECT_EQ(first["id"], 1);
    EXPECT_EQ(first["intentData"], "1");
    EXPECT_EQ(first["channel"], "default");
    // The first ten characters of an ISO string are the date, as in 2027-01-03. The time is left
    // out because the minute varies.
    EXPECT_EQ(first["fireTime"].get<std::string>().substr(0, 10),
              DateTime::Today().AddDays(1).ToIsoString().substr(0, 10));
    EXPECT_EQ(document["channels"][0]["id"], "default");
    EXPECT_EQ(document["channels"][0]["importance"], 4);
}

TEST_F(RemindersTest, OpeningFromAReminderIsReported) {
    LocalNotification opened;
    opened.id = 7;
    opened.fireTime = DateTime(2027, 1, 3, 15, 53, 0);
    opened.intentData = "2";
    opened.channel = "default";
    // Has to be set before Initialize, which looks for it and writes the log lines. The date is
    // logged month first, so 3 January 2027 becomes 01/03/2027, and the final 2 is the intentData.
    engine::NotificationScheduler::Shared().SetOpenedFrom(opened);
    engine::testing::LogCapture log;
    LocalPushesManager manager;
    manager.Initialize();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, " Notification Callback 01/03/2027 15:53:00 2"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "app_open_notification"));
}

TEST_F(RemindersTest, CreateNotificationsWaitsFiveSeconds) {
    LocalPushesManager manager;
    manager.Initialize();
    // Declared after the manager and so destroyed before it, which keeps the manager alive for as
    // long as the runner holds its task.
    engine::TaskRunner runner;
    runner.StartTask(manager.CreateNotifications());
    harness.SetDelta(0.5f);
    // Nine frames of 0.5 s make 4.5 s, still short of the wait. Three more bring it to 6 s, past
    // the five seconds with a little room for the frame on which the task resumes.
    harness.RunFrames(9);
    EXPECT_TRUE(engine::NotificationScheduler::Shared().Scheduled().empty());
    harness.RunFrames(3);
    EXPECT_EQ(engine::NotificationScheduler::Shared().Scheduled().size(), 41u);
}

} // namespace
