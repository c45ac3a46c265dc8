#pragma once

#include "core/content/StorageManager.h"
#include "core/enums/GameEnums.h"
#include "core/models/NumbersModel.h"
#include "core/store/IPictureArchiveCleaner.h"
#include "engine/base/OrderedMap.h"
#include "engine/base/Vector2.h"
#include "engine/render/Texture.h"
#include "engine/tasks/Task.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Container;
class GameObject;
class Texture2D;
} // namespace engine
class CoroutineManager;
class GameConfig;
class RuntimeGameConfig;
struct ImageModel;

// Turns content files into engine objects: textures through a reference-counted cache with one decode
// at a time (a frame's pause before and after each), picture archives instantiated as scene objects,
// number files and the player's thumbnails. Main thread only; every callback runs on the main thread.
class FileManager : public IPictureArchiveCleaner {
public:
    using Bytes = StorageManager::Bytes;
    using Priority = GameEnums::FileDownloadPriority;
    using TextureCallback = std::function<void(std::shared_ptr<engine::Texture2D>)>;
    using BytesCallback = std::function<void(Bytes)>;
    using ScreenshotCallback = std::function<void(Bytes, bool userScreenshot)>;
    using ObjectCallback = std::function<void(engine::GameObject*)>;
    using NumbersCallback = std::function<void(std::optional<NumbersModel>)>;
    using PathCallback = std::function<void(std::optional<std::string>)>;
    // Where the bytes come from: StorageManager::GetFile unless replaced (tests).
    using FileSource = std::function<void(Priority, const std::string& path, const std::string& fileName,
                                          bool compressed, StorageManager::BytesCallback callback)>;

    struct ImageTexture {
        int Count = 0;
        std::shared_ptr<engine::Texture2D> Texture;
    };

    // A request's handle for StopLoadingTexture; 0 when the request was answered at once.
    using RequestId = std::uint64_t;

    struct LoadingImage {
        std::string Key;
        std::optional<std::vector<std::uint8_t>> Bytes;
        engine::TextureFormat TextureFormat = engine::TextureFormat::RGB24;
        std::array<int, 2> Size{0, 0};
        std::vector<std::pair<RequestId, TextureCallback>> Callbacks;
        int Count = 0;
    };

    FileManager() = default;
    ~FileManager() override;
    FileManager(const FileManager&) = delete;
    FileManager& operator=(const FileManager&) = delete;

    void Construct(engine::Container& container);
    void Use(const GameConfig* gameConfig, RuntimeGameConfig* runtimeGameConfig,
             CoroutineManager* coroutineManager, StorageManager* storageManager);
    void SetFileSource(FileSource source) { _fileSource = std::move(source); }

    // --- Textures ---
    RequestId LoadTexture(const std::string& key, const std::string& path, const std::string& fileName,
                          bool compressed, engine::TextureFormat textureFormat, std::array<int, 2> size,
                          TextureCallback callback);
    void LoadCategoryTexture(const std::string& key, const std::string& fileName, std::array<int, 2> size,
                             engine::TextureFormat format, TextureCallback callback);
    void LoadCollectionTexture(const std::string& key, const std::string& fileName, std::array<int, 2> size,
                               engine::TextureFormat format, TextureCallback callback);
    void LoadMusicTexture(const std::string& key, const std::string& fileName, TextureCallback callback);
    void LoadCollectionPreviewTexture(const std::string& key, GameEnums::ImageListMode type,
                                      const std::string& fileName, BytesCallback callback,
                                      TextureCallback textureCallback);
    // Every request ends in exactly one callback: the texture, or null when the bytes are missing or do
    // not fit the size and format. A callback joins a pending request of the same key.
    RequestId LoadTextureFromBytes(const std::string& key, Bytes bytes, engine::TextureFormat textureFormat,
                                   std::array<int, 2> size, TextureCallback callback);
    // Withdraws one request (pending or decoding): its callback never runs and its count is never
    // taken, so a holder that left does not keep the texture alive.
    void StopLoadingTexture(const std::string& key, RequestId request);
    void UnloadImageTexture(const std::string& key);

    // --- Thumbnails ---
    bool CheckUserScreenshot(const std::string& fileName) const;
    void LoadScreenshotFile(const std::string& imageKey, const std::string& fileName, bool ignoreDefault,
                            ScreenshotCallback callback, TextureCallback textureCallback);
    void SaveScreenshot(const std::string& fileName, const engine::Texture2D* texture, PathCallback callback);
    void SaveScreenshot(const std::string& fileName, Bytes bytes, PathCallback callback);
    void DeleteScreenshot(const std::string& fileName);

