/*
 * Fetches game files and turns them into textures, scene objects, number models and audio, and
 * also stores and deletes the player's thumbnails. Texture requests wait in a queue by key until
 * their bytes arrive, are decoded one at a time by a coroutine, and end in a table of
 * reference-counted textures that UnloadImageTexture empties again. The queue, the running request
 * and the table are reached through a Shared block, which lets fetches and decodes finish after
 * the manager is gone. Use has to supply the configuration and services before anything is loaded.
 */
#include "core/files/FileManager.h"

#include "core/config/GameConfig.h"
#include "core/debug/DebugManager.h"
#include "core/models/ImageModel.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/di/Container.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/WorkerPool.h"
#include "engine/platform/archive/ContentArchive.h"
#include "engine/platform/nrbf/Serialization.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/tasks/Awaitables.h"

#include <cmath>
#include <exception>

namespace {

// A function-local static is built on first use and is common to every FileManager in the process.
std::vector<std::string>& LoadedArchives() {
    static std::vector<std::string> names;
    return names;
}

// The result is relative: code that touches the disk puts persistentDataPath and a slash in front
// of it.
std::string Join(const std::string& a, const std::string& b) {
    return StorageManager::GetLocalPath(a, b);
}

// Several callers may wait for one texture, so an exception from one callback is logged here and
// the others still get their answer. The texture is null when the load failed.
void Deliver(const FileManager::TextureCallback& callback,
             const std::shared_ptr<engine::Texture2D>& texture) {
    if (!callback) {
        return;
    }
    try {
        callback(texture);
    } catch (const std::exception& exception) {
        DebugManager::LogException(exception);
    }
}

} // namespace

FileManager::~FileManager() {
    // A decode coroutine holds its own reference to the Shared block and can outlive the manager.
    // It reads this flag after its wait and then ends without calling the remaining callbacks.
    _shared->alive = false;
}

void FileManager::Construct(engine::Container& container) {
    Use(container.Resolve<GameConfig>(), container.Resolve<RuntimeGameConfig>(),
        container.TryResolve<CoroutineManager>(), container.Resolve<StorageManager>());
}

void FileManager::Use(const GameConfig* gameConfig, RuntimeGameConfig* runtimeGameConfig,
                      CoroutineManager* coroutineManager, StorageManager* storageManager) {
    _gameConfig = gameConfig;
    _runtimeGameConfig = runtimeGameConfig;
    _coroutineManager = coroutineManager;
    _storageManager = storageManager;
    // The decode queue runs without a FileManager pointer, so it needs its own copy of the runner.
    _shared->runner = coroutineManager;
}

// An installed file source takes precedence over the storage manager. With neither, the callback
// gets an empty result before Fetch returns, so callers must have their own state ready before
// calling.
void FileManager::Fetch(Priority priority, const std::string& path, const std::string& fileName,
                        bool compressed, StorageManager::BytesCallback callback) {
    if (_fileSource) {
        _fileSource(priority, path, fileName, compressed, std::move(callback));
    } else if (_storageManager != nullptr) {
        _storageManager->GetFile(priority, path, fileName, compressed, std::move(callback));
    } else {
        DebugManager::LogError("FileManager: no file source");
        if (callback) {
            callback(std::nullopt);
        }
    }
}

void FileManager::Start(engine::Task task) {
    CoroutineManager* runner =
        _coroutineManager != nullptr ? _coroutineManager : CoroutineManager::Instance();
    if (runner != nullptr) {
        runner->StartTask(std::move(task));
    } else {
        DebugManager::LogError("FileManager: no task runner");
    }
}

// --- Textures ---

