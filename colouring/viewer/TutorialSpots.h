#pragma once

#include "colouring/tutorial/ITutorialSpots.h"

// The colouring screen's places for the tutorial's finger: the palette items and booster buttons where
// they stand, and for a tap the widest open area on screen of the colour the step needs (the current
// colour; the wand's and the all-in's fixed palette positions 2 and 3).
class TutorialSpots : public ITutorialSpots {
public:
    std::optional<engine::Vector2> ScreenSpot(GameEnums::TutorialAction action) override;
};
