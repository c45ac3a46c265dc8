// The game in its SDL window on a virtual display, opened on the crawfish (1004) and zoomed with the
// mouse wheel to the closest zoom over one of its areas: the line art's edges are smooth where they run
// diagonally, every number in view is a font glyph inside its own area, and the view matches the
// expected image within a tolerance.
#include "tests/app/ViewerReport.h"
#include "tests/app/XvfbSession.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace viewer_report;
using xvfb::ReadText;

// The part of the window the picture alone fills at every zoom: clear of the zoom buttons on the right,
// of the palette below and of a bar a menu may put on top.
constexpr int ViewLeft = 0;
constexpr int ViewRight = 440;
constexpr int ViewTop = 80;
constexpr int ViewBottom = 780;

// Numbers are drawn in this grey, the line art in black.
bool IsNumberInk(engine::Color32 c) {
    return std::abs(c.r - 64) <= 12 && std::abs(c.g - 64) <= 12 && std::abs(c.b - 64) <= 12;
}
bool IsLineArt(engine::Color32 c) {
    return std::max({c.r, c.g, c.b}) < 40;
}

// The size in the last "[ViewerScene] camera <prefix>size <s>" line, or 0.
float LastCameraSize(const std::string& log, const std::string& prefix) {
    const std::string marker = "[ViewerScene] camera " + prefix + "size ";
    const std::size_t at = log.rfind(marker);
    float size = 0;
    if (at != std::string::npos) {
        std::istringstream(log.substr(at + marker.size())) >> size;
    }
    return size;
}

// Along the left edges of the line art (where a row turns from light to dark), the stretches that run
// diagonally: each edge's column, row after row, walked as far as it goes on (at most 3 pixels a row).
struct EdgeStats {
    int diagonalWindows = 0;
    int longestStep = 0; // rows in a row with the same column, on a diagonal
    int largestJump = 0; // columns between one row and the next, on a diagonal
    int worstX = 0;      // where the longest step or largest jump ends
    int worstY = 0;
};

EdgeStats MeasureDiagonalEdges(const Image& shot) {
    std::vector<std::vector<int>> edges(static_cast<std::size_t>(ViewBottom));
    for (int y = ViewTop; y < ViewBottom; ++y) {
        for (int x = ViewLeft + 1; x < ViewRight; ++x) {
            if (IsLineArt(shot.At(x, y)) && !IsLineArt(shot.At(x - 1, y))) {
                edges[static_cast<std::size_t>(y)].push_back(x);
            }
        }
    }
    EdgeStats stats;
    constexpr int Window = 12;
    std::vector<std::vector<bool>> used(edges.size());
    for (std::size_t y = 0; y < edges.size(); ++y) {
        used[y].assign(edges[y].size(), false);
    }
    for (int start = ViewTop; start < ViewBottom; ++start) {
        for (std::size_t e = 0; e < edges[static_cast<std::size_t>(start)].size(); ++e) {
            if (used[static_cast<std::size_t>(start)][e]) {
                continue;
            }
            std::vector<int> track{edges[static_cast<std::size_t>(start)][e]};
            used[static_cast<std::size_t>(start)][e] = true;
            for (int y = start + 1; y < ViewBottom; ++y) {
                const auto& row = edges[static_cast<std::size_t>(y)];
                std::size_t next = row.size();
                for (std::size_t k = 0; k < row.size(); ++k) {
                    if (!used[static_cast<std::size_t>(y)][k] && std::abs(row[k] - track.back()) <= 3) {
                        next = k;
                        break;
                    }
                }
                if (next == row.size()) {
                    break;
                }
                used[static_cast<std::size_t>(y)][next] = true;
                track.push_back(row[next]);
            }
            // Each stretch of `Window` rows that runs straight at 37..53 degrees, away from the view's
            // border.
            for (std::size_t w = 0; w + Window < track.size(); ++w) {
                // Straight: both halves run at the same slope (not a corner of the line).
                const auto slope = [&](std::size_t from, std::size_t rows) {
                    return std::abs(track[from + rows] - track[from]) / static_cast<double>(rows);
                };
                const double first = slope(w, Window / 2);
                const double second = slope(w + Window / 2, Window / 2);
                if (slope(w, Window) < 0.75 || slope(w, Window) > 1.33 || first < 0.6 || first > 1.6 ||
                    second < 0.6 || second > 1.6 || track[w] < ViewLeft + 4 || track[w] > ViewRight - 4) {
                    continue;
                }
                ++stats.diagonalWindows;
                int run = 1;
                for (std::size_t k = w + 1; k <= w + Window; ++k) {
                    run = track[k] == track[k - 1] ? run + 1 : 1;
                    const int jump = std::abs(track[k] - track[k - 1]);
                    if (run > stats.longestStep || jump > stats.largestJump) {
                        stats.worstX = track[k];
                        stats.worstY = start + static_cast<int>(k);
                    }
                    stats.longestStep = std::max(stats.longestStep, run);
                    stats.largestJump = std::max(stats.largestJump, jump);
                }
            }
        }
    }
    return stats;
}

