/*
 * Walks an exporter through a small catalogue and reads back the JSON it writes for each picture.
 * Setting up a picture stores its summary, and the intro signal with true then writes that summary
 * and asks the loader for the next catalogue key; with false nothing happens. Files are written by
 * the shared worker pool, so the tests wait for it to be idle before they look at the disk. The
 * position in the walk is static and the store is shared, so both are reset around each test.
 */
#include "colouring/devtools/AssetImagesExporter.h"
#include "colouring/picture/AssetImage.h"
#include "colouring/picture/LayerSymbolItem.h"
#include "colouring/signals/ViewerSignals.h"
#include "core/debug/DebugModeManager.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/di/SignalBus.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/WorkerPool.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineHarness.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using Exporter = AssetImagesExporter;

namespace {

class ExporterTest : public ::testing::Test {
protected:
    ExporterTest() {
        std::string pattern = (fs::temp_directory_path() / "exporter-test-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
        engine::Application::SetPersistentDataPath(root.string());
        store.ResetForTests();
        Exporter::ResetForTests();
        // The order of insertion is the order of the walk: cat, dog, owl.
        for (const char* key : {"cat", "dog", "owl"}) {
            store.Images().Images.Set(key, ImageModel{});
        }
        // Without a bus the tests call the handlers directly; the last test passes a real one.
        exporter.Use(&store, nullptr);
        // Replaces the opening of a viewer by a record of the keys asked for, so the walk advances
        // only when a test says so.
        exporter.SetViewerLoader([this](const std::string& key) { opened.push_back(key); });
    }
    ~ExporterTest() override {
        // A write still under way could put a file into the folder while it is being removed, so
        // the pool is drained first.
        engine::WorkerPool::Shared().WaitIdle();
        store.ResetForTests();
        Exporter::ResetForTests();
        std::error_code error;
        fs::remove_all(root, error);
    }

    // Waits for the pool before reading, so an empty result means that no file was written, not
    // that it is still to come.
    std::optional<std::string> ReadInfo(const std::string& key) {
        engine::WorkerPool::Shared().WaitIdle();
        return engine::Files::ReadAllText(root / "export_path" / (key + ".info.json"));
    }

    // One opaque red with three areas, and a total of three to match.
    static Exporter::PictureSummary Picture(std::string id) {
        return {std::move(id), {{engine::Color(1, 0, 0, 1), 3}}, 3};
    }

    engine::testing::EngineHarness harness;
    fs::path root;
    RuntimeGameConfig& store = RuntimeGameConfig::Instance();
    Exporter exporter;
    std::vector<std::string> opened;
};

} // namespace

TEST(AssetImagesExporterInfo, CountsAreasPerColourAndAddsUpColoursListedTwice) {
    const Exporter::PictureSummary picture{"pic_7",
                                           {{engine::Color(1, 0, 0, 1), 4},
                                            {engine::Color(0, 0.5f, 1, 1), 2},
                                            {engine::Color(1, 0, 0, 1), 1},
                                            {engine::Color(1, 1, 1, 0), 0}},
                                           7};
    const Exporter::LayerImageInfoModel info = Exporter::BuildInfo(picture);
    EXPECT_EQ(info.Id, "pic_7");
    // Counts the palette's entries, so the red listed twice counts twice, while Properties below
    // holds three keys.
    EXPECT_EQ(info.Colors, 4);
    EXPECT_EQ(info.Elements, 7);
    // Keys are red, green, blue and alpha in hex. Both reds join to 4 + 1 = 5, 0.5 x 255 = 127.5
    // becomes 128 or 80 in hex, and a colour without areas is kept with 0.
    EXPECT_EQ(info.ToJson(), R"({"Id":"pic_7","Colors":4,"Elements":7,)"
                             R"("Properties":{"FF0000FF":5,"0080FFFF":2,"FFFFFF00":0}})");
}

TEST_F(ExporterTest, APictureIsSummarisedFromItsKeyAndPalette) {
    engine::GameObject* root = engine::GameObject::Create("picture");
    auto* picture = root->AddComponent<AssetImage>();
    picture->fileName = "owl";
    for (engine::Color colour : {engine::Color(0, 1, 0, 1), engine::Color(0, 0, 1, 1)}) {
        auto* symbol =
            engine::GameObject::Create("symbol", root->GetTransform())->AddComponent<LayerSymbolItem>();
        symbol->Color = colour;
        // The symbols get a colour but no areas, hence the zero counts in the expected text, whose
        // colours follow the order of adding.
        picture->AddSymbol(symbol);
    }
    exporter.OnInitializeAssetImage(*picture);
    exporter.OnPlayViewerTween(true);
    EXPECT_EQ(ReadInfo("owl"),
              R"({"Id":"owl","Colors":2,"Elements":0,"Properties":{"00FF00FF":0,"0000FFFF":0}})");
}

TEST_F(ExporterTest, EachIntroAfterTheSplashWritesThePictureAndOpensTheNextOfTheCatalogue) {
    // No picture has been set up yet and the value is false, so there is nothing to write and
    // nothing to open.
    exporter.OnPlayViewerTween(false);
    EXPECT_TRUE(opened.empty());

    // Started from a picture outside the walk: the walk begins with the catalogue's first picture.
    exporter.OnInitializeAssetImage(Picture("start"));
    exporter.OnPlayViewerTween(false);
    EXPECT_TRUE(opened.empty());
    exporter.OnPlayViewerTween(true);
    EXPECT_EQ(opened, (std::vector<std::string>{"cat"}));
    // The starting picture is exported as well, although it is not part of the catalogue.
    EXPECT_EQ(ReadInfo("start"), R"({"Id":"start","Colors":1,"Elements":3,"Properties":{"FF0000FF":3}})");

    for (const char* key : {"cat", "dog", "owl"}) {
        exporter.OnInitializeAssetImage(Picture(key));
        // Each round writes the current picture and opens the one after it: cat opens dog, dog
        // opens owl, and owl opens nothing.
        exporter.OnPlayViewerTween(true);
        EXPECT_TRUE(ReadInfo(key)) << key;
    }
    // After the last picture nothing more opens.
    EXPECT_EQ(opened, (std::vector<std::string>{"cat", "dog", "owl"}));
    // One past the last index of the three pictures, which marks the walk as finished.
    EXPECT_EQ(Exporter::currentIndex(), 3);
}

TEST_F(ExporterTest, AKeyThatIsNotOneFileNameWritesNothing) {
    // Covers a climb out of the folder, a subfolder, an empty key and the bare parent name.
    for (const std::string key : {"../escape", "a/b", "", ".."}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(Exporter::WriteInfo(Exporter::BuildInfo(Picture(key))));
    }
    engine::WorkerPool::Shared().WaitIdle();
    // "../escape" would have ended up here, one level above the export folder; the listing below
    // covers the folder itself.
    EXPECT_FALSE(fs::exists(root / "escape.info.json"));
    EXPECT_TRUE(engine::Files::ListFiles(root / "export_path", "*").empty());
}

TEST_F(ExporterTest, InitializeHearsThePicturesSetUpAndTheIntroOnTheBus) {
    engine::SignalBus bus;
    // Both signals are declared before Initialize, which subscribes to them.
    bus.DeclareSignal<InitializeAssetImageSignal>();
    bus.DeclareSignal<PlayViewerTweenSignal>();
    // Replaces the null bus given by the fixture, and has to come before Initialize.
    exporter.Use(&store, &bus);
    exporter.Initialize();

    engine::GameObject* root = engine::GameObject::Create("picture");
    auto* picture = root->AddComponent<AssetImage>();
    picture->fileName = "cat";
    bus.Fire(InitializeAssetImageSignal{picture});
    bus.Fire(PlayViewerTweenSignal{false});
    // The false signal arrived but must not write, so the file that appears later is owed to the
    // true one.
    EXPECT_FALSE(ReadInfo("cat"));
    bus.Fire(PlayViewerTweenSignal{true});
    // A picture without symbols still gets a complete file, with an empty set of properties.
    EXPECT_EQ(ReadInfo("cat"), R"({"Id":"cat","Colors":0,"Elements":0,"Properties":{}})");
    EXPECT_EQ(opened, (std::vector<std::string>{"cat"}));
}
