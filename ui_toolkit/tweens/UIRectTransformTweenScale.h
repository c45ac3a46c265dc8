#pragma once

#include "engine/base/Vector2.h"
#include "ui_toolkit/tweens/UIRectTransformTween.h"

// Tweens a rectangle's size delta (its size, not its scale factor).
class UIRectTransformTweenScale : public UIRectTransformTween<engine::Vector2> {
protected:
    engine::Vector2 GetValue(float time) override;
    float GetTimeValue() override;
    engine::Vector2 GetCurrentValue() override;
    void OnTweenObj(float time) override;
};
