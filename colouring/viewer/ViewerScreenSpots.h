#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vector2.h"

#include <string>
#include <vector>

namespace engine {
class Camera;
}
class AssetImage;
class UISymbolsPanel;

// Screen positions of the colouring screen's tappable things, for the debug report, tests and tools.

// Where an area can be tapped: the centre of the widest circle inside one of its triangles, in screen
// pixels (origin at the bottom left, as the input's), with that circle's radius in pixels.
struct AreaScreenSpot {
    int index = 0;
    std::string key;
    engine::Vector2 screen;
    float radius = 0.0f;
    bool complete = false;
};
std::vector<AreaScreenSpot> AreaScreenSpots(const AssetImage& image, const engine::Camera& camera);

// Where the palette item of each colour sits on screen (screen pixels, origin bottom left), in palette
// order.
struct PaletteScreenSpot {
    std::string key;
    engine::Vector2 screen;
    engine::Color colour;
};
std::vector<PaletteScreenSpot> PaletteScreenSpots(const UISymbolsPanel& panel);