FileManager::RequestId FileManager::LoadTexture(const std::string& key, const std::string& path,
                                                const std::string& fileName, bool compressed,
                                                engine::TextureFormat textureFormat, std::array<int, 2> size,
                                                TextureCallback callback) {
    if (auto it = _loadedTextures.find(key); it != _loadedTextures.end()) {
        // Count is the number of holders. Each load that delivers a texture adds one, to be given
        // back by one UnloadImageTexture call.
        ++it->second.Count;
        Deliver(callback, it->second.Texture);
        // The callback has already run at this point, so there is no request left to stop.
        return 0;
    }
    // The request is registered now (bytes still unknown) so that it can be stopped while fetching.
    const RequestId id = Enqueue(key, std::nullopt, textureFormat, size, std::move(callback));
    // A weak reference, so that an outstanding fetch does not keep the Shared block alive.
    std::weak_ptr<Shared> weak = _shared;
    // Each call starts its own fetch, even when it has joined a waiting request for the same key;
    // the first answer to arrive supplies the bytes.
    Fetch(Priority::Image, path, fileName, compressed, [weak, key](Bytes bytes) {
        auto shared = weak.lock();
        if (!shared || !shared->alive) {
            return;
        }
        // No entry is found when all requests for the key were stopped or when it is already being
        // decoded; late bytes are then dropped. Bytes that are already set are not replaced.
        if (auto* pending = shared->queue.Find(key); pending != nullptr && !(*pending)->Bytes) {
            (*pending)->Bytes = std::move(bytes);
            // An unset Bytes means "still fetching" and would keep the request waiting, whereas an
            // empty vector means "finished without data" and lets it through to the decoder.
            if (!(*pending)->Bytes || (*pending)->Bytes->empty()) {
                // A missing file still ends every waiting request, with null.
                (*pending)->Bytes = std::vector<std::uint8_t>{};
            }
        }
        LoadNextTextureFromBytes(shared);
    });
    return id;
}

// With an empty name or no configuration nothing is loaded and the callback is not called. The
// request id is not passed on, so the caller has none to give to StopLoadingTexture.
void FileManager::LoadCategoryTexture(const std::string& key, const std::string& fileName,
                                      std::array<int, 2> size, engine::TextureFormat format,
                                      TextureCallback callback) {
    if (fileName.empty() || _gameConfig == nullptr) {
        return;
    }
    LoadTexture(key, _gameConfig->GetCategoryPath(), fileName, true, format, size, std::move(callback));
}

// Differs from LoadCategoryTexture only in the folder.
void FileManager::LoadCollectionTexture(const std::string& key, const std::string& fileName,
                                        std::array<int, 2> size, engine::TextureFormat format,
                                        TextureCallback callback) {
    if (fileName.empty() || _gameConfig == nullptr) {
        return;
    }
    LoadTexture(key, _gameConfig->GetCollectionPath(), fileName, true, format, size, std::move(callback));
}

void FileManager::LoadMusicTexture(const std::string& key, const std::string& fileName,
                                   TextureCallback callback) {
    if (_gameConfig == nullptr) {
        return;
    }
    // Equal sides make RawTextureSize work out the side from the byte count, so 0 by 0 still
    // decodes for the formats it covers: 30000 bytes of RGB24 give 100 by 100.
    std::array<int, 2> size{0, 0};
    if (_gameConfig->MusicImageSize.size() >= 2) {
        size = {_gameConfig->MusicImageSize[0], _gameConfig->MusicImageSize[1]};
    }
    // A format name that TextureFormatByName does not know falls back to RGB24.
    const auto format =
        TextureFormatByName(_gameConfig->MusicImageFormat).value_or(engine::TextureFormat::RGB24);
    LoadTexture(key, _gameConfig->GetMusicsPath(), fileName, true, format, size, std::move(callback));
}

// Answers through one of two callbacks: a texture that is already loaded goes to textureCallback
// and gains a holder, otherwise the raw bytes go to callback. Nothing is decoded or queued under
// the key here. Without a configuration, or for a mode with no folder below, neither is called.
void FileManager::LoadCollectionPreviewTexture(const std::string& key, GameEnums::ImageListMode type,
                                               const std::string& fileName, BytesCallback callback,
                                               TextureCallback textureCallback) {
    if (auto it = _loadedTextures.find(key); it != _loadedTextures.end()) {
        ++it->second.Count;
        Deliver(textureCallback, it->second.Texture);
        return;
    }
    if (_gameConfig == nullptr) {
        return;
    }
    std::string folder;
    switch (type) {
    case GameEnums::ImageListMode::Categories:
        folder = _gameConfig->GetCategoryPath();
        break;
    case GameEnums::ImageListMode::OurGames:
        folder = _gameConfig->GetOurGamesPath();
        break;
    case GameEnums::ImageListMode::Collections:
        folder = _gameConfig->GetCollectionPath();
        break;
    default:
        return;
    }
    Fetch(Priority::Image, folder, fileName, true, [callback = std::move(callback)](Bytes bytes) {
        if (callback) {
            callback(std::move(bytes));
        }
    });
}

