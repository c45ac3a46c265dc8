#pragma once

#include "engine/base/Rect.h"

#include <functional>

// The screen's aspect, the layout scale coefficient and the safe area the screens lay out in.
class ScreenManager {
public:
    static constexpr float HorizontalResolution = 1920.0f;
    static constexpr float ScaleCoef = 3413.299f;

    // Screen width / height.
    static float GetScreenAspect();
    // HorizontalResolution / aspect / ScaleCoef: about 1.00001 for a 9:16 portrait screen.
    static float GetScaleCoef();
    // The platform's safe area. With both flags unchanged; with `bottom` alone it reaches down to the
    // screen's bottom edge (y 0, height grown by y); otherwise it reaches up to the top edge (height =
    // screen height - y).
    static engine::Rect GetSafeArea(bool top, bool bottom);

    // The orientation stays what the platform settings fix (portrait); both only run their callback.
    void SupportAllOrientation(const std::function<void()>& callback);
    void ResetAutorotate(const std::function<void()>& completeHandler);
};
