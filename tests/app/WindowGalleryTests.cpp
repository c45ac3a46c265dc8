// The game in its SDL window on a virtual display, from its start: xdotool scrolls the main menu, opens a
// category's list, taps a picture, colours a few areas, goes back with the back key and finds the tile
// showing the player's thumbnail at the place it was tapped. The screenshot at the end is compared, tile by
// tile, with one of a run that went to the same list without colouring.
#include "engine/render/ImageCodec.h"
#include "tests/app/GalleryWindow.h"
#include "tests/app/XvfbSession.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <ios>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using gallery_window::GalleryWindow;
using gallery_window::Report;
using gallery_window::ReportOf;
using gallery_window::Spot;
using xvfb::ReadText;

// "[ViewerScene] palette <i> <key> colour <r> <g> <b> window <x> <y>" and
// "[ViewerScene] area <index> <key> window <x> <y> radius <r>".
struct ViewerSpot {
    std::string key;
    int x = 0, y = 0;
    int radius = 0;
};
void ParseViewer(const std::string& log, std::vector<ViewerSpot>& palette, std::vector<ViewerSpot>& areas) {
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        std::string word;
        ViewerSpot spot;
        if (const auto at = line.find("[ViewerScene] palette "); at != std::string::npos) {
            std::istringstream words(line.substr(at + 22));
            words >> word >> spot.key >> word >> word >> word >> word >> word >> spot.x >> spot.y;
            if (words) {
                palette.push_back(spot);
            }
        } else if (const auto at2 = line.find("[ViewerScene] area "); at2 != std::string::npos) {
            std::istringstream words(line.substr(at2 + 19));
            words >> word >> spot.key >> word >> spot.x >> spot.y >> word >> spot.radius;
            if (words) {
                areas.push_back(spot);
            }
        }
    }
}

struct Image {
    int width = 0;
    int height = 0;
    std::vector<engine::Color32> pixels; // bottom row first, as decoded
    engine::Color32 At(int x, int y) const {
        return pixels[static_cast<std::size_t>((height - 1 - y) * width + x)];
    }
};

std::optional<Image> LoadPng(const fs::path& path) {
    const std::string text = ReadText(path);
    auto decoded = engine::ImageCodec::DecodePng(std::vector<std::uint8_t>(text.begin(), text.end()));
    if (!decoded) {
        return std::nullopt;
    }
    return Image{decoded->width, decoded->height, decoded->pixels};
}

// The share of the pixels of a tile's inner square (half its side around its centre) that differ clearly.
double ChangedShare(const Image& before, const Image& after, const Spot& tile, int half) {
    int total = 0, changed = 0;
    for (int y = tile.y - half; y <= tile.y + half; ++y) {
        for (int x = tile.x - half; x <= tile.x + half; ++x) {
            if (x < 0 || y < 0 || x >= after.width || y >= after.height) {
                continue;
            }
            ++total;
            const engine::Color32 a = before.At(x, y);
            const engine::Color32 b = after.At(x, y);
            changed +=
                (std::abs(a.r - b.r) > 24 || std::abs(a.g - b.g) > 24 || std::abs(a.b - b.b) > 24) ? 1 : 0;
        }
    }
    return total ? static_cast<double>(changed) / total : 0.0;
}

// From the main menu to the list of `category` (the name of its see-all button): scroll the page until
// that row is in reach and tap it. How far a drag flings the page depends on how starved the game is,
// so the test drags towards the row until it stands clear of the top bar and the ad banner. The list's
// tiles, or nothing when a step failed.
Report OpenCategory(GalleryWindow& game, const std::string& category) {
    constexpr const char* Settled = "[Gallery] MainMenu settled";
    if (!game.WaitFor(Settled, 1)) {
        return {};
    }
    const auto clickable = [](const Spot& button) {
        return button.y > 100 && button.y < 840;
    };
    std::size_t settled = 1;
    // Drags the page by `distance` (up when positive) and waits for it to come to rest. A starved game
    // can take a whole drag in one or two frames and not scroll: drag again until it does.
    const auto drag = [&](int distance) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            game.DragUp(270, distance > 0 ? 800 : 200, distance);
            if (game.WaitFor(Settled, settled + 1, 30.0)) {
                game.Pause(1.0);
                settled = gallery_window::Count(game.Log(), Settled);
                return true;
            }
        }
        return false;
    };
    std::optional<Spot> seeAll;
    // Where the row was last reported (the report leaves out rows outside the window).
    std::optional<int> lastSeenY;
    for (int attempt = 0; attempt < 5 && !seeAll; ++attempt) {
        const Report shown = ReportOf(game.Log(), "MainMenu", settled);
        const auto named = std::find_if(shown.buttons.begin(), shown.buttons.end(),
                                        [&](const Spot& button) { return button.name == category; });
        if (named != shown.buttons.end()) {
            lastSeenY = named->y;
            if (clickable(*named)) {
                seeAll = *named;
                break;
            }
        }
        // Last seen under the top bar: back up the page; not yet seen, or under the banner: further down.
        if (!drag(lastSeenY && *lastSeenY <= 100 ? -300 : 300)) {
            return {};
        }
    }
    if (!seeAll) {
        return {};
    }
    game.Click(seeAll->x, seeAll->y);
    if (!game.WaitFor("[Gallery] ImageList settled", 1)) {
        return {};
    }
    return ReportOf(game.Log(), "ImageList", 1);
}

