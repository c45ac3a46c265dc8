#include "core/content/DownloadQueue.h"

#include "core/config/GameConfig.h"
#include "core/content/CacheWrites.h"
#include "core/content/ClzfPlugin.h"
#include "core/content/ContentFormat.h"
#include "core/content/NetworkManager.h"
#include "core/content/RequestCaps.h"
#include "core/content/ServerAddress.h"
#include "core/debug/DebugManager.h"
#include "core/device/InternetManager.h"
#include "engine/base/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "engine/platform/WorkerPool.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Time.h"

#include <algorithm>
#include <span>
#include <vector>

namespace {

// What the worker hands back for one downloaded body.
struct Processed {
    // nullopt: unpacking gave nothing.
    DownloadFileInfo::Bytes bytes;
    // Why the body ends before its format says it should; such a body is never cached.
    std::string cut;
};

// The folder is made on a worker too: the main thread has a frame to keep. A download whose folder
// cannot be made still hands its bytes over; only its cache copy is lost.
void WriteCacheCopy(const std::string& directory, const std::string& localFile,
                    std::span<const std::uint8_t> bytes, const CacheWrites::Token& token) {
    if (!engine::Files::CreateDirectories(directory)) {
        engine::Log::Warning("Cache folder not made: " + directory);
    }
    if (!CacheWrites::Shared().Write(localFile, bytes, token)) {
        engine::Log::Warning("Cache write failed: " + localFile);
    }
}

// Unpacks when asked and writes the cache copy. A failed write is logged and is not a failed download:
// the bytes are still good, only the next run will download them again.
Processed ProcessDownload(std::vector<std::uint8_t> data, bool compressed, const std::string& directory,
                          const std::string& localFile, bool waitSaving) {
    Processed processed;
    if (compressed) {
        processed.bytes = ClzfPlugin::Decompress(data);
    } else {
        processed.bytes = std::move(data);
    }
    if (!processed.bytes || processed.bytes->empty()) {
        processed.bytes.reset();
        return processed;
    }
    processed.cut = ContentFormat::WhyCut(*processed.bytes);
    if (!processed.cut.empty()) {
        processed.bytes.reset();
        return processed;
    }
    // Registered before the bytes are handed over, so that a loader dropping a copy that does not load
    // cancels this write even when it has not started yet.
    CacheWrites::Token token = CacheWrites::Shared().Begin(localFile);
    if (waitSaving) {
        WriteCacheCopy(directory, localFile, *processed.bytes, token);
    } else {
        engine::WorkerPool::Shared().Post([copy = *processed.bytes, directory, localFile, token] {
            WriteCacheCopy(directory, localFile, copy, token);
        });
    }
    return processed;
}

// Cheap enough for the main thread: nothing to unpack, no stream to parse, no write to wait for. Such a
// download is handed over in the frame its answer arrives, and its cache copy is still written on a worker.
// The copy for that write is the main thread's cost, so at most a few MB of it go into one frame; the
// rest goes to a worker and is handed over a frame later.
bool ProcessesAtOnce(const DownloadFileInfo& info, const std::vector<std::uint8_t>& bytes) {
    constexpr std::size_t FrameBudget = 4 * 1024 * 1024;
    static int frame = -1;
    static std::size_t spent = 0;
    if (info.compressed || info.waitSaving || ContentFormat::NeedsParsing(bytes)) {
        return false;
    }
    if (frame != engine::Time::frameCount()) {
        frame = engine::Time::frameCount();
        spent = 0;
    }
    if (spent + bytes.size() > FrameBudget) {
        return false;
    }
    spent += bytes.size();
    return true;
}

} // namespace

// Frees the slot of a download task on every path. Finish() is the normal end; a task torn down before
// it (its runner ended with the scene) still hands null to its callers and gives the slot back.
class DownloadQueue::Slot {
public:
    Slot(std::shared_ptr<DownloadQueue> queue, std::shared_ptr<Entry> entry)
        : _queue(std::move(queue)), _entry(std::move(entry)) {
        _entry->started = true;
    }
    ~Slot() {
        if (!_entry->finished) {
            _queue->Finish(_entry, std::nullopt, false);
        }
    }
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;

