#pragma once

#include "engine/ui/Image.h"
#include "ui_toolkit/widgets/IconPaint.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Texture2D;
class Texture;
} // namespace engine

// The drawn pictures of the menus (settings, music, splash): white shapes on a transparent square of
// `size` pixels, tinted by the image that shows them.
namespace menu_icons {

// Shapes and layers as icon_paint paints them: signed distances in the unit square, y up.
using Point = icon_paint::Point;
using Layer = icon_paint::Layer;

// Paints the layers in order, each with a one-pixel soft edge.
std::shared_ptr<const engine::Texture> Paint(int size, const std::vector<Layer>& layers);
// The same, painted once per `key` (naming the layers) and size for the run and then kept.
std::shared_ptr<const engine::Texture> Paint(const std::string& key, int size,
                                             const std::vector<Layer>& layers);
// A rounded rectangle filling the square (the look of buttons, cards and switch tracks); painted when
// its image is first drawn (a window's card is held only while its window shows).
engine::PaintedSprite RoundedBox(int width, int height, float radiusShare);

std::shared_ptr<const engine::Texture> Disc(int size);
std::shared_ptr<const engine::Texture> Play(int size);
std::shared_ptr<const engine::Texture> Pause(int size);
std::shared_ptr<const engine::Texture> Lock(int size);
std::shared_ptr<const engine::Texture> Note(int size);
std::shared_ptr<const engine::Texture> Close(int size);
std::shared_ptr<const engine::Texture> Back(int size);
// Three quarters of a ring: a spinner when it turns.
std::shared_ptr<const engine::Texture> Spinner(int size);

} // namespace menu_icons
