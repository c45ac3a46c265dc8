/*
 * Moves an anchored position along the straight line between start and finish, and lets the base
 * tweener resume from wherever the rectangle now stands.
 */
#include "ui_toolkit/tweens/UIRectTransformTweenPositition.h"

engine::Vector2 UIRectTransformTweenPositition::GetValue(float time) {
    // With `_unclamped`, a curve value of 1.2 carries x from 0 past 100 to 120.
    return _currentStartValue + (_currentFinishValue - _currentStartValue) * Progress(time, !_unclamped);
}

float UIRectTransformTweenPositition::GetTimeValue() {
    return TimeValueFromDistances(engine::Vector2::Distance(GetCurrentValue(), _currentFinishValue),
                                  engine::Vector2::Distance(_currentStartValue, _currentFinishValue));
}

engine::Vector2 UIRectTransformTweenPositition::GetCurrentValue() {
    return _obj ? _obj->anchoredPosition() : engine::Vector2();
}

void UIRectTransformTweenPositition::OnTweenObj(float time) {
    _obj->SetAnchoredPosition(GetValue(time));
}
