#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vector2.h"

#include <memory>
#include <string>

namespace engine {
class Image;
class RectTransform;
class Text;
class Transform;
struct UIBitmap;
} // namespace engine

// The pieces the booster builders make their buttons and windows of.

// A rect under `parent` anchored between `anchorMin` and `anchorMax`, with its size delta and position.
engine::RectTransform* BoosterRect(const char* name, engine::Transform* parent, engine::Vector2 anchorMin,
                                   engine::Vector2 anchorMax, engine::Vector2 size = {},
                                   engine::Vector2 position = {});
// A centred text that takes no presses.
engine::Text* BoosterLabel(engine::RectTransform* rect, const std::string& text, int size,
                           engine::Color colour);
// An image of `bitmap` tinted `colour`.
engine::Image* BoosterSprite(engine::RectTransform* rect, std::shared_ptr<const engine::UIBitmap> bitmap,
                             engine::Color colour, bool raycast);
