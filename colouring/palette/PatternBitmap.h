#pragma once

#include <memory>

namespace engine {
class Texture2D;
struct UIBitmap;
} // namespace engine

// The interface shows bitmaps, the picture keeps its patterns as textures: the pixels of `texture`
// (both rows bottom-up), or null for a missing or empty texture.
std::shared_ptr<const engine::UIBitmap> PatternBitmap(const engine::Texture2D* texture);
