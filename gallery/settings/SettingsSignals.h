#pragma once

// The settings announce hide-completed and hard mode through the gallery's own signals.
#include "gallery/lists/GallerySignals.h"

// The power-saving switch changed; nothing listens.
struct GreenModeToggleSignal {
    bool IsEnable = false;
};
