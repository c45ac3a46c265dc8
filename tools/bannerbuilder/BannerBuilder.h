#pragma once

#include "engine/base/Result.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace bannerbuilder {

// The largest banner the tool makes; a banner shows across a phone, a little over 1000 pixels wide.
constexpr int MaxWidth = 2048;
constexpr int MaxHeight = 1024;

struct BannerSpec {
    std::string name;
    std::string artwork; // an SVG or PNG, drawn on the right
    std::string title;
    std::string subtitle;
    // The background runs from the first colour on the left to the second on the right.
    std::array<std::uint8_t, 3> backgroundFrom{40, 90, 200};
    std::array<std::uint8_t, 3> backgroundTo{90, 160, 240};
    std::array<float, 4> textColour{1, 1, 1, 1};
    int width = 1000;
    int height = 400;
};

// The banner's content archive: an interface root with the "UITopBanner" component, its artwork
// composed over the background, and its words.
engine::Result<std::vector<std::uint8_t>> BuildBanner(const BannerSpec& spec);

// Reads the banner list (docs/tools/bannerbuilder.md) and writes one archive per banner, named by
// the banner, into `outDir`.
engine::Status BuildBannerSet(const std::string& listPath, const std::string& outDir);

} // namespace bannerbuilder
