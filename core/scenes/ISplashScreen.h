#pragma once

#include "engine/base/Vector2.h"

#include <functional>

namespace engine {
class RawImage;
}

// The loading overlay as the scene loader sees it; the overlay itself lives in a higher layer and is
// bound under this interface.
class ISplashScreen {
public:
    virtual ~ISplashScreen() = default;

    virtual void Show(bool autoHide, bool blackScreen) = 0;

    // The opening of the colouring screen from a tapped preview: `image` (its size `sizeDelta`, its world
    // position `position`) grows into the loading screen, and `callback` runs once when that has ended;
    // `releasePreview` (optional) gives the preview back to whoever lent it once the overlay lets go of it.
    // An overlay without that flight shows itself plainly, lets go of the preview and runs the callback at
    // once.
    virtual void Show(engine::RawImage* image, engine::Vector2 sizeDelta, engine::Vector2 position,
                      std::function<void()> callback, std::function<void()> releasePreview) {
        (void)image;
        (void)sizeDelta;
        (void)position;
        Show(false, false);
        if (releasePreview) {
            releasePreview();
        }
        if (callback) {
            callback();
        }
    }
};
