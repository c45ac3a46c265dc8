// The result menu in the game's window on a virtual display. The test colours all of demo picture 1003
// but one colour in this process and leaves (the record is saved); the game binary then goes on with
// the started picture: xdotool picks the last colour and fills it with the magic wand. The finished picture's
// menu opens after the replay; save writes a PNG with the watermark into the pictures folder, the video
// button an MP4 of the replay, and the watermark's delete button, through the stand-in's rewarded video, a
// PNG without it.
#include "colouring/picture/AssetImage.h"
#include "colouring/picture/LayerImageItem.h"
#include "colouring/picture/LayerSymbolItem.h"
#include "colouring/signals/ViewerSignals.h"
#include "colouring/viewer/ViewerManager.h"
#include "colouring/viewer/ViewerScene.h"
#include "colouring/viewer/ViewerScreenSpots.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "tests/app/GameRunInProcess.h"
#include "tests/app/XvfbSession.h"

#include <array>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using gamerun::GameRunInProcess;
using gamerun::RealTimeFrameLimit;
using xvfb::ReadText;

// All areas but those of the colour of the largest area; answers that colour's key.
std::string ColourAllButOne(const fs::path& data) {
    GameRunInProcess run(data);
    if (!run.RunUntilColourReady()) {
        return {};
    }
    AssetImage* image = ActiveViewerManager()->assetImage();
    std::string left;
    float largest = 0.0f;
    for (const AreaScreenSpot& spot : AreaScreenSpots(*image, *CurrentViewerScene().pictureCamera.Get())) {
        if (spot.radius > largest) {
            largest = spot.radius;
            left = spot.key;
        }
    }
    for (LayerImageItem* area : image->GetImageElements()) {
        if (area->Key() != left) {
            image->OnActionLayerImage(ActionLayerImageSignal{area, {}, 0.0f});
            image->OnUseSymbol(UseSymbolSignal{area->Symbol()});
        }
    }
    run.harness.RunFrames(240);
    // The window run has wands to fill the rest.
    RuntimeGameConfig& store = RuntimeGameConfig::Instance();
    store.Boosters().Set(GameEnums::Symboltems::MagicWand, 5);
    store.SaveMagicItems(false);
    engine::InputFeed::TapKey(engine::KeyCode::Escape);
    if (!run.harness.RunUntil(
            [&] { return run.ActiveScene() == run.SceneName(GameEnums::Scenes::ProjectList); },
            RealTimeFrameLimit)) {
        return {};
    }
    return left;
}

// "window <x> <y>" of the last line starting with `prefix` (after `from` in the log).
std::optional<std::pair<int, int>> WindowOf(const std::string& log, const std::string& prefix,
                                            std::size_t from = 0) {
    std::optional<std::pair<int, int>> found;
    std::istringstream lines(log.substr(std::min(from, log.size())));
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t at = line.find(prefix);
        const std::size_t window = line.find(" window ", at == std::string::npos ? 0 : at);
        if (at != std::string::npos && window != std::string::npos) {
            std::istringstream words(line.substr(window + 8));
            int x = 0;
            int y = 0;
            if (words >> x >> y) {
                found = std::make_pair(x, y);
            }
        }
    }
    return found;
}

std::string Probe(const fs::path& file) {
    const std::string command = "ffprobe -v error -select_streams v:0 -count_frames -show_entries "
                                "stream=width,height,nb_read_frames -of csv=p=0 '" +
                                file.string() + "' 2>/dev/null";
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        std::array<char, 256> buffer{};
        while (std::fgets(buffer.data(), buffer.size(), pipe)) {
            output += buffer.data();
        }
        ::pclose(pipe);
    }
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) {
        output.pop_back();
    }
    return output;
}

} // namespace

