/*
 * Turns the configured zoom values into two targets the camera can reach: each value is picked or
 * defaulted, converted by aspect where needed, then clamped.
 */
#include "colouring/tutorial/TutorialZoomTargets.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float DefaultZooming = 0.5f;

float ValueAt(const std::vector<float>& zooming, std::size_t index) {
    return index < zooming.size() && std::isfinite(zooming[index]) ? zooming[index] : DefaultZooming;
}

float FromAspect(float value, float aspect) {
    return aspect > 0.0f && std::isfinite(aspect) ? 1.0f - value / aspect : value;
}

} // namespace

engine::Vector2 TutorialZoomTargets(const std::vector<float>& zooming, bool screen34, float aspect,
                                    float minZoomCoef) {
    engine::Vector2 targets;
    if (screen34 && zooming.size() >= 4) {
        targets = {ValueAt(zooming, 2), ValueAt(zooming, 3)};
    } else {
        // A missing value still goes through the aspect rule: the default 0.5 at aspect 0.8 gives
        // 1 - 0.625 = 0.375.
        targets = {FromAspect(ValueAt(zooming, 0), aspect), FromAspect(ValueAt(zooming, 1), aspect)};
    }
    // Bounding the minimum to 0..1 keeps low <= high, which std::clamp requires.
    const float low = std::clamp(std::isfinite(minZoomCoef) ? minZoomCoef : 0.0f, 0.0f, 1.0f);
    targets.x = std::clamp(targets.x, low, 1.0f);
    targets.y = std::clamp(targets.y, low, 1.0f);
    return targets;
}
