#pragma once

#include "engine/base/Rect.h"

namespace engine {

// The screen as the backend reports it. Until a backend or a test says otherwise it is a 1080 x 1920
// portrait phone screen at 420 dpi. The safe area follows the full screen until one is set.
class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static Rect safeArea();

    // Negative sizes are taken as 0.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    static void SetSafeArea(const Rect& area);
    // Makes the safe area follow the full screen again.
    static void ClearSafeArea();

    static void ResetToDefaults();
};

} // namespace engine
