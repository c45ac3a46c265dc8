#pragma once

// The loading overlay as the scene loader sees it; the overlay itself lives in a higher layer and is
// bound under this interface.
class ISplashScreen {
public:
    virtual ~ISplashScreen() = default;

    virtual void Show(bool autoHide, bool blackScreen) = 0;
};
