/*
 * Keeps channels and scheduled notifications in memory under one mutex and mirrors both lists to a
 * JSON file. A channel has to be registered before Send accepts a notification for it. Each method
 * that changes a list calls WriteFileLocked while still holding the mutex, so file writes follow
 * the order of the changes. The getters return copies, and the opened-from notification is
 * separate scripted state that stays out of the file.
 */
#include "engine/services/NotificationScheduler.h"

#include "engine/base/Log.h"
#include "engine/platform/Application.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

namespace engine {

NotificationScheduler& NotificationScheduler::Shared() {
    static NotificationScheduler scheduler;
    return scheduler;
}

// Erases and appends instead of overwriting in place, so a channel registered again moves to the
// end: a, b becomes b, a once a is registered anew. Notifications already scheduled on it stay.
void NotificationScheduler::RegisterChannel(const NotificationChannel& channel) {
    std::lock_guard lock(_mutex);
    std::erase_if(_channels, [&](const NotificationChannel& c) { return c.id == channel.id; });
    _channels.push_back(channel);
    WriteFileLocked();
}

bool NotificationScheduler::Send(const LocalNotification& notification) {
    std::lock_guard lock(_mutex);
    const bool known = std::any_of(_channels.begin(), _channels.end(), [&](const NotificationChannel& c) {
        return c.id == notification.channel;
    });
    // The check comes before any change, so a refused notification leaves an earlier one with the
    // same id scheduled.
    if (!known) {
        Log::Warning("[NotificationScheduler] no channel \"" + notification.channel + "\": notification " +
                     std::to_string(notification.id) + " not scheduled");
        return false;
    }
    std::erase_if(_scheduled, [&](const LocalNotification& n) { return n.id == notification.id; });
    // The binary search relies on the list being sorted by id. With ids 2, 5, 9 and a new 5, the
    // old 5 is already erased, the search stops at 9 and the new one goes in before it.
    const auto at = std::lower_bound(_scheduled.begin(), _scheduled.end(), notification.id,
                                     [](const LocalNotification& n, int id) { return n.id < id; });
    _scheduled.insert(at, notification);
    WriteFileLocked();
    return true;
}

void NotificationScheduler::Cancel(int id) {
    std::lock_guard lock(_mutex);
    // An unknown id changes nothing, so the file is not rewritten.
    if (std::erase_if(_scheduled, [&](const LocalNotification& n) { return n.id == id; }) > 0) {
        WriteFileLocked();
    }
}

void NotificationScheduler::CancelAll() {
    std::lock_guard lock(_mutex);
    _scheduled.clear();
    WriteFileLocked();
}

std::optional<LocalNotification> NotificationScheduler::LastRespondedNotification() const {
    std::lock_guard lock(_mutex);
    return _openedFrom;
}

std::vector<LocalNotification> NotificationScheduler::Scheduled() const {
    std::lock_guard lock(_mutex);
    return _scheduled;
}

std::vector<NotificationChannel> NotificationScheduler::Channels() const {
    std::lock_guard lock(_mutex);
    return _channels;
}

std::string NotificationScheduler::filePath() const {
    const std::string root = Application::persistentDataPath();
    if (root.empty()) {
        return {};
    }
    return (std::filesystem::path(root) / "services" / FileName).string();
}

void NotificationScheduler::SetOpenedFrom(std::optional<LocalNotification> notification) {
    std::lock_guard lock(_mutex);
    _openedFrom = std::move(notification);
}

void NotificationScheduler::Reset() {
    std::lock_guard lock(_mutex);
    _channels.clear();
    _scheduled.clear();
    _openedFrom.reset();
}

// The caller must hold _mutex: the lists are read here without locking, and a std::mutex cannot be
// locked twice by one thread. filePath can be called from here because it takes no lock.
void NotificationScheduler::WriteFileLocked() const {
    const std::string path = filePath();
    if (path.empty()) {
        return;
    }
    nlohmann::json channels = nlohmann::json::array();
    for (const NotificationChannel& c : _channels) {
        channels.push_back({{"id", c.id},
                            {"name", c.name},
                            {"description", c.description},
                            {"importance", c.importance},
                            {"canShowBadge", c.canShowBadge},
                            {"enableLights", c.enableLights},
                            {"enableVibration", c.enableVibration},
                            {"canBypassDnd", c.canBypassDnd}});
    }
    nlohmann::json notifications = nlohmann::json::array();
    for (const LocalNotification& n : _scheduled) {
        notifications.push_back({{"id", n.id},
                                 {"title", n.title},
                                 {"text", n.text},
                                 {"fireTime", n.fireTime.ToIsoString()},
                                 {"intentData", n.intentData},
                                 {"channel", n.channel}});
    }
    const nlohmann::json document = {{"channels", channels}, {"notifications", notifications}};
    // Written beside the target and moved over it, so a reader never sees half a file.
    std::error_code error;
    // This overload reports through the error code instead of throwing. If the directory cannot be
    // made, opening the file below fails and that is logged.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    const std::string temporary = path + ".new";
    {
        // The enclosing block destroys the stream before the rename, so the file is flushed and
        // closed by the time it is moved.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << document.dump(2) << '\n';
        if (!out) {
            Log::Warning("[NotificationScheduler] cannot write " + temporary);
            return;
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        Log::Warning("[NotificationScheduler] cannot replace " + path + ": " + error.message());
    }
}

} // namespace engine
