/*
 * Runs FileManager inside an engine harness, with a temporary folder as persistent storage and a
 * fake file source that answers from a map. Texture requests are decoded one at a time while
 * frames run, and each key carries a count of its holders, so tests queue requests, run frames and
 * then compare callbacks with counts. Other tests cover numbers files, thumbnails, picture
 * archives, deletion and audio. InProgressPreviewTest repeats the set-up with the runtime store
 * attached, since previews depend on whether a picture has progress.
 */
#include "colouring/picture/AssetImage.h"
#include "colouring/picture/PictureArchiveKinds.h"
#include "colouring/picture/PictureLooks.h"
#include "core/config/GameConfig.h"
#include "core/files/FileManager.h"
#include "core/models/ImageModel.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/archive/ArchiveComponentRegistry.h"
#include "engine/platform/nrbf/Serialization.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineHarness.h"
#include "tools/picturebuilder/PictureBuilder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <random>

namespace {

using Bytes = FileManager::Bytes;
using engine::TextureFormat;

// Saves and archive reads run on worker threads while frames run without pause: a busy machine needs
// far more frames than an idle one.
constexpr int RealTimeFrameLimit = 1000000;

// The file manager over a fake file source that answers at once from a map of "path|name" entries.
class FileManagerTest : public ::testing::Test {
protected:
    FileManagerTest() {
        std::random_device random;
        root = std::filesystem::temp_directory_path() / ("files-test-" + std::to_string(random()));
        std::filesystem::create_directories(root);
        engine::Application::SetPersistentDataPath(root.string());
        using C = GameEnums::GameConfigs;
        config.GameConfigs[C::bundle_path] = "bundles";
        config.GameConfigs[C::images_path] = "images";
        config.GameConfigs[C::numbers_path] = "numbers";
        config.GameConfigs[C::screenshots_path] = "screenshots";
        config.GameConfigs[C::screenshots_user] = "user";
        config.GameConfigs[C::screenshots_default] = "default";
        runner = engine::GameObject::Create("CoroutineManager")->AddComponent<CoroutineManager>();
        files.Use(&config, nullptr, runner, nullptr);
        files.SetFileSource([this](FileManager::Priority, const std::string& path, const std::string& name,
                                   bool, StorageManager::BytesCallback callback) {
            requests.push_back(path + "|" + name);
            // A request without an entry is answered with empty Bytes. The callback runs inside
            // the request, so tests that need no decode can check their results without running a
            // frame.
            auto it = served.find(path + "|" + name);
            callback(it == served.end() ? Bytes{} : Bytes{it->second});
        });
    }
    ~FileManagerTest() override {
        std::error_code error;
        std::filesystem::remove_all(root, error);
    }

    // The callback keeps a reference to `into`, so the vector must outlive the requests recorded
    // with it.
    FileManager::TextureCallback Record(std::vector<std::shared_ptr<engine::Texture2D>>& into) {
        return [&into](std::shared_ptr<engine::Texture2D> texture) {
            into.push_back(std::move(texture));
        };
    }

