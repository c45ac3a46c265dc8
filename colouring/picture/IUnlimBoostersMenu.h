#pragma once

// The unlimited-booster window as the picture's completion sees it: asked whether a first completion
// opens an unlimited period. The window implements it; unbound means "no".
class IUnlimBoostersMenu {
public:
    virtual ~IUnlimBoostersMenu() = default;
    virtual bool CheckUnlimBoosters() = 0;
};
