#pragma once

#include "engine/base/Color32.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Texture;

// Pixels painted in code (an icon, a disc, a rounded box) as a texture an Image or RawImage shows:
// rows bottom-up, clamped at its edges and sampled bilinearly, so a sprite scaled to its rect keeps
// clean borders. Null when `pixels` does not hold width x height pixels.
std::shared_ptr<const Texture> PaintedTexture(int width, int height, std::span<const Color32> pixels);

// The same for pixels that depend on nothing but `key` and the size (an icon painted in code): `paint`
// runs the first time a key and size are asked for in the run, and its texture is kept and shared by
// every caller, so a screen that opens again does not paint its icons again and the same icon is held
// once. Pictures of more than 256 x 256 pixels (window panels) are painted for each call, not kept.
std::shared_ptr<const Texture> CachedPaintedTexture(const std::string& key, int width, int height,
                                                    const std::function<std::vector<Color32>()>& paint);

// The pixel bytes of the kept painted textures; with `unusedOnly`, of those no image holds any more.
size_t CachedPaintedTextureBytes(bool unusedOnly);

} // namespace engine
