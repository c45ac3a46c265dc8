#pragma once

#include "core/enums/GameEnums.h"
#include "engine/base/Vector2.h"

#include <optional>

// Where on screen (pixels, origin bottom left) the player does what a tutorial step asks: the palette
// item, the booster button, an open area of the colour the step needs, the middle for a zoom. None when
// the screen has no such place at the moment.
class ITutorialSpots {
public:
    virtual ~ITutorialSpots() = default;
    virtual std::optional<engine::Vector2> ScreenSpot(GameEnums::TutorialAction action) = 0;
};
