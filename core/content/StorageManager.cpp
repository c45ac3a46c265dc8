/*
 * Serves files and sound clips from up to three places in turn: the copy packaged with the
 * application, the cache copy in the persistent folder, and a download through DownloadQueue.
 * GetFile, CacheFile and GetAudioFile each start a task on the configured runner; it reads on a
 * worker, resumes on the main thread and moves to the next place when one yields nothing. The
 * download is passed to the cache read as its failure action, so an unreadable copy is fetched
 * again. Sound requests are also wrapped so that they are answered once, even when their tasks are
 * destroyed early.
 */
#include "core/content/StorageManager.h"

#include "core/config/GameConfig.h"
#include "core/content/CacheWrites.h"
#include "core/content/ClzfPlugin.h"
#include "core/content/DatabaseManager.h"
#include "core/content/NetworkManager.h"
#include "core/debug/DebugManager.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDecoder.h"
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

// Ends a clip request exactly once: with the callback, or with the failure action when one is given. When
// every holder (task frames, the queued download) drops both without having called either, as when a
// runner ends with its scene mid-read, the callback runs with null.
struct ClipDelivery {
    StorageManager::ClipCallback callback;
    std::function<void()> badCallback;
};

// Both returned functions share one State, so the first call of either settles the request and
// later calls do nothing. State is destroyed with the last copy of the two functions, and if
// neither was called by then its destructor delivers null. Anything that keeps a copy for longer
// than the request therefore also delays that final answer.
ClipDelivery DeliverOnce(StorageManager::ClipCallback callback, std::function<void()> badCallback = nullptr) {
    struct State {
        StorageManager::ClipCallback callback;
        bool done = false;
        ~State() {
            if (!done) {
                NetworkManager::Deliver(callback, nullptr);
            }
        }
    };
    auto state = std::make_shared<State>();
    state->callback = std::move(callback);
    ClipDelivery delivery;
    // The flag is set before the call, so a callback that comes back into this delivery cannot run
    // a second time.
    delivery.callback = [state](std::shared_ptr<engine::AudioClip> clip) {
        if (!state->done) {
            state->done = true;
            NetworkManager::Deliver(state->callback, std::move(clip));
        }
    };
    // badCallback stays empty when the caller gave none; readers test for that to decide whether a
    // failure goes to callback with null.
    if (badCallback) {
        delivery.badCallback = [state, badCallback = std::move(badCallback)] {
            if (!state->done) {
                state->done = true;
                NetworkManager::Deliver(badCallback);
            }
        };
    }
    return delivery;
}

// What the worker hands back for one audio read.
struct DecodedClip {
    // False: the file could not be read (a missing packaged copy is the normal case, logged nowhere).
    bool read = false;
    // Empty while read is true means the bytes were there but gave no sound; error then says why
    // and the reader logs it.
    std::optional<engine::AudioPcm> pcm;
    std::string error;
};

// Runs on a worker. The file comes first and fallback is used only when the file cannot be read;
// with neither, read stays false and the result is silent.
DecodedClip ReadAndDecode(const std::string& filePath, StorageManager::Bytes fallback,
                          engine::AudioType type) {
    DecodedClip result;
    StorageManager::Bytes bytes;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(filePath, error);
    // The size is asked before reading, so an oversized file is never loaded into memory. It
    // counts as read, which gets its error logged, and fallback is not tried.
    if (!error && size > engine::AudioClip::MaxFileBytes) {
        result.read = true;
        result.error = "larger than a sound file may be";
        return result;
    }
    // A failed size query, as for a missing file, skips the read and goes straight to fallback.
    if (!error) {
        bytes = engine::Files::ReadAllBytes(filePath);
    }
    if (!bytes) {
        bytes = std::move(fallback);
    }
    if (!bytes) {
        return result;
    }
    result.read = true;
    engine::AudioDecoder::Result decoded = engine::AudioDecoder::Decode(*bytes, type);
    result.pcm = std::move(decoded.pcm);
    result.error = std::move(decoded.error);
    return result;
}

} // namespace