FileManager::RequestId FileManager::LoadTextureFromBytes(const std::string& key, Bytes bytes,
                                                         engine::TextureFormat textureFormat,
                                                         std::array<int, 2> size, TextureCallback callback) {
    // Unset bytes would read as "still fetching", and no fetch is under way to fill them in. An
    // empty vector lets the request finish with a null texture.
    if (!bytes) {
        bytes = std::vector<std::uint8_t>{};
    }
    return Enqueue(key, std::move(bytes), textureFormat, size, std::move(callback));
}

// Joins a waiting request for the same key or creates one. Count goes up with each callback, so
// two calls for one key give one decode, two callbacks and a texture with two holders. The format
// and size of the first call stand; those of a joining call are ignored. A request already being
// decoded is no longer in the queue, so the same key then gets a second entry, which Decode
// merges.
FileManager::RequestId FileManager::Enqueue(const std::string& key, Bytes bytes,
                                            engine::TextureFormat textureFormat, std::array<int, 2> size,
                                            TextureCallback callback) {
    const RequestId id = _shared->nextId++;
    if (auto* pending = _queueLoadingImages.Find(key)) {
        (*pending)->Callbacks.emplace_back(id, std::move(callback));
        ++(*pending)->Count;
        // Bytes passed to LoadTextureFromBytes can complete a request that is still fetching.
        if (!(*pending)->Bytes && bytes) {
            (*pending)->Bytes = std::move(bytes);
        }
    } else {
        auto request = std::make_shared<LoadingImage>();
        request->Key = key;
        request->Bytes = std::move(bytes);
        request->TextureFormat = textureFormat;
        request->Size = size;
        request->Callbacks.emplace_back(id, std::move(callback));
        request->Count = 1;
        _queueLoadingImages.Set(key, std::move(request));
    }
    // Starts decoding if nothing is running and some request has its bytes; otherwise this has no
    // effect, and a later arrival or the end of the running decode picks the request up.
    LoadNextTextureFromBytes(_shared);
    return id;
}

// Withdraws a single caller; others waiting for the same key keep their place. Once the texture
// has been delivered the callback is gone from the request, so a stop finds nothing and the holder
// has to use UnloadImageTexture.
void FileManager::StopLoadingTexture(const std::string& key, RequestId request) {
    auto withdraw = [request](LoadingImage& image) {
        for (auto it = image.Callbacks.begin(); it != image.Callbacks.end(); ++it) {
            if (it->first == request) {
                image.Callbacks.erase(it);
                // Callback and count go together, because Count becomes the number of holders of
                // the finished texture.
                --image.Count;
                return true;
            }
        }
        return false;
    };
    // One key can be both queued and running, so the queue is searched first and the running
    // request only if the id was not found there.
    if (auto* pending = _queueLoadingImages.Find(key)) {
        if (withdraw(**pending)) {
            if ((*pending)->Count <= 0) {
                _queueLoadingImages.Remove(key);
            }
            return;
        }
    }
    if (_running && _running->Key == key) {
        // The running request stays in place even at zero, because its coroutine is working on it;
        // Decode then does not store the texture.
        withdraw(*_running);
    }
}

void FileManager::UnloadImageTexture(const std::string& key) {
    auto it = _loadedTextures.find(key);
    if (it == _loadedTextures.end()) {
        return;
    }
    // With two holders the first call leaves 1 and the second reaches 0 and destroys the texture.
    if (--it->second.Count <= 0) {
        // Destroyed before the erase, which invalidates the iterator.
        engine::Object::DestroyImmediate(it->second.Texture.get());
        _loadedTextures.erase(it);
    }
}

