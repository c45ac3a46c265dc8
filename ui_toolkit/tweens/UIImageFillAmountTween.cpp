/*
 * Interpolates a fill amount for the base tweener and works out from the present fill where a run
 * resumes.
 */
#include "ui_toolkit/tweens/UIImageFillAmountTween.h"

#include <cmath>

float UIImageFillAmountTween::GetValue(float time) {
    const float c = Progress(time, true);
    return _currentStartValue + (_currentFinishValue - _currentStartValue) * c;
}

float UIImageFillAmountTween::GetTimeValue() {
    // Going from 0.2 to 1.0 with 0.4 shown gives 1 - 0.6 / 0.8 = 0.25.
    return TimeValueFromDistances(std::fabs(GetCurrentValue() - _currentFinishValue),
                                  std::fabs(_currentStartValue - _currentFinishValue));
}

float UIImageFillAmountTween::GetCurrentValue() {
    return _obj ? _obj->fillAmount() : 0.0f;
}

void UIImageFillAmountTween::OnTweenObj(float time) {
    _obj->SetFillAmount(GetValue(time));
}