    // Declared first, so the harness exists before the constructor body creates a game object, and
    // is destroyed after the file manager.
    engine::testing::EngineHarness harness;
    std::filesystem::path root;
    GameConfig config;
    CoroutineManager* runner = nullptr;
    FileManager files;
    std::map<std::string, std::vector<std::uint8_t>> served;
    std::vector<std::string> requests;
};

TEST(RawTextureSizeTest, SquareRequestsTakeTheirSideFromTheData) {
    struct Case {
        TextureFormat format;
        std::array<int, 2> size;
        std::size_t length;
        std::array<int, 2> expected;
    };
    // A square request is only a hint: 196608 bytes of RGB24 are 65536 pixels, so the side becomes
    // 256, and 99 pixels round down to a side of 9. ETC2_RGB takes 8 bytes per 4 by 4 block, so
    // 2048 bytes make 256 blocks, 16 each way, or 64 pixels; ETC2_RGBA8 needs 16 bytes per block.
    // A request that is not square keeps its size, and so does the Alpha8 one.
    for (const Case& c : {Case{TextureFormat::RGB24, {512, 512}, 196608, {256, 256}},
                          Case{TextureFormat::RGB24, {512, 256}, 196608, {512, 256}},
                          Case{TextureFormat::RGBA32, {1024, 1024}, 4 * 100 * 100, {100, 100}},
                          Case{TextureFormat::RGB24, {10, 10}, 3 * 99, {9, 9}},
                          Case{TextureFormat::Alpha8, {8, 8}, 16, {8, 8}},
                          Case{TextureFormat::ETC2_RGB, {128, 128}, 2048, {64, 64}},
                          Case{TextureFormat::ETC2_RGBA8, {128, 128}, 4096, {64, 64}},
                          Case{TextureFormat::ETC2_RGB, {8, 4}, 2048, {8, 4}}}) {
        EXPECT_EQ(FileManager::RawTextureSize(c.format, c.size, c.length), c.expected);
    }
}

// Content from a server may come block-compressed: it decodes like raw pixels, by the same size rules.
TEST_F(FileManagerTest, Etc2TexturesDecode) {
    // One block of each: individual mode, red 15 on the left half and blue 15 on the right, index 0.
    const std::vector<std::uint8_t> rgbBlock{0xF0, 0x00, 0x0F, 0x00, 0x00, 0x00, 0x00, 0x00};
    // Four blocks of 4 by 4 pixels make an 8 by 8 texture. The RGB data is requested as 512 by
    // 512, and its 32 bytes bring that down to 8 by 8; the RGBA data is twice as long and
    // requested at its true size.
    std::vector<std::uint8_t> rgb;
    for (int i = 0; i < 4; ++i) {
        rgb.insert(rgb.end(), rgbBlock.begin(), rgbBlock.end());
    }
    // EAC alpha 64 (multiplier 0) before each colour block.
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 4; ++i) {
        rgba.insert(rgba.end(), {64, 0, 0, 0, 0, 0, 0, 0});
        rgba.insert(rgba.end(), rgbBlock.begin(), rgbBlock.end());
    }
    std::vector<std::shared_ptr<engine::Texture2D>> textures;
    files.LoadTextureFromBytes("rgb", rgb, TextureFormat::ETC2_RGB, {512, 512}, Record(textures));
    files.LoadTextureFromBytes("rgba", rgba, TextureFormat::ETC2_RGBA8, {8, 8}, Record(textures));
    ASSERT_TRUE(harness.RunUntil([&] { return textures.size() == 2; }, 20));
    for (const auto& texture : textures) {
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->width(), 8);
        EXPECT_EQ(texture->height(), 8);
    }
    // A 4-bit 15 expands to 255, and index 0 adds 2 to each channel: red clamps at 255 while green
    // and blue become 2. Column 4 is the first column of the second block and so in its left, red
    // half; column 7 is in the right, blue half.
    EXPECT_EQ(textures[0]->GetPixel32(4, 7), (engine::Color32{255, 2, 2, 255}));
    EXPECT_EQ(textures[0]->GetPixel32(7, 0), (engine::Color32{2, 2, 255, 255}));
    EXPECT_EQ(textures[1]->GetPixel32(1, 5), (engine::Color32{255, 2, 2, 64}));
}

