// The game in its SDL window on a virtual display, opened on a demo picture with --picture: xdotool
// clicks a palette item and areas of that colour at the places the game reports in debug mode, and the
// screenshot at the end is compared with one of an untouched run, area by area.
#include "engine/render/ImageCodec.h"
#include "tests/app/ViewerReport.h"
#include "tests/app/XvfbSession.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using xvfb::ReadText;
using namespace viewer_report;

const std::string PictureKey = "1003";

bool Near(engine::Color32 a, int r, int g, int b, int tolerance) {
    return std::abs(a.r - r) <= tolerance && std::abs(a.g - g) <= tolerance && std::abs(a.b - b) <= tolerance;
}

// Shares of a square around an area's spot: pixels near a colour, and pixels that differ between images.
struct BoxStats {
    double nearColour = 0;
    double changed = 0;
};

BoxStats Box(const Image& before, const Image& after, const AreaLine& area, const PaletteLine& colour) {
    const int half = std::clamp(area.radius / 2, 1, 5);
    int total = 0, near = 0, changed = 0;
    for (int y = area.y - half; y <= area.y + half; ++y) {
        for (int x = area.x - half; x <= area.x + half; ++x) {
            if (x < 0 || y < 0 || x >= after.width || y >= after.height) {
                continue;
            }
            ++total;
            near += Near(after.At(x, y), colour.r, colour.g, colour.b, 40) ? 1 : 0;
            const engine::Color32 a = before.At(x, y);
            const engine::Color32 b = after.At(x, y);
            changed +=
                (std::abs(a.r - b.r) > 24 || std::abs(a.g - b.g) > 24 || std::abs(a.b - b.b) > 24) ? 1 : 0;
        }
    }
    if (total == 0) {
        return {};
    }
    return {static_cast<double>(near) / total, static_cast<double>(changed) / total};
}

// One run of the game binary in the window; `clicks` run (window coordinates) once it reports ready.
struct WindowRun {
    std::string log;
    bool ready = false;
    bool closed = false;
};

WindowRun RunGame(const xvfb::Session& session, const fs::path& folder, const std::string& name,
                  const std::vector<std::pair<int, int>>& clicks, const std::string& paletteClick) {
    const fs::path logFile = folder / (name + ".log");
    const std::string game = std::string("exec env ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy '") +
                             GAME_BINARY + "' --data '" + (folder / (name + "-data")).string() +
                             "' --picture " + PictureKey + " --debug --screenshot '" +
                             (folder / (name + ".png")).string() + "' > '" + logFile.string() + "' 2>&1";
    xvfb::Background process(session, game);
    WindowRun run;
    // Under the sanitizers the start-up and the first frames take a while.
    run.ready = xvfb::WaitFor(
        [&] {
            return ReadText(logFile).find("[ViewerScene] area") != std::string::npos || !process.Running();
        },
        240.0);
    run.ready = run.ready && process.Running();
    if (run.ready) {
        // The report's lines are written together; let the last of them land.
        xvfb::WaitFor([] { return false; }, 0.5);
        const std::string window = "$(xdotool search --onlyvisible --name 'Colouring Game' | head -n 1)";
        if (!paletteClick.empty()) {
            session.Run("xdotool mousemove --window " + window + " " + paletteClick + " click 1");
            xvfb::WaitFor([] { return false; }, 1.0);
        }
        for (const auto& [x, y] : clicks) {
            session.Run("xdotool mousemove --window " + window + " " + std::to_string(x) + " " +
                        std::to_string(y) + " click 1");
            xvfb::WaitFor([] { return false; }, 1.0);
        }
        // The fills' hiding effect ends.
        xvfb::WaitFor([] { return false; }, 2.0);
    }
    run.closed = process.Terminate(30.0);
    run.log = ReadText(logFile);
    return run;
}

