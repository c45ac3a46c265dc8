#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vector2.h"
#include "gallery/sharing/SharingIcons.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class RectTransform;
class ScrollSnap;
class Text;
class Transform;
class Texture;
} // namespace engine

// The pieces the result menu and the gallery's windows are built of (a 1080-unit-wide interface).
namespace SharingUiParts {

// A rect under `parent` anchored between `anchorMin` and `anchorMax`, with its size delta and position.
engine::RectTransform* Rect(const char* name, engine::Transform* parent, engine::Vector2 anchorMin,
                            engine::Vector2 anchorMax, engine::Vector2 size = {},
                            engine::Vector2 position = {});
engine::RectTransform* Centred(const char* name, engine::Transform* parent, engine::Vector2 size,
                               engine::Vector2 position = {});
// An image of `sprite` tinted `colour`.
engine::Image* Sprite(engine::RectTransform* rect, std::shared_ptr<const engine::Texture> sprite,
                      engine::Color colour, bool raycast = false);
engine::Image* Sprite(engine::RectTransform* rect, engine::PaintedSprite sprite, engine::Color colour,
                      bool raycast = false);
// A centred, wrapping text that takes no presses.
engine::Text* Label(engine::RectTransform* rect, const std::string& text, int size, engine::Color colour);
// The localised text of `key`.
std::string Text(const char* key);
// A page snapper over `rect` with `pages` pages side by side, starting on `start`.
engine::ScrollSnap* Pages(engine::RectTransform* rect, float pageWidth, int pages, int start,
                          std::vector<engine::RectTransform*>& pageRects);
// A round icon button: a tinted disc with a white icon.
engine::Button* RoundButton(const char* name, engine::Transform* parent, SharingIcons::Icon icon,
                            engine::Color colour, float side, engine::Image** backgroundOut = nullptr,
                            engine::Image** iconOut = nullptr);
// A pill button with a caption.
engine::Button* PillButton(const char* name, engine::Transform* parent, const std::string& caption,
                           engine::Color colour, engine::Vector2 size,
                           engine::Image** backgroundOut = nullptr);

} // namespace SharingUiParts
