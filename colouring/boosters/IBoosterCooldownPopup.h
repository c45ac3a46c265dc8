#pragma once

// The cooldown toast as a booster button sees it: tells how many seconds the booster needs.
class IBoosterCooldownPopup {
public:
    virtual ~IBoosterCooldownPopup() = default;
    virtual void Open(float time) = 0;
};
