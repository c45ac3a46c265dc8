#pragma once

#include "engine/ui/CanvasGroup.h"
#include "ui_toolkit/tweens/UITweener.h"

// Fades a canvas group's alpha. With `_controlRaycasts` a nearly invisible group stops taking touches
// and a nearly opaque one takes them again.
class UICanvasAlphaTween : public UITweener<engine::CanvasGroup, float> {
public:
    void Reset() override;

    void SetControlRaycasts(bool value) { _controlRaycasts = value; }

protected:
    float GetValue(float time) override;
    float GetTimeValue() override;
    float GetCurrentValue() override;
    void OnTweenObj(float time) override;

    virtual void CheckRaycasts();

private:
    static constexpr float HiddenAlpha = 0.1f;
    static constexpr float ShownAlpha = 0.9f;

    bool _controlRaycasts = false;
};
