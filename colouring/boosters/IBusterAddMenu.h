#pragma once

#include "core/enums/GameEnums.h"

#include <functional>

// The add-booster window as a booster button sees it: offers one unit of `kind` for a rewarded video
// and runs `rewardCallback` at most once when the video rewards.
class IBusterAddMenu {
public:
    virtual ~IBusterAddMenu() = default;
    virtual void OpenBanner(GameEnums::Symboltems kind, std::function<void()> rewardCallback) = 0;
};
