#include "WindowScript.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Width and height from a PNG's header chunk; {0, 0} when the file is not a PNG.
std::array<std::uint32_t, 2> PngSize(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> head(24);
    if (!in.read(reinterpret_cast<char*>(head.data()), 24)) {
        return {0, 0};
    }
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(signature, signature + 8, head.begin()) ||
        std::string(head.begin() + 12, head.begin() + 16) != "IHDR") {
        return {0, 0};
    }
    auto big = [&](int at) {
        return (std::uint32_t(head[at]) << 24) | (std::uint32_t(head[at + 1]) << 16) |
               (std::uint32_t(head[at + 2]) << 8) | std::uint32_t(head[at + 3]);
    };
    return {big(16), big(20)};
}

// Starts the game in a window on its own virtual display, clicks into it with XTest, closes it with
// SIGTERM (SDL turns it into a quit request) and checks the run's summary and its screenshot.
TEST(WindowRunTest, OpensClicksAndClosesUnderXvfb) {
    if (!window_script::OnPath("xvfb-run") || !window_script::OnPath("xdotool")) {
        GTEST_SKIP() << "xvfb-run or xdotool is missing (scripts/install-deps.sh installs them)";
    }
    const fs::path folder = fs::temp_directory_path() / ("window-run-" + std::to_string(::getpid()));
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder / "data");
    const fs::path screenshot = folder / "shot.png";
    const fs::path log = folder / "run.log";

    // D-Bus and a driver SDL unloads keep allocations for the life of the process: leak checks of
    // the game itself run in the headless tests.
    const std::string game = std::string("ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy '") +
                             GAME_BINARY + "' --data '" + (folder / "data").string() +
                             "' --frames 1200 --screenshot '" + screenshot.string() + "'";
    const int status =
        window_script::Run(window_script::Script(game, log,
                                                 "sleep 0.5\n"
                                                 "xdotool mousemove --window $wid 100 200 click 1\n"
                                                 "sleep 1\n"),
                           log, 18);
    const std::string output = window_script::ReadText(log);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    ASSERT_EQ(WEXITSTATUS(status), 0) << output;

    EXPECT_NE(output.find("Window closed after"), std::string::npos) << output;
    EXPECT_NE(output.find("pointer presses: 1,"), std::string::npos) << output;
    EXPECT_EQ(output.find("running headless"), std::string::npos) << output;
    EXPECT_GT(fs::file_size(screenshot, ignored), 0u);
    const auto size = PngSize(screenshot);
    EXPECT_EQ(size[0], 540u);
    EXPECT_EQ(size[1], 960u);
    fs::remove_all(folder, ignored);
}

} // namespace
