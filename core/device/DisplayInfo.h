#pragma once

// Physical facts of the display.
class DisplayInfo {
public:
    // The diagonal in inches: sqrt(width^2 + height^2) pixels / dpi, at 96 dpi when the platform
    // reports a dpi of (about) 0.
    static float GetScreenSize();
    // A diagonal above 6 inches.
    static bool IsTablet();
    // The density from the screen-tools plug-in, asked once and kept. Should the call fail, the
    // density the dpi implies (dpi / 160) is kept instead, so callers always get a usable scale.
    static float Density();
    // width / height >= 2:3: portrait screens at least as wide as 2:3, such as 3:4 tablets.
    static bool Check34Screen();

    // Forgets the kept density (tests; a display that changed).
    static void ResetDensity();

private:
    static float EffectiveDpi();

    static inline float s_density = -1.0f;
};
