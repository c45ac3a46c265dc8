/*
 * Places a tile's preview at the tile's size and position, then passes that image to the scene
 * loader along with the request to open the picture. One hidden flight image is made in advance
 * and reused, and the texture is held in _preview until the scene loader's callback releases it.
 */
#include "gallery/imagelist/PreviewViewerLoader.h"

#include "core/scenes/SceneLoader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

void PreviewViewerLoader::LoadViewer(const std::string& imageKey, bool ads,
                                     std::shared_ptr<engine::Texture2D> preview, engine::Vector2 size,
                                     engine::Vector2 position) {
    engine::RawImage* image = _flightImage.Get();
    // Both the image and a preview are needed for a flight; otherwise the scene loader gets a null
    // image and the picture is still requested.
    if (image && preview) {
        _preview = std::move(preview);
        image->SetTexture(_preview);
        image->SetColor(engine::Color::White());
        if (auto* rect = dynamic_cast<engine::RectTransform*>(image->GetTransform())) {
            rect->SetSizeDelta(size);
            rect->SetPosition({position.x, position.y, 0.0f});
            // The last sibling is drawn over the others, so the preview covers the tiles.
            rect->SetAsLastSibling();
        }
        image->GetGameObject()->SetActive(true);
    } else {
        image = nullptr;
    }
    // The preview is lent to the splash; once it lets go, this loader lets go of it too.
    engine::Ref<PreviewViewerLoader> self(this);
    // The callback holds a Ref rather than this, because it may run after the loader is gone.
    SceneLoader::Instance().LoadViewer(imageKey, ads, image, size, position, [self] {
        if (PreviewViewerLoader* loader = self.Get()) {
            loader->_preview.reset();
        }
    });
}

PreviewViewerLoader* AddPreviewViewerLoader(engine::RectTransform* canvas) {
    engine::RectTransform* rect = engine::RectTransform::CreateChild("PreviewFlight", canvas);
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    auto* image = rect->GetGameObject()->AddComponent<engine::RawImage>();
    // Lets touches pass through the preview to what lies beneath it.
    image->SetRaycastTarget(false);
    rect->GetGameObject()->SetActive(false);
    // The loader sits on the canvas object, not on the flight object, which stays inactive between
    // flights.
    auto* loader = canvas->GetGameObject()->AddComponent<PreviewViewerLoader>();
    loader->SetFlightImage(image);
    return loader;
}
