#pragma once

#include "core/enums/GameEnums.h"

#include <vector>

// The tutorial's gate as the colouring screen sees it. This version knows whether the tutorial runs
// and lets every action through: the guided steps, their overlay and their analytics are not built
// yet, so nothing holds the player back.
class TutorialManager {
public:
    // The tutorial runs while the picture list mode is Tutorial.
    static bool Activate();

    bool CheckAction(GameEnums::TutorialAction action);
    // The actions asked for so far, in order (the colouring screen's tests read them).
    const std::vector<GameEnums::TutorialAction>& askedActions() const { return _askedActions; }

private:
    std::vector<GameEnums::TutorialAction> _askedActions;
};