// Counts holders of a finished texture; requests still waiting or decoding do not show up here.
int FileManager::TextureCount(const std::string& key) const {
    auto it = _loadedTextures.find(key);
    return it == _loadedTextures.end() ? 0 : it->second.Count;
}

std::array<int, 2> FileManager::RawTextureSize(engine::TextureFormat format, std::array<int, 2> size,
                                               std::size_t length) {
    // Unequal sides are used as given. Equal sides are only nominal and are worked out again from
    // the data: with 512 by 512 given, 32768 bytes of ETC2_RGB make 65536 pixels, hence 256 by
    // 256.
    if (size[0] != size[1]) {
        return size;
    }
    // Single precision, truncated: ETC2 RGB holds half a byte per pixel, ETC2 RGBA8 one byte.
    const auto l = static_cast<float>(length);
    float area = 0.0f;
    switch (format) {
    case engine::TextureFormat::RGB24:
        area = l / 3.0f;
        break;
    case engine::TextureFormat::RGBA32:
        area = l / 4.0f;
        break;
    case engine::TextureFormat::ETC2_RGB:
        area = l * 2.0f;
        break;
    case engine::TextureFormat::ETC2_RGBA8:
        area = l;
        break;
    // Formats without a case, such as Alpha8, keep the given size.
    default:
        return size;
    }
    // Truncation can yield a side that does not account for all bytes: 100 bytes of RGB24 give
    // 33.3 pixels and a side of 5, which needs only 75. Decode compares the two lengths and
    // refuses such data.
    const int side = static_cast<int>(std::sqrt(area));
    return {side, side};
}

// The match is exact and case-sensitive; an unknown name gives an empty result and the caller
// picks the default.
std::optional<engine::TextureFormat> FileManager::TextureFormatByName(std::string_view name) {
    using engine::TextureFormat;
    static constexpr std::pair<std::string_view, TextureFormat> Names[] = {
        {"Alpha8", TextureFormat::Alpha8},
        {"RGB24", TextureFormat::RGB24},
        {"RGBA32", TextureFormat::RGBA32},
        {"ETC2_RGB", TextureFormat::ETC2_RGB},
        {"ETC2_RGBA8", TextureFormat::ETC2_RGBA8}};
    for (const auto& [text, format] : Names) {
        if (text == name) {
            return format;
        }
    }
    return std::nullopt;
}

// Keeps at most one decode going: it returns at once while a request is running. It is called
// whenever that could change, after a request is queued, after bytes arrive and after a decode
// ends.
void FileManager::LoadNextTextureFromBytes(const std::shared_ptr<Shared>& shared) {
    if (!shared->alive || shared->running || shared->queue.Empty()) {
        return;
    }
    // The first request whose bytes have arrived (a request still fetching waits its turn).
    for (auto it = shared->queue.begin(); it != shared->queue.end(); ++it) {
        // Requests are passed over while their bytes are missing, so a slow fetch does not hold up
        // those behind it.
        if (!it->second->Bytes) {
            continue;
        }
        // The request is taken over before the erase drops the queue's reference. The erase also
        // invalidates the iterator, so both paths below return instead of going on with the loop.
        shared->running = it->second;
        shared->queue.Erase(it);
        CoroutineManager* runner = shared->runner != nullptr ? shared->runner : CoroutineManager::Instance();
        if (runner == nullptr) {
            DebugManager::LogError("FileManager: no task runner");
            // Moving the pointer out clears the running slot before the callbacks are called, so a
            // load started from one of them is not blocked.
            auto request = std::move(shared->running);
            for (auto& [id, callback] : request->Callbacks) {
                Deliver(callback, nullptr);
            }
            return;
        }
        runner->StartTask(DecodeCoroutine(shared, shared->running));
        return;
    }
}

