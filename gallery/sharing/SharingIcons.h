#pragma once

#include "engine/ui/Image.h"

#include <memory>

namespace engine {
class Texture;
}

// The result menu's artwork, drawn in code, white on transparent (tinted by their images), `size`
// pixels square with soft edges.
namespace SharingIcons {

enum class Icon {
    Disc,
    Ring,
    Save,
    Share,
    Video,
    Restart,
    Continue,
    Gallery,
    Next,
    Close,
    Check,
    Spinner,
    Star
};

// Painted when its image is first drawn, so the icons of a window never shown are never painted.
engine::PaintedSprite Make(Icon icon, int size = 128);
// A rounded rectangle (a pill when the radius is half the height), white; painted when its image is
// first drawn (a window's panel is held only while its window shows).
engine::PaintedSprite RoundedRect(int width, int height, int radius);

} // namespace SharingIcons
