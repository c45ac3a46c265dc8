// The main menu's top-banner carousel in the game's SDL window on a virtual display: it advances by
// itself, a swipe moves it the other way, and tapping the picture banner opens that picture.
#include "tests/app/GalleryWindow.h"
#include "tests/app/XvfbSession.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using gallery_window::GalleryWindow;
using gallery_window::Spot;

constexpr const char* Current = "[TopBanners] current ";

// Where the gallery report saw a banner's button last: "[Gallery] MainMenu button <banner>/Button window x
// y".
std::optional<Spot> CarouselSpot(const std::string& log) {
    const std::string needle = "[Gallery] MainMenu button banner_";
    const auto at = log.rfind(needle);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    std::istringstream words(log.substr(at + std::string("[Gallery] MainMenu button ").size()));
    Spot spot;
    std::string word;
    words >> spot.name >> word >> spot.x >> spot.y;
    return words ? std::optional<Spot>(spot) : std::nullopt;
}

// The banners the carousel reported, in order.
std::vector<std::string> Currents(const std::string& log) {
    std::vector<std::string> names;
    for (auto at = log.find(Current); at != std::string::npos; at = log.find(Current, at + 1)) {
        const auto start = at + std::string(Current).size();
        names.push_back(log.substr(start, log.find('\n', start) - start));
    }
    return names;
}

std::string LastCurrent(const std::string& log) {
    const std::vector<std::string> names = Currents(log);
    return names.empty() ? std::string() : names.back();
}

// The carousel's order; it advances by itself only forwards, so a step back comes from a swipe.
const std::vector<std::string> Order = {"banner_open_crawfish", "banner_unlock_gift", "banner_open_clipart"};

std::string PreviousOf(const std::string& name) {
    const auto at = std::find(Order.begin(), Order.end(), name);
    if (at == Order.end()) {
        return {};
    }
    return at == Order.begin() ? Order.back() : *(at - 1);
}

bool SteppedBack(std::string from, const std::vector<std::string>& then) {
    for (const std::string& name : then) {
        if (name == PreviousOf(from)) {
            return true;
        }
        from = name;
    }
    return false;
}

TEST(WindowBannersTest, TheCarouselAdvancesByItselfASwipeMovesItAndThePictureBannerOpensItsPicture) {
    if (!xvfb::OnPath("xvfb-run") || !xvfb::OnPath("xdotool")) {
        GTEST_SKIP() << "xvfb-run or xdotool is missing (scripts/install-deps.sh installs them)";
    }
    const fs::path folder = fs::temp_directory_path() / ("window-banners-" + std::to_string(::getpid()));
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);
    xvfb::Session session(folder);
    ASSERT_TRUE(session.ok()) << "no virtual display";
    GalleryWindow game(session, folder, "banners");

    ASSERT_TRUE(game.WaitFor("[TopBanners] current banner_open_crawfish", 1)) << game.Log();
    ASSERT_TRUE(game.WaitFor("[Gallery] MainMenu settled", 1)) << game.Log();
    // By itself, after the banner's show time.
    ASSERT_TRUE(game.WaitFor("[TopBanners] current banner_unlock_gift", 1, 30.0)) << game.Log();

    // A swipe to the right goes back to the previous banner. A sliding carousel blocks drags, and on a
    // loaded machine the slide takes most of the time (its steps are capped per frame), so each swipe
    // starts as a banner has just come to rest. The carousel advances by itself only forwards: a step
    // back is the swipe's alone, and the test swipes again on a later rest until it sees one. Every
    // banner's button covers the carousel while it is the current one: the latest report gives the spot.
    bool steppedBack = false;
    for (int attempt = 0; attempt < 3 && !steppedBack; ++attempt) {
        const std::size_t before = game.Log().size();
        std::string from;
        std::size_t rested = 0;
        ASSERT_TRUE(xvfb::WaitFor(
            [&] {
                const std::string now = game.Log();
                from = now.size() > before ? LastCurrent(now.substr(before)) : std::string();
                rested = now.size();
                return !from.empty();
            },
            90.0))
            << game.Log();
        const std::optional<Spot> banner = CarouselSpot(game.Log());
        ASSERT_TRUE(banner.has_value()) << game.Log();
        game.Drag(banner->x - 150, banner->y, banner->x + 150, banner->y);
        steppedBack = xvfb::WaitFor(
            [&] {
                const std::string now = game.Log();
                return now.size() > rested && SteppedBack(from, Currents(now.substr(rested)));
            },
            45.0);
    }
    EXPECT_TRUE(steppedBack) << game.Log();

    // The picture banner opens its picture: tapped as it has just come to rest, and again on its next
    // turn should the tap have missed it.
    bool opened = false;
    for (int attempt = 0; attempt < 3 && !opened; ++attempt) {
        const std::size_t before = game.Log().size();
        ASSERT_TRUE(xvfb::WaitFor(
            [&] {
                const std::string now = game.Log();
                return now.size() > before && LastCurrent(now.substr(before)) == Order.front();
            },
            240.0))
            << game.Log();
        const std::optional<Spot> banner = CarouselSpot(game.Log());
        ASSERT_TRUE(banner.has_value()) << game.Log();
        game.Click(banner->x, banner->y);
        opened = game.WaitFor("[ViewerScene] ready 1004", 1, 40.0);
    }
    EXPECT_TRUE(opened) << game.Log();
    EXPECT_TRUE(game.Close());
    fs::remove_all(folder, ignored);
}

} // namespace
