#pragma once

#include "engine/ui/Image.h"
#include "ui_toolkit/tweens/UITweener.h"

// Tweens how much of a filled image is shown.
class UIImageFillAmountTween : public UITweener<engine::Image, float> {
protected:
    float GetValue(float time) override;
    float GetTimeValue() override;
    float GetCurrentValue() override;
    void OnTweenObj(float time) override;
};