// The queue exists from construction with empty settings, so _queue can be used before Use is
// called; without a configuration its limit is 5.
StorageManager::StorageManager() : _queue(std::make_shared<DownloadQueue>(DownloadQueue::Settings{})) {}

void StorageManager::Construct(engine::Container& container) {
    Use(container.Resolve<GameConfig>(), container.Resolve<CoroutineManager>(),
        container.Resolve<RuntimeGameConfig>(), container.Resolve<DatabaseManager>());
}

// Replaces the settings inside the existing queue, not the queue itself, so downloads already
// queued there carry on and the next ones see the new values.
void StorageManager::Use(const GameConfig* gameConfig, CoroutineManager* coroutineManager,
                         RuntimeGameConfig* runtimeGameConfig, const DatabaseManager* databaseManager) {
    DownloadQueue::Settings settings;
    settings.config = gameConfig;
    settings.runner = coroutineManager;
    if (databaseManager != nullptr) {
        settings.database = databaseManager->services();
    }
    // The database manager's own services win; the store and configuration passed in only fill the
    // gaps, including when there is no manager at all.
    if (settings.database.store == nullptr) {
        settings.database.store = runtimeGameConfig;
    }
    if (settings.database.config == nullptr) {
        settings.database.config = gameConfig;
    }
    _queue->SetSettings(std::move(settings));
}

std::string StorageManager::GetLocalPath(const std::string& path, const std::string& fileName) {
    // The path operator adds a separator only where needed: "/data/img" and "a.png" give
    // "/data/img/a.png". An absolute right-hand side would replace the left one, so callers pass
    // relative parts.
    return (std::filesystem::path(path) / fileName).string();
}

bool StorageManager::IsFileExists(const std::string& path) {
    return engine::Files::IsFile(path);
}

bool StorageManager::IsCached(const std::string& localFile) {
    // A dropped copy counts as not cached even while its file is still on disk, which sends the
    // next request to the download.
    return IsFileExists(localFile) && !CacheWrites::Shared().IsDropped(localFile);
}

bool StorageManager::DropCachedFile(const std::string& localFile) {
    // Goes through the same CacheWrites the download worker registers its writes with, so a write
    // of this file that is still pending is cancelled as well.
    return CacheWrites::Shared().Drop(localFile);
}

int StorageManager::TimeoutFor(Priority priority, int fallback) const {
    const GameConfig* config = _queue->settings().config;
    if (config == nullptr) {
        return fallback;
    }
    const int* found = config->Timeouts.Find(priority);
    // A configured value is used as it stands: an entry of 0 means no time-out, not the fallback.
    return found != nullptr ? *found : fallback;
}

// The flag in started must be the one the task sets in its first statement. The runner runs a task
// up to its first wait inside StartTask, so the flag tells right afterwards whether the task was
// taken.
void StorageManager::StartTask(engine::Task task, const std::shared_ptr<bool>& started,
                               const BytesCallback& callback) {
    CoroutineManager* runner = _queue->settings().runner.Get();
    if (runner == nullptr) {
        runner = CoroutineManager::Instance();
    }
    if (runner != nullptr) {
        runner->StartTask(std::move(task));
    }
    // Covers both a missing runner and one that refused the task. The task has not run in either
    // case, so the callback has not been called and is answered here.
    if (!*started) {
        DebugManager::LogError("StorageManager: no task runner");
        NetworkManager::Deliver(callback, std::nullopt);
    }
}

