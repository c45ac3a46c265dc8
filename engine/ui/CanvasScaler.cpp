/*
 * Works out a scale factor from the scaler's settings and the screen size, and hands it to the
 * Canvas on the same object, if there is one.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ComputeScaleFactor(Vector2 screenSize) const {
    if (_uiScaleMode == ScaleMode::ConstantPixelSize) {
        // Canvas::SetScaleFactor ignores values of 0 or less, so these become 1 here.
        return _scaleFactor > 0.0f ? _scaleFactor : 1.0f;
    }
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f || _referenceResolution.x <= 0.0f ||
        _referenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    const float ratioX = screenSize.x / _referenceResolution.x;
    const float ratioY = screenSize.y / _referenceResolution.y;
    switch (_screenMatchMode) {
    case ScreenMatchMode::Expand:
        return std::min(ratioX, ratioY);
    case ScreenMatchMode::Shrink:
        return std::max(ratioX, ratioY);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    const float match = std::clamp(_matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(ratioX);
    const float logHeight = std::log2(ratioY);
    // Blends the exponents: ratios 2 and 1 at match 0.5 give 2^0.5, about 1.41, and ratios 2 and
    // 0.5 cancel out to 1, where a linear blend would give 1.25.
    return std::pow(2.0f, logWidth + (logHeight - logWidth) * match);
}

void CanvasScaler::Handle() {
    if (Canvas* canvas = GetComponent<Canvas>()) {
        canvas->SetScaleFactor(
            ComputeScaleFactor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}));
    }
}

} // namespace engine