void FileManager::Decode(Shared& shared, LoadingImage& request) {
    // Happens when the key was queued again while its first decode was running. The finished
    // texture is reused and the new callers are added as holders.
    if (auto it = shared.loadedTextures.find(request.Key); it != shared.loadedTextures.end()) {
        it->second.Count += request.Count;
        return;
    }
    // DecodeCoroutine has checked that the bytes are set and not empty, which this dereference
    // relies on.
    const std::vector<std::uint8_t>& bytes = *request.Bytes;
    const auto [width, height] = RawTextureSize(request.TextureFormat, request.Size, bytes.size());
    const std::size_t expected = engine::RawDataSize(request.TextureFormat, width, height);
    if (width <= 0 || height <= 0 || bytes.size() != expected) {
        // Checked before the upload: a texture of the wrong size would show garbage or nothing.
        DebugManager::LogErrorFormat("FileManager: texture {0} has {1} bytes, {2}x{3} needs {4}", request.Key,
                                     bytes.size(), width, height, expected);
        return;
    }
    auto texture = engine::Object::Create<engine::Texture2D>(width, height, request.TextureFormat, false);
    texture->LoadRawTextureData(bytes);
    texture->SetName(request.Key);
    texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    texture->Apply();
    // All callers may have withdrawn while the coroutine waited. An entry with zero holders would
    // stay in the table with nobody to unload it.
    if (request.Count > 0) {
        shared.loadedTextures[request.Key] = ImageTexture{request.Count, std::move(texture)};
    }
}

// Both parameters are taken by value, so the coroutine frame keeps the state and the request alive
// across its waits.
engine::Task FileManager::DecodeCoroutine(std::shared_ptr<Shared> shared,
                                          std::shared_ptr<LoadingImage> request) {
    // This wait lets LoadTexture return its request id before the callback runs, and leaves a
    // frame in which the request can still be stopped.
    co_await engine::NextFrame{};
    if (shared->alive) {
        if (request->Bytes && !request->Bytes->empty()) {
            Decode(*shared, *request);
        }
        std::shared_ptr<engine::Texture2D> texture;
        // Looked up again rather than returned by Decode: a missing entry covers missing bytes and
        // a refused size alike.
        if (auto it = shared->loadedTextures.find(request->Key);
            it != shared->loadedTextures.end() && request->Count > 0) {
            texture = it->second.Texture;
        }
        // Every callback still registered ends with the texture or, on failure, null.
        auto callbacks = std::move(request->Callbacks);
        for (auto& [id, callback] : callbacks) {
            Deliver(callback, texture);
        }
    }
    // The running slot is still taken during this wait, so the next decode does not begin in the
    // same frame.
    co_await engine::NextFrame{};
    if (shared->running == request) {
        shared->running.reset();
    }
    LoadNextTextureFromBytes(shared);
}

// --- Thumbnails ---

std::string FileManager::UserScreenshotFolder() const {
    return _gameConfig != nullptr ? _gameConfig->GetScreenshotPath(true) : std::string();
}

// A name with a folder part counts as not found, which keeps the lookup inside the thumbnail
// folder.
bool FileManager::CheckUserScreenshot(const std::string& fileName) const {
    if (!engine::Files::IsSinglePathComponent(fileName)) {
        return false;
    }
    return engine::Files::IsFile(engine::Application::persistentDataPath() + "/" + UserScreenshotFolder() +
                                 "/" + fileName);
}

// Chooses between the player's own thumbnail and the default preview; the flag passed to the
// callback is true for the player's. The player's file is considered only while imageKey is in
// progress. If it is absent then, ignoreDefault ends the call with no callback; for an image not
// in progress ignoreDefault has no effect. Loaded textures are looked up by fileName, not by
// imageKey.
void FileManager::LoadScreenshotFile(const std::string& imageKey, const std::string& fileName,
                                     bool ignoreDefault, ScreenshotCallback callback,
                                     TextureCallback textureCallback) {
    // Covers this call and callbacks that run within it; a callback that arrives later runs
    // outside this block.
    try {
        if (auto it = _loadedTextures.find(fileName); it != _loadedTextures.end()) {
            ++it->second.Count;
            Deliver(textureCallback, it->second.Texture);
            return;
        }
        if (_gameConfig == nullptr) {
            return;
        }
        if (_runtimeGameConfig != nullptr && _runtimeGameConfig->CheckInProgress(imageKey)) {
            if (CheckUserScreenshot(fileName)) {
                // A user thumbnail that cannot be read answers null as the player's own: the caller must
                // not replace it by the default preview (and save that over it).
                Fetch(Priority::Preview, UserScreenshotFolder() + "/", fileName, true,
                      [callback](Bytes bytes) {
                          if (callback) {
                              callback(std::move(bytes), true);
                          }
                      });
                return;
            }
            if (ignoreDefault) {
                return;
            }
        }
        Fetch(Priority::Preview, _gameConfig->GetScreenshotPath(false) + "/", fileName, true,
              [callback](Bytes bytes) {
                  if (callback) {
                      callback(std::move(bytes), false);
                  }
              });
    } catch (const std::exception& exception) {
        DebugManager::LogException(exception);
    }
}