void StorageManager::GetFile(Priority priority, const std::string& path, const std::string& fileName,
                             bool compressed, BytesCallback callback) {
    // The name is joined to local folders and appended to the server's address, so it must be one
    // component; a refused name still gets its answer, nullopt.
    if (!engine::Files::IsSinglePathComponent(fileName)) {
        DebugManager::LogError("Refused file name: " + fileName);
        NetworkManager::Deliver(callback, std::nullopt);
        return;
    }
    auto started = std::make_shared<bool>(false);
    const int timeout = TimeoutFor(priority, DefaultFileTimeout);
    // The callback goes to both the task and StartTask, but only one uses it: the task if it
    // started, StartTask if not.
    StartTask(GetFileCoroutine(_queue, started, priority, path, fileName, compressed, timeout, callback),
              started, callback);
}

// Works as GetFile with no callback, which GetFileCoroutine takes as cache-only: it stops at an
// existing cache copy without reading it.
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

// Goes straight to the queue, without looking for a packaged or cached copy first. localFile is
// the key by which the queue joins requests, so calls for the same file must spell it the same
// way.
void StorageManager::LoadFileFromStorage(Priority priority, std::string directory, std::string fileName,
                                         std::string localFile, bool compressed, bool waitSaving, int timeout,
                                         BytesCallback callback) {
    if (!engine::Files::IsSinglePathComponent(fileName)) {
        DebugManager::LogError("Refused file name: " + fileName);
        NetworkManager::Deliver(callback, std::nullopt);
        return;
    }
    // Filled by position, so the order must follow the fields of DownloadFileInfo; swapping
    // compressed and waitSaving would still compile.
    DownloadFileInfo info{std::move(directory), std::move(fileName), std::move(localFile),
                          compressed,           waitSaving,          timeout,
                          std::move(callback)};
    _queue->LoadFileFromStorage(priority, std::move(info));
}

