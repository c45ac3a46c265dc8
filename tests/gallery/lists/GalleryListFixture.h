/*
 * Sets up what picture list tests run on: configuration, services, a file source fed from memory
 * and a built screen. A test adds its pictures first and then calls BuildScreen. From there the
 * tiles ask the FileManager for previews, which reaches the source installed in the constructor;
 * that logs the name, looks the bytes up in served and answers at once or through pending. The
 * store is a singleton and the screen size is static, so both are reset when a test ends.
 */
#pragma once

#include "core/config/GameConfig.h"
#include "core/files/FileManager.h"
#include "core/models/ImageModel.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineHarness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "gallery/lists/GalleryListsInstaller.h"
#include "gallery/lists/ImageItemBuilder.h"
#include "gallery/lists/UIImageItem.h"
#include "gallery/lists/UIImageList.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// A picture list as a gallery scene has it: a phone-sized canvas, the list and its template tile from
// the builder, injected by hand, over a FileManager whose file source serves small raw previews from a
// map. With `deferAnswers` the files answer only when AnswerFiles() is called, as a slow download would.
// Frames are 1/64 s so that times add up exactly.
class GalleryListFixture : public ::testing::Test {
protected:
    static constexpr float Frame = 1.0f / 64.0f;
    using Quality = GameEnums::DevicePower;

