// The boosters in the game's SDL window on a virtual display, opened on a demo picture with --picture, for
// a player saved without wands: xdotool presses the wand at count 0 (the add-booster window opens), its
// reward button (the stand-in plays a video) and Return (the video's card closes with its reward: one
// "reward_stick_boosters" units); the granted wand then fills every area of a colour with one tap, and
// the hint zooms the camera in to an open area. A player holding one "all in" unit (as a daily reward
// leaves it) colours with the wand until the picture's progress reveals "all in", presses it and
// confirms its dialog: every area of the picture is filled.
#include "core/models/MagicItemsModel.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/platform/Application.h"
#include "tests/app/XvfbSession.h"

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

struct Spot {
    std::string key;
    int x = 0, y = 0;
    int radius = 0;
    bool complete = false;
};

// "[ViewerScene] booster <kind> count <n> window <x> <y>" and "[ViewerScene] area <i> <key> window <x> <y>
// radius <r>".
std::optional<Spot> Booster(const std::string& log, const std::string& kind) {
    std::istringstream lines(log);
    std::string line;
    const std::string marker = "[ViewerScene] booster " + kind + " count ";
    while (std::getline(lines, line)) {
        const std::size_t at = line.find(marker);
        if (at == std::string::npos) {
            continue;
        }
        std::istringstream words(line.substr(at + marker.size()));
        Spot spot;
        std::string word;
        int count = 0;
        words >> count >> word >> spot.x >> spot.y;
        spot.key = std::to_string(count);
        if (words) {
            return spot;
        }
    }
    return std::nullopt;
}

std::vector<Spot> Areas(const std::string& log) {
    std::vector<Spot> areas;
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t at = line.find("[ViewerScene] area ");
        if (at == std::string::npos) {
            continue;
        }
        std::istringstream words(line.substr(at + 19));
        Spot spot;
        int index = 0;
        std::string word;
        words >> index >> spot.key >> word >> spot.x >> spot.y >> word >> spot.radius;
        if (words) {
            spot.complete = line.find(" complete") != std::string::npos;
            areas.push_back(spot);
        }
    }
    return areas;
}

// The last "[UIMagicCountItem] <kind> count <n>" line's count.
int LastCount(const std::string& log, const std::string& kind) {
    const std::string marker = "[UIMagicCountItem] " + kind + " count ";
    const std::size_t at = log.rfind(marker);
    return at == std::string::npos ? -1 : std::atoi(log.c_str() + at + marker.size());
}

std::optional<std::pair<int, int>> LoggedSpot(const std::string& log, const std::string& marker) {
    const std::size_t at = log.rfind(marker);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    std::istringstream words(log.substr(at + marker.size()));
    int x = 0, y = 0;
    words >> x >> y;
    return words ? std::optional<std::pair<int, int>>({x, y}) : std::nullopt;
}

constexpr const char* RewardMarker = "[UIBusterAddMenu] open MagicWand reward window ";

// The game on picture 1003 in debug mode with the ad stand-in filling, for a player saved with `count`
// of booster `kind`, its data and log in `folder`; Start waits until the picture's areas are reported.
class BoosterGame {
public:
    BoosterGame(const fs::path& folder, GameEnums::Symboltems kind, int count)
        : logFile(folder / "game.log"), _folder(folder) {
        engine::Application::SetPersistentDataPath((folder / "data").string());
        MagicItemsModel boosters;
        boosters.MagicItems.Set(kind, count);
        _saved = RuntimeGameConfig::SaveObject(MagicItemsModel::FileName, &boosters, false,
                                               RuntimeGameConfig::DataPath);
    }
    bool Saved() const { return _saved; }
    // Starts the game on the session's display; false when it ended or never reported its areas.
    bool Start(const xvfb::Session& session) {
        const std::string game = std::string("exec env ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy '") +
                                 GAME_BINARY + "' --data '" + (_folder / "data").string() +
                                 "' --picture 1003 --debug --ads fill > '" + logFile.string() + "' 2>&1";
        process.emplace(session, game);
        xvfb::WaitFor(
            [&] {
                return ReadText(logFile).find("[ViewerScene] area") != std::string::npos ||
                       !process->Running();
            },
            240.0);
        return process->Running() && ReadText(logFile).find("[ViewerScene] area") != std::string::npos;
    }

