/*
 * Derives layout figures from the current screen on every call and keeps no state, so a changed
 * resolution shows at the next call.
 */
#include "core/device/ScreenManager.h"

#include "core/debug/AdvancedMethods.h"
#include "engine/platform/Screen.h"

float ScreenManager::GetScreenAspect() {
    // Both sides become float before the division; whole numbers would turn 1080 / 2400 into 0.
    return static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
}

float ScreenManager::GetScaleCoef() {
    return HorizontalResolution / GetScreenAspect() / ScaleCoef;
}

engine::Rect ScreenManager::GetSafeArea(bool top, bool bottom) {
    engine::Rect area = engine::Screen::safeArea();
    if (top && bottom) {
        return area;
    }
    // On a screen 2400 high with a safe area of y 60 and height 2240, `bottom` alone gives y 0 and
    // height 2300; the other branch keeps y 60 and gives height 2340.
    if (bottom) {
        // The height has to grow before y is cleared, or it would grow by 0.
        area.height += area.y;
        area.y = 0.0f;
    } else {
        area.height = static_cast<float>(engine::Screen::height()) - area.y;
    }
    return area;
}

void ScreenManager::SupportAllOrientation(const std::function<void()>& callback) {
    AdvancedMethods::SafeInvoke(callback);
}

void ScreenManager::ResetAutorotate(const std::function<void()>& completeHandler) {
    AdvancedMethods::SafeInvoke(completeHandler);
}
