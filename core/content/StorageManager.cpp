#include "core/content/StorageManager.h"

#include "core/config/GameConfig.h"
#include "core/content/ClzfPlugin.h"
#include "core/content/DatabaseManager.h"
#include "core/content/NetworkManager.h"
#include "core/debug/DebugManager.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/base/Log.h"
#include "engine/di/Container.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/WorkerPool.h"
#include "engine/tasks/Awaitables.h"

#include <filesystem>

namespace {

// The location without the local-file URL prefix, as a path.
std::string StripPrefix(const std::string& location, std::string_view prefix) {
    if (!prefix.empty() && location.starts_with(prefix)) {
        return location.substr(prefix.size());
    }
    return location;
}

} // namespace

StorageManager::StorageManager() : _queue(std::make_shared<DownloadQueue>(DownloadQueue::Settings{})) {}

void StorageManager::Construct(engine::Container& container) {
    Use(container.Resolve<GameConfig>(), container.Resolve<CoroutineManager>(),
        container.Resolve<RuntimeGameConfig>(), container.Resolve<DatabaseManager>());
}

void StorageManager::Use(const GameConfig* gameConfig, CoroutineManager* coroutineManager,
                         RuntimeGameConfig* runtimeGameConfig, const DatabaseManager* databaseManager) {
    DownloadQueue::Settings settings;
    settings.config = gameConfig;
    settings.runner = coroutineManager;
    if (databaseManager != nullptr) {
        settings.database = databaseManager->services();
    }
    if (settings.database.store == nullptr) {
        settings.database.store = runtimeGameConfig;
    }
    if (settings.database.config == nullptr) {
        settings.database.config = gameConfig;
    }
    _queue->SetSettings(std::move(settings));
}

std::string StorageManager::GetLocalPath(const std::string& path, const std::string& fileName) {
    return (std::filesystem::path(path) / fileName).string();
}

bool StorageManager::IsFileExists(const std::string& path) {
    return engine::Files::IsFile(path);
}

int StorageManager::TimeoutFor(Priority priority, int fallback) const {
    const GameConfig* config = _queue->settings().config;
    if (config == nullptr) {
        return fallback;
    }
    const int* found = config->Timeouts.Find(priority);
    return found != nullptr ? *found : fallback;
}

void StorageManager::StartTask(engine::Task task, const std::shared_ptr<bool>& started,
                               const BytesCallback& callback) {
    CoroutineManager* runner = _queue->settings().runner.Get();
    if (runner == nullptr) {
        runner = CoroutineManager::Instance();
    }
    if (runner != nullptr) {
        runner->StartTask(std::move(task));
    }
    if (!*started) {
        DebugManager::LogError("StorageManager: no task runner");
        NetworkManager::Deliver(callback, std::nullopt);
    }
}

void StorageManager::GetFile(Priority priority, const std::string& path, const std::string& fileName,
                             bool compressed, BytesCallback callback) {
    if (!engine::Files::IsSinglePathComponent(fileName)) {
        DebugManager::LogError("Refused file name: " + fileName);
        NetworkManager::Deliver(callback, std::nullopt);
        return;
    }
    auto started = std::make_shared<bool>(false);
    const int timeout = TimeoutFor(priority, DefaultFileTimeout);
    StartTask(GetFileCoroutine(_queue, started, priority, path, fileName, compressed, timeout, callback),
              started, callback);
}

void StorageManager::CacheFile(Priority priority, const std::string& path, const std::string& fileName,
                               bool compressed) {
    if (!engine::Files::IsSinglePathComponent(fileName)) {
        DebugManager::LogError("Refused file name: " + fileName);
        return;
    }
    auto started = std::make_shared<bool>(false);
    const int timeout = TimeoutFor(priority, DefaultCacheTimeout);
    // No caller waits for a result: the download's callback does nothing.
    StartTask(GetFileCoroutine(_queue, started, priority, path, fileName, compressed, timeout, nullptr),
              started, nullptr);
}