// Number grey away from the line art: the line's anti-aliased edge passes through the same grey.
bool IsGlyphInk(const Image& shot, int x, int y) {
    if (!IsNumberInk(shot.At(x, y))) {
        return false;
    }
    for (int ny = std::max(ViewTop, y - 1); ny <= std::min(ViewBottom - 1, y + 1); ++ny) {
        for (int nx = std::max(ViewLeft, x - 1); nx <= std::min(ViewRight - 1, x + 1); ++nx) {
            if (IsLineArt(shot.At(nx, ny))) {
                return false;
            }
        }
    }
    return true;
}

// The connected runs of number ink (8-neighbours) in the view: one per digit.
struct Glyph {
    int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1;
    int pixels = 0;
};

std::vector<Glyph> Glyphs(const Image& shot) {
    const int width = ViewRight - ViewLeft;
    const int height = ViewBottom - ViewTop;
    std::vector<int> seen(static_cast<std::size_t>(width) * height, 0);
    std::vector<Glyph> glyphs;
    std::vector<std::pair<int, int>> stack;
    for (int y = ViewTop; y < ViewBottom; ++y) {
        for (int x = ViewLeft; x < ViewRight; ++x) {
            const auto at = [&](int px, int py) -> int& {
                return seen[static_cast<std::size_t>(py - ViewTop) * width + (px - ViewLeft)];
            };
            if (at(x, y) || !IsGlyphInk(shot, x, y)) {
                continue;
            }
            Glyph glyph;
            stack.assign(1, {x, y});
            at(x, y) = 1;
            while (!stack.empty()) {
                const auto [px, py] = stack.back();
                stack.pop_back();
                ++glyph.pixels;
                glyph.minX = std::min(glyph.minX, px);
                glyph.maxX = std::max(glyph.maxX, px);
                glyph.minY = std::min(glyph.minY, py);
                glyph.maxY = std::max(glyph.maxY, py);
                for (int ny = std::max(ViewTop, py - 1); ny <= std::min(ViewBottom - 1, py + 1); ++ny) {
                    for (int nx = std::max(ViewLeft, px - 1); nx <= std::min(ViewRight - 1, px + 1); ++nx) {
                        if (!at(nx, ny) && IsGlyphInk(shot, nx, ny)) {
                            at(nx, ny) = 1;
                            stack.emplace_back(nx, ny);
                        }
                    }
                }
            }
            glyphs.push_back(glyph);
        }
    }
    return glyphs;
}

