#include "ui_toolkit/tweens/UICanvasAlphaTween.h"

#include <cmath>

void UICanvasAlphaTween::Reset() {
    UITweener::Reset();
    CheckRaycasts();
}

float UICanvasAlphaTween::GetValue(float time) {
    const float c = Progress(time, true);
    return _currentStartValue + (_currentFinishValue - _currentStartValue) * c;
}

float UICanvasAlphaTween::GetTimeValue() {
    return TimeValueFromDistances(std::fabs(GetCurrentValue() - _currentFinishValue),
                                  std::fabs(_currentStartValue - _currentFinishValue));
}

float UICanvasAlphaTween::GetCurrentValue() {
    return _obj ? _obj->alpha() : 0.0f;
}

void UICanvasAlphaTween::OnTweenObj(float time) {
    _obj->SetAlpha(GetValue(time));
    CheckRaycasts();
}

void UICanvasAlphaTween::CheckRaycasts() {
    engine::CanvasGroup* group = _obj.Get();
    if (!_controlRaycasts || !group) {
        return;
    }
    if (group->alpha() <= HiddenAlpha) {
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    } else if (group->alpha() >= ShownAlpha) {
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
}