// The file holds bare pixel data without size or format, so whoever loads it has to supply both. A
// null texture goes on as unset bytes, which the other overload answers with an empty path.
void FileManager::SaveScreenshot(const std::string& fileName, const engine::Texture2D* texture,
                                 PathCallback callback) {
    Bytes bytes;
    if (texture != nullptr) {
        bytes = texture->GetRawTextureData();
    } else {
        DebugManager::LogError("FileManager.SaveScreenshot: no texture");
    }
    SaveScreenshot(fileName, std::move(bytes), std::move(callback));
}

void FileManager::SaveScreenshot(const std::string& fileName, Bytes bytes, PathCallback callback) {
    if (!bytes || bytes->empty() || !engine::Files::IsSinglePathComponent(fileName)) {
        // Only a refused name is logged here; missing or empty bytes just answer with an empty
        // path.
        if (bytes && !bytes->empty()) {
            DebugManager::LogErrorFormat("FileManager.SaveScreenshot: refused file name \"{0}\"", fileName);
        }
        if (callback) {
            callback(std::nullopt);
        }
        return;
    }
    // The folder is worked out here, so the worker thread gets plain strings and does not read the
    // configuration.
    const std::string folder = engine::Application::persistentDataPath() + "/" + UserScreenshotFolder() + "/";
    Start(SaveScreenshotCoroutine(folder, fileName, std::move(*bytes), std::move(callback)));
}

engine::Task FileManager::SaveScreenshotCoroutine(std::string folder, std::string fileName,
                                                  std::vector<std::uint8_t> bytes, PathCallback callback) {
    // The job owns copies of the paths and the bytes, and so depends on neither the manager nor
    // the coroutine frame.
    auto result = engine::WorkerPool::Shared().Run([folder, fileName, data = std::move(bytes)]() {
        CreateDirectory(folder);
        return engine::Files::WriteAllBytes(folder + fileName, data);
    });
    // Polled once per frame instead of blocking, so the callback runs in the coroutine and not on
    // the worker thread.
    while (!result.IsDone()) {
        co_await engine::NextFrame{};
    }
    // An empty result from the pool is treated like a failed write.
    const std::optional<bool> written = result.Take();
    if (!callback) {
        co_return;
    }
    // A failed write reports failure, not a path to a file that is not there.
    if (written && *written) {
        callback(folder + fileName);
    } else {
        DebugManager::LogErrorFormat("FileManager.SaveScreenshot: could not write {0}{1}", folder, fileName);
        callback(std::nullopt);
    }
}

void FileManager::DeleteScreenshot(const std::string& fileName) {
    if (fileName.empty() || !engine::Files::IsSinglePathComponent(fileName)) {
        return;
    }
    const std::string path =
        engine::Application::persistentDataPath() + "/" + UserScreenshotFolder() + "/" + fileName;
    // A file that does not exist is not an error; only a failed delete is logged.
    if (engine::Files::Exists(path) && !engine::Files::Delete(path)) {
        DebugManager::LogErrorFormat("FileManager: could not delete {0}", path);
    }
}

// --- Archives ---

void FileManager::UnloadAllAssetBundles(bool /*unloadAllLoadedObjects*/) {
    // Instances own their meshes and textures, so dropping the templates is all there is to unload.
    for (const std::string& name : LoadedArchives()) {
        engine::Templates::Unregister(name);
    }
    LoadedArchives().clear();
}