    void Finish(DownloadFileInfo::Bytes result) { _queue->Finish(_entry, std::move(result), true); }

private:
    std::shared_ptr<DownloadQueue> _queue;
    std::shared_ptr<Entry> _entry;
};

std::size_t DownloadQueue::queuedCount() const {
    std::size_t count = static_cast<std::size_t>(_lane->waiting());
    for (const auto& [priority, queue] : _downloadQueue) {
        count += queue.size();
    }
    return count;
}

int DownloadQueue::Limit() const {
    const int limit = _settings.config != nullptr ? _settings.config->DownloadQueueCount : 5;
    // A limit below 1 would queue every download for ever.
    return std::max(limit, 1);
}

void DownloadQueue::LoadFileFromStorage(Priority priority, DownloadFileInfo info) {
    const auto joined = _byFile.find(info.localFile);
    if (joined != _byFile.end()) {
        Entry& entry = *joined->second;
        DownloadFileInfo::Callback first = std::move(entry.info.callback);
        DownloadFileInfo::Callback second = std::move(info.callback);
        entry.info.callback = [first = std::move(first),
                               second = std::move(second)](DownloadFileInfo::Bytes bytes) {
            NetworkManager::Deliver(first, bytes);
            NetworkManager::Deliver(second, std::move(bytes));
        };
        entry.info.waitSaving = entry.info.waitSaving || info.waitSaving;
        if (priority < entry.priority) {
            // The archive being opened must not wait behind the bulk caching of the same file.
            if (!entry.started) {
                std::erase(_downloadQueue[entry.priority], joined->second);
                _downloadQueue[priority].push_back(joined->second);
            }
            entry.priority = priority;
            entry.request.SetPriority(static_cast<int>(priority));
        }
        return;
    }
    auto entry = std::make_shared<Entry>();
    entry->info = std::move(info);
    entry->priority = priority;
    _byFile.emplace(entry->info.localFile, entry);
    _downloadQueue[priority].push_back(std::move(entry));
    LoadNextFile(false);
}

void DownloadQueue::LoadNextFile(bool decrement) {
    if (decrement) {
        _currentDownloadFiles = std::max(_currentDownloadFiles - 1, 0);
    }
    _lane->SetLimit(Limit());
    for (auto& [priority, queue] : _downloadQueue) {
        while (!queue.empty()) {
            std::shared_ptr<Entry> entry = std::move(queue.front());
            queue.pop_front();
            ++_currentDownloadFiles;
            Start(entry);
        }
    }
}

void DownloadQueue::Start(const std::shared_ptr<Entry>& entry) {
    CoroutineManager* runner = _settings.runner.Get();
    if (runner == nullptr) {
        runner = CoroutineManager::Instance();
    }
    if (runner != nullptr) {
        runner->StartTask(Download(shared_from_this(), entry));
    }
    if (!entry->started) {
        // No runner, or one that could not start the task (its object is inactive or going).
        DebugManager::LogError("Download not started: " + entry->info.fileName);
        Finish(entry, std::nullopt, true);
    }
}

void DownloadQueue::Finish(const std::shared_ptr<Entry>& entry, DownloadFileInfo::Bytes result,
                           bool startNext) {
    if (entry->finished) {
        return;
    }
    entry->finished = true;
    entry->request = {};
    _byFile.erase(entry->info.localFile);
    DownloadFileInfo::Callback callback = std::move(entry->info.callback);
    if (startNext) {
        NetworkManager::Deliver(callback, std::move(result));
        LoadNextFile(true);
        return;
    }
    _currentDownloadFiles = std::max(_currentDownloadFiles - 1, 0);
    NetworkManager::Deliver(callback, std::move(result));
    std::weak_ptr<DownloadQueue> weak = weak_from_this();
    engine::MainThreadDispatcher::Enqueue([weak] {
        if (auto queue = weak.lock()) {
            queue->LoadNextFile(false);
        }
    });
}

