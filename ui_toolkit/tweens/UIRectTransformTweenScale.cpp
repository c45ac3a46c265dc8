/*
 * Resizes a rectangle through its size delta, with the base tweener driving the calls.
 */
#include "ui_toolkit/tweens/UIRectTransformTweenScale.h"

engine::Vector2 UIRectTransformTweenScale::GetValue(float time) {
    return _currentStartValue + (_currentFinishValue - _currentStartValue) * Progress(time, !_unclamped);
}

float UIRectTransformTweenScale::GetTimeValue() {
    return TimeValueFromDistances(engine::Vector2::Distance(GetCurrentValue(), _currentFinishValue),
                                  engine::Vector2::Distance(_currentStartValue, _currentFinishValue));
}

engine::Vector2 UIRectTransformTweenScale::GetCurrentValue() {
    return _obj ? _obj->sizeDelta() : engine::Vector2();
}

void UIRectTransformTweenScale::OnTweenObj(float time) {
    // `_obj` is used unchecked because `OnTween` in the base calls this hook only while the target
    // exists.
    _obj->SetSizeDelta(GetValue(time));
}