TEST(WindowSharingTest, TheFinishedPicturesMenuSavesWithAndWithoutTheWatermarkAndRecordsTheReplay) {
    if (!xvfb::OnPath("xvfb-run") || !xvfb::OnPath("xdotool") || !xvfb::OnPath("ffprobe")) {
        GTEST_SKIP() << "xvfb-run, xdotool or ffprobe is missing (scripts/install-deps.sh installs them)";
    }
    const fs::path folder = fs::temp_directory_path() / ("window-sharing-" + std::to_string(::getpid()));
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);
    const std::string left = ColourAllButOne(folder / "data");
    ASSERT_FALSE(left.empty());
    // The remote configuration's server lets the replay be recorded.
    fs::create_directories(folder / "data" / "services");
    std::ofstream(folder / "data" / "services" / "remote_config_values.json")
        << R"({"disable_video_record": "0"})";

    xvfb::Session session(folder);
    ASSERT_TRUE(session.ok()) << "no virtual display";
    const fs::path logFile = folder / "game.log";
    const fs::path pictures = folder / "Pictures";
    const std::string game = "exec env ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy XDG_PICTURES_DIR='" +
                             pictures.string() + "' '" + GAME_BINARY + "' --data '" +
                             (folder / "data").string() + "' --picture 1003 --debug --ads close=1500 > '" +
                             logFile.string() + "' 2>&1";
    xvfb::Background process(session, game);
    const std::string window = "$(xdotool search --onlyvisible --name 'Colouring Game' | head -n 1)";
    auto click = [&](std::pair<int, int> at) {
        session.Run("xdotool mousemove --window " + window + " " + std::to_string(at.first) + " " +
                    std::to_string(at.second) + " click 1");
        xvfb::WaitFor([] { return false; }, 1.0);
    };
    auto waitFor = [&](const std::string& text, double seconds, std::size_t count = 1) {
        return xvfb::WaitFor(
                   [&] {
                       const std::string log = ReadText(logFile);
                       std::size_t found = 0;
                       for (std::size_t at = log.find(text); at != std::string::npos;
                            at = log.find(text, at + 1)) {
                           ++found;
                       }
                       return found >= count || !process.Running();
                   },
                   seconds) &&
               process.Running();
    };

    // The started picture goes on where it was left.
    ASSERT_TRUE(waitFor("[ViewerScene] booster MagicWand", 180.0)) << ReadText(logFile);
    // The report's lines are written together; let the last of them land.
    xvfb::WaitFor([] { return false; }, 2.0);
    const std::string report = ReadText(logFile);
    const auto wand = WindowOf(report, "[ViewerScene] booster MagicWand");
    // The largest open area of the colour left: "[ViewerScene] area <i> <key> window <x> <y> radius <r>".
    std::optional<std::pair<int, int>> area;
    {
        std::istringstream lines(report);
        std::string line;
        int best = -1;
        while (std::getline(lines, line)) {
            const std::size_t at = line.find("[ViewerScene] area ");
            if (at == std::string::npos || line.find(" complete") != std::string::npos) {
                continue;
            }
            std::istringstream words(line.substr(at + 19));
            int index = 0;
            int x = 0;
            int y = 0;
            int radius = 0;
            std::string key;
            std::string word;
            if (words >> index >> key >> word >> x >> y >> word >> radius && key == left && radius > best) {
                best = radius;
                area = std::make_pair(x, y);
            }
        }
    }
    ASSERT_TRUE(wand && area) << report;
    // The wand, then an area of the colour: every open area of it fills.
    click(*wand);
    click(*area);

    // The finished picture's menu after the replay.
    ASSERT_TRUE(waitFor("[UISharingMenu] button save", 240.0)) << ReadText(logFile);
    const std::size_t finished = ReadText(logFile).find("[UISharingMenu] open 2");
    ASSERT_NE(finished, std::string::npos) << ReadText(logFile);
    const std::string menu = ReadText(logFile);
    const auto save = WindowOf(menu, "[UISharingMenu] button save", finished);
    const auto video = WindowOf(menu, "[UISharingMenu] button video", finished);
    const auto remove = WindowOf(menu, "[UISharingMenu] button delete_watermark", finished);
    ASSERT_TRUE(save && video && remove) << menu;
    click(*save);
    ASSERT_TRUE(waitFor("Saved to gallery: True", 60.0)) << ReadText(logFile);
    click(*video);
    ASSERT_TRUE(waitFor("Saved video to gallery: True", 240.0)) << ReadText(logFile);
    // The recording replays the picture; the menu comes back to rest before the next press.
    ASSERT_TRUE(waitFor("[UISharingMenu] button save", 120.0, 2)) << ReadText(logFile);
    click(*remove);
    ASSERT_TRUE(waitFor("Saved to gallery: True", 60.0, 2)) << ReadText(logFile);
    const std::string log = ReadText(logFile);
    EXPECT_TRUE(process.Terminate(30.0));

    // Two pictures and a video in the album.
    std::vector<fs::path> pngs;
    std::vector<fs::path> videos;
    for (const auto& entry : fs::directory_iterator(pictures / "Colouring Game", ignored)) {
        (entry.path().extension() == ".png" ? pngs : videos).push_back(entry.path());
    }
    ASSERT_EQ(pngs.size(), 2u) << log;
    ASSERT_EQ(videos.size(), 1u) << log;
    std::sort(pngs.begin(), pngs.end(), [](const fs::path& a, const fs::path& b) {
        return fs::last_write_time(a) < fs::last_write_time(b);
    });
    auto decode = [](const fs::path& path) {
        const std::string text = ReadText(path);
        return engine::ImageCodec::DecodePng(std::vector<std::uint8_t>(text.begin(), text.end()));
    };
    const auto marked = decode(pngs[0]);
    const auto clean = decode(pngs[1]);
    ASSERT_TRUE(marked && clean);
    ASSERT_EQ(marked->width, clean->width);
    const int top = static_cast<int>((marked->height - 1) / 2.8);
    int inside = 0;
    int outside = 0;
    std::set<int> colours;
    for (int y = 0; y < marked->height; ++y) {
        for (int x = 0; x < marked->width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y * marked->width + x);
            const auto& a = marked->pixels[i];
            const auto& b = clean->pixels[i];
            colours.insert((b.r / 16) << 8 | (b.g / 16) << 4 | (b.b / 16));
            const bool differs = a.r != b.r || a.g != b.g || a.b != b.b;
            (y <= top && x >= marked->width / 2 ? inside : outside) += differs ? 1 : 0;
        }
    }
    EXPECT_GT(colours.size(), 6u) << "the finished picture, in its colours";
    EXPECT_GT(inside, 500) << "the first carries the watermark";
    EXPECT_EQ(outside, 0);

    const std::regex wrote(R"(\[VideoRecorder\] wrote .* (\d+) frames of (\d+) x (\d+))");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(log, match, wrote)) << log;
    EXPECT_GT(std::stoi(match[1]), 10);
    EXPECT_EQ(Probe(videos[0]),
              std::string(match[2]) + "," + std::string(match[3]) + "," + std::string(match[1]));
    fs::remove_all(folder, ignored);
}
