#pragma once

// The game in its SDL window on a virtual display in debug mode, driven with xdotool, and the gallery
// screens' debug reports of where their tiles and buttons stand.

#include "tests/app/XvfbSession.h"

#include <filesystem>
#include <ios>
#include <sstream>
#include <string>
#include <vector>

namespace gallery_window {

namespace fs = std::filesystem;
using xvfb::ReadText;

// The debug lines "[Gallery] <screen> tile <key> list <mode> window <x> <y> texture <id>[ user]" and
// "[Gallery] <screen> button <owner>/<name> window <x> <y>", reported as a block ending in
// "[Gallery] <screen> settled" each time the screen comes to rest.
struct Spot {
    std::string name;
    int x = 0, y = 0;
    std::string texture;
    bool user = false;
};
struct Report {
    std::vector<Spot> tiles;
    std::vector<Spot> buttons;
};

inline std::size_t Count(const std::string& text, const std::string& needle) {
    std::size_t count = 0;
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) {
        ++count;
    }
    return count;
}

// The `n`-th (1-based) settled report of `screen`.
inline Report ReportOf(const std::string& log, const std::string& screen, std::size_t n) {
    Report report;
    std::istringstream lines(log);
    std::string line;
    std::size_t settled = 0;
    const std::string prefix = "[Gallery] " + screen + " ";
    while (std::getline(lines, line) && settled < n) {
        const auto at = line.find(prefix);
        if (at == std::string::npos) {
            continue;
        }
        std::istringstream words(line.substr(at + prefix.size()));
        std::string kind;
        words >> kind;
        if (kind == "settled") {
            if (++settled < n) {
                report = {};
            }
            continue;
        }
        Spot spot;
        std::string word;
        if (kind == "tile") {
            words >> spot.name >> word >> word >> word >> spot.x >> spot.y >> word >> spot.texture >> word;
            spot.user = word == "user";
            report.tiles.push_back(spot);
        } else if (kind == "button") {
            words >> spot.name >> word >> spot.x >> spot.y;
            report.buttons.push_back(spot);
        }
    }
    return settled == n ? report : Report{};
}

class GalleryWindow {
public:
    GalleryWindow(const xvfb::Session& session, const fs::path& folder, const std::string& name)
        : _session(session), _log(folder / (name + ".log")),
          _process(session, std::string("exec env ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy '") +
                                GAME_BINARY + "' --debug --data '" + DataFolder(folder, name).string() +
                                "' --screenshot '" + (folder / (name + ".png")).string() + "' > '" +
                                _log.string() + "' 2>&1") {}

    // The log as far as the game has written it; a read that meets the game's write is tried again later.
    std::string Log() const {
        try {
            _lastLog = ReadText(_log);
        } catch (const std::ios_base::failure&) {
        }
        return _lastLog;
    }
    // Until `needle` was logged `n` times (under the sanitizers start-up takes a while).
    bool WaitFor(const std::string& needle, std::size_t n, double seconds = 240.0) {
        return xvfb::WaitFor([&] { return Count(Log(), needle) >= n || !_process.Running(); }, seconds) &&
               _process.Running();
    }
    void Click(int x, int y) { Xdotool("mousemove --window " + Window() + " " + Xy(x, y) + " click 1"); }
    void Key(const std::string& key) { Xdotool("key --window " + Window() + " " + key); }
    // A slow drag upwards by `distance`, held at its end so that the list comes to rest where it was left.
    void DragUp(int x, int y, int distance) {
        Xdotool("mousemove --window " + Window() + " " + Xy(x, y) + " mousedown 1");
        constexpr int Steps = 10;
        for (int step = 1; step <= Steps; ++step) {
            Xdotool("mousemove --window " + Window() + " " + Xy(x, y - distance * step / Steps));
            Pause(0.15);
        }
        Pause(0.4);
        Xdotool("mouseup 1");
    }
    // A drag from one point to another over about a second, released where it ends (a swipe that
    // the game sees frame by frame, also when the sanitizers slow it down).
    void Drag(int fromX, int fromY, int toX, int toY) {
        Xdotool("mousemove --window " + Window() + " " + Xy(fromX, fromY) + " mousedown 1");
        Pause(0.2);
        constexpr int Steps = 10;
        for (int step = 1; step <= Steps; ++step) {
            Xdotool("mousemove --window " + Window() + " " +
                    Xy(fromX + (toX - fromX) * step / Steps, fromY + (toY - fromY) * step / Steps));
            Pause(0.08);
        }
        Pause(0.1);
        Xdotool("mouseup 1");
    }
    void Pause(double seconds) {
        xvfb::WaitFor([] { return false; }, seconds);
    }
    bool Close() { return _process.Terminate(30.0); }
    bool Running() const { return _process.Running(); }
    // The folder the game keeps its data in.
    static fs::path DataFolder(const fs::path& folder, const std::string& name) {
        return folder / (name + "-data");
    }

private:
    static std::string Xy(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }
    static std::string Window() {
        return "$(xdotool search --onlyvisible --name 'Colouring Game' | head -n 1)";
    }
    void Xdotool(const std::string& arguments) { _session.Run("xdotool " + arguments); }

    const xvfb::Session& _session;
    fs::path _log;
    mutable std::string _lastLog;
    xvfb::Background _process;
};

} // namespace gallery_window