void FileManager::LoadImageAsset(const std::string& fileName, engine::Vector2 position,
                                 ObjectCallback callback) {
    if (_gameConfig == nullptr) {
        if (callback) {
            callback(nullptr);
        }
        return;
    }
    // The final true drops all registered templates before this image is built, while banners pass
    // false and leave them in place.
    LoadAsset(_gameConfig->GetImagesBundlePath(), fileName, false, position, std::move(callback), true);
}

void FileManager::LoadTopBannersAsset(const std::string& fileName, ObjectCallback callback) {
    if (_gameConfig == nullptr) {
        if (callback) {
            callback(nullptr);
        }
        return;
    }
    LoadAsset(_gameConfig->GetTopBannersBundlePath(), fileName, false, engine::Vector2{}, std::move(callback),
              false);
}

void FileManager::LoadAsset(const std::string& path, const std::string& fileName, bool compressed,
                            engine::Vector2 position, ObjectCallback callback, bool unloadedAllAssetBundles) {
    // The same relative path later names the template and locates the cached copy to delete if the
    // load fails.
    const std::string filePath = Join(path, fileName);
    Fetch(Priority::Asset, path, fileName, compressed,
          [this, filePath, position, callback, unloadedAllAssetBundles](Bytes bytes) {
              Start(CreateObjectFromFile(std::move(bytes), filePath, position, callback,
                                         unloadedAllAssetBundles));
          });
}

// Builds an instance from an archive and always ends at the callback check, with null on failure.
// Missing bytes, an unreadable archive and a tree that cannot be built all share the failure
// branch; error says which it was.
engine::Task FileManager::CreateObjectFromFile(Bytes bytes, std::string filePath, engine::Vector2 position,
                                               ObjectCallback callback, bool unloadedAllAssetBundles) {
    engine::GameObject* instance = nullptr;
    std::string error = "no bytes";
    if (bytes && !bytes->empty()) {
        if (unloadedAllAssetBundles) {
            UnloadAllAssetBundles(true);
        }
        co_await engine::NextFrame{};
        auto archive = engine::ContentArchive::Load(*bytes);
        if (!archive) {
            error = archive.error();
        } else {
            // One template per load: the name is only a handle between here and Instantiate.
            static int serial = 0;
            // The serial number keeps names distinct when one file is loaded twice, for instance
            // "archive:dir/a#1" and "archive:dir/a#2".
            const std::string name = "archive:" + filePath + "#" + std::to_string(++serial);
            engine::ContentArchive::RegisterTemplate(name, std::move(archive).value());
            LoadedArchives().push_back(name);
            instance = engine::Instantiate(name, nullptr, engine::Vector3(position.x, position.y, 0.0f));
            // The template is needed only for the one Instantiate call. There is no wait between
            // registering and removing it, so no other coroutine on this thread comes in between.
            engine::Templates::Unregister(name);
            std::erase(LoadedArchives(), name);
            if (instance == nullptr) {
                error = "the archive's tree could not be built";
            }
        }
    }
    if (instance == nullptr) {
        // A cached copy that does not load is deleted so that the next load fetches it again.
        const std::string cached = engine::Application::persistentDataPath() + "/" + filePath;
        if (!StorageManager::DropCachedFile(cached)) {
            DebugManager::LogErrorFormat("FileManager: could not delete {0}", cached);
        }
        DebugManager::LogErrorFormat("Failed CreateObjectFromFile {0}: {1}", filePath, error);
    }
    if (callback) {
        callback(instance);
    }
}

// Goes straight to the storage manager, so a file source installed for Fetch does not serve audio.
void FileManager::LoadAudio(const std::string& fileName, StorageManager::ClipCallback callback) {
    if (_storageManager == nullptr || _gameConfig == nullptr) {
        if (callback) {
            callback(nullptr);
        }
        return;
    }
    _storageManager->GetAudioFile(Priority::Audio, _gameConfig->GetMusicsPath(), fileName, false,
                                  std::move(callback));
}