    GalleryListFixture() : harness(Frame) {
        // mkdtemp replaces the trailing X characters in place, so the text has to be a writable
        // string that ends in them. Each test gets a folder of its own.
        std::string pattern = (std::filesystem::temp_directory_path() / "gallery-lists-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        folder = pattern;
        engine::Application::SetPersistentDataPath(folder.string());
        engine::Screen::SetSize(1080, 1920);
        using C = GameEnums::GameConfigs;
        // These names make up the folder screenshots/default/ that Serve puts in front of its
        // keys. If they change here without changing there, lookups miss.
        config.GameConfigs[C::screenshots_path] = "screenshots";
        config.GameConfigs[C::screenshots_user] = "user";
        config.GameConfigs[C::screenshots_default] = "default";
        // Raw RGB24 carries no dimensions, so these sizes have to agree with the sides 4, 8 and 16
        // that AddPicture serves.
        config.MiniScreenshotsResolution = {4, 4};
        config.MediumScreenshotsResolution = {8, 8};
        config.ScreenshotsResolution = {16, 16};
        config.WaitBeforeUnloadingTexture = 1.0f;
        // Clears what an earlier test left in the singleton before anything here is bound to it.
        RuntimeGameConfig::Instance().ResetForTests();
        RuntimeGameConfig::IsInitialized = true;

        // The bus has to be bound before it can be resolved, and the signals are declared here so
        // that they are known before a list is injected.
        container.BindSignalBus();
        bus = container.Resolve<engine::SignalBus>();
        DeclareGalleryListSignals(container);
        container.Bind<GameConfig>().FromInstance(&config);
        container.Bind<RuntimeGameConfig>().FromInstance(&RuntimeGameConfig::Instance());
        runner = engine::GameObject::Create("CoroutineManager")->AddComponent<CoroutineManager>();
        container.Bind<CoroutineManager>().FromInstance(runner);
        RuntimeGameConfig::Instance().Construct(container);
        files.Use(&config, &RuntimeGameConfig::Instance(), runner, nullptr);
        files.SetFileSource([this](FileManager::Priority, const std::string& path, const std::string& name,
                                   bool, StorageManager::BytesCallback callback) {
            // Logged before the lookup, so a request for a file that is not served counts too.
            requests.push_back(name);
            auto it = served.find(path + name);
            // An unknown file is answered with empty Bytes and not left open, so a missing preview
            // looks like a failed download.
            FileManager::Bytes bytes =
                it == served.end() ? FileManager::Bytes{} : FileManager::Bytes{it->second};
            if (deferAnswers) {
                // The callback and the bytes are captured by copy, because the answer is given
                // after this call has returned.
                pending.push_back([callback, bytes] { callback(bytes); });
            } else {
                callback(std::move(bytes));
            }
        });
        container.Bind<FileManager>().FromInstance(&files);
    }

    ~GalleryListFixture() override {
        RuntimeGameConfig::Instance().ResetForTests();
        engine::Screen::ResetToDefaults();
        // The error code overload keeps a failed clean-up from throwing out of the destructor.
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }

    // A catalogue picture with its three default previews served (raw RGB24, square).
    ImageModel& AddPicture(const std::string& key) {
        // Returns the stored model, so a test can change further fields in the catalogue before it
        // builds the screen.
        ImageModel image;
        image.Key = key;
        image.Image = key + ".jpg";
        image.MediumImage = key + "_medium.jpg";
        image.MiniImage = key + "_mini.jpg";
        Serve(image.Image, 16);
        Serve(image.MediumImage, 8);
        Serve(image.MiniImage, 4);
        return RuntimeGameConfig::Instance().Images().Images.Set(key, image);
    }
    // Keys are numbered from 0 and returned in the order they were added: a count of 3 gives p0,
    // p1 and p2.
    std::vector<std::string> AddPictures(int count, const std::string& prefix = "p") {
        std::vector<std::string> keys;
        for (int i = 0; i < count; ++i) {
            keys.push_back(prefix + std::to_string(i));
            AddPicture(keys.back());
        }
        return keys;
    }
    void Serve(const std::string& name, int side) {
        // Three bytes a pixel: side 16 makes 768 bytes, side 8 makes 192 and side 4 makes 48. Each
        // byte is 200, which gives a uniform light grey.
        served["screenshots/default/" + name] =
            std::vector<std::uint8_t>(static_cast<std::size_t>(side * side * 3), 200);
    }
    void MarkStarted(const std::string& key, bool completed = false, bool hardMode = false) {
        auto& entry = RuntimeGameConfig::Instance().ProgressImagesGlobal().Images.Set(key, {});
        entry.Completed = completed;
        entry.HardMode = hardMode;
    }
    void AnswerFiles() {
        // The list is moved out first, because an answer may lead to new requests that append to
        // pending. Those wait for the next AnswerFiles call and do not disturb this loop.
        auto answers = std::move(pending);
        pending.clear();
        for (auto& answer : answers) {
            answer();
        }
    }
    // Counts by bare file name, without the folder, and includes requests that are still
    // unanswered.
    int Requests(const std::string& name) const {
        return static_cast<int>(std::count(requests.begin(), requests.end(), name));
    }

    // The list of `mode` over the canvas, its template tile of preview quality `quality`, woken.
    UIImageList* BuildScreen(GameEnums::ImageListMode mode = GameEnums::ImageListMode::Categories,
                             Quality quality = Quality::LOW) {
        canvasObject = engine::GameObject::Create<engine::RectTransform>("Canvas");
        // The canvas stays inactive until the list and its template tile have been injected, so
        // that they do not wake without their services.
        canvasObject->SetActive(false);
        canvasObject->AddComponent<engine::Canvas>();
        auto* canvas = dynamic_cast<engine::RectTransform*>(canvasObject->GetTransform());
        list = BuildImageList(canvas, mode, true, ImageListTileSize);
        list->SetCountItemsPerPage(4);
        list->baseItem()->SetPreviewQuality(quality);
        container.Inject(list);
        container.Inject(list->baseItem());
        canvasObject->SetActive(true);
        // Gives the woken list one frame to run before the test looks at it.
        harness.RunFrames(1);
        return list;
    }

    UIImageItem* Tile(const std::string& key) const { return list->FindItem(key); }
    // The tile of `key` once its first texture shows.
    UIImageItem* ShownTile(const std::string& key) {
        // A missing tile is recorded as a failure and null is returned, so callers should check
        // the result before using it. With deferAnswers set, AnswerFiles has to run first or the
        // texture cannot arrive.
        UIImageItem* tile = Tile(key);
        EXPECT_NE(tile, nullptr);
        if (tile) {
            EXPECT_TRUE(harness.RunUntil([&] { return tile->hasTexture(); }, 200));
        }
        return tile;
    }
    // Adding a half rounds to the nearest whole frame: 1 second is 64 frames, and 0.1 seconds is
    // 6.4, so 6.
    void RunSeconds(float seconds) { harness.RunFrames(static_cast<int>(seconds / Frame + 0.5f)); }
    // Total cache references over the given preview file names.
    int Counts(const std::vector<std::string>& names) const {
        int total = 0;
        for (const std::string& name : names) {
            total += files.TextureCount(name);
        }
        return total;
    }
    // Uses the same three file names that AddPicture gives a key, so the result can go straight to
    // Counts. Two keys give six names.
    std::vector<std::string> AllPreviewNames(const std::vector<std::string>& keys) const {
        std::vector<std::string> names;
        for (const std::string& key : keys) {
            names.push_back(key + ".jpg");
            names.push_back(key + "_medium.jpg");
            names.push_back(key + "_mini.jpg");
        }
        return names;
    }

    // Declared first, so it is built before the other members and destroyed after them. The scene
    // objects they point to need it running.
    engine::testing::EngineHarness harness;
    std::filesystem::path folder;
    GameConfig config;
    engine::Container container;
    engine::SignalBus* bus = nullptr;
    CoroutineManager* runner = nullptr;
    FileManager files;
    // Keyed by folder and file name joined, as the file source looks them up.
    std::map<std::string, std::vector<std::uint8_t>> served;
    std::vector<std::string> requests;
    // Read at the moment of each request, so switching it affects later requests, while those
    // already in pending still wait for AnswerFiles.
    bool deferAnswers = false;
    std::vector<std::function<void()>> pending;
    engine::GameObject* canvasObject = nullptr;
    // Null until BuildScreen has run. Tile and ShownTile go through it, so they must not be called
    // earlier.
    UIImageList* list = nullptr;
};
