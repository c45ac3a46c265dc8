#pragma once

#include "engine/base/Color.h"
#include "engine/ui/Graphic.h"
#include "ui_toolkit/tweens/UITweener.h"

// Tweens the colour of a graphic (an image or a text).
class UIImageColorTween : public UITweener<engine::Graphic, engine::Color> {
protected:
    engine::Color GetValue(float time) override;
    float GetTimeValue() override;
    engine::Color GetCurrentValue() override;
    void OnTweenObj(float time) override;
};
