/*
 * Fills in the four hooks through which the base tweener reads, times, interpolates and writes a
 * two-component value.
 */
#pragma once

#include "engine/base/Vector2.h"
#include "ui_toolkit/tweens/UIRectTransformTween.h"

// Tweens a rectangle's anchored position.
class UIRectTransformTweenPositition : public UIRectTransformTween<engine::Vector2> {
protected:
    engine::Vector2 GetValue(float time) override;
    float GetTimeValue() override;
    engine::Vector2 GetCurrentValue() override;
    void OnTweenObj(float time) override;
};
