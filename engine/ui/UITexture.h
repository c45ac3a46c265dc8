#pragma once

#include "engine/base/Color32.h"

#include <memory>
#include <span>

namespace engine {

class Texture;

// Pixels painted in code (an icon, a disc, a rounded box) as a texture an Image or RawImage shows:
// rows bottom-up, clamped at its edges and sampled bilinearly, so a sprite scaled to its rect keeps
// clean borders. Null when `pixels` does not hold width x height pixels.
std::shared_ptr<const Texture> PaintedTexture(int width, int height, std::span<const Color32> pixels);

} // namespace engine
