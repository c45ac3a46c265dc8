// The settings menu in the game's SDL window on a virtual display, opened from the main menu's settings
// button at the foot of its page. xdotool taps the switches by the positions the debug report gives: a
// tap is heard while Sounds is on, switching Sounds off makes the next tap silent (the audio output's
// meter does not move), and resetting the progress deletes the player's saves and quits.
#include "core/models/MagicItemsModel.h"
#include "core/models/UserDataModel.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/platform/Application.h"
#include "tests/app/GalleryWindow.h"
#include "tests/app/XvfbSession.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using xvfb::ReadText;

// "[UISettingsMenu] <kind> <name> window <x> <y>".
std::optional<std::pair<int, int>> Spot(const std::string& log, const std::string& what) {
    const std::string marker = "[UISettingsMenu] " + what + " window ";
    const std::size_t at = log.rfind(marker);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    std::istringstream words(log.substr(at + marker.size()));
    int x = 0, y = 0;
    words >> x >> y;
    return words ? std::optional<std::pair<int, int>>({x, y}) : std::nullopt;
}

// The last "[AudioManager] output frames <n> audible <m>": m, or -1.
long long Audible(const std::string& log) {
    const std::string marker = " audible ";
    const std::size_t line = log.rfind("[AudioManager] output frames ");
    if (line == std::string::npos) {
        return -1;
    }
    const std::size_t at = log.find(marker, line);
    return at == std::string::npos ? -1 : std::atoll(log.c_str() + at + marker.size());
}

// The output has pulled frames since `before` was read: the meter is alive.
long long Rendered(const std::string& log) {
    const std::string marker = "[AudioManager] output frames ";
    const std::size_t at = log.rfind(marker);
    return at == std::string::npos ? -1 : std::atoll(log.c_str() + at + marker.size());
}

