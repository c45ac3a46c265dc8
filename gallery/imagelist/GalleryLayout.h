#pragma once

#include "core/enums/GameEnums.h"
#include "engine/base/Color.h"
#include "engine/base/Vector2.h"

#include <memory>
#include <string>

namespace engine {
class Button;
class Image;
class RectTransform;
class ScrollRect;
class Text;
class Transform;
class Texture;
} // namespace engine
class UIImageItem;
class UIImageList;

// The pieces the gallery screens are built of: their canvas, rects, labels, scroll views and the
// picture tile with its list.
namespace gallery_layout {

// The gallery's colours.
inline const engine::Color Paper{0.96f, 0.95f, 0.93f, 1.0f};
inline const engine::Color Ink{0.16f, 0.17f, 0.2f, 1.0f};
inline const engine::Color Accent{0.28f, 0.54f, 0.82f, 1.0f};
inline const engine::Color TileBack{1.0f, 1.0f, 1.0f, 1.0f};

// The camera that clears to paper, the event system and the canvas scaled from a 1080 x 1920 phone.
engine::RectTransform* BuildCanvas();

// A rect under `parent` between `anchorMin` and `anchorMax` with its pivot, size delta and position.
engine::RectTransform* Rect(const char* name, engine::Transform* parent, engine::Vector2 anchorMin,
                            engine::Vector2 anchorMax, engine::Vector2 pivot, engine::Vector2 size = {},
                            engine::Vector2 position = {});
engine::Image* Fill(engine::RectTransform* rect, engine::Color colour, bool raycast);
engine::Text* Label(engine::RectTransform* rect, const std::string& text, int size, engine::Color colour,
                    bool centred);
// A button over a filled `rect`, with a label when `text` is not empty.
engine::Button* TextButton(engine::RectTransform* rect, const std::string& text, int size, engine::Color back,
                           engine::Color ink);
// A left-pointing chevron, white to be tinted, `size` pixels square.
std::shared_ptr<const engine::Texture> BackChevron(int size);

struct Scroll {
    engine::ScrollRect* scrollRect = nullptr;
    engine::RectTransform* viewport = nullptr;
    engine::RectTransform* content = nullptr;
};
// A masked scroll view filling `rect`, scrolling along one axis; its content is laid out by a
// horizontal layout group (rows) or a grid of `columns` cells of `cell` size (vertical lists).
// The scroll view (and the centring component) sits on `host` when given (a row whose root takes the
// drags), else on the viewport.
Scroll HorizontalScroll(engine::RectTransform* rect, float spacing, float padding,
                        engine::RectTransform* host = nullptr);
Scroll GridScroll(engine::RectTransform* rect, engine::Vector2 cell, int columns, float spacing,
                  float padding);

// Makes `list` the picture list of `scroll` in `mode`: the template tile (the lists' own picture tile),
// the factory of its copies and
// the centring component on the scroll view. `perPage` tiles are made at a time. A list made after the
// scene was injected (a copied row) takes the template tile of the list it was copied from.
void SetUpPictureList(UIImageList* list, const Scroll& scroll, GameEnums::ImageListMode mode, float tileSide,
                      int perPage, UIImageItem* sharedTemplate = nullptr);

} // namespace gallery_layout