    fs::path logFile;
    std::optional<xvfb::Background> process;

private:
    fs::path _folder;
    bool _saved = false;
};

TEST(WindowBoosterTest, AWandAtZeroIsRewardedThroughTheStandInThenFillsAColourAndTheHintZooms) {
    if (!xvfb::OnPath("xvfb-run") || !xvfb::OnPath("xdotool")) {
        GTEST_SKIP() << "xvfb-run or xdotool is missing (scripts/install-deps.sh installs them)";
    }
    const fs::path folder = fs::temp_directory_path() / ("window-boosters-" + std::to_string(::getpid()));
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);
    xvfb::Session session(folder);
    ASSERT_TRUE(session.ok()) << "no virtual display";
    // A player without wands and with three hints.
    BoosterGame game(folder, GameEnums::Symboltems::MagicWand, 0);
    ASSERT_TRUE(game.Saved());
    const fs::path& logFile = game.logFile;
    ASSERT_TRUE(game.Start(session)) << ReadText(logFile);
    xvfb::WaitFor([] { return false; }, 0.5);
    const std::string report = ReadText(logFile);
    const std::optional<Spot> wand = Booster(report, "MagicWand");
    const std::optional<Spot> hint = Booster(report, "Hint");
    ASSERT_TRUE(wand && hint) << report;

    const std::string window = "$(xdotool search --onlyvisible --name 'Colouring Game' | head -n 1)";
    const auto click = [&](int x, int y) {
        session.Run("xdotool mousemove --window " + window + " " + std::to_string(x) + " " +
                    std::to_string(y) + " click 1");
        xvfb::WaitFor([] { return false; }, 1.5);
    };

    // In debug mode (which the positions need) a use spends nothing, so the wand stays at 0 until
    // the reward, and then at the reward's unit.
    EXPECT_EQ(wand->key, "0");
    EXPECT_EQ(hint->key, "3");

    // At count 0 the wand offers the add-booster window, whose reward button plays the stand-in video;
    // Return closes its card with the reward.
    click(wand->x, wand->y);
    xvfb::WaitFor([&] { return LoggedSpot(ReadText(logFile), RewardMarker).has_value(); }, 60.0);
    const std::optional<std::pair<int, int>> reward = LoggedSpot(ReadText(logFile), RewardMarker);
    ASSERT_TRUE(reward) << ReadText(logFile);
    click(reward->first, reward->second);
    xvfb::WaitFor([] { return false; }, 1.0);
    session.Run("xdotool key --window " + window + " Return");
    // One granted wand is worth the configured unit, which the grant writes to the log.
    const std::string rewardMarker = " count from reward ";
    ASSERT_TRUE(
        xvfb::WaitFor([&] { return ReadText(logFile).find(rewardMarker) != std::string::npos; }, 15.0))
        << ReadText(logFile);
    const std::string rewarded = ReadText(logFile);
    const int unit = std::atoi(rewarded.c_str() + rewarded.find(rewardMarker) + rewardMarker.size());
    EXPECT_GT(unit, 0);
    EXPECT_EQ(LastCount(rewarded, "MagicWand"), unit) << rewarded;

    // The grant made the wand the tool: one tap on an area fills every area of its colour.
    std::map<std::string, int> areasOfKey;
    const std::vector<Spot> areas = Areas(report);
    for (const Spot& area : areas) {
        ++areasOfKey[area.key];
    }
    const Spot* target = nullptr;
    for (const Spot& area : areas) {
        if (!area.complete && area.radius >= 8 && areasOfKey[area.key] >= 3) {
            target = &area;
            break;
        }
    }
    ASSERT_NE(target, nullptr);
    click(target->x, target->y);
    ASSERT_TRUE(xvfb::WaitFor(
        [&] {
            return ReadText(logFile).find("[ViewerScene] colour " + target->key + " progress 1") !=
                   std::string::npos;
        },
        60.0))
        << ReadText(logFile);

    // The hint: the camera zooms in towards an open area of the current colour.
    click(hint->x, hint->y);
    ASSERT_TRUE(xvfb::WaitFor(
        [&] { return ReadText(logFile).find("[ViewerScene] camera size ") != std::string::npos; }, 60.0))
        << ReadText(logFile);
    {
        const std::string log = ReadText(logFile);
        std::istringstream words(log.substr(log.find("[ViewerScene] camera size ") + 26));
        float size = 0.0f;
        words >> size;
        std::istringstream ready(log.substr(log.find("[ViewerScene] camera start size ") + 32));
        float start = 0.0f;
        ready >> start;
        EXPECT_GT(start, 0.0f) << log;
        EXPECT_LT(size, start * 0.9f) << log;
    }

    EXPECT_TRUE(game.process->Terminate(30.0));
    if (!HasFailure()) {
        fs::remove_all(folder, ignored);
    }
}

