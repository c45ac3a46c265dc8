#pragma once

#include <memory>

namespace engine {
class Texture2D;
struct UIBitmap;
} // namespace engine

// The interface draws bitmaps and the cache holds textures: the pixels of `texture` as the bitmap a
// tile shows (both rows bottom-up), or null for a missing or empty texture.
std::shared_ptr<const engine::UIBitmap> PreviewBitmap(const engine::Texture2D* texture);
