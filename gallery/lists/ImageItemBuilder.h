#pragma once

#include "core/enums/GameEnums.h"

namespace engine {
class RectTransform;
class Transform;
} // namespace engine
class UIImageItem;
class UIImageList;

// The picture tiles and lists of the gallery, built in code. Queue the returned components (and the
// template tile, `UIImageList::baseItem()`) for injection before they wake.

// The side of a row's tile in canvas units; the list screen's column shows larger ones.
inline constexpr float ImageItemSize = 320.0f;
inline constexpr float ImageListTileSize = 720.0f;

// One picture tile under `parent`: a card with the preview (a raw image), a turning ring while the
// preview loads, the premium badge (a star on gold) and the hard-mode badge (a lightning bolt on red) on the
// preview's corners, the work-history clip, the debug key label, and the opened tile's overlays with
// their tweens. The root is created inactive when `inactive`.
UIImageItem* BuildImageItem(engine::Transform* parent, bool inactive, float size = ImageItemSize);

// A picture list filling `parent`: a masked scroll view (a column when `vertical`, else a row) of tiles
// of side `tileSize`, the scroll occlusion (it places cells by the row's or column's pitch), a centring
// component and the template tile (outside the content; it switches itself off when it wakes). Copies
// come from BuildImageItem.
UIImageList* BuildImageList(engine::RectTransform* parent, GameEnums::ImageListMode listType, bool vertical,
                            float tileSize = ImageItemSize);