    // --- Archives and other files ---
    void LoadImageAsset(const std::string& fileName, engine::Vector2 position, ObjectCallback callback);
    void LoadTopBannersAsset(const std::string& fileName, ObjectCallback callback);
    void LoadAsset(const std::string& path, const std::string& fileName, bool compressed,
                   engine::Vector2 position, ObjectCallback callback, bool unloadedAllAssetBundles);
    void LoadNumbers(const std::string& fileName, NumbersCallback callback);
    // A music track as a clip from the musics folder; callback(nullptr) when it is not available.
    void LoadAudio(const std::string& fileName, StorageManager::ClipCallback callback);
    void CacheImageAsset(const std::string& fileName);
    void CacheImageNumbers(const std::string& fileName);
    void CacheMusic(const std::string& fileName);
    void CacheTopBanners(const std::string& fileName);
    void CacheAsset(const std::string& path, const std::string& fileName, bool compressed);
    // The cached archive named by the picture's `Android`; a name that is not one file name is refused.
    void DeleteAsset(const ImageModel& imageItem) override;
    static void CreateDirectory(const std::string& path);

    // The side/size a raw texture request decodes to: square requests take their side from the data
    // length for the formats whose size follows from it; others keep `size`.
    static std::array<int, 2> RawTextureSize(engine::TextureFormat format, std::array<int, 2> size,
                                             std::size_t length);
    // A texture format by the configuration's name ("RGB24", "RGBA32", "ETC2_RGB", "ETC2_RGBA8", "Alpha8").
    static std::optional<engine::TextureFormat> TextureFormatByName(std::string_view name);
    // Reads one NumbersModel from MS-NRBF bytes; nullopt (logged) when unreadable.
    static std::optional<NumbersModel> ReadNumbers(const std::string& fileName, const Bytes& bytes);
    // Archives opened and not yet unloaded, by path (the template names).
    static void UnloadAllAssetBundles(bool unloadAllLoadedObjects);

    // --- Inspection (tests, the debug screen) ---
    int TextureCount(const std::string& key) const;
    bool IsTextureCached(const std::string& key) const { return _loadedTextures.contains(key); }
    bool IsDecoding() const { return _running != nullptr; }
    std::size_t PendingDecodes() const { return _queueLoadingImages.Count(); }
    // Expires when the manager is destroyed: holders of cache references that may outlive it (cells of
    // a scene whose context goes first) check it before giving a reference back.
    std::weak_ptr<const void> LifeToken() const { return _lifeToken; }

private:
    struct Shared;
    void Fetch(Priority priority, const std::string& path, const std::string& fileName, bool compressed,
               StorageManager::BytesCallback callback);
    void Start(engine::Task task);
    RequestId Enqueue(const std::string& key, Bytes bytes, engine::TextureFormat textureFormat,
                      std::array<int, 2> size, TextureCallback callback);
    static void LoadNextTextureFromBytes(const std::shared_ptr<Shared>& shared);
    static engine::Task DecodeCoroutine(std::shared_ptr<Shared> shared,
                                        std::shared_ptr<LoadingImage> request);
    static void Decode(Shared& shared, LoadingImage& request);
    static engine::Task SaveScreenshotCoroutine(std::string folder, std::string fileName,
                                                std::vector<std::uint8_t> bytes, PathCallback callback);
    static engine::Task CreateObjectFromFile(Bytes bytes, std::string filePath, engine::Vector2 position,
                                             ObjectCallback callback, bool unloadedAllAssetBundles);
    std::string UserScreenshotFolder() const;

    const GameConfig* _gameConfig = nullptr;
    RuntimeGameConfig* _runtimeGameConfig = nullptr;
    CoroutineManager* _coroutineManager = nullptr;
    StorageManager* _storageManager = nullptr;
    FileSource _fileSource;
    std::shared_ptr<const bool> _lifeToken = std::make_shared<const bool>(true);

    // Shared with the decode task so that a task outliving the manager touches nothing freed.
    struct Shared {
        std::map<std::string, ImageTexture> loadedTextures;
        engine::OrderedMap<std::string, std::shared_ptr<LoadingImage>> queue;
        std::shared_ptr<LoadingImage> running;
        CoroutineManager* runner = nullptr;
        bool alive = true;
        RequestId nextId = 1;
    };
    std::shared_ptr<Shared> _shared = std::make_shared<Shared>();
    std::map<std::string, ImageTexture>& _loadedTextures = _shared->loadedTextures;
    engine::OrderedMap<std::string, std::shared_ptr<LoadingImage>>& _queueLoadingImages = _shared->queue;
    std::shared_ptr<LoadingImage>& _running = _shared->running;
};
