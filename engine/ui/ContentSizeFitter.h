#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

// Sizes its own rect to the min or preferred layout size of its object (a layout group's content, a
// text) on each axis it fits.
class ContentSizeFitter : public Component, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    FitMode horizontalFit() const { return _horizontalFit; }
    void SetHorizontalFit(FitMode v);
    FitMode verticalFit() const { return _verticalFit; }
    void SetVerticalFit(FitMode v);

    void SetLayoutHorizontal() override { HandleAxis(0); }
    void SetLayoutVertical() override { HandleAxis(1); }

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

private:
    void HandleAxis(int axis);
    void SetDirty();

    FitMode _horizontalFit = FitMode::Unconstrained;
    FitMode _verticalFit = FitMode::Unconstrained;
};

} // namespace engine
