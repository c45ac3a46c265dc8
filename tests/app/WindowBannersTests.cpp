// The main menu's top-banner carousel in the game's SDL window on a virtual display: it advances by
// itself, a swipe moves it the other way, and tapping the picture banner opens that picture.
#include "tests/app/GalleryWindow.h"
#include "tests/app/XvfbSession.h"

#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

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

// The name of the banner the carousel reported last.
std::string LastCurrent(const std::string& log) {
    const auto at = log.rfind(Current);
    if (at == std::string::npos) {
        return {};
    }
    const auto start = at + std::string(Current).size();
    return log.substr(start, log.find('\n', start) - start);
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

    // A swipe to the right goes back to the previous banner well before the next advance would. Every
    // banner's button covers the carousel while it is the current one: the latest report gives the spot.
    std::optional<Spot> banner;
    ASSERT_TRUE(xvfb::WaitFor([&] { return (banner = CarouselSpot(game.Log())).has_value(); }, 30.0))
        << game.Log();
    const std::size_t before = game.Log().size();
    game.Drag(banner->x - 150, banner->y, banner->x + 150, banner->y);
    // The next banner the carousel shows is the previous one, not the one an advance would bring.
    std::string next;
    ASSERT_TRUE(xvfb::WaitFor(
        [&] {
            const std::string log = game.Log();
            next = log.size() > before ? LastCurrent(log.substr(before)) : std::string();
            return !next.empty();
        },
        60.0))
        << game.Log();
    EXPECT_EQ(next, "banner_open_crawfish") << game.Log();

    // The picture banner opens its picture.
    game.Click(banner->x, banner->y);
    EXPECT_TRUE(game.WaitFor("[ViewerScene] ready 1004", 1)) << game.Log();
    EXPECT_TRUE(game.Close());
    fs::remove_all(folder, ignored);
}

} // namespace
