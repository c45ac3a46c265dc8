#pragma once

#include "engine/base/DateTime.h"
#include "engine/di/IInitializable.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"

#include <string>

class CoroutineManager;
namespace engine {
class Container;
class Random;
} // namespace engine

// The reminders to come back: every run that shows the main menu cancels the earlier schedule and makes
// it again from today, through the device's local-notification scheduler (engine::NotificationScheduler).
// A plain service bound in the main-menu scene; main thread only.
class LocalPushesManager : public engine::IInitializable {
public:
    static constexpr const char* channelID = "default";
    // The preference holding the index of the next scheme (4 stands for 0).
    static constexpr const char* SchemesCountKey = "schemesCount";

    struct NotificationScheme {
        std::string Title;
        std::string Body;
    };

    void Construct(engine::Container& container);
    // Registers the channel and reports an opening from a reminder.
    void Initialize() override;

    // Waits 5 s, then replaces the whole schedule; the main menu starts it once per run.
    engine::Task CreateNotifications();
    // CreateNotifications on the scene's task runner (what the main menu calls).
    void StartCreateNotifications();
    // The same without the wait, with the minutes drawn from `random` (tests).
    void ScheduleNow(engine::Random& random);

    static void ClearNotifications();
    static void CancelNotification(int id);
    static void CreateNotification(int id, engine::DateTime time, const NotificationScheme& notification,
                                   const std::string& key);

private:
    engine::Ref<CoroutineManager> _coroutineManager;
};
