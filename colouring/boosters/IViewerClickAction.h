#pragma once

#include "engine/base/Vector3.h"

namespace engine {
class Transform;
}
class LayerImageItem;
class LayerSymbolItem;

// The viewer controller's use of a tool, as the "all in" booster reaches it: with no area the all-in
// tool fills every open area of the picture and counts its own use.
class IViewerClickAction {
public:
    virtual ~IViewerClickAction() = default;
    virtual void ClickAction(LayerSymbolItem* symbolItem, LayerImageItem* item, engine::Vector3 position,
                             engine::Transform* target) = 0;
};
