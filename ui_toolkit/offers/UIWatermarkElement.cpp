/*
 * Shows the watermark element over a preview and stamps the watermark into a picture's pixels,
 * with one level of undo. AddWatermark reads the target, blends into a copy, writes that copy back
 * and keeps the untouched pixels. DeleteWatermark restores them, and Clear frees them. The scaled
 * watermark is cached separately and outlives Clear.
 */
#include "ui_toolkit/offers/UIWatermarkElement.h"

#include "core/debug/DebugManager.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"

namespace {

WatermarkBlend::Pixels ReadPixels(const engine::Texture2D& texture) {
    return {texture.width(), texture.height(), texture.GetPixels32()};
}

} // namespace

void UIWatermarkElement::Awake() {
    if (engine::Button* button = _deleteWatermark.Get()) {
        // Passes the button's press on through the element's own event, so listeners need not know
        // the button.
        _deleteClick = button->onClick().Subscribe(this, [this] { _onClick.Invoke(); });
    }
}

void UIWatermarkElement::Show() {
    if (_watermark) {
        if (engine::RectTransform* element = _watermarkElement.Get()) {
            element->GetGameObject()->SetActive(true);
        }
    }
}

void UIWatermarkElement::Hide() {
    if (engine::RectTransform* element = _watermarkElement.Get()) {
        element->GetGameObject()->SetActive(false);
    }
}

bool UIWatermarkElement::elementShown() const {
    const engine::RectTransform* element = _watermarkElement.Get();
    return element && element->GetGameObject()->activeSelf();
}

void UIWatermarkElement::SetImage(bool state) {
    if (engine::GameObject* image = _image.Get()) {
        image->SetActive(state);
    }
}

void UIWatermarkElement::SetPosition(engine::Vector2 position) {
    if (engine::RectTransform* element = _watermarkElement.Get()) {
        element->SetAnchoredPosition(position);
    }
}

bool UIWatermarkElement::AddWatermark(engine::Texture2D& target, const engine::Texture2D& watermark) {
    WatermarkBlend::Pixels before = ReadPixels(target);
    if (!before.valid()) {
        DebugManager::LogError("[UIWatermarkElement] the picture's pixels do not match its size");
        return false;
    }
    // Filled once: later calls reuse these pixels even if they pass another watermark or a target
    // of another width.
    if (!_watermarkPixels) {
        WatermarkBlend::Pixels full = ReadPixels(watermark);
        if (!full.valid()) {
            DebugManager::LogError("[UIWatermarkElement] the watermark's pixels do not match its size");
            return false;
        }
        _watermarkPixels =
            WatermarkBlend::Downscale(full, WatermarkBlend::MipLevel(full.width, before.width));
    }
    // Blending happens in a second copy, so `before` stays clean for the undo and the target is
    // not written if Composite fails.
    WatermarkBlend::Pixels working = before;
    if (!WatermarkBlend::Composite(working, *_watermarkPixels) || !target.SetPixels32(working.pixels)) {
        DebugManager::LogError("[UIWatermarkElement] compositing failed");
        return false;
    }
    target.Apply();
    // Saved only after success, so a failed attempt keeps the earlier undo pixels. Stamping twice
    // in a row saves the picture that already carries the first stamp.
    _targetPixels = std::move(before);
    return true;
}

bool UIWatermarkElement::DeleteWatermark(engine::Texture2D& texture) {
    if (!_targetPixels || _targetPixels->width != texture.width() ||
        _targetPixels->height != texture.height()) {
        return false;
    }
    if (!texture.SetPixels32(_targetPixels->pixels)) {
        return false;
    }
    texture.Apply();
    // The kept pixels are not dropped here; they stay until Clear or the next successful
    // AddWatermark.
    return true;
}

void UIWatermarkElement::Clear() {
    _targetPixels.reset();
}
