#pragma once

#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "ui_toolkit/localization/UILocalizationAbstract.h"

#include <optional>

// Mirrors a layout rectangle for right-to-left languages: anchors, anchored position, scale and pivot,
// each when its flag is set. The rectangle's own values are taken when it is first localised and every
// later localisation starts from them, so localising twice never mirrors back.
class UILocalizationPivot : public UILocalizationAbstract {
public:
    void SetRect(engine::RectTransform* rect) { _rect = rect; }
    void SetFlags(bool anchor, bool position, bool scale, bool pivot) {
        _rectAnchor = anchor;
        _position = position;
        _scale = scale;
        _pivot = pivot;
    }

protected:
    void Localize() override;

private:
    struct Base {
        engine::Vector2 anchorMin;
        engine::Vector2 anchorMax;
        engine::Vector2 anchoredPosition;
        engine::Vector3 scale;
        engine::Vector2 pivot;
    };

    engine::Ref<engine::RectTransform> _rect;
    bool _rectAnchor = true;
    bool _position = true;
    bool _scale = true;
    bool _pivot = true;
    std::optional<Base> _base;
};
