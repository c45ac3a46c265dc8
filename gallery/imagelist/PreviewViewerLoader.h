#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "gallery/lists/IPreviewViewerLoader.h"

namespace engine {
class RawImage;
}

// Opens the colouring screen from a tapped tile: the tile's preview is laid over the tile, on top of the
// screen, and handed to the scene loader, whose splash grows it into the loading screen.
class PreviewViewerLoader : public engine::Component, public IPreviewViewerLoader {
public:
    void SetFlightImage(engine::RawImage* image) { _flightImage = image; }

    void LoadViewer(const std::string& imageKey, bool ads, std::shared_ptr<engine::Texture2D> preview,
                    engine::Vector2 size, engine::Vector2 position) override;

private:
    engine::Ref<engine::RawImage> _flightImage;
    // Shown while the flight lasts: the tile gave its reference on for the transition.
    std::shared_ptr<engine::Texture2D> _preview;
};

namespace engine {
class RectTransform;
}
// The loader with its flight image over everything else under `canvas`.
PreviewViewerLoader* AddPreviewViewerLoader(engine::RectTransform* canvas);
