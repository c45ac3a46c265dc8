#pragma once

#include "engine/base/Vector2.h"

#include <memory>
#include <string>

namespace engine {
class Texture2D;
}

// Opens the colouring screen with the splash growing from a tile's preview (`size` and the world
// position `position` of the preview). Bound by the scene that shows picture lists; without it the tiles
// open the colouring screen with the plain splash.
class IPreviewViewerLoader {
public:
    virtual ~IPreviewViewerLoader() = default;

    virtual void LoadViewer(const std::string& imageKey, bool ads, std::shared_ptr<engine::Texture2D> preview,
                            engine::Vector2 size, engine::Vector2 position) = 0;
};
