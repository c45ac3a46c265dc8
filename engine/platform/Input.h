#pragma once

namespace engine {

// Input switches that the platform owns until the input layer takes them over.
class Input {
public:
    // On by default; the start-up turns it off so only the first finger counts.
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    static void ResetToDefaults();
};

} // namespace engine