TEST_F(FileManagerTest, ThreeRequestsOneDecodeThreeCountsThreeUnloads) {
    std::vector<std::shared_ptr<engine::Texture2D>> got;
    const std::vector<std::uint8_t> bytes(4 * 4 * 3, 7);
    for (int i = 0; i < 3; ++i) {
        files.LoadTextureFromBytes("k", bytes, TextureFormat::RGB24, {4, 4}, Record(got));
    }
    // The first decode has started; the others wait as one request and only add their counts.
    EXPECT_TRUE(files.IsDecoding());
    EXPECT_EQ(files.PendingDecodes(), 1u);
    harness.RunFrames(8);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], got[2]);
    EXPECT_EQ(got[0]->width(), 4);
    EXPECT_EQ(got[0]->wrapMode(), engine::TextureWrapMode::Clamp);
    EXPECT_EQ(files.TextureCount("k"), 3);
    // Two of the three counts go and the texture stays cached; the last unload destroys it.
    // Holding a shared_ptr does not prevent that: `got` still refers to the texture when IsAlive
    // gives false.
    files.UnloadImageTexture("k");
    files.UnloadImageTexture("k");
    EXPECT_TRUE(files.IsTextureCached("k"));
    files.UnloadImageTexture("k");
    EXPECT_FALSE(files.IsTextureCached("k"));
    EXPECT_FALSE(got[0]->IsAlive());
}

TEST_F(FileManagerTest, ADecodeFindingTheKeyCachedAddsItsCount) {
    std::vector<std::shared_ptr<engine::Texture2D>> got;
    const std::vector<std::uint8_t> bytes(2 * 2 * 4, 1);
    files.LoadTextureFromBytes("k", bytes, TextureFormat::RGBA32, {2, 2}, Record(got));
    // Queued behind the running one: two more callbacks on a second request of the same key.
    files.LoadTextureFromBytes("other", bytes, TextureFormat::RGBA32, {2, 2}, Record(got));
    // These callbacks do not join the decode already running, so they form a new request. When its
    // turn comes the key is cached with a count of 1, and the two waiting callbacks raise it to 3
    // and get the same texture.
    files.LoadTextureFromBytes("k", bytes, TextureFormat::RGBA32, {2, 2}, Record(got));
    files.LoadTextureFromBytes("k", bytes, TextureFormat::RGBA32, {2, 2}, Record(got));
    harness.RunFrames(12);
    EXPECT_EQ(files.TextureCount("k"), 3);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0], got[3]);
}

TEST_F(FileManagerTest, ShortOrMissingDataEndsInOneNullCallback) {
    std::vector<std::shared_ptr<engine::Texture2D>> got;
    // RGB24 at 4 by 8 needs 96 bytes and gets 10. The size is not square, so it is not reduced to
    // fit the data; by the size rule a square request would shrink to a side of 1.
    files.LoadTextureFromBytes("short", std::vector<std::uint8_t>(10, 1), TextureFormat::RGB24, {4, 8},
                               Record(got));
    files.LoadTextureFromBytes("none", std::nullopt, TextureFormat::RGB24, {4, 4}, Record(got));
    files.LoadTexture("absent", "x/", "missing.bin", true, TextureFormat::RGB24, {4, 4}, Record(got));
    harness.RunFrames(12);
    ASSERT_EQ(got.size(), 3u);
    for (const auto& texture : got) {
        EXPECT_EQ(texture, nullptr);
    }
    EXPECT_FALSE(files.IsTextureCached("short"));
    EXPECT_FALSE(files.IsTextureCached("absent"));
}

// A holder that leaves while its decode runs withdraws its count: nothing stays cached for it.
TEST_F(FileManagerTest, StoppingDuringTheDecodeTakesNoCount) {
    std::vector<std::shared_ptr<engine::Texture2D>> got;
    const std::vector<std::uint8_t> bytes(3 * 3 * 3, 1);
    const auto leaving = files.LoadTextureFromBytes("k", bytes, TextureFormat::RGB24, {3, 3}, Record(got));
    const auto staying = files.LoadTextureFromBytes("k", bytes, TextureFormat::RGB24, {3, 3}, Record(got));
    EXPECT_TRUE(files.IsDecoding());
    // The id returned by each request tells two holders of one key apart. Stopping the first drops
    // its callback as well as its count, so one answer and a count of 1 remain for the second.
    files.StopLoadingTexture("k", leaving);
    harness.RunFrames(8);
    EXPECT_EQ(files.TextureCount("k"), 1);
    EXPECT_EQ(got.size(), 1u);
    (void)staying;

    got.clear();
    const auto only = files.LoadTextureFromBytes("j", bytes, TextureFormat::RGB24, {3, 3}, Record(got));
    files.StopLoadingTexture("j", only);
    harness.RunFrames(3);
    EXPECT_FALSE(files.IsTextureCached("j"));
    EXPECT_TRUE(got.empty());
}

