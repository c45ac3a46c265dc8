// The game run in this process as `--picture <key> --headless` would run it: the start-up, the colouring
// screen, taps fed through the engine's input, leaving by the back key, and a second run on the same
// data folder.
#include "app/GameSetup.h"
#include "app/StartupPicture.h"
#include "colouring/palette/UISymbolItem.h"
#include "colouring/palette/UISymbolsPanel.h"
#include "colouring/picture/AssetImage.h"
#include "colouring/picture/LayerImageItem.h"
#include "colouring/picture/LayerSymbolItem.h"
#include "colouring/signals/ViewerSignals.h"
#include "colouring/viewer/ViewerManager.h"
#include "colouring/viewer/ViewerScene.h"
#include "colouring/viewer/ViewerScreenSpots.h"
#include "core/config/GameConfig.h"
#include "core/config/GameConfigLoader.h"
#include "core/content/DatabaseManager.h"
#include "core/debug/DebugModeManager.h"
#include "core/firebase/FirebaseManager.h"
#include "core/firebase/RemoteConfigManager.h"
#include "core/scenes/SceneLoader.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/AppLifecycleManager.h"
#include "engine/input/InputFeed.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/AdMediationService.h"
#include "engine/services/ServiceJournal.h"
#include "engine/testing/EngineHarness.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/EventSystem.h"
#include "gallery/UISplashScreen.h"
#include "tests/app/GameRunInProcess.h"
#include "tests/core/GameStateReset.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <random>
#include <set>

namespace {

namespace fs = std::filesystem;
using gamerun::GameRunInProcess;
using gamerun::PictureKey;
using gamerun::RealTimeFrameLimit;

AssetImage* Picture() {
    ViewerManager* viewer = ActiveViewerManager();
    return viewer ? viewer->assetImage() : nullptr;
}

// The tappable spots of the open picture by area index, only those not under the interface.
std::map<int, AreaScreenSpot> OpenSpots() {
    std::map<int, AreaScreenSpot> spots;
    AssetImage* image = Picture();
    engine::Camera* camera = CurrentViewerScene().pictureCamera.Get();
    if (!image || !camera) {
        return spots;
    }
    for (const AreaScreenSpot& spot : AreaScreenSpots(*image, *camera)) {
        if (spot.radius >= 1.0f && engine::EventSystem::RaycastAll(spot.screen).empty()) {
            spots.emplace(spot.index, spot);
        }
    }
    return spots;
}

std::optional<RuntimeGameConfig::SavedImageModel> SavedRecord(GameRunInProcess& run) {
    std::optional<RuntimeGameConfig::SavedImageModel> record;
    bool answered = false;
    RuntimeGameConfig::Instance().LoadProgressImage(
        PictureKey, [&](std::unique_ptr<RuntimeGameConfig::SavedImageModel> saved) {
            answered = true;
            if (saved) {
                record = *saved;
            }
        });
    run.harness.RunUntil([&] { return answered; }, RealTimeFrameLimit);
    return record;
}

// A fresh, empty data folder for the runs of one test.
fs::path FreshDataFolder() {
    const fs::path folder =
        fs::temp_directory_path() / ("viewer-run-" + std::to_string(std::random_device()()));
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);
    return folder;
}

TEST(ViewerRunTest, ColoursByTapsSavesOnLeavingAndRestoresOnTheNextRun) {
    const fs::path folder = FreshDataFolder();
    std::error_code ignored;

    std::set<int> filled;
    {
        GameRunInProcess run(folder);
        ASSERT_TRUE(run.RunUntilColourReady());
        EXPECT_EQ(run.ActiveScene(), run.SceneName(GameEnums::Scenes::Viewer));
        AssetImage* image = Picture();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->fileName, PictureKey);
        EXPECT_EQ(image->GetImageElements().size(), 68u);

        // The palette holds the picture's colours, in the picture's order.
        UISymbolsPanel* panel = CurrentViewerScene().symbolsPanel.Get();
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(panel->symbolItems().size(), image->GetSymbols().size());
        for (std::size_t i = 0; i < image->GetSymbols().size(); ++i) {
            EXPECT_EQ(panel->symbolItems()[i]->Symbol(), image->GetSymbols()[i]) << i;
        }
        // Let the palette land before tapping it.
        run.harness.RunFrames(180);

        // Choose, on the palette strip, the colour with the most areas open to a tap.
        const auto spots = OpenSpots();
        std::map<std::string, int> openByKey;
        for (const auto& [index, spot] : spots) {
            ++openByKey[spot.key];
        }
        const auto palette = PaletteScreenSpots(*panel);
        ASSERT_EQ(palette.size(), image->GetSymbols().size());
        std::size_t choice = 0;
        for (std::size_t i = 0; i < palette.size(); ++i) {
            if (openByKey[palette[i].key] > openByKey[palette[choice].key]) {
                choice = i;
            }
        }
        ASSERT_GE(openByKey[palette[choice].key], 3) << "no colour has three areas open to a tap";
        LayerSymbolItem* chosen = image->GetSymbols()[choice];
        run.Tap(palette[choice].screen);
        ASSERT_EQ(ActiveViewerManager()->currentSymbol(), chosen);

        const auto& areas = image->GetImageElements();
        auto completeAreas = [&] {
            std::set<int> complete;
            for (LayerImageItem* area : areas) {
                if (area->IsComplete) {
                    complete.insert(area->Index);
                }
            }
            return complete;
        };
        ASSERT_TRUE(completeAreas().empty());

        // A tap on an area of another colour never fills it (the tap zone may reach a neighbour of the
        // chosen colour, so only the chosen colour may have been filled).
        auto wrong = std::find_if(spots.begin(), spots.end(),
                                  [&](const auto& entry) { return entry.second.key != chosen->Key; });
        ASSERT_NE(wrong, spots.end());
        run.Tap(wrong->second.screen);
        run.harness.RunFrames(90);
        EXPECT_FALSE(areas[static_cast<std::size_t>(wrong->first)]->IsComplete);

        // Each tap on an open area of the chosen colour fills one area of that colour.
        int taps = 0;
        for (const auto& [index, spot] : spots) {
            if (spot.key != chosen->Key || areas[static_cast<std::size_t>(index)]->IsComplete || taps == 3) {
                continue;
            }
            const std::size_t before = completeAreas().size();
            run.Tap(spot.screen);
            run.harness.RunFrames(90);
            EXPECT_EQ(completeAreas().size(), before + 1) << "tap on area " << index;
            // The area under the finger comes first in the tap zone.
            EXPECT_TRUE(areas[static_cast<std::size_t>(index)]->IsComplete) << "tap on area " << index;
            ++taps;
        }
        ASSERT_EQ(taps, 3);
        filled = completeAreas();
        EXPECT_GE(filled.size(), 3u);
        for (int index : filled) {
            EXPECT_EQ(areas[static_cast<std::size_t>(index)]->Key(), chosen->Key) << "area " << index;
        }

        // The back key saves and leaves for the picture list.
        engine::InputFeed::TapKey(engine::KeyCode::Escape);
        ASSERT_TRUE(run.harness.RunUntil(
            [&] { return run.ActiveScene() == run.SceneName(GameEnums::Scenes::ProjectList); },
            RealTimeFrameLimit));
        const auto record = SavedRecord(run);
        ASSERT_TRUE(record.has_value());
        std::set<int> saved;
        for (const auto& [index, point] : record->Mask) {
            saved.insert(index);
        }
        EXPECT_EQ(saved, filled);
        EXPECT_EQ(record->NotCompletedItemsCount, 68 - static_cast<int>(filled.size()));
    }
    {
        // The next run opens the same picture with those areas filled and the rest open.
        GameRunInProcess run(folder);
        ASSERT_TRUE(run.RunUntilColourReady());
        AssetImage* image = Picture();
        ASSERT_NE(image, nullptr);
        run.harness.RunFrames(60);
        std::set<int> complete;
        for (LayerImageItem* area : image->GetImageElements()) {
            if (area->IsComplete) {
                complete.insert(area->Index);
            }
        }
        EXPECT_EQ(complete, filled);
    }
    fs::remove_all(folder, ignored);
}