TEST(WindowZoomTest, TheClosestZoomShowsSmoothLinesAndFontNumbersInsideTheirAreas) {
    if (!xvfb::OnPath("xvfb-run") || !xvfb::OnPath("xdotool")) {
        GTEST_SKIP() << "xvfb-run or xdotool is missing (scripts/install-deps.sh installs them)";
    }
    const fs::path folder = fs::temp_directory_path() / ("window-zoom-" + std::to_string(::getpid()));
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);
    xvfb::Session session(folder);
    ASSERT_TRUE(session.ok()) << "no virtual display";

    const fs::path logFile = folder / "game.log";
    const std::string game = std::string("exec env ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy '") +
                             GAME_BINARY + "' --data '" + (folder / "data").string() +
                             "' --picture 1004 --debug --screenshot '" + (folder / "shot.png").string() +
                             "' > '" + logFile.string() + "' 2>&1";
    xvfb::Background process(session, game);
    ASSERT_TRUE(xvfb::WaitFor(
        [&] {
            return ReadText(logFile).find("[ViewerScene] area") != std::string::npos || !process.Running();
        },
        240.0));
    xvfb::WaitFor([] { return false; }, 0.5);
    std::string log = ReadText(logFile);
    std::vector<PaletteLine> palette;
    std::vector<AreaLine> areas;
    ParseReport(log, palette, areas);
    ASSERT_EQ(areas.size(), 288u) << log;
    const float start = LastCameraSize(log, "start ");
    ASSERT_GT(start, 0) << log;

    // Zoom over a small area: at the closest zoom its lines and its number are in view.
    const AreaLine* target = nullptr;
    for (const AreaLine& area : areas) {
        if (area.radius >= 3 && area.radius <= 5 && area.x >= 140 && area.x <= 300 && area.y >= 300 &&
            area.y <= 560) {
            target = &area;
            break;
        }
    }
    ASSERT_NE(target, nullptr) << log;
    const std::string window = "$(xdotool search --onlyvisible --name 'Colouring Game' | head -n 1)";
    session.Run("xdotool mousemove --window " + window + " " + std::to_string(target->x) + " " +
                std::to_string(target->y));
    for (int step = 0; step < 40; ++step) {
        session.Run("xdotool click --window " + window + " 4");
    }
    // The camera's settled zoom is reported; then a last frame at rest.
    ASSERT_TRUE(xvfb::WaitFor(
        [&] {
            const float size = LastCameraSize(ReadText(logFile), "");
            return size > 0 && size * 20 < start;
        },
        60.0))
        << ReadText(logFile);
    xvfb::WaitFor([] { return false; }, 2.0);
    EXPECT_TRUE(process.Terminate(30.0));
    log = ReadText(logFile);
    const auto shot = LoadPng(folder / "shot.png");
    ASSERT_TRUE(shot) << log;
    ASSERT_GE(shot->width, ViewRight);
    ASSERT_GE(shot->height, ViewBottom);

    // Smooth edges: along a diagonal edge of the line art the column moves on every row or two; a
    // magnified pixel staircase would stand still for many rows and then jump.
    const EdgeStats edges = MeasureDiagonalEdges(*shot);
    EXPECT_GE(edges.diagonalWindows, 10) << "no diagonal line edge in view";
    EXPECT_LE(edges.longestStep, 2) << "at " << edges.worstX << "," << edges.worstY;
    EXPECT_LE(edges.largestJump, 2) << "at " << edges.worstX << "," << edges.worstY;

    // Numbers: each digit in view is a solid font glyph, clear of the line art (the number sits inside
    // its area's largest circle, which no line crosses).
    const std::vector<Glyph> glyphs = Glyphs(*shot);
    int whole = 0;
    for (const Glyph& glyph : glyphs) {
        if (glyph.pixels < 400 || glyph.minX <= ViewLeft || glyph.maxX >= ViewRight - 1 ||
            glyph.minY <= ViewTop || glyph.maxY >= ViewBottom - 1) {
            continue;
        }
        ++whole;
        const int width = glyph.maxX - glyph.minX + 1;
        const int height = glyph.maxY - glyph.minY + 1;
        const double aspect = static_cast<double>(height) / width;
        EXPECT_GE(aspect, 1.1) << "glyph at " << glyph.minX << "," << glyph.minY;
        EXPECT_LE(aspect, 3.2) << "glyph at " << glyph.minX << "," << glyph.minY;
        EXPECT_GE(glyph.pixels * 5, width * height) << "glyph at " << glyph.minX << "," << glyph.minY;
        // No line-art pixel within four pixels of the glyph's ink.
        int lines = 0;
        for (int y = glyph.minY; y <= glyph.maxY; ++y) {
            for (int x = glyph.minX; x <= glyph.maxX; ++x) {
                if (!IsGlyphInk(*shot, x, y)) {
                    continue;
                }
                for (int ny = std::max(ViewTop, y - 4); ny <= std::min(ViewBottom - 1, y + 4); ++ny) {
                    for (int nx = std::max(ViewLeft, x - 4); nx <= std::min(ViewRight - 1, x + 4); ++nx) {
                        lines += IsLineArt(shot->At(nx, ny)) ? 1 : 0;
                    }
                }
            }
        }
        EXPECT_EQ(lines, 0) << "glyph at " << glyph.minX << "," << glyph.minY << " crosses the line art";
    }
    EXPECT_GE(whole, 1) << "no whole number in view";

    // The view against the expected image: glyph shapes, line widths and placements as they should be.
    std::vector<engine::Color32> view;
    for (int y = ViewBottom - 1; y >= ViewTop; --y) {
        for (int x = ViewLeft; x < ViewRight; ++x) {
            view.push_back(shot->At(x, y));
        }
    }
    const fs::path actual = folder / "zoom-1004.png";
    const auto png = engine::ImageCodec::EncodePng(ViewRight - ViewLeft, ViewBottom - ViewTop, view, false);
    std::ofstream(actual, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    const auto expected = LoadPng(fs::path(GAME_SOURCE_DIR) / "tests/fixtures/app/zoom-1004.png");
    ASSERT_TRUE(expected) << "expected image missing; this run's view is " << actual;
    ASSERT_EQ(expected->width, ViewRight - ViewLeft);
    ASSERT_EQ(expected->height, ViewBottom - ViewTop);
    int differing = 0;
    for (int y = 0; y < expected->height; ++y) {
        for (int x = 0; x < expected->width; ++x) {
            const engine::Color32 a = expected->At(x, y);
            const engine::Color32 b = shot->At(ViewLeft + x, ViewTop + y);
            differing +=
                std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 48 ? 1 : 0;
        }
    }
    EXPECT_LE(differing, expected->width * expected->height / 50)
        << differing << " pixels differ from the expected image; this run's view is " << actual;

    if (!HasFailure()) {
        fs::remove_all(folder, ignored);
    }
}

} // namespace