TEST_F(FileManagerTest, CachedKeyAnswersAtOnceAndCounts) {
    std::vector<std::shared_ptr<engine::Texture2D>> got;
    served["x/|a.bin"] = std::vector<std::uint8_t>(2 * 2 * 3, 9);
    files.LoadTexture("a", "x/", "a.bin", true, TextureFormat::RGB24, {2, 2}, Record(got));
    harness.RunFrames(3);
    // No frame runs between this call and the checks, so the answer came inside it, from the
    // cache; the source was asked once in all.
    files.LoadTexture("a", "x/", "a.bin", true, TextureFormat::RGB24, {2, 2}, Record(got));
    EXPECT_EQ(got.size(), 2u);
    EXPECT_EQ(files.TextureCount("a"), 2);
    EXPECT_EQ(requests.size(), 1u);
}

TEST_F(FileManagerTest, NumberFiles) {
    int calls = 0;
    // An empty name is dropped without a callback, unlike a missing or unreadable file, which
    // answers with an empty optional.
    files.LoadNumbers("", [&](auto) { ++calls; });
    EXPECT_EQ(calls, 0);

    NumbersModel model;
    model.Numbers.Set(3, NumbersModel::NumberModel{1.5f, -2.0f, 0.7f, 4});
    served["numbers/|1003.numbers"] = engine::nrbf::WriteBinary(model).value();
    served["numbers/|bad.numbers"] = {1, 2, 3};
    std::vector<std::optional<NumbersModel>> got;
    for (const char* name : {"1003.numbers", "bad.numbers", "missing.numbers"}) {
        files.LoadNumbers(name,
                          [&](std::optional<NumbersModel> numbers) { got.push_back(std::move(numbers)); });
    }
    ASSERT_EQ(got.size(), 3u);
    ASSERT_TRUE(got[0]);
    EXPECT_EQ(*got[0], model);
    EXPECT_FALSE(got[1]);
    EXPECT_FALSE(got[2]);
}

TEST_F(FileManagerTest, PreviewOfAPictureNotStartedIsTheDefault) {
    served["screenshots/default/|1003_full.preview"] = {1, 2, 3};
    std::vector<std::pair<Bytes, bool>> got;
    // The flag asks to leave out the default, but it takes effect only for a picture in progress.
    // This fixture passes no store, so the default still arrives, marked as not the user's.
    files.LoadScreenshotFile(
        "1003", "1003_full.preview", true,
        [&](Bytes bytes, bool user) { got.emplace_back(std::move(bytes), user); }, nullptr);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FALSE(got[0].second);
    EXPECT_EQ(got[0].first->size(), 3u);
}

TEST_F(FileManagerTest, SavingAThumbnail) {
    std::vector<std::optional<std::string>> got;
    auto record = [&](std::optional<std::string> path) {
        got.push_back(std::move(path));
    };
    // The thumbnail folder is screenshots/user, so this name would lead to screenshots/escape.png,
    // the path checked at the end. A refused name and empty data still get their callback, with no
    // path.
    files.SaveScreenshot("../escape.png", Bytes{std::vector<std::uint8_t>{1}}, record);
    files.SaveScreenshot("empty.png", Bytes{}, record);
    files.SaveScreenshot("1003.png", Bytes{std::vector<std::uint8_t>{1, 2}}, record);
    ASSERT_TRUE(harness.RunUntil([&] { return got.size() == 3; }, RealTimeFrameLimit));
    EXPECT_FALSE(got[0]);
    EXPECT_FALSE(got[1]);
    ASSERT_TRUE(got[2]);
    EXPECT_EQ(std::filesystem::file_size(*got[2]), 2u);
    EXPECT_TRUE(files.CheckUserScreenshot("1003.png"));
    EXPECT_FALSE(files.CheckUserScreenshot("../1003.png"));
    EXPECT_FALSE(std::filesystem::exists(root / "screenshots" / "escape.png"));
}

