#pragma once

#include "core/content/DownloadFileInfo.h"
#include "core/content/DownloadQueue.h"
#include "core/enums/GameEnums.h"
#include "engine/audio/AudioType.h"
#include "engine/tasks/Task.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class AudioClip;
class Container;
} // namespace engine
class CoroutineManager;
class DatabaseManager;
class GameConfig;
class RuntimeGameConfig;

// Delivers content files as bytes or audio clips: the copy packaged with the app when there is one, else the
// cache copy in the persistent folder, else a download from the content server through the queue. Cached
// files are kept unpacked. Every request ends in exactly one callback, with nullopt when the file is not
// available. Main thread only; reads, unpacking and cache writes run on workers.
class StorageManager {
public:
    using Priority = GameEnums::FileDownloadPriority;
    using DownloadFileInfo = ::DownloadFileInfo;
    using Bytes = ::DownloadFileInfo::Bytes;
    using BytesCallback = ::DownloadFileInfo::Callback;
    using ClipCallback = std::function<void(std::shared_ptr<engine::AudioClip>)>;

    // Time-outs when GameConfig::Timeouts has no entry for the priority.
    static constexpr int DefaultFileTimeout = 60;
    static constexpr int DefaultCacheTimeout = 20;
    static constexpr int DefaultAudioTimeout = 20;

    StorageManager();

    void Construct(engine::Container& container);
    // The same without a container (tests, tools).
    void Use(const GameConfig* gameConfig, CoroutineManager* coroutineManager,
             RuntimeGameConfig* runtimeGameConfig, const DatabaseManager* databaseManager);

    void GetFile(Priority priority, const std::string& path, const std::string& fileName, bool compressed,
                 BytesCallback callback);
    // A clip decoded as GameConfig::AudioType: packaged copy, else cache copy, else a download that ends
    // once its cache copy is written. callback(nullptr) when there is no usable clip.
    void GetAudioFile(Priority priority, const std::string& path, const std::string& fileName,
                      bool compressed, ClipCallback callback);
    // Makes sure the file is packaged or cached, downloading it otherwise; no result.
    void CacheFile(Priority priority, const std::string& path, const std::string& fileName, bool compressed);

    // Reads `path` followed by `fileName` (path is a prefix here: "" or GameConfig::FilePrefix). Bytes of
    // length 1 or more go to callback; otherwise badCallback runs when given, else callback(nullopt).
    static engine::Task GetLocalFileCoroutine(std::string path, std::string fileName, bool compressed,
                                              BytesCallback callback, std::function<void()> badCallback);

    // Reads `path` followed by `fileName` as a clip of GameConfig::AudioType on the scene's runner.
    void GetLocalAudioFile(const std::string& path, const std::string& fileName, ClipCallback callback,
                           std::function<void()> badCallback);
    // A clip goes to callback; on a read error or bytes that are not a sound of `type` ("Bad local audio
    // file: " logged), badCallback runs when given, else callback(nullptr).
    static engine::Task GetLocalAudioFileCoroutine(std::string path, std::string fileName,
                                                   engine::AudioType type, ClipCallback callback,
                                                   std::function<void()> badCallback);

    void LoadFileFromStorage(Priority priority, std::string directory, std::string fileName,
                             std::string localFile, bool compressed, bool waitSaving, int timeout,
                             BytesCallback callback);
    void LoadNextFile(bool decrement) { _queue->LoadNextFile(decrement); }

    // The platform's path join.
    static std::string GetLocalPath(const std::string& path, const std::string& fileName);
    static bool IsFileExists(const std::string& path);
    // Deletes a cache copy that failed to load, cancelling a write of it still under way, so that the
    // next request downloads it again; false when the file could not be deleted.
    static bool DropCachedFile(const std::string& localFile);

    int CurrentDownloadFiles() const { return _queue->currentDownloadFiles(); }
    std::size_t QueuedDownloads() const { return _queue->queuedCount(); }

private:
    // A cache copy is there and was not dropped while its write was still under way.
    static bool IsCached(const std::string& localFile);
    int TimeoutFor(Priority priority, int fallback) const;
    static engine::Task GetFileCoroutine(std::shared_ptr<DownloadQueue> queue, std::shared_ptr<bool> started,
                                         Priority priority, std::string path, std::string fileName,
                                         bool compressed, int timeout, BytesCallback callback);
    engine::AudioType ConfiguredAudioType() const;
    std::string FilePrefix() const;
    static CoroutineManager* RunnerOf(const DownloadQueue& queue);
    // Runs the task on the scene's runner; callback(nullopt) when it could not start.
    void StartTask(engine::Task task, const std::shared_ptr<bool>& started, const BytesCallback& callback);

    static engine::Task GetAudioFileCoroutine(std::shared_ptr<DownloadQueue> queue,
                                              std::shared_ptr<bool> started, Priority priority,
                                              std::string path, std::string fileName, bool compressed,
                                              int timeout, engine::AudioType type, std::string prefix,
                                              ClipCallback callback);
    // Reads `location` (a missing file falls back to `fallback` when given) and decodes it on a worker;
    // sets *started (when given) as it begins.
    static engine::Task ReadClipCoroutine(std::string location, Bytes fallback, engine::AudioType type,
                                          ClipCallback callback, std::function<void()> badCallback,
                                          std::shared_ptr<bool> started);
    // After a download: the cache copy as a clip (the downloaded bytes when that copy is missing), else null.
    static void ReadDownloadedClip(const std::weak_ptr<DownloadQueue>& queue, std::string location,
                                   Bytes bytes, engine::AudioType type, ClipCallback callback);

    std::shared_ptr<DownloadQueue> _queue;
};
