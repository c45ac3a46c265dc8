#pragma once

// What the game reports in debug mode about its viewer screen (palette items and areas in window
// pixels), and its screenshots, for the window tests.
#include "engine/render/ImageCodec.h"
#include "tests/app/XvfbSession.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace viewer_report {

struct PaletteLine {
    std::string key;
    int r = 0, g = 0, b = 0;
    int x = 0, y = 0;
};
struct AreaLine {
    int index = 0;
    std::string key;
    int x = 0, y = 0;
    int radius = 0;
};

// The debug lines "[ViewerScene] palette <i> <key> colour <r> <g> <b> window <x> <y>" and
// "[ViewerScene] area <index> <key> window <x> <y> radius <r>".
inline void ParseReport(const std::string& log, std::vector<PaletteLine>& palette,
                        std::vector<AreaLine>& areas) {
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t at = line.find("[ViewerScene] ");
        if (at == std::string::npos) {
            continue;
        }
        std::istringstream words(line.substr(at + 14));
        std::string kind;
        std::string word;
        words >> kind;
        if (kind == "palette") {
            PaletteLine entry;
            int index = 0;
            words >> index >> entry.key >> word >> entry.r >> entry.g >> entry.b >> word >> entry.x >>
                entry.y;
            if (words) {
                palette.push_back(entry);
            }
        } else if (kind == "area") {
            AreaLine entry;
            words >> entry.index >> entry.key >> word >> entry.x >> entry.y >> word >> entry.radius;
            if (words) {
                areas.push_back(entry);
            }
        }
    }
}

struct Image {
    int width = 0;
    int height = 0;
    std::vector<engine::Color32> pixels; // bottom row first, as decoded
    // A pixel in window coordinates (origin top left).
    engine::Color32 At(int x, int y) const {
        return pixels[static_cast<std::size_t>((height - 1 - y) * width + x)];
    }
};

inline std::optional<Image> LoadPng(const std::filesystem::path& path) {
    const std::string text = xvfb::ReadText(path);
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    auto decoded = engine::ImageCodec::DecodePng(bytes);
    if (!decoded) {
        return std::nullopt;
    }
    return Image{decoded->width, decoded->height, decoded->pixels};
}

} // namespace viewer_report