// A small flat-colour artwork through the picture builder: three colour blocks in a frame.
std::vector<std::uint8_t> SmallPictureArchive() {
    // The frame is 2 pixels wide and the cross fills rows and columns 31 and 32, which leaves four
    // fields of 29 by 29. Red changes with x and green with y, so the four fields differ in
    // colour.
    picturebuilder::RgbaImage art(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            std::uint8_t* p = art.At(x, y);
            const bool line = x < 2 || y < 2 || x > 61 || y > 61 || x == 31 || x == 32 || y == 31 || y == 32;
            const std::uint8_t r = line ? 0 : (x < 32 ? 230 : 40);
            const std::uint8_t g = line ? 0 : (y < 32 ? 200 : 90);
            p[0] = r, p[1] = g, p[2] = line ? 0 : 120, p[3] = 255;
        }
    }
    picturebuilder::PictureSettings settings;
    settings.key = "1003";
    settings.category = "test";
    settings.previewSides = {16, 8, 4};
    picturebuilder::PictureOutput output;
    std::string error;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(picturebuilder::BuildPicture(art, settings, output, error)) << error;
    return output.archive;
}

TEST_F(FileManagerTest, ArchiveInstantiatesAsAPicture) {
    RegisterPictureArchiveKinds();
    // The archive folder reaches the source without a closing slash, while the numbers and
    // screenshot folders have one; the key must match exactly or the answer is empty.
    served["bundles/images/android|1003.archive"] = SmallPictureArchive();
    engine::GameObject* instance = nullptr;
    int calls = 0;
    files.LoadImageAsset("1003.archive", {0, 20}, [&](engine::GameObject* object) {
        instance = object;
        ++calls;
    });
    ASSERT_TRUE(harness.RunUntil([&] { return calls > 0; }, RealTimeFrameLimit));
    ASSERT_NE(instance, nullptr);
    EXPECT_FLOAT_EQ(instance->GetTransform()->position().y, 20.0f);
    auto* image = instance->GetComponent<AssetImage>();
    ASSERT_NE(image, nullptr);
    // Set before Init, the loader answers with null in the call itself, so Init completes without
    // another frame.
    image->SetProgressLoader([](const std::string&, auto done) { done(nullptr); });
    image->Init();
    EXPECT_EQ(image->GetImageElements().size(), 4u);
    EXPECT_EQ(image->GetSymbols().size(), 4u);
    EXPECT_EQ(image->MaxLayerNumber, 15);
    EXPECT_TRUE(image->initialized());
    engine::ArchiveComponentRegistry::Clear();
    PictureLooks::Reset();
}

TEST_F(FileManagerTest, AnArchiveThatDoesNotLoadDeletesItsCachedCopy) {
    const auto cached = root / "bundles" / "images" / "android" / "bad.archive";
    std::filesystem::create_directories(cached.parent_path());
    std::ofstream(cached) << "not a zip";
    served["bundles/images/android|bad.archive"] = {'n', 'o', 't'};
    int calls = 0;
    // A pointer value that is never dereferenced: it differs from null, so the null seen later was
    // written by the callback.
    engine::GameObject* instance = reinterpret_cast<engine::GameObject*>(1);
    files.LoadImageAsset("bad.archive", {}, [&](engine::GameObject* object) {
        instance = object;
        ++calls;
    });
    ASSERT_TRUE(harness.RunUntil([&] { return calls > 0; }, RealTimeFrameLimit));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(instance, nullptr);
    EXPECT_FALSE(std::filesystem::exists(cached));
}

