/*
 * Does its work once, in Awake, taking the rectangle from its own transform when none is set yet.
 */
#include "ui_toolkit/widgets/UIResizeForTablet.h"

#include "core/device/DisplayInfo.h"

void UIResizeForTablet::Awake() {
    if (!_rectTransform) {
        _rectTransform = dynamic_cast<engine::RectTransform*>(GetTransform());
    }
    if (_rectTransform && DisplayInfo::IsTablet()) {
        _rectTransform->SetSizeDelta({_rectTransform->sizeDelta().x, _sizeY});
    }
    engine::Object::Destroy(this);
}
