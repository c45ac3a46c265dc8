/*
 * Replaces the device's pending reminders with a fresh plan and reports when the game was opened
 * from one. StartCreateNotifications launches a delayed task that ends in ScheduleNow, which
 * cancels the old schedule, reads the rotation index from the preferences, gets ids, times and
 * schemes from reminder_schedule::Plan and sends each reminder. The scheme number travels as
 * intent data and comes back through Initialize when a reminder is opened. Sent notifications name
 * the channel that Initialize registers, so Initialize has to run before anything is sent.
 */
#include "gallery/reminders/LocalPushesManager.h"

#include "ads_analytics/AnalyticsManager.h"
#include "core/debug/DebugManager.h"
#include "core/localization/LocalizationManager.h"
#include "core/prefs/UserPrefsManager.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/di/Container.h"
#include "engine/services/NotificationScheduler.h"
#include "engine/tasks/Awaitables.h"
#include "gallery/reminders/ReminderSchedule.h"

#include <array>

namespace {

using Key = GameEnums::LocalizationKey;

// Scheme 0 holds the notification_1 texts and scheme 3 those of notification_4. The texts are
// looked up on each call, so a plan carries the wording in force when it was made.
std::array<LocalPushesManager::NotificationScheme, reminder_schedule::SchemeCount> Schemes() {
    return {{{LocalizationManager::GetValue(Key::notification_1_title),
              LocalizationManager::GetValue(Key::notification_1_body)},
             {LocalizationManager::GetValue(Key::notification_2_title),
              LocalizationManager::GetValue(Key::notification_2_body)},
             {LocalizationManager::GetValue(Key::notification_3_title),
              LocalizationManager::GetValue(Key::notification_3_body)},
             {LocalizationManager::GetValue(Key::notification_4_title),
              LocalizationManager::GetValue(Key::notification_4_body)}}};
}

} // namespace

void LocalPushesManager::Construct(engine::Container& container) {
    _coroutineManager = container.TryResolve<CoroutineManager>();
}

void LocalPushesManager::Initialize() {
    engine::NotificationScheduler& scheduler = engine::NotificationScheduler::Shared();
    engine::NotificationChannel channel;
    channel.id = channelID;
    channel.name = "Default Channel";
    channel.description = "Generic notifications";
    channel.importance = 4;
    scheduler.RegisterChannel(channel);

    // Empty unless a notification was responded to. Its intent data is the scheme number as text,
    // "0" to "3", as ScheduleNow passed it to CreateNotification.
    if (const std::optional<engine::LocalNotification> opened = scheduler.LastRespondedNotification()) {
        const std::string time = opened->fireTime.ToString();
        engine::Log::Info(" Notification Callback " + time + " " + opened->intentData);
        AnalyticsManager::NotificationOpen(opened->intentData, time);
    }
}

void LocalPushesManager::StartCreateNotifications() {
    // With no manager resolved nothing is scheduled, and the earlier reminders stay pending
    // because the clearing happens inside the task.
    if (CoroutineManager* runner = _coroutineManager.Get()) {
        runner->StartTask(CreateNotifications());
    }
}

engine::Task LocalPushesManager::CreateNotifications() {
    co_await engine::WaitForSeconds{5.0f};
    ScheduleNow(engine::Random::Default());
}

void LocalPushesManager::ScheduleNow(engine::Random& random) {
    ClearNotifications();
    const auto schemes = Schemes();
    const int stored = UserPrefsManager::GetInt(SchemesCountKey, 0);
    const int index = reminder_schedule::NormalizedSchemeIndex(stored);
    // A stored 4 or a damaged value such as -7 is written back as 0, so the preference agrees with
    // the index the plan starts from.
    if (index != stored) {
        UserPrefsManager::SetInt(SchemesCountKey, index, false);
    }
    // Plan stores the next index through the callback while it builds, so the preference has
    // already moved on before the first reminder is sent.
    const std::vector<PlannedReminder> plan =
        reminder_schedule::Plan(engine::DateTime::Today(), index, random,
                                [](int next) { UserPrefsManager::SetInt(SchemesCountKey, next, false); });
    for (const PlannedReminder& reminder : plan) {
        // Plan wraps the scheme before each use, so it is 0 to 3 here and stays inside the array.
        CreateNotification(reminder.id, reminder.time, schemes[static_cast<std::size_t>(reminder.scheme)],
                           std::to_string(reminder.scheme));
    }
}

void LocalPushesManager::ClearNotifications() {
    engine::NotificationScheduler& scheduler = engine::NotificationScheduler::Shared();
    for (int id = 1; id <= reminder_schedule::HighestCancelledId; ++id) {
        scheduler.Cancel(id);
    }
    scheduler.CancelAll();
    DebugManager::Log("Clear local notifications");
}

void LocalPushesManager::CancelNotification(int id) {
    engine::NotificationScheduler::Shared().Cancel(id);
}

void LocalPushesManager::CreateNotification(int id, engine::DateTime time,
                                            const NotificationScheme& notification, const std::string& key) {
    engine::Log::Info(" CreateNotification Title|" + notification.Title + " Body|" + notification.Body +
                      " time|" + time.ToString());
    engine::LocalNotification sent;
    sent.id = id;
    sent.title = notification.Title;
    sent.text = notification.Body;
    sent.fireTime = time;
    sent.intentData = key;
    sent.channel = channelID;
    engine::NotificationScheduler::Shared().Send(sent);
}
