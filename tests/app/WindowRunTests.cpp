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

bool OnPath(const std::string& program) {
    return std::system(("command -v " + program + " > /dev/null 2>&1").c_str()) == 0;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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
    if (!OnPath("xvfb-run") || !OnPath("xdotool")) {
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
    const std::string script = game + " > '" + log.string() +
                               "' 2>&1 & pid=$!\n"
                               "for i in $(seq 100); do wid=$(xdotool search --onlyvisible --name 'Colouring "
                               "Game' 2>/dev/null | head -n 1); "
                               "[ -n \"$wid\" ] && break; sleep 0.1; done\n"
                               "[ -n \"$wid\" ] || { kill $pid; exit 3; }\n"
                               "sleep 0.5\n"
                               "xdotool mousemove --window $wid 100 200 click 1\n"
                               "sleep 1\n"
                               "kill -TERM $pid\n"
                               "wait $pid\n";
    const fs::path scriptPath = folder / "run.sh";
    std::ofstream(scriptPath) << script;
    const std::string command =
        "timeout 18 xvfb-run -a -s '-screen 0 1280x1024x24' sh '" + scriptPath.string() + "'";
    int status = std::system(command.c_str());
    // xvfb-run -a can lose the race for a display number to another server starting at that moment;
    // the game then never ran and one more try is fair.
    if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0) && ReadText(log).empty()) {
        status = std::system(command.c_str());
    }
    const std::string output = ReadText(log);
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
