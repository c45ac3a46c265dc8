/*
 * Interpolates Euler angles component by component for the base tweener, then puts back the start
 * angle on axes that are switched off.
 */
#include "ui_toolkit/tweens/UIRectTransformTweenRotate.h"

engine::Vector3 UIRectTransformTweenRotate::GetValue(float time) {
    // Angles are plain numbers here, with no shortest-way turn: 350 to 10 at progress 0.5 gives
    // 180.
    const engine::Vector3 value =
        _currentStartValue + (_currentFinishValue - _currentStartValue) * Progress(time, !_unclamped);
    return {_x ? value.x : _startValue.x, _y ? value.y : _startValue.y, _z ? value.z : _startValue.z};
}

float UIRectTransformTweenRotate::GetTimeValue() {
    return TimeValueFromDistances(engine::Vector3::Distance(GetCurrentValue(), _currentFinishValue),
                                  engine::Vector3::Distance(_currentStartValue, _currentFinishValue));
}

engine::Vector3 UIRectTransformTweenRotate::GetCurrentValue() {
    return _obj ? _obj->eulerAngles() : engine::Vector3();
}

void UIRectTransformTweenRotate::OnTweenObj(float time) {
    _obj->SetEulerAngles(GetValue(time));
}
