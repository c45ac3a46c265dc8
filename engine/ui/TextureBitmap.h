#pragma once

#include <memory>

namespace engine {

class Texture2D;
struct UIBitmap;

// A texture's pixels as the bitmap an Image or RawImage shows (rows bottom-up, as the texture keeps
// them); null for no texture, an empty one or one whose pixels do not match its size.
std::shared_ptr<const UIBitmap> TextureBitmap(const Texture2D* texture);

} // namespace engine
