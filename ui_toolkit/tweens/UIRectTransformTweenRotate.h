#pragma once

#include "engine/base/Vector3.h"
#include "ui_toolkit/tweens/UIRectTransformTween.h"

// Tweens a rectangle's world Euler angles (degrees). An axis whose flag is off keeps the angle it had
// when the tween was set up.
class UIRectTransformTweenRotate : public UIRectTransformTween<engine::Vector3> {
public:
    void SetAxes(bool x, bool y, bool z) {
        _x = x;
        _y = y;
        _z = z;
    }

protected:
    engine::Vector3 GetValue(float time) override;
    float GetTimeValue() override;
    engine::Vector3 GetCurrentValue() override;
    void OnTweenObj(float time) override;

private:
    bool _x = true;
    bool _y = true;
    bool _z = true;
};
