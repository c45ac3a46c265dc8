#pragma once

#include "engine/base/Rect.h"

namespace engine {

// What the canvas walk hands each graphic: the canvas groups' alpha and the masks' clip.
struct UIDrawContext {
    float alpha = 1.0f;
    Rect clip;
    bool clipped = false;
    // Canvas units to screen pixels (for glyph resolution).
    float scaleFactor = 1.0f;
};

} // namespace engine
