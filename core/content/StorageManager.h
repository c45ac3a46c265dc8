#pragma once

#include "core/content/DownloadFileInfo.h"
#include "core/content/DownloadQueue.h"
#include "core/enums/GameEnums.h"
#include "engine/tasks/Task.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Container;
}
class CoroutineManager;
class DatabaseManager;
class GameConfig;
class RuntimeGameConfig;

// Delivers content files as bytes: the copy packaged with the app when there is one, else the cache
// copy in the persistent folder, else a download from the content server through the queue. Cached
// files are kept unpacked. Every request ends in exactly one callback, with nullopt when the file is not
// available. Main thread only; reads, unpacking and cache writes run on workers.
class StorageManager {
public:
    using Priority = GameEnums::FileDownloadPriority;
    using DownloadFileInfo = ::DownloadFileInfo;
    using Bytes = ::DownloadFileInfo::Bytes;
    using BytesCallback = ::DownloadFileInfo::Callback;

    // Time-outs when GameConfig::Timeouts has no entry for the priority.
    static constexpr int DefaultFileTimeout = 60;
    static constexpr int DefaultCacheTimeout = 20;

    StorageManager();

    void Construct(engine::Container& container);
    // The same without a container (tests, tools).
    void Use(const GameConfig* gameConfig, CoroutineManager* coroutineManager,
             RuntimeGameConfig* runtimeGameConfig, const DatabaseManager* databaseManager);

    void GetFile(Priority priority, const std::string& path, const std::string& fileName, bool compressed,
                 BytesCallback callback);
    // Makes sure the file is packaged or cached, downloading it otherwise; no result.
    void CacheFile(Priority priority, const std::string& path, const std::string& fileName, bool compressed);

    // Reads `path` followed by `fileName` (path is a prefix here: "" or GameConfig::FilePrefix). Bytes of
    // length 1 or more go to callback; otherwise badCallback runs when given, else callback(nullopt).
    static engine::Task GetLocalFileCoroutine(std::string path, std::string fileName, bool compressed,
                                              BytesCallback callback, std::function<void()> badCallback);

    void LoadFileFromStorage(Priority priority, std::string directory, std::string fileName,
                             std::string localFile, bool compressed, bool waitSaving, int timeout,
                             BytesCallback callback);
    void LoadNextFile(bool decrement) { _queue->LoadNextFile(decrement); }

    // The platform's path join.
    static std::string GetLocalPath(const std::string& path, const std::string& fileName);
    static bool IsFileExists(const std::string& path);

    int CurrentDownloadFiles() const { return _queue->currentDownloadFiles(); }
    std::size_t QueuedDownloads() const { return _queue->queuedCount(); }

private:
    int TimeoutFor(Priority priority, int fallback) const;
    static engine::Task GetFileCoroutine(std::shared_ptr<DownloadQueue> queue, std::shared_ptr<bool> started,
                                         Priority priority, std::string path, std::string fileName,
                                         bool compressed, int timeout, BytesCallback callback);
    // Runs the task on the scene's runner; callback(nullopt) when it could not start.
    void StartTask(engine::Task task, const std::shared_ptr<bool>& started, const BytesCallback& callback);

    std::shared_ptr<DownloadQueue> _queue;
};