engine::Task DownloadQueue::Download(std::shared_ptr<DownloadQueue> self, std::shared_ptr<Entry> entry) {
    Slot slot(self, entry);
    const DownloadFileInfo& info = entry->info;
    const DatabaseManager::Services database = self->_settings.database;

    if (!InternetManager::CheckInternetConnection()) {
        slot.Finish(std::nullopt);
        co_return;
    }

    std::vector<std::string> servers;
    if (database.store != nullptr) {
        servers = database.store->Servers().Servers;
    }
    const int attempts = std::max<int>(static_cast<int>(servers.size()), 1);
    std::vector<std::string> tried;
    std::string server = RuntimeGameConfig::Server;
    if (server.empty() && self->_settings.config != nullptr) {
        server = self->_settings.config->DefaultServer;
    }
    const std::string api = self->_settings.config != nullptr ? self->_settings.config->ServerApi() : "";

    for (int attempt = 0; attempt < attempts; ++attempt) {
        tried.push_back(server);
        DownloadFileInfo::Bytes bytes;
        bool fileMissing = false;
        if (IsServerAddress(server)) {
            NetworkManager::FileRequest how;
            how.maxBodyBytes = RequestCaps::ForDownload(self->_settings.config, entry->priority);
            how.lane = self->_lane;
            how.priority = static_cast<int>(entry->priority);
            how.sent = [&entry](const engine::HttpRequest& sent) {
                entry->request = sent;
            };
            engine::Task request = NetworkManager::GetFileResultCoroutine(
                server + api + info.fileName,
                [&bytes, &fileMissing](DownloadFileInfo::Bytes received, bool missing) {
                    bytes = std::move(received);
                    fileMissing = missing;
                },
                info.timeout, std::move(how));
            co_await std::move(request);
        } else {
            DebugManager::LogWarning("Skipped content server: " + server);
        }

        if (bytes && !bytes->empty()) {
            std::optional<Processed> processed;
            std::string failure;
            if (ProcessesAtOnce(info, *bytes)) {
                processed = ProcessDownload(std::move(*bytes), false, info.directory, info.localFile, false);
            } else {
                engine::WorkerResult<Processed> work = engine::WorkerPool::Shared().Run(
                    [data = std::move(*bytes), compressed = info.compressed, directory = info.directory,
                     localFile = info.localFile, waitSaving = info.waitSaving]() mutable {
                        return ProcessDownload(std::move(data), compressed, directory, localFile, waitSaving);
                    });
                co_await engine::WaitUntil([&work] { return work.IsDone(); });
                processed = work.IsFailed() ? std::nullopt : work.Take();
                failure = work.IsFailed() ? work.Error() : std::string();
            }
            if (processed && processed->cut.empty()) {
                slot.Finish(std::move(processed->bytes));
                co_return;
            }
            if (processed) {
                // A cut answer (no Content-Length, connection closed early) is a failed attempt.
                DebugManager::LogError("Download cut short: " + info.fileName + ": " + processed->cut);
            } else {
                engine::Log::Error("Download processing failed: " + info.fileName + ": " + failure);
            }
        }

        if (fileMissing) {
            // This server works and has no such file: look elsewhere for this file only, and keep the
            // server in use for everyone else.
            const auto next =
                std::find_if(servers.begin(), servers.end(), [&tried](const std::string& candidate) {
                    return std::find(tried.begin(), tried.end(), candidate) == tried.end();
                });
            if (next == servers.end()) {
                break;
            }
            server = *next;
            continue;
        }

        bool changed = false;
        engine::Task probe = DatabaseManager::ChangeServerCoroutine(
            database, [&changed](bool switched) { changed = switched; });
        co_await std::move(probe);
        if (!changed) {
            break;
        }
        server = RuntimeGameConfig::Server;
    }
    slot.Finish(std::nullopt);
}