TEST(WindowSettingsTest, SoundsOffSilencesTheNextTapAndResetDeletesTheProgress) {
    if (!xvfb::OnPath("xvfb-run") || !xvfb::OnPath("xdotool")) {
        GTEST_SKIP() << "xvfb-run or xdotool is missing (scripts/install-deps.sh installs them)";
    }
    const fs::path folder = fs::temp_directory_path() / ("window-settings-" + std::to_string(::getpid()));
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);
    // A player with progress: a finished picture and boosters.
    const fs::path data = gallery_window::GalleryWindow::DataFolder(folder, "settings");
    engine::Application::SetPersistentDataPath(data.string());
    UserDataModel user;
    user.CompletedImages.Set("1003", engine::DateTime::UtcNow());
    ASSERT_TRUE(
        RuntimeGameConfig::SaveObject(UserDataModel::FileName, &user, false, RuntimeGameConfig::DataPath));
    MagicItemsModel boosters;
    boosters.MagicItems.Set(GameEnums::Symboltems::MagicWand, 7);
    ASSERT_TRUE(RuntimeGameConfig::SaveObject(MagicItemsModel::FileName, &boosters, false,
                                              RuntimeGameConfig::DataPath));
    ASSERT_TRUE(fs::exists(data / "data" / "UserData.save"));

    xvfb::Session session(folder);
    ASSERT_TRUE(session.ok()) << "no virtual display";
    const fs::path logFile = folder / "settings.log";
    gallery_window::GalleryWindow menu(session, folder, "settings");
    ASSERT_TRUE(menu.WaitFor("[Gallery] MainMenu settled", 1)) << menu.Log();
    // Down the page to the settings button, clear of the ad banner at the bottom (a report comes only
    // when the page moved; at its foot the last one stands).
    std::optional<gallery_window::Spot> settings;
    std::size_t reports = 1;
    for (int drags = 0; drags < 8 && !settings; ++drags) {
        const auto report = gallery_window::ReportOf(menu.Log(), "MainMenu", reports);
        for (const gallery_window::Spot& button : report.buttons) {
            if (button.name == "Body/SettingsButton" && button.y < 880) {
                settings = button;
            }
        }
        if (!settings) {
            menu.DragUp(270, 800, 600);
            if (menu.WaitFor("[Gallery] MainMenu settled", reports + 1, 15.0)) {
                ++reports;
            }
        }
    }
    ASSERT_TRUE(settings.has_value()) << menu.Log();
    menu.Click(settings->x, settings->y);
    ASSERT_TRUE(xvfb::WaitFor(
        [&] { return Spot(ReadText(logFile), "button reset_accept").has_value() || !menu.Running(); }, 240.0))
        << ReadText(logFile);
    ASSERT_TRUE(menu.Running()) << ReadText(logFile);
    const std::string report = ReadText(logFile);
    const auto sounds = Spot(report, "switch sounds");
    const auto musics = Spot(report, "switch musics");
    const auto reset = Spot(report, "button reset_progress");
    const auto accept = Spot(report, "button reset_accept");
    ASSERT_TRUE(sounds && musics && reset && accept) << report;

    const std::string window = "$(xdotool search --onlyvisible --name 'Colouring Game' | head -n 1)";
    const auto click = [&](std::pair<int, int> at) {
        session.Run("xdotool mousemove --window " + window + " " + std::to_string(at.first) + " " +
                    std::to_string(at.second) + " click 1");
    };
    // Waits until the meter has reported output pulled after `rendered` and a little more, then its count.
    const auto settledAudible = [&](long long rendered) {
        EXPECT_TRUE(xvfb::WaitFor([&] { return Rendered(ReadText(logFile)) > rendered + 48000; }, 15.0))
            << "the audio output stopped pulling frames";
        return Audible(ReadText(logFile));
    };

    ASSERT_TRUE(xvfb::WaitFor([&] { return Rendered(ReadText(logFile)) > 0; }, 15.0)) << ReadText(logFile);
    const long long quiet = settledAudible(Rendered(ReadText(logFile)));
    ASSERT_GE(quiet, 0);

    // Each switch's change is reported ("settings_toggle" with its id and state); a tap is waited for by it.
    const auto toggled = [&](const std::string& change) {
        EXPECT_TRUE(xvfb::WaitFor([&] { return ReadText(logFile).find(change) != std::string::npos; }, 20.0))
            << change << "\n"
            << ReadText(logFile);
    };

    // With Sounds on, a tap on a switch is heard.
    click(*musics);
    toggled("item_id=musics;enable=False");
    const long long afterTap = settledAudible(Rendered(ReadText(logFile)));
    EXPECT_GT(afterTap, quiet) << ReadText(logFile);

    // Switching Sounds off (that tap is still heard, it is the switch's own click)...
    click(*sounds);
    toggled("item_id=sounds;enable=False");
    const long long soundsOff = settledAudible(Rendered(ReadText(logFile)));
    // ...makes the next tap silent: the output plays nothing more.
    click(*musics);
    toggled("item_id=musics;enable=True");
    const long long afterSilentTap = settledAudible(Rendered(ReadText(logFile)));
    EXPECT_EQ(afterSilentTap, soundsOff) << ReadText(logFile);

    // Reset progress: the confirmation, then accept; the game deletes the data and quits by itself.
    click(*reset);
    // The confirmation slides in; over the main menu the frames come slower under the sanitizers.
    xvfb::WaitFor([] { return false; }, 5.0);
    click(*accept);
    ASSERT_TRUE(xvfb::WaitFor([&] { return !menu.Running(); }, 30.0)) << ReadText(logFile);
    EXPECT_FALSE(fs::exists(data / "data" / "UserData.save")) << ReadText(logFile);
    EXPECT_FALSE(fs::exists(data / "data" / "MagicItems.save"));
    EXPECT_FALSE(fs::exists(data / "data"));
    EXPECT_FALSE(fs::exists(data / "saves"));
    if (!HasFailure()) {
        fs::remove_all(folder, ignored);
    }
}

} // namespace
