#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace picturebuilder {

// The longest side the builder takes, from a catalogue, the command line or a PNG. Its working set is
// about 26 bytes per pixel (the artwork, labels, art layers, outlines and the number placement's
// distance transform): a 4096 x 4096 picture of 13,822 areas peaks at 431 MB.
constexpr int MaxSide = 4096;
constexpr int MinSide = 16;

// 8-bit RGBA pixels, top row first.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    RgbaImage() = default;
    RgbaImage(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 0) {}
    std::uint8_t* At(int x, int y) { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
    const std::uint8_t* At(int x, int y) const {
        return &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    }
};

// PNG through libpng (at most MaxSide a side); SVG rasterised through librsvg so that its longer
// side is `side` pixels (MinSide..MaxSide). An SVG that declares XML entities is refused: their
// expansion is unbounded. False with a reason in `error`.
bool LoadPng(const std::string& path, RgbaImage& image, std::string& error);
bool LoadSvg(const std::string& path, int side, RgbaImage& image, std::string& error);
// By extension (.png or .svg); `side` applies to SVG only.
bool LoadArtwork(const std::string& path, int side, RgbaImage& image, std::string& error);
bool EncodePng(const RgbaImage& image, std::vector<std::uint8_t>& png, std::string& error);

} // namespace picturebuilder
