#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vector2.h"
#include "engine/ui/Image.h"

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

// The pieces the menu builders (settings, music, splash) make their screens of. Layouts are in canvas
// units of a 1080-wide screen.
namespace menu_parts {

inline const engine::Color Ink{0.16f, 0.14f, 0.26f, 1.0f};
inline const engine::Color Muted{0.45f, 0.43f, 0.52f, 1.0f};
inline const engine::Color Accent{0.36f, 0.27f, 0.78f, 1.0f};
inline const engine::Color Card{1.0f, 1.0f, 1.0f, 1.0f};
inline const engine::Color Paper{0.96f, 0.95f, 0.99f, 1.0f};
inline const engine::Color Danger{0.86f, 0.3f, 0.3f, 1.0f};

engine::RectTransform* Rect(const char* name, engine::Transform* parent, engine::Vector2 anchorMin,
                            engine::Vector2 anchorMax, engine::Vector2 size = {},
                            engine::Vector2 position = {});
engine::RectTransform* Centred(const char* name, engine::Transform* parent, engine::Vector2 size,
                               engine::Vector2 position);
// A text that takes no presses, centred unless `left`.
engine::Text* Label(engine::RectTransform* rect, const std::string& text, int size, engine::Color colour,
                    bool left = false);
engine::Image* Sprite(engine::RectTransform* rect, std::shared_ptr<const engine::Texture> sprite,
                      engine::Color colour, bool raycast = false);
engine::Image* Sprite(engine::RectTransform* rect, engine::PaintedSprite sprite, engine::Color colour,
                      bool raycast = false);
// A rounded button with a caption.
engine::Button* TextButton(const char* name, engine::Transform* parent, engine::Vector2 size,
                           engine::Vector2 position, const std::string& caption, engine::Color fill,
                           engine::Color textColour);
// A round button showing `icon`.
engine::Button* IconButton(const char* name, engine::Transform* parent, engine::Vector2 size,
                           engine::Vector2 position, std::shared_ptr<const engine::Texture> icon,
                           engine::Color colour);
// A page snapper over `rect` with `pages` pages along x (or y when `vertical`), starting on `start`.
engine::ScrollSnap* Pages(engine::RectTransform* rect, int pages, int start,
                          std::vector<engine::RectTransform*>& pageRects, bool vertical = false);

} // namespace menu_parts

namespace menu_parts {
// " window X Y": the rect's centre in window pixels (origin top left), for the debug report that the
// window tests click by.
std::string WindowSpot(const engine::RectTransform* rect);
} // namespace menu_parts

namespace menu_parts {
// A screen's event system and its canvas, scaled from a 1080 x 1920 layout by the screen's width.
engine::RectTransform* ScreenCanvas();
} // namespace menu_parts
