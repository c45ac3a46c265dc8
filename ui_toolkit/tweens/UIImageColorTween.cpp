/*
 * Supplies the colour arithmetic for the base tweener, which calls these hooks to find where a run
 * starts and each frame's colour.
 */
#include "ui_toolkit/tweens/UIImageColorTween.h"

#include "engine/base/Vector4.h"

namespace {

float Distance(engine::Color a, engine::Color b) {
    // Alpha is one of the four components measured, so a pure fade still has a length.
    return engine::Vector4(a - b).Magnitude();
}

} // namespace

engine::Color UIImageColorTween::GetValue(float time) {
    return engine::Color::LerpUnclamped(_currentStartValue, _currentFinishValue, Progress(time, true));
}

float UIImageColorTween::GetTimeValue() {
    return TimeValueFromDistances(Distance(GetCurrentValue(), _currentFinishValue),
                                  Distance(_currentStartValue, _currentFinishValue));
}

engine::Color UIImageColorTween::GetCurrentValue() {
    return _obj ? _obj->color() : engine::Color();
}

void UIImageColorTween::OnTweenObj(float time) {
    _obj->SetColor(GetValue(time));
}
