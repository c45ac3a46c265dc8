/*
 * Runs the ScreenSize component in an engine harness and checks the square resolution it hands to
 * GameConfig. The side comes from the stored preference if there is one, otherwise from the
 * component's rectangle, and is then stored.
 */
#include "core/device/ScreenSize.h"

#include "core/config/GameConfig.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineHarness.h"
#include "engine/ui/RectTransform.h"

#include <array>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

class ScreenSizeTest : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so the folder path and the harness are ready
    // although declared further down.
    ScreenSizeTest() {
        // Preferences are flushed to the data folder: keep them out of the user's.
        engine::Application::SetPersistentDataPath(_dataFolder.string());
        GameConfig::ResetStaticState();
        engine::Screen::SetSize(1000, 2000);
    }
    ~ScreenSizeTest() override {
        GameConfig::ResetStaticState();
        // With an error code, remove_all reports failure without throwing, which a destructor must
        // not do.
        std::error_code error;
        std::filesystem::remove_all(_dataFolder, error);
    }

    // A canvas rectangle 720 wide carrying the component.
    void Place() {
        auto* object = engine::GameObject::Create<engine::RectTransform>("ScreenSize");
        // The fractional width must come out as the whole number 720, and the height of 300 must
        // not affect the square.
        dynamic_cast<engine::RectTransform*>(object->GetTransform())->SetSizeDelta({720.5f, 300.0f});
        object->AddComponent<ScreenSize>();
    }

    engine::testing::EngineHarness harness;

private:
    // The process id keeps test processes running at the same time out of each other's folder.
    std::filesystem::path _dataFolder =
        std::filesystem::temp_directory_path() / ("screen-size-" + std::to_string(::getpid()));
};

TEST_F(ScreenSizeTest, AFirstRunMeasuresItsRectangleOneFrameLater) {
    Place();
    harness.RunFrames(1); // Start: the layout has not been trusted yet
    harness.RunFrames(1);
    EXPECT_EQ(GameConfig::UserScreenshotsResolution(), (std::array<int, 2>{720, 720}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("first_resolution"), 720);
}

TEST_F(ScreenSizeTest, AStoredSideIsUsedAtOnce) {
    // Stored before the component exists, so its first frame finds it; 512 differs from the
    // rectangle's 720, which shows that nothing was measured.
    engine::PlayerPrefs::SetInt("first_resolution", 512);
    Place();
    harness.RunFrames(1);
    EXPECT_EQ(GameConfig::UserScreenshotsResolution(), (std::array<int, 2>{512, 512}));
}

} // namespace