// The archive clean-up the store runs for completed pictures: the named archive goes; a name from the
// table that leaves the folder deletes nothing.
TEST_F(FileManagerTest, DeleteAssetRemovesOnlyTheNamedCachedArchive) {
    const auto archives = root / "bundles" / "images" / "android";
    std::filesystem::create_directories(archives);
    for (const char* name : {"done.archive", "other.archive"}) {
        std::ofstream(archives / name) << "zip";
    }
    // Lies one level above the archive folder, where ../outside.archive points.
    std::ofstream(archives.parent_path() / "outside.archive") << "zip";
    ImageModel image;
    image.Android = "done.archive";
    files.DeleteAsset(image);
    image.Android = "../outside.archive";
    files.DeleteAsset(image);
    image.Android = "missing.archive";
    files.DeleteAsset(image);
    EXPECT_FALSE(std::filesystem::exists(archives / "done.archive"));
    EXPECT_TRUE(std::filesystem::exists(archives / "other.archive"));
    EXPECT_TRUE(std::filesystem::exists(archives.parent_path() / "outside.archive"));
}

TEST_F(FileManagerTest, AudioWithoutAConfigurationEndsInOneNullCallback) {
    StorageManager storage;
    FileManager bare;
    // With no configuration the answer comes inside LoadAudio, as no frame is run. `storage` is
    // declared first so that it outlives the manager that gets its address.
    bare.Use(nullptr, nullptr, runner, &storage);
    int calls = 0;
    bare.LoadAudio("track.ogg", [&](std::shared_ptr<engine::AudioClip> clip) {
        EXPECT_EQ(clip, nullptr);
        ++calls;
    });
    EXPECT_EQ(calls, 1);
}

} // namespace

namespace {

// Attaches the runtime store to the base set-up and enters picture 1003 as in progress, so
// previews follow the rules for a started picture. Use is called a second time here, and the fake
// source set by the base constructor stays in force. The store is a process-wide singleton, so it
// is reset before and after each test.
class InProgressPreviewTest : public FileManagerTest {
protected:
    InProgressPreviewTest() {
        RuntimeGameConfig::Instance().ResetForTests();
        RuntimeGameConfig::Instance().ProgressImagesGlobal().Images.Set("1003", {});
        files.Use(&config, &RuntimeGameConfig::Instance(), runner, nullptr);
        served["screenshots/default/|1003.png"] = {1, 2, 3};
    }
    ~InProgressPreviewTest() override { RuntimeGameConfig::Instance().ResetForTests(); }

    std::vector<std::pair<Bytes, bool>> Load(bool ignoreDefault) {
        std::vector<std::pair<Bytes, bool>> got;
        files.LoadScreenshotFile(
            "1003", "1003.png", ignoreDefault,
            [&](Bytes bytes, bool user) { got.emplace_back(std::move(bytes), user); }, nullptr);
        return got;
    }
};

TEST_F(InProgressPreviewTest, WithoutAUserThumbnail) {
    // For a started picture, ignoring the default leaves nothing to deliver, and the callback is
    // not called at all.
    EXPECT_TRUE(Load(true).empty());
    auto got = Load(false);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FALSE(got[0].second);
    EXPECT_TRUE(got[0].first);
}

// The player's thumbnail exists but cannot be read: the answer says so, and the default preview is
// not offered in its place (a caller would save it over the player's own).
TEST_F(InProgressPreviewTest, AnUnreadableUserThumbnailIsNotReplacedByTheDefault) {
    std::filesystem::create_directories(root / "screenshots" / "user");
    // Existence is looked up on disk, while reading goes through the fake source, which has no
    // entry for this file; that makes it present but unreadable.
    std::ofstream(root / "screenshots" / "user" / "1003.png") << "x";
    auto got = Load(false);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(got[0].second);
    EXPECT_FALSE(got[0].first && !got[0].first->empty());
    // The last request is for the user's file, so no default was asked for after it failed.
    EXPECT_EQ(requests.back(), "screenshots/user/|1003.png");
}

} // namespace
