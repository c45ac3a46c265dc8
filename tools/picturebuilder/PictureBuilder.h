#pragma once

#include "core/models/ImageModel.h"
#include "core/models/NumbersModel.h"
#include "tools/picturebuilder/RgbaImage.h"
#include "tools/picturebuilder/Segmentation.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace picturebuilder {

struct PictureSettings {
    // Catalogue key (decimal: the catalogue sorts by it) and category key.
    std::string key;
    std::string category;
    SegmentationSettings segmentation;
    // World units per pixel: a 1024-pixel picture spans 10.24 units.
    float pixelSize = 0.01f;
    // Engine layer of the area objects: the layer named "Default" (index 0 of the configuration's
    // engine layer names), which is the one taps are tested against.
    int areaLayer = 0;
    // The tutorial picture keeps its palette in stored order; number the labels the same way.
    bool tutorial = false;
    // Sides of the full, medium and mini previews (square, raw RGB24, LZF-packed).
    std::array<int, 3> previewSides{1024, 512, 256};
};

// File names of one picture, all derived from its key.
struct PictureFiles {
    std::string archive;
    std::string numbers;
    std::array<std::string, 3> previews;
    static PictureFiles For(const std::string& key);
};

struct PictureOutput {
    std::vector<std::uint8_t> archive;
    std::vector<std::uint8_t> numbers;
    std::array<std::vector<std::uint8_t>, 3> previews;
    ImageModel row;
    NumbersModel numberModel;
    int areaCount = 0;
    int colourCount = 0;
    int triangleCount = 0;
};

// Segments flat-colour artwork and writes the picture archive (the tree a picture set-up expects:
// artwork and line art layers, palette entries, areas with cover meshes and colliders), the number
// file, the previews and the catalogue row. False with a reason in `error`.
bool BuildPicture(const RgbaImage& artwork, const PictureSettings& settings, PictureOutput& output,
                  std::string& error);

// The raw RGB24 preview (bottom row first, as textures take raw data), line art over white, fitted
// into a square of `side` pixels.
std::vector<std::uint8_t> RenderPreview(const Segmentation& segmentation, int side);

} // namespace picturebuilder
