// The music menu of the colouring screen in the game's SDL window on a virtual display, for a player
// who has unlocked one packaged track: xdotool taps the screen's music button and the track's play
// button by the positions of the debug report, and the audio output's meter shows the track reaching
// the output (far more audible frames than a button's click).
#include "core/models/UserDataModel.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/platform/Application.h"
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

std::optional<std::pair<int, int>> Spot(const std::string& log, const std::string& marker) {
    const std::size_t at = log.rfind(marker);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    const std::size_t window = log.find(" window ", at);
    const std::size_t end = log.find('\n', at);
    if (window == std::string::npos || window > end) {
        return std::nullopt;
    }
    std::istringstream words(log.substr(window + 8));
    int x = 0, y = 0;
    words >> x >> y;
    return words ? std::optional<std::pair<int, int>>({x, y}) : std::nullopt;
}

long long Counter(const std::string& log, const std::string& word) {
    const std::size_t line = log.rfind("[AudioManager] output frames ");
    if (line == std::string::npos) {
        return -1;
    }
    const std::size_t at = log.find(word, line);
    return at == std::string::npos ? -1 : std::atoll(log.c_str() + at + word.size());
}

TEST(WindowMusicTest, TheMusicButtonOpensTheMenuAndAPlayedTrackReachesTheOutput) {
    if (!xvfb::OnPath("xvfb-run") || !xvfb::OnPath("xdotool")) {
        GTEST_SKIP() << "xvfb-run or xdotool is missing (scripts/install-deps.sh installs them)";
    }
    const fs::path folder = fs::temp_directory_path() / ("window-music-" + std::to_string(::getpid()));
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);
    const fs::path data = folder / "data";
    engine::Application::SetPersistentDataPath(data.string());
    UserDataModel user;
    user.UnlockedMusics.Set("morning_meadow", engine::DateTime::UtcNow());
    ASSERT_TRUE(
        RuntimeGameConfig::SaveObject(UserDataModel::FileName, &user, false, RuntimeGameConfig::DataPath));

    xvfb::Session session(folder);
    ASSERT_TRUE(session.ok()) << "no virtual display";
    const fs::path logFile = folder / "game.log";
    const std::string game = std::string("exec env ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy '") +
                             GAME_BINARY + "' --data '" + data.string() + "' --picture 1003 --debug > '" +
                             logFile.string() + "' 2>&1";
    xvfb::Background process(session, game);
    ASSERT_TRUE(xvfb::WaitFor(
        [&] {
            const std::string log = ReadText(logFile);
            return (Spot(log, "[UIMusicMenu] music button").has_value() &&
                    log.find("[ViewerScene] ready") != std::string::npos) ||
                   !process.Running();
        },
        240.0))
        << ReadText(logFile);
    ASSERT_TRUE(process.Running()) << ReadText(logFile);
    // The splash has gone and the screen is still.
    xvfb::WaitFor([] { return false; }, 2.0);
    const std::string window = "$(xdotool search --onlyvisible --name 'Colouring Game' | head -n 1)";
    const auto click = [&](std::pair<int, int> at) {
        session.Run("xdotool mousemove --window " + window + " " + std::to_string(at.first) + " " +
                    std::to_string(at.second) + " click 1");
    };

    const auto button = Spot(ReadText(logFile), "[UIMusicMenu] music button");
    ASSERT_TRUE(button);
    click(*button);
    ASSERT_TRUE(xvfb::WaitFor(
        [&] { return Spot(ReadText(logFile), "[UIMusicMenu] row morning_meadow status 2").has_value(); },
        15.0))
        << ReadText(logFile);
    const std::string opened = ReadText(logFile);
    // The locked tracks show as locked.
    EXPECT_NE(opened.find("[UIMusicMenu] row paper_boats status 1"), std::string::npos) << opened;
    const auto play = Spot(opened, "[UIMusicMenu] row morning_meadow status 2");
    ASSERT_TRUE(play);

    click(*play);
    ASSERT_TRUE(xvfb::WaitFor(
        [&] { return ReadText(logFile).find("[UIMusicItem] playing morning_meadow") != std::string::npos; },
        20.0))
        << ReadText(logFile);
    // Past the track's soft start: from here on nearly every frame the output pulls carries it (a
    // button's click is a few thousand frames).
    xvfb::WaitFor([] { return false; }, 1.5);
    const long long audibleFrom = Counter(ReadText(logFile), " audible ");
    const long long renderedFrom = Counter(ReadText(logFile), "output frames ");
    ASSERT_GE(audibleFrom, 0);
    ASSERT_TRUE(xvfb::WaitFor(
        [&] { return Counter(ReadText(logFile), "output frames ") > renderedFrom + 150000; }, 20.0))
        << ReadText(logFile);
    const std::string played = ReadText(logFile);
    const long long audible = Counter(played, " audible ") - audibleFrom;
    const long long rendered = Counter(played, "output frames ") - renderedFrom;
    EXPECT_GT(audible, rendered * 9 / 10) << played;

    EXPECT_TRUE(process.Terminate(30.0));
    if (!HasFailure()) {
        fs::remove_all(folder, ignored);
    }
}

} // namespace
