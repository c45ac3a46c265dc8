#pragma once

#include "engine/base/DateTime.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A channel local notifications are sent on.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    bool canBypassDnd = false;
};

// One local notification: shown at fireTime (local time) on its channel.
struct LocalNotification {
    int id = 0;
    std::string title;
    std::string text;
    DateTime fireTime;
    std::string intentData;
    std::string channel;
};

// Stand-in for the device's local-notification scheduler. Nothing is shown on this machine: what is
// scheduled is kept in memory and written, after every change, as one JSON document to
// persistentDataPath()/services/local_notifications.json (docs/formats/local-notifications.md), so a
// run can be inspected from outside. Tests script the notification whose tap opened the app.
class NotificationScheduler {
public:
    static constexpr const char* FileName = "local_notifications.json";

    static NotificationScheduler& Shared();

    NotificationScheduler() = default;
    NotificationScheduler(const NotificationScheduler&) = delete;
    NotificationScheduler& operator=(const NotificationScheduler&) = delete;

    // A channel of the same id is replaced.
    void RegisterChannel(const NotificationChannel& channel);
    // A notification of the same id replaces the earlier one; an unknown channel is refused (logged).
    bool Send(const LocalNotification& notification);
    void Cancel(int id);
    void CancelAll();
    // The notification whose tap opened the app, or none.
    std::optional<LocalNotification> LastRespondedNotification() const;

    std::vector<LocalNotification> Scheduled() const; // by id
    std::vector<NotificationChannel> Channels() const;
    std::string filePath() const;

    // Scripting.
    void SetOpenedFrom(std::optional<LocalNotification> notification);
    void Reset();

private:
    void WriteFileLocked() const;

    mutable std::mutex _mutex;
    std::vector<NotificationChannel> _channels;
    std::vector<LocalNotification> _scheduled;
    std::optional<LocalNotification> _openedFrom;
};

} // namespace engine
