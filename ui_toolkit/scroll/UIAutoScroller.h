#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ScrollRect.h"

// Scrolls the scroll view of its object at a constant speed (normalised units per second, both axes).
class UIAutoScroller : public engine::Component {
public:
    void SetSpeed(float speed) { _speed = speed; }

protected:
    void Awake() override { _scrollRect = GetComponent<engine::ScrollRect>(); }
    void Update() override;

private:
    float _speed = 0.0f;
    engine::Ref<engine::ScrollRect> _scrollRect;
};