void FileManager::LoadNumbers(const std::string& fileName, NumbersCallback callback) {
    if (fileName.empty() || _gameConfig == nullptr) {
        return;
    }
    // The cached path is worked out now and captured by value, so the answer needs no access to
    // the manager when it comes.
    Fetch(Priority::Numbers, _gameConfig->GetNumbersPath(), fileName, false,
          [fileName,
           cached = engine::Application::persistentDataPath() + "/" +
                    Join(_gameConfig->GetNumbersPath(), fileName),
           callback = std::move(callback)](Bytes bytes) {
              auto numbers = ReadNumbers(fileName, bytes);
              // Only data that arrived and could not be read condemns the cached copy; a fetch
              // that brought nothing leaves it alone.
              if (!numbers && bytes && !bytes->empty() && !StorageManager::DropCachedFile(cached)) {
                  // A cached copy that does not read is deleted so that the next load fetches it again.
                  DebugManager::LogErrorFormat("FileManager: could not delete {0}", cached);
              }
              if (callback) {
                  callback(std::move(numbers));
              }
          });
}

std::optional<NumbersModel> FileManager::ReadNumbers(const std::string& fileName, const Bytes& bytes) {
    // Missing data is passed over quietly here, while data that cannot be read is logged with the
    // reason.
    if (!bytes || bytes->empty()) {
        return std::nullopt;
    }
    auto result = engine::nrbf::ReadBinary<NumbersModel>(*bytes);
    if (!result) {
        DebugManager::LogErrorFormat("FileManager.LoadNumbers {0}: {1}", fileName, result.error());
        return std::nullopt;
    }
    return std::move(result.value());
}

// Uses the same folder and compression flag as LoadImageAsset. The other Cache methods pair up
// with LoadNumbers, LoadAudio and LoadTopBannersAsset in the same way; change both sides of a pair
// together.
void FileManager::CacheImageAsset(const std::string& fileName) {
    if (_gameConfig != nullptr) {
        CacheAsset(_gameConfig->GetImagesBundlePath(), fileName, false);
    }
}

void FileManager::CacheImageNumbers(const std::string& fileName) {
    if (_gameConfig != nullptr) {
        CacheAsset(_gameConfig->GetNumbersPath(), fileName, false);
    }
}

// Fetches the audio only. LoadMusicTexture reads pictures from the same folder, but with the
// compressed flag set.
void FileManager::CacheMusic(const std::string& fileName) {
    if (_gameConfig != nullptr) {
        CacheAsset(_gameConfig->GetMusicsPath(), fileName, false);
    }
}

void FileManager::CacheTopBanners(const std::string& fileName) {
    if (_gameConfig != nullptr) {
        CacheAsset(_gameConfig->GetTopBannersBundlePath(), fileName, false);
    }
}

// There is no callback, so the caller does not learn whether the file was stored.
void FileManager::CacheAsset(const std::string& path, const std::string& fileName, bool compressed) {
    if (_storageManager != nullptr) {
        _storageManager->CacheFile(Priority::Cache, path, fileName, compressed);
    }
}

// Removes the local image archive only; the numbers file and the player's thumbnail stay.
void FileManager::DeleteAsset(const ImageModel& imageItem) {
    const std::string& name = imageItem.Asset();
    if (_gameConfig == nullptr || name.empty()) {
        return;
    }
    // A name with a folder part could lead the delete out of the image folder.
    if (!engine::Files::IsSinglePathComponent(name)) {
        DebugManager::LogErrorFormat("FileManager: refused to delete \"{0}\": not a single file name", name);
        return;
    }
    const std::string path =
        engine::Application::persistentDataPath() + "/" + Join(_gameConfig->GetImagesBundlePath(), name);
    if (engine::Files::Exists(path) && !engine::Files::Delete(path)) {
        DebugManager::LogErrorFormat("FileManager: could not delete {0}", path);
    }
}

// An existing directory counts as success. A failure is only logged; in SaveScreenshotCoroutine
// the write that follows decides what is reported.
void FileManager::CreateDirectory(const std::string& path) {
    if (!engine::Files::IsDirectory(path) && !engine::Files::CreateDirectories(path)) {
        DebugManager::LogErrorFormat("FileManager: could not create {0}", path);
    }
}
