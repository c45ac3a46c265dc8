#pragma once

#include <memory>

namespace engine {
class Texture2D;
struct UIBitmap;
} // namespace engine

// The pixels of a preview texture as the bitmap a window's raw image shows (both rows bottom-up), or
// null for a missing or empty texture.
std::shared_ptr<const engine::UIBitmap> OfferPreviewBitmap(const engine::Texture2D* texture);
