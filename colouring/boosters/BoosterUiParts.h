#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vector2.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Image;
class RectTransform;
class ScrollSnap;
class Text;
class Transform;
class Texture;
} // namespace engine

// The pieces the booster builders make their buttons and windows of.

// A rect under `parent` anchored between `anchorMin` and `anchorMax`, with its size delta and position.
engine::RectTransform* BoosterRect(const char* name, engine::Transform* parent, engine::Vector2 anchorMin,
                                   engine::Vector2 anchorMax, engine::Vector2 size = {},
                                   engine::Vector2 position = {});
// A centred text that takes no presses.
engine::Text* BoosterLabel(engine::RectTransform* rect, const std::string& text, int size,
                           engine::Color colour);
// An image of `sprite` tinted `colour`.
engine::Image* BoosterSprite(engine::RectTransform* rect, std::shared_ptr<const engine::Texture> sprite,
                             engine::Color colour, bool raycast);
// A horizontal page snapper over `rect`: its content holds `pages` pages of `pageWidth` (returned in
// `pageRects`), starting on page `start`.
engine::ScrollSnap* BoosterPages(engine::RectTransform* rect, float pageWidth, int pages, int start,
                                 std::vector<engine::RectTransform*>& pageRects);
