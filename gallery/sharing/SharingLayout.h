#pragma once

#include "ui_toolkit/overlay/SharingMenuSignals.h"

#include <optional>

// Which of the result menu's buttons a status shows. An empty entry keeps the button as it is.
struct SharingLayout {
    std::optional<bool> continueButton;
    std::optional<bool> continueMini;
    std::optional<bool> restart;
    std::optional<bool> restartColored;
    std::optional<bool> goToGallery;
    std::optional<bool> nextMini;
    std::optional<bool> confirmPager;
    std::optional<bool> close;
    // The status asks for the next picture (the next button shows when there is one).
    bool checksNextImage = false;

    // `wide`: the screen is at least 2:3 (width to height).
    static SharingLayout For(SharingMenuStatus status, bool wide, bool tutorial, bool hasNextImage);
};
