// The tutorial picture in the game's SDL window on a virtual display: a player whose stored tutorial
// counter asks for the tutorial starts straight into it; xdotool follows the overlay's finger step by
// step (the wheel for the zooms, clicks for the palette, the areas and the boosters) until the list is
// done, the back key then leaves for the main menu, and the next start opens the main menu at once.
#include "core/models/UserDataModel.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/platform/Application.h"
#include "tests/app/XvfbSession.h"

#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using xvfb::ReadText;

struct Finger {
    std::string action;
    int x = 0, y = 0;
};

// "[UITutorialMenu] step <n> <action> finger window <x> <y>" for step `step`.
std::optional<Finger> FingerOf(const std::string& log, int step) {
    const std::string marker = "[UITutorialMenu] step " + std::to_string(step) + " ";
    const std::size_t at = log.rfind(marker);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    std::istringstream words(log.substr(at + marker.size()));
    Finger finger;
    std::string word;
    words >> finger.action >> word >> word >> finger.x >> finger.y;
    return words ? std::optional<Finger>(finger) : std::nullopt;
}

std::string GameCommand(const fs::path& folder, const fs::path& logFile) {
    return std::string("exec env ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy '") + GAME_BINARY +
           "' --data '" + (folder / "data").string() + "' --debug --ads nofill > '" + logFile.string() +
           "' 2>&1";
}

TEST(WindowTutorialTest, TheTutorialPicturePlaysToItsEndFollowingTheFingerAndTheNextStartSkipsIt) {
    if (!xvfb::OnPath("xvfb-run") || !xvfb::OnPath("xdotool")) {
        GTEST_SKIP() << "xvfb-run or xdotool is missing (scripts/install-deps.sh installs them)";
    }
    const fs::path folder = fs::temp_directory_path() / ("window-tutorial-" + std::to_string(::getpid()));
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);
    // The stored state that sends the start-up into the tutorial picture.
    engine::Application::SetPersistentDataPath((folder / "data").string());
    UserDataModel user;
    user.TutorialComplete = -1;
    ASSERT_TRUE(
        RuntimeGameConfig::SaveObject(UserDataModel::FileName, &user, false, RuntimeGameConfig::DataPath));
    xvfb::Session session(folder);
    ASSERT_TRUE(session.ok()) << "no virtual display";

    const fs::path logFile = folder / "game.log";
    const std::string window = "$(xdotool search --onlyvisible --name 'Colouring Game' | head -n 1)";
    const auto pause = [](double seconds) {
        xvfb::WaitFor([] { return false; }, seconds);
    };
    {
        xvfb::Background process(session, GameCommand(folder, logFile));
        ASSERT_TRUE(xvfb::WaitFor(
            [&] {
                const std::string log = ReadText(logFile);
                return (FingerOf(log, 1) && log.find("[ViewerScene] ready") != std::string::npos) ||
                       !process.Running();
            },
            240.0))
            << ReadText(logFile);
        ASSERT_TRUE(process.Running()) << ReadText(logFile);

        int step = 1;
        while (step < 20 &&
               ReadText(logFile).find("[TutorialManager] tutorial complete") == std::string::npos) {
            const std::optional<Finger> finger = FingerOf(ReadText(logFile), step);
            ASSERT_TRUE(finger) << "no finger for step " << step << "\n" << ReadText(logFile);
            const std::string at = std::to_string(finger->x) + " " + std::to_string(finger->y);
            session.Run("xdotool mousemove --window " + window + " " + at);
            pause(0.3);
            const bool zoom = finger->action == "ZoomIn" || finger->action == "ZoomOut";
            // The wheel zooms in upwards (button 4) and out downwards (button 5), a notch a step.
            const std::string press = zoom ? (finger->action == "ZoomIn" ? "click 4" : "click 5") : "click 1";
            bool moved = false;
            for (int attempt = 0; attempt < (zoom ? 60 : 4) && !moved; ++attempt) {
                session.Run("xdotool " + press);
                moved = xvfb::WaitFor(
                    [&] {
                        const std::string log = ReadText(logFile);
                        return FingerOf(log, step + 1).has_value() ||
                               log.find("[TutorialManager] tutorial complete") != std::string::npos;
                    },
                    zoom ? 0.5 : 4.0);
            }
            ASSERT_TRUE(moved) << "step " << step << " " << finger->action << " did not pass\n"
                               << ReadText(logFile);
            // A step may complete more than one action (the automatic ones behind it).
            while (FingerOf(ReadText(logFile), step + 1)) {
                ++step;
            }
            pause(0.5);
        }
        ASSERT_NE(ReadText(logFile).find("[TutorialManager] tutorial complete"), std::string::npos)
            << ReadText(logFile);

        // Done: the back key saves and leaves for the main menu.
        pause(1.5);
        session.Run("xdotool key --window " + window + " Escape");
        ASSERT_TRUE(xvfb::WaitFor(
            [&] { return ReadText(logFile).find("[UIMainMenu] built") != std::string::npos; }, 30.0))
            << ReadText(logFile);
        EXPECT_TRUE(process.Terminate(30.0));
    }

    // The next start goes to the main menu without the tutorial.
    const fs::path secondLog = folder / "second.log";
    xvfb::Background second(session, GameCommand(folder, secondLog));
    ASSERT_TRUE(xvfb::WaitFor(
        [&] { return ReadText(secondLog).find("[UIMainMenu] built") != std::string::npos; }, 240.0))
        << ReadText(secondLog);
    EXPECT_EQ(ReadText(secondLog).find("[UITutorialMenu]"), std::string::npos);
    EXPECT_TRUE(second.Terminate(30.0));
    if (!HasFailure()) {
        fs::remove_all(folder, ignored);
    }
}

} // namespace