TEST(WindowColouringTest, ClickingAPaletteItemAndItsAreasFillsThemInTheWindow) {
    if (!xvfb::OnPath("xvfb-run") || !xvfb::OnPath("xdotool")) {
        GTEST_SKIP() << "xvfb-run or xdotool is missing (scripts/install-deps.sh installs them)";
    }
    const fs::path folder = fs::temp_directory_path() / ("window-colouring-" + std::to_string(::getpid()));
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);
    xvfb::Session session(folder);
    ASSERT_TRUE(session.ok()) << "no virtual display";

    // An untouched run: the picture as it opens, and where everything lies.
    const WindowRun before = RunGame(session, folder, "before", {}, "");
    ASSERT_TRUE(before.ready) << before.log;
    EXPECT_TRUE(before.closed);
    std::vector<PaletteLine> palette;
    std::vector<AreaLine> areas;
    ParseReport(before.log, palette, areas);
    ASSERT_GE(palette.size(), 3u) << before.log;
    ASSERT_EQ(areas.size(), 68u) << before.log;

    // The colour to fill: not the first (selected when the picture opens), the one with the most areas
    // wide enough to click; the darkest among equals, so that its fill stands out from the white covers.
    std::map<std::string, int> wide;
    for (const AreaLine& area : areas) {
        wide[area.key] += area.radius >= 6 ? 1 : 0;
    }
    std::size_t choice = 1;
    for (std::size_t i = 2; i < palette.size(); ++i) {
        if (wide[palette[i].key] > wide[palette[choice].key]) {
            choice = i;
        }
    }
    const PaletteLine& colour = palette[choice];
    std::vector<AreaLine> targets;
    std::vector<AreaLine> controls;
    for (const AreaLine& area : areas) {
        if (area.key == colour.key && area.radius >= 6 && targets.size() < 3) {
            targets.push_back(area);
        } else if (area.key != colour.key && area.key != palette[0].key && area.radius >= 6 &&
                   controls.size() < 3) {
            controls.push_back(area);
        }
    }
    ASSERT_GE(targets.size(), 2u) << "colour " << colour.key;
    std::vector<std::pair<int, int>> clicks;
    for (const AreaLine& area : targets) {
        clicks.emplace_back(area.x, area.y);
    }

    const WindowRun after =
        RunGame(session, folder, "after", clicks, std::to_string(colour.x) + " " + std::to_string(colour.y));
    ASSERT_TRUE(after.ready) << after.log;
    EXPECT_TRUE(after.closed);
    EXPECT_NE(after.log.find("Window closed after"), std::string::npos) << after.log;
    EXPECT_NE(after.log.find("pointer presses: " + std::to_string(clicks.size() + 1) + ","),
              std::string::npos)
        << after.log;

    const auto beforeImage = LoadPng(folder / "before.png");
    const auto afterImage = LoadPng(folder / "after.png");
    ASSERT_TRUE(beforeImage && afterImage);
    ASSERT_EQ(beforeImage->width, 540);
    ASSERT_EQ(beforeImage->height, 960);
    ASSERT_EQ(afterImage->width, beforeImage->width);
    ASSERT_EQ(afterImage->height, beforeImage->height);

    // A clicked area now shows its colour where it showed a cover; an area of another colour is as it was.
    for (const AreaLine& area : targets) {
        const BoxStats afterStats = Box(*beforeImage, *afterImage, area, colour);
        const BoxStats beforeStats = Box(*beforeImage, *beforeImage, area, colour);
        EXPECT_GE(afterStats.nearColour, 0.6) << "area " << area.index;
        EXPECT_LE(beforeStats.nearColour, 0.2) << "area " << area.index;
        EXPECT_GE(afterStats.changed, 0.6) << "area " << area.index;
    }
    for (const AreaLine& area : controls) {
        EXPECT_LE(Box(*beforeImage, *afterImage, area, colour).changed, 0.1) << "control area " << area.index;
    }
    // Kept for a look when something failed.
    if (!HasFailure()) {
        fs::remove_all(folder, ignored);
    }
}

} // namespace