void StorageManager::LoadFileFromStorage(Priority priority, std::string directory, std::string fileName,
                                         std::string localFile, bool compressed, bool waitSaving, int timeout,
                                         BytesCallback callback) {
    if (!engine::Files::IsSinglePathComponent(fileName)) {
        DebugManager::LogError("Refused file name: " + fileName);
        NetworkManager::Deliver(callback, std::nullopt);
        return;
    }
    DownloadFileInfo info{std::move(directory), std::move(fileName), std::move(localFile),
                          compressed,           waitSaving,          timeout,
                          std::move(callback)};
    _queue->LoadFileFromStorage(priority, std::move(info));
}

engine::Task StorageManager::GetLocalFileCoroutine(std::string path, std::string fileName, bool compressed,
                                                   BytesCallback callback,
                                                   std::function<void()> badCallback) {
    const std::string location = path + fileName;
    const std::string filePath = StripPrefix(location, "file://");
    engine::WorkerResult<Bytes> read = engine::WorkerPool::Shared().Run([filePath, compressed]() -> Bytes {
        Bytes bytes = engine::Files::ReadAllBytes(filePath);
        if (bytes && compressed) {
            return ClzfPlugin::Decompress(*bytes);
        }
        return bytes;
    });
    co_await engine::WaitUntil([&read] { return read.IsDone(); });

    Bytes bytes;
    if (!read.IsFailed()) {
        if (std::optional<Bytes> taken = read.Take()) {
            bytes = std::move(*taken);
        }
        if (!bytes || bytes->empty()) {
            // A missing packaged copy is the normal case; only a file that is there and unusable is bad.
            if (engine::Files::IsFile(filePath)) {
                DebugManager::LogError("Bad local file: " + location);
            }
            bytes.reset();
        }
    }
    if (bytes) {
        NetworkManager::Deliver(callback, std::move(bytes));
    } else if (badCallback) {
        NetworkManager::Deliver(badCallback);
    } else {
        NetworkManager::Deliver(callback, std::nullopt);
    }
}

engine::Task StorageManager::GetFileCoroutine(std::shared_ptr<DownloadQueue> queue,
                                              std::shared_ptr<bool> started, Priority priority,
                                              std::string path, std::string fileName, bool compressed,
                                              int timeout, BytesCallback callback) {
    *started = true;
    const std::string packaged =
        GetLocalPath(GetLocalPath(engine::Application::streamingAssetsPath(), path), fileName);
    const std::string directory = GetLocalPath(engine::Application::persistentDataPath(), path);
    const std::string localFile = GetLocalPath(directory, fileName);

    Bytes packagedBytes;
    engine::Task packagedRead = GetLocalFileCoroutine(
        "", packaged, compressed, [&packagedBytes](Bytes bytes) { packagedBytes = std::move(bytes); },
        nullptr);
    co_await std::move(packagedRead);
    if (packagedBytes) {
        NetworkManager::Deliver(callback, std::move(packagedBytes));
        co_return;
    }

    const bool cacheOnly = !callback;
    const bool cached = IsFileExists(localFile);
    if (cacheOnly && cached) {
        co_return;
    }
    std::weak_ptr<DownloadQueue> weakQueue = queue;
    auto download = [weakQueue, priority, directory, fileName, localFile, compressed, timeout, callback] {
        auto target = weakQueue.lock();
        if (!target) {
            NetworkManager::Deliver(callback, std::nullopt);
            return;
        }
        target->LoadFileFromStorage(
            priority, DownloadFileInfo{directory, fileName, localFile, compressed, false, timeout, callback});
    };
    if (!cached) {
        download();
        co_return;
    }
    // The cache copy is read on its own task; one that fails to read is downloaded again and replaced.
    CoroutineManager* runner = queue->settings().runner.Get();
    if (runner == nullptr) {
        runner = CoroutineManager::Instance();
    }
    if (runner == nullptr) {
        download();
        co_return;
    }
    const std::string prefix =
        queue->settings().config != nullptr ? queue->settings().config->FilePrefix : "";
    runner->StartTask(GetLocalFileCoroutine(prefix, localFile, false, callback, download));
}