TEST(WindowBoosterTest, AStoredAllInUnitIsRevealedByProgressAndFillsThePictureOnceConfirmed) {
    if (!xvfb::OnPath("xvfb-run") || !xvfb::OnPath("xdotool")) {
        GTEST_SKIP() << "xvfb-run or xdotool is missing (scripts/install-deps.sh installs them)";
    }
    const fs::path folder = fs::temp_directory_path() / ("window-allin-" + std::to_string(::getpid()));
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);
    xvfb::Session session(folder);
    ASSERT_TRUE(session.ok()) << "no virtual display";
    BoosterGame game(folder, GameEnums::Symboltems::AllIn, 1);
    ASSERT_TRUE(game.Saved());
    const fs::path& logFile = game.logFile;
    ASSERT_TRUE(game.Start(session)) << ReadText(logFile);
    xvfb::WaitFor([] { return false; }, 0.5);
    const std::string report = ReadText(logFile);
    const std::optional<Spot> wand = Booster(report, "MagicWand");
    ASSERT_TRUE(wand) << report;
    // Hidden until the progress reveals it.
    EXPECT_FALSE(Booster(report, "AllIn"));

    const std::string window = "$(xdotool search --onlyvisible --name 'Colouring Game' | head -n 1)";
    const auto click = [&](int x, int y) {
        session.Run("xdotool mousemove --window " + window + " " + std::to_string(x) + " " +
                    std::to_string(y) + " click 1");
        xvfb::WaitFor([] { return false; }, 1.5);
    };

    // The wand colours one colour per tap (in debug mode it spends nothing) until "all in" shows.
    click(wand->x, wand->y);
    std::map<std::string, const Spot*> areaOfKey;
    const std::vector<Spot> areas = Areas(report);
    for (const Spot& area : areas) {
        if (!area.complete && area.radius >= 8 && !areaOfKey.count(area.key)) {
            areaOfKey[area.key] = &area;
        }
    }
    ASSERT_GE(areaOfKey.size(), 2u);
    for (const auto& [key, area] : areaOfKey) {
        if (Booster(ReadText(logFile), "AllIn")) {
            break;
        }
        click(area->x, area->y);
        xvfb::WaitFor([&] { return Booster(ReadText(logFile), "AllIn").has_value(); }, 3.0);
    }
    const std::optional<Spot> allIn = Booster(ReadText(logFile), "AllIn");
    ASSERT_TRUE(allIn) << ReadText(logFile);
    // The unit the player came with.
    EXPECT_EQ(allIn->key, "1");

    click(allIn->x, allIn->y);
    ASSERT_TRUE(xvfb::WaitFor(
        [&] { return LoggedSpot(ReadText(logFile), "[UIAllInDialog] open ok window ").has_value(); }, 60.0))
        << ReadText(logFile);
    const std::optional<std::pair<int, int>> ok =
        LoggedSpot(ReadText(logFile), "[UIAllInDialog] open ok window ");
    click(ok->first, ok->second);
    // Every colour of the picture ends filled.
    const auto allFilled = [&] {
        const std::string log = ReadText(logFile);
        for (const auto& [key, area] : areaOfKey) {
            if (log.find("[ViewerScene] colour " + key + " progress 1") == std::string::npos) {
                return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(xvfb::WaitFor(allFilled, 15.0)) << ReadText(logFile);

    EXPECT_TRUE(game.process->Terminate(30.0));
    if (!HasFailure()) {
        fs::remove_all(folder, ignored);
    }
}

} // namespace
