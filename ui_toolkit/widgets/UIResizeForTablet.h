#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

// On a tablet gives its rectangle the height `_sizeY` (width unchanged); on any device it then removes
// itself.
class UIResizeForTablet : public engine::Component {
public:
    void SetSizeY(float value) { _sizeY = value; }

protected:
    void Awake() override;

private:
    float _sizeY = 0.0f;
    engine::Ref<engine::RectTransform> _rectTransform;
};
