#pragma once

#include "engine/ui/RectTransform.h"
#include "ui_toolkit/tweens/UITweener.h"

// The base of the tweens of a rectangle's layout.
template <class TValue>
class UIRectTransformTween : public UITweener<engine::RectTransform, TValue> {};