std::size_t Events(const GameRunInProcess& run, const std::string& name) {
    // "Log event: <name>", then the parameters after a line break.
    const std::string line = "Log event: " + name;
    return static_cast<std::size_t>(
        std::count_if(run.log.lines().begin(), run.log.lines().end(), [&](const auto& entry) {
            return entry.message.rfind(line, 0) == 0 &&
                   (entry.message.size() == line.size() || entry.message[line.size()] == '\r' ||
                    entry.message[line.size()] == '\n');
        }));
}

// A finished picture opened again by the option is shown finished: its completion (sound, celebration,
// the completion events) ran once, when it was finished, and does not run again.
TEST(ViewerRunTest, AFinishedPictureOpenedAgainDoesNotCompleteAgain) {
    const fs::path folder = FreshDataFolder();
    std::error_code ignored;
    {
        GameRunInProcess run(folder);
        ASSERT_TRUE(run.RunUntilColourReady());
        AssetImage* image = Picture();
        ASSERT_NE(image, nullptr);
        for (LayerImageItem* area : image->GetImageElements()) {
            image->OnActionLayerImage(ActionLayerImageSignal{area, {}, 0.0f});
            image->OnUseSymbol(UseSymbolSignal{area->Symbol()});
        }
        ASSERT_TRUE(run.harness.RunUntil(
            [&] {
                const auto record = SavedRecord(run);
                return record && record->Completed;
            },
            RealTimeFrameLimit));
        EXPECT_EQ(Events(run, "coloring_complete"), 1u);
        EXPECT_EQ(Events(run, "game_end"), 1u);
        EXPECT_EQ(StartupPicture::ColoringModeFor(PictureKey), GameEnums::ImageColoringMode::Coloring);
    }
    {
        GameRunInProcess run(folder);
        ASSERT_TRUE(run.RunUntilColourReady());
        run.harness.RunFrames(300);
        AssetImage* image = Picture();
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(std::all_of(image->GetImageElements().begin(), image->GetImageElements().end(),
                                [](LayerImageItem* area) { return area->IsComplete; }));
        EXPECT_EQ(Events(run, "coloring_complete"), 0u);
        EXPECT_EQ(Events(run, "game_end"), 0u);
    }
    fs::remove_all(folder, ignored);
}

} // namespace

// A key the catalogue does not hold ends in the load-failure alert, whose button leads back out of the
// colouring screen, although the alert is answered while the screen is still being opened.
TEST(ViewerRunTest, AnUnknownPictureEndsInTheAlertAndGoesBackToThePictureList) {
    const fs::path folder = FreshDataFolder();
    std::error_code ignored;
    {
        GameRunInProcess run(folder, "no-such-picture");
        const std::string viewer = run.SceneName(GameEnums::Scenes::Viewer);
        const std::string list = run.SceneName(GameEnums::Scenes::ProjectList);
        ASSERT_TRUE(run.harness.RunUntil([&] { return run.ActiveScene() == viewer; }, RealTimeFrameLimit));
        ASSERT_TRUE(run.harness.RunUntil([&] { return run.ActiveScene() == list; }, RealTimeFrameLimit));
        EXPECT_FALSE(ViewerColourReady());
    }
    fs::remove_all(folder, ignored);
}