TEST(WindowGalleryTest, APictureColouredFromACategoryShowsItsThumbnailWhereItWasTapped) {
    if (!xvfb::OnPath("xvfb-run") || !xvfb::OnPath("xdotool")) {
        GTEST_SKIP() << "xvfb-run or xdotool is missing (scripts/install-deps.sh installs them)";
    }
    const fs::path folder = fs::temp_directory_path() / ("window-gallery-" + std::to_string(::getpid()));
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);
    xvfb::Session session(folder);
    ASSERT_TRUE(session.ok()) << "no virtual display";

    // The food pictures: of a size whose areas can be tapped at the opening zoom.
    const std::string category = "UICategoryImagesListfood/SeeAll";
    // The list as a player who only looks sees it.
    {
        GalleryWindow game(session, folder, "before");
        const Report list = OpenCategory(game, category);
        ASSERT_FALSE(list.tiles.empty()) << game.Log();
        game.Pause(1.0);
        EXPECT_TRUE(game.Close());
    }

    Report before;
    Report after;
    {
        GalleryWindow game(session, folder, "after");
        before = OpenCategory(game, category);
        ASSERT_FALSE(before.tiles.empty()) << game.Log();
        const Spot& tapped = before.tiles.back();
        game.Click(tapped.x, tapped.y);
        ASSERT_TRUE(game.WaitFor("[ViewerScene] area", 1)) << game.Log();
        game.Pause(1.5);

        // A colour other than the first (selected when the picture opens), in the palette's visible part
        // left of the boosters, with areas large enough to hit at the opening zoom; up to three of them.
        std::vector<ViewerSpot> palette;
        std::vector<ViewerSpot> areas;
        ParseViewer(game.Log(), palette, areas);
        ASSERT_GE(palette.size(), 2u) << game.Log();
        const auto hittable = [&](const ViewerSpot& colour) {
            return colour.x < 380 && std::any_of(areas.begin(), areas.end(), [&](const ViewerSpot& area) {
                       return area.key == colour.key && area.radius >= 6;
                   });
        };
        const auto chosen = std::find_if(palette.begin() + 1, palette.end(), hittable);
        ASSERT_NE(chosen, palette.end())
            << "no visible colour after the first has an area of radius 6 or more";
        const ViewerSpot colour = *chosen;
        game.Click(colour.x, colour.y);
        game.Pause(1.0);
        int clicked = 0;
        for (const ViewerSpot& area : areas) {
            if (area.key == colour.key && area.radius >= 6 && clicked < 3) {
                game.Click(area.x, area.y);
                game.Pause(0.5);
                ++clicked;
            }
        }
        ASSERT_TRUE(game.WaitFor("[ViewerScene] colour " + colour.key + " progress", 1, 30.0)) << game.Log();
        game.Pause(1.0);

        game.Key("Escape");
        ASSERT_TRUE(game.WaitFor("[Gallery] ImageList settled", 2)) << game.Log();
        after = ReportOf(game.Log(), "ImageList", 2);
        game.Pause(1.0);
        EXPECT_TRUE(game.Close());
    }

    // Back at the same place, the tapped tile shows the player's own thumbnail, the others the catalogue's.
    ASSERT_EQ(after.tiles.size(), before.tiles.size());
    const Spot& tapped = before.tiles.back();
    for (std::size_t i = 0; i < after.tiles.size(); ++i) {
        EXPECT_EQ(after.tiles[i].name, before.tiles[i].name);
        EXPECT_NEAR(after.tiles[i].x, before.tiles[i].x, 2) << after.tiles[i].name;
        EXPECT_NEAR(after.tiles[i].y, before.tiles[i].y, 2) << after.tiles[i].name;
        EXPECT_EQ(after.tiles[i].user, after.tiles[i].name == tapped.name) << after.tiles[i].name;
    }

    const auto beforeImage = LoadPng(folder / "before.png");
    const auto afterImage = LoadPng(folder / "after.png");
    ASSERT_TRUE(beforeImage && afterImage);
    ASSERT_EQ(afterImage->width, beforeImage->width);
    ASSERT_EQ(afterImage->height, beforeImage->height);
    // Tiles are 250 pixels wide in the 540-pixel window; their inner 100 pixels are compared.
    constexpr int Half = 50;
    for (const Spot& tile : before.tiles) {
        const double changed = ChangedShare(*beforeImage, *afterImage, tile, Half);
        if (tile.name == tapped.name) {
            EXPECT_GE(changed, 0.05) << "the thumbnail of " << tile.name
                                     << " looks like the catalogue's preview";
        } else {
            EXPECT_LE(changed, 0.01) << "tile " << tile.name << " changed";
        }
    }
    if (!HasFailure()) {
        fs::remove_all(folder, ignored);
    }
}

} // namespace
