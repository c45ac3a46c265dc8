#pragma once

#include "core/content/DatabaseManager.h"
#include "core/content/DownloadFileInfo.h"
#include "core/enums/GameEnums.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/platform/http/HttpLane.h"
#include "engine/platform/http/HttpRequest.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

class GameConfig;

// The download queue behind StorageManager: the most urgent priority first, first in first out inside a
// priority, at most GameConfig::DownloadQueueCount downloads at once. The downloads are handed to an HTTP
// lane of that many places as they come, so that a freed place goes to the next download on the HTTP
// client's transfer thread at once, not at the next frame; everything else stays on the main thread. One
// request per cache file at a time: a second request of a file that is queued or running joins it and gets
// the same result, and a queued download takes the most urgent priority of the requests joined in it.
//
// Shared-owned: the download tasks keep it alive, so a StorageManager that ends with its scene cannot
// leave them pointing at nothing. Main thread only.
class DownloadQueue : public std::enable_shared_from_this<DownloadQueue> {
public:
    using Priority = GameEnums::FileDownloadPriority;

    struct Settings {
        const GameConfig* config = nullptr;
        engine::Ref<CoroutineManager> runner;
        DatabaseManager::Services database;
    };

    explicit DownloadQueue(Settings settings) : _settings(std::move(settings)) {}

    void SetSettings(Settings settings) { _settings = std::move(settings); }
    const Settings& settings() const { return _settings; }

    // Queues a download (or joins the one of the same localFile) and admits what the limit allows.
    void LoadFileFromStorage(Priority priority, DownloadFileInfo info);
    // Lowers the running count when decrement is set, then starts the queued downloads, most urgent first;
    // the lane holds each until it has a place.
    void LoadNextFile(bool decrement);

    // Downloads transferring now, and waiting for a place (in the lane or not yet started).
    int currentDownloadFiles() const { return _lane->running(); }
    std::size_t queuedCount() const;
    bool IsPending(const std::string& localFile) const { return _byFile.contains(localFile); }

private:
    struct Entry {
        DownloadFileInfo info;
        // The most urgent priority of the requests joined in it.
        Priority priority{};
        // The attempt's request once sent, to raise its priority while it waits in the lane.
        engine::HttpRequest request;
        bool started = false;
        bool finished = false;
    };
    class Slot;

    int Limit() const;
    void Start(const std::shared_ptr<Entry>& entry);
    // Ends a download: hands the result to every caller of the file, frees the slot. startNext is false
    // while a task is being torn down (its runner may be going too): the next start is then deferred.
    void Finish(const std::shared_ptr<Entry>& entry, DownloadFileInfo::Bytes result, bool startNext);
    static engine::Task Download(std::shared_ptr<DownloadQueue> self, std::shared_ptr<Entry> entry);

    Settings _settings;
    std::map<Priority, std::deque<std::shared_ptr<Entry>>> _downloadQueue;
    std::unordered_map<std::string, std::shared_ptr<Entry>> _byFile;
    int _currentDownloadFiles = 0;
    std::shared_ptr<engine::HttpLane> _lane = std::make_shared<engine::HttpLane>(5);
};
