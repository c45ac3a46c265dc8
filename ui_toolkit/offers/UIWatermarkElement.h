#pragma once

#include "engine/base/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/EventSubscription.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "ui_toolkit/offers/WatermarkBlend.h"

#include <memory>
#include <optional>

namespace engine {
class Texture2D;
}

// The watermark shown over the result preview, with its delete button, and the compositing of the
// watermark into the exported picture. It keeps the picture's pixels from before the last compositing,
// so the watermark can be taken out again.
class UIWatermarkElement : public engine::Component {
public:
    // Activates the element when there is a watermark texture.
    void Show();
    void Hide();
    // Shows or hides the watermark image inside the element.
    void SetImage(bool state);
    void SetPosition(engine::Vector2 position);
    // Raised when the delete button is pressed.
    engine::Event<>& onClick() { return _onClick; }

    // Composites `watermark` into `target` (normal over blending, right-aligned, a little above the lower
    // third). The watermark is read once per element, at the mip level nearest the first target's scale.
    // False (logged), the target unchanged, when a texture's pixels do not match its size.
    bool AddWatermark(engine::Texture2D& target, const engine::Texture2D& watermark);
    // Writes the pixels from before the last compositing back; false when none are kept or their size is
    // not the texture's.
    bool DeleteWatermark(engine::Texture2D& texture);
    // Forgets the kept pixels.
    void Clear();

    bool hasSavedPixels() const { return _targetPixels.has_value(); }

    // Configuration (set before the object wakes).
    void SetWatermarkTexture(std::shared_ptr<const engine::Texture2D> texture) {
        _watermark = std::move(texture);
    }
    const std::shared_ptr<const engine::Texture2D>& watermarkTexture() const { return _watermark; }
    void SetElement(engine::RectTransform* element) { _watermarkElement = element; }
    void SetDeleteButton(engine::Button* button) { _deleteWatermark = button; }
    void SetImageObject(engine::GameObject* image) { _image = image; }
    engine::Button* deleteButton() const { return _deleteWatermark.Get(); }
    engine::GameObject* imageObject() const { return _image.Get(); }
    bool elementShown() const;

protected:
    void Awake() override;

private:
    engine::Ref<engine::RectTransform> _watermarkElement;
    engine::Ref<engine::Button> _deleteWatermark;
    engine::Ref<engine::GameObject> _image;
    std::shared_ptr<const engine::Texture2D> _watermark;
    engine::Event<> _onClick;
    engine::EventSubscription _deleteClick;
    std::optional<WatermarkBlend::Pixels> _watermarkPixels;
    std::optional<WatermarkBlend::Pixels> _targetPixels;
};
