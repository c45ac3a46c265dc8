// The gallery screens in the game run in this process: the main menu's rows as the packaged catalogue
// makes them, the way into a category's list and back, and the textures the screens hold.
#include "app/GameSetup.h"
#include "app/StartupPicture.h"
#include "core/files/FileManager.h"
#include "core/scenes/SceneLoader.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/di/Container.h"
#include "engine/di/SceneContext.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/AdMediationService.h"
#include "engine/services/ServiceJournal.h"
#include "engine/testing/EngineHarness.h"
#include "engine/testing/LogCapture.h"
#include "gallery/imagelist/ImageListScene.h"
#include "gallery/imagelist/UIImagesMenu.h"
#include "gallery/lists/UICategoryImagesList.h"
#include "gallery/lists/UIImageItem.h"
#include "gallery/lists/UIImageList.h"
#include "gallery/mainmenu/MainMenuScene.h"
#include "gallery/mainmenu/UIMainMenu.h"
#include "tests/core/GameStateReset.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>

namespace {

namespace fs = std::filesystem;

constexpr int RealTimeFrameLimit = 1000000;

class GalleryRun {
public:
    explicit GalleryRun(const fs::path& dataFolder) {
        StartupPicture::Reset();
        ResetGameRunState();
        engine::ServiceJournal::SetFileOutputEnabled(false);
        engine::AdMediationService::Shared().SetInitializeLatency(std::chrono::milliseconds(0));
        engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
        engine::Screen::SetSize(540, 960);
        CommandLineOptions options;
        options.dataFolder = dataFolder.string();
        options.headless = true;
        setup = SetUpGame(options);
        engine::SceneManager::LoadSceneAsync(setup.startScene);
    }
    ~GalleryRun() {
        if (::testing::Test::HasFailure()) {
            for (const auto& line : log.lines()) {
                std::fprintf(stderr, "log: %s\n", line.message.c_str());
            }
        }
        harness.Quit();
        StartupPicture::Reset();
        ResetGameRunState();
    }
    GalleryRun(const GalleryRun&) = delete;
    GalleryRun& operator=(const GalleryRun&) = delete;

    bool RunUntilMenuBuilt() {
        return harness.RunUntil(
            [] {
                UIMainMenu* menu = CurrentMainMenuScene().menu.Get();
                return menu && menu->built();
            },
            RealTimeFrameLimit);
    }

    engine::testing::EngineHarness harness;
    engine::testing::LogCapture log;
    GameSetup setup;
};

fs::path FreshDataFolder() {
    const fs::path folder =
        fs::temp_directory_path() / ("gallery-run-" + std::to_string(std::random_device()()));
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);
    return folder;
}

TEST(GalleryRunTest, TheMainMenuShowsARowPerCategoryWithItsPictures) {
    const fs::path folder = FreshDataFolder();
    {
        GalleryRun run(folder);
        ASSERT_TRUE(run.RunUntilMenuBuilt());
        UIMainMenu* menu = CurrentMainMenuScene().menu.Get();
        RuntimeGameConfig& store = RuntimeGameConfig::Instance();
        ASSERT_EQ(menu->categoryRows().size(), store.Categories().Categories.Count());

        for (const auto& row : menu->categoryRows()) {
            ASSERT_TRUE(row.Get());
            EXPECT_GT(row->Count(), 0u) << row->categoryId();
        }
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

} // namespace