// Ends with callback when there are bytes. Otherwise badCallback runs if given, for a missing file
// as much as for a bad one, and callback gets nullopt only when there is no badCallback.
engine::Task StorageManager::GetLocalFileCoroutine(std::string path, std::string fileName, bool compressed,
                                                   BytesCallback callback,
                                                   std::function<void()> badCallback) {
    // Plain concatenation without a separator: callers here pass an empty text or the file prefix
    // as path and the full path as fileName.
    const std::string location = path + fileName;
    const std::string filePath = StripPrefix(location, "file://");
    struct Read {
        Bytes bytes;
        // A missing packaged copy is the normal case; only a file that is there and unusable is bad.
        bool bad = false;
    };
    // The file's existence is asked on the worker too: the main thread has a frame to keep.
    engine::WorkerResult<Read> read = engine::WorkerPool::Shared().Run([filePath, compressed]() -> Read {
        Read result;
        result.bytes = engine::Files::ReadAllBytes(filePath);
        if (result.bytes && compressed) {
            result.bytes = ClzfPlugin::Decompress(*result.bytes);
        }
        // An empty file, or one that unpacks to nothing, is treated as unreadable, so callers
        // never receive an empty vector.
        if (!result.bytes || result.bytes->empty()) {
            result.bytes.reset();
            // Asked only after a failed read, to tell a file that is there but unusable, which is
            // logged, from one that is simply absent.
            result.bad = engine::Files::IsFile(filePath);
        }
        return result;
    });
    co_await engine::WaitUntil([&read] { return read.IsDone(); });

    Bytes bytes;
    // A worker job that failed leaves bytes empty and so ends like an unreadable file.
    if (!read.IsFailed()) {
        if (std::optional<Read> taken = read.Take()) {
            bytes = std::move(taken->bytes);
            if (taken->bad) {
                DebugManager::LogError("Bad local file: " + location);
            }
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

// Tries the packaged copy, then the cache copy, then the download, and works from its parameters
// and the shared queue rather than from member data. The cache read is handed to a second task, so
// this one may end before the callback has run.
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
    // The lambda writes to a local of this frame, which is valid because the frame waits for the
    // nested task below. Packaged files are unpacked as asked, since they are stored in the same
    // form as the server's.
    engine::Task packagedRead = GetLocalFileCoroutine(
        "", packaged, compressed, [&packagedBytes](Bytes bytes) { packagedBytes = std::move(bytes); },
        nullptr);
    co_await std::move(packagedRead);
    if (packagedBytes) {
        NetworkManager::Deliver(callback, std::move(packagedBytes));
        co_return;
    }

    // Without a callback nobody wants the bytes, so an existing cache copy is enough and is not
    // opened to check it.
    const bool cacheOnly = !callback;
    const bool cached = IsCached(localFile);
    if (cacheOnly && cached) {
        co_return;
    }
    // Weak, because this function can outlive the task inside a pending cache read and must not
    // keep the queue alive from there.
    std::weak_ptr<DownloadQueue> weakQueue = queue;
    // Used both directly and as the failure action of the cache read, hence everything it needs is
    // copied in.
    auto download = [weakQueue, priority, directory, fileName, localFile, compressed, timeout, callback] {
        auto target = weakQueue.lock();
        if (!target) {
            // Once the queue has gone nothing can be downloaded, but the caller still gets an
            // answer.
            NetworkManager::Deliver(callback, std::nullopt);
            return;
        }
        // waitSaving is false: the bytes are handed over without waiting for the cache copy to be
        // written.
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
    // The queue looks for a runner itself and answers nullopt when it finds none, so the request
    // still ends.
    if (runner == nullptr) {
        download();
        co_return;
    }
    const std::string prefix =
        queue->settings().config != nullptr ? queue->settings().config->FilePrefix : "";
    // compressed is false here because the download writes its cache copy already unpacked;
    // unpacking it again would fail. The failure action also covers a copy that vanished after the
    // check above.
    runner->StartTask(GetLocalFileCoroutine(prefix, localFile, false, callback, download));
}

engine::AudioType StorageManager::ConfiguredAudioType() const {
    const GameConfig* config = _queue->settings().config;
    // Without a configuration, or with a name that does not parse, the decoder is given UNKNOWN
    // and the request goes on.
    if (config == nullptr) {
        return engine::AudioType::UNKNOWN;
    }
    const std::optional<engine::AudioType> type = engine::ParseAudioType(config->AudioType);
    if (!type) {
        DebugManager::LogWarning("Unknown audio type: " + config->AudioType);
        return engine::AudioType::UNKNOWN;
    }
    return *type;
}

std::string StorageManager::FilePrefix() const {
    const GameConfig* config = _queue->settings().config;
    return config != nullptr ? config->FilePrefix : "";
}

// Prefers the configured runner and falls back to the global one; the result can still be null, so
// callers check it.
CoroutineManager* StorageManager::RunnerOf(const DownloadQueue& queue) {
    CoroutineManager* runner = queue.settings().runner.Get();
    return runner != nullptr ? runner : CoroutineManager::Instance();
}

void StorageManager::GetAudioFile(Priority priority, const std::string& path, const std::string& fileName,
                                  bool compressed, ClipCallback callback) {
    // From here on callback is never empty, even if the caller's was, and may be called directly
    // from several places: only the first call counts.
    callback = DeliverOnce(std::move(callback)).callback;
    if (!engine::Files::IsSinglePathComponent(fileName)) {
        DebugManager::LogError("Refused file name: " + fileName);
        callback(nullptr);
        return;
    }
    auto started = std::make_shared<bool>(false);
    const int timeout = TimeoutFor(priority, DefaultAudioTimeout);
    CoroutineManager* runner = RunnerOf(*_queue);
    if (runner != nullptr) {
        // The audio type and the prefix are read now and copied into the task, so later changes of
        // the settings do not reach a request already under way.
        runner->StartTask(GetAudioFileCoroutine(_queue, started, priority, path, fileName, compressed,
                                                timeout, ConfiguredAudioType(), FilePrefix(), callback));
    }
    // The local copy of callback outlives the refused task, so the answer comes from here and not
    // from the delivery's destructor.
    if (!*started) {
        DebugManager::LogError("StorageManager: no task runner");
        callback(nullptr);
    }
}

void StorageManager::GetLocalAudioFile(const std::string& path, const std::string& fileName,
                                       ClipCallback callback, std::function<void()> badCallback) {
    // Both functions must come from one delivery; wrapping them separately would let a success and
    // a failure both be reported.
    ClipDelivery delivery = DeliverOnce(std::move(callback), std::move(badCallback));
    callback = std::move(delivery.callback);
    badCallback = std::move(delivery.badCallback);
    auto started = std::make_shared<bool>(false);
    CoroutineManager* runner = RunnerOf(*_queue);
    if (runner != nullptr) {
        runner->StartTask(ReadClipCoroutine(path + fileName, std::nullopt, ConfiguredAudioType(), callback,
                                            badCallback, started));
    }
    if (!*started) {
        DebugManager::LogError("StorageManager: no task runner");
        // Reports a task that did not start the same way ReadClipCoroutine reports a failed read.
        if (badCallback) {
            badCallback();
        } else {
            callback(nullptr);
        }
    }
}

// For callers that await the read themselves: they need no started flag, and there are no
// downloaded bytes to fall back on.
engine::Task StorageManager::GetLocalAudioFileCoroutine(std::string path, std::string fileName,
                                                        engine::AudioType type, ClipCallback callback,
                                                        std::function<void()> badCallback) {
    return ReadClipCoroutine(path + fileName, std::nullopt, type, std::move(callback), std::move(badCallback),
                             nullptr);
}

// Reads one sound and ends with the clip, with badCallback, or with null when no badCallback was
// given. The functions are held in the frame, so destroying the task in the middle of a read
// releases them and lets a delivery made by DeliverOnce answer null.
engine::Task StorageManager::ReadClipCoroutine(std::string location, Bytes fallback, engine::AudioType type,
                                               ClipCallback callback, std::function<void()> badCallback,
                                               std::shared_ptr<bool> started) {
    // Null when the task is awaited by another one; set only for callers that must know whether
    // the runner took it.
    if (started) {
        *started = true;
    }
    const std::string filePath = StripPrefix(location, "file://");
    // Decoding runs on the worker; the clip itself is an engine object and is made here, on the main thread.
    engine::WorkerResult<DecodedClip> work =
        engine::WorkerPool::Shared().Run([filePath, fallback = std::move(fallback), type]() mutable {
            return ReadAndDecode(filePath, std::move(fallback), type);
        });
    co_await engine::WaitUntil([&work] { return work.IsDone(); });

    std::shared_ptr<engine::AudioClip> clip;
    if (work.IsFailed()) {
        DebugManager::LogError("Bad local audio file: " + location);
        DebugManager::LogError(work.Error());
    } else if (std::optional<DecodedClip> decoded = work.Take(); decoded && decoded->read) {
        if (decoded->pcm) {
            // The clip is named after the file without folder and extension: "/data/audio/cat.ogg"
            // gives "cat".
            clip = engine::Object::Create<engine::AudioClip>(std::filesystem::path(filePath).stem().string(),
                                                             std::move(*decoded->pcm));
        } else {
            DebugManager::LogError("Bad local audio file: " + location);
            DebugManager::LogError(decoded->error);
        }
    }
    // A missing file and an undecodable one end alike here; they differ only in what was logged
    // above.
    if (clip) {
        NetworkManager::Deliver(callback, std::move(clip));
    } else if (badCallback) {
        NetworkManager::Deliver(badCallback);
    } else {
        NetworkManager::Deliver(callback, nullptr);
    }
}

// Callback of a finished sound download: turns the bytes into a clip by starting a new read of the
// cache file. It runs inside the queue's Finish, so it starts a task and does not wait for it.
void StorageManager::ReadDownloadedClip(const std::weak_ptr<DownloadQueue>& queue, std::string location,
                                        Bytes bytes, engine::AudioType type, ClipCallback callback) {
    // A failed download leaves nothing new to read; this also runs while a runner is being torn down, when
    // no task may start.
    if (!bytes || bytes->empty()) {
        NetworkManager::Deliver(callback, nullptr);
        return;
    }
    auto target = queue.lock();
    // If the queue has gone in the meantime the global runner takes over, so a clip that was
    // downloaded can still be read.
    CoroutineManager* runner = target ? RunnerOf(*target) : CoroutineManager::Instance();
    auto started = std::make_shared<bool>(false);
    if (runner != nullptr) {
        // The cache copy was written before the download ended (waitSaving); the downloaded bytes stand in
        // only when that write failed, which is a warning and must not lose the clip.
        runner->StartTask(
            ReadClipCoroutine(std::move(location), std::move(bytes), type, callback, nullptr, started));
    }
    if (!*started) {
        NetworkManager::Deliver(callback, nullptr);
    }
}

// Same order of places as GetFileCoroutine, but each copy must also decode to count as found.
// callback is expected to come from DeliverOnce: copies of it sit in the cache read, the download
// and the read after it, and whichever finishes first answers.
engine::Task StorageManager::GetAudioFileCoroutine(std::shared_ptr<DownloadQueue> queue,
                                                   std::shared_ptr<bool> started, Priority priority,
                                                   std::string path, std::string fileName, bool compressed,
                                                   int timeout, engine::AudioType type, std::string prefix,
                                                   ClipCallback callback) {
    *started = true;
    const std::string packaged =
        GetLocalPath(GetLocalPath(engine::Application::streamingAssetsPath(), path), fileName);
    const std::string directory = GetLocalPath(engine::Application::persistentDataPath(), path);
    const std::string localFile = GetLocalPath(directory, fileName);

    std::shared_ptr<engine::AudioClip> packagedClip;
    // The packaged sound is decoded as it is stored; compressed is used only for the download.
    engine::Task packagedRead = GetLocalAudioFileCoroutine(
        "", packaged, type,
        [&packagedClip](std::shared_ptr<engine::AudioClip> clip) { packagedClip = std::move(clip); },
        nullptr);
    co_await std::move(packagedRead);
    if (packagedClip) {
        NetworkManager::Deliver(callback, std::move(packagedClip));
        co_return;
    }

    std::weak_ptr<DownloadQueue> weakQueue = queue;
    // Carries the type and the prefix as well, because the downloaded file is read back and
    // decoded with them.
    auto download = [weakQueue, priority, directory, fileName, localFile, compressed, timeout, type, prefix,
                     callback] {
        auto target = weakQueue.lock();
        if (!target) {
            NetworkManager::Deliver(callback, nullptr);
            return;
        }
        auto readBack = [weakQueue, location = prefix + localFile, type, callback](Bytes bytes) {
            ReadDownloadedClip(weakQueue, location, std::move(bytes), type, callback);
        };
        // waitSaving is true, unlike for plain files: the read that follows opens the cache file,
        // so the write must be over before the callback runs.
        target->LoadFileFromStorage(priority, DownloadFileInfo{directory, fileName, localFile, compressed,
                                                               true, timeout, std::move(readBack)});
    };
    if (!IsCached(localFile)) {
        download();
        co_return;
    }
    // The cache copy is read on its own task; one that fails to read or decode is downloaded again and
    // replaced.
    CoroutineManager* runner = RunnerOf(*queue);
    // A second flag is needed, since started is already true for this task and says nothing about
    // the cache read.
    auto cacheStarted = std::make_shared<bool>(false);
    if (runner != nullptr) {
        // The download is the failure action, so a copy that is missing, too large or undecodable
        // leads to a fresh one instead of a null clip.
        runner->StartTask(
            ReadClipCoroutine(prefix + localFile, std::nullopt, type, callback, download, cacheStarted));
    }
    // A read that never started has called neither function, so the download takes over the
    // request.
    if (!*cacheStarted) {
        download();
    }
}
