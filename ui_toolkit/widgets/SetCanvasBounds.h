#pragma once

#include "engine/base/Rect.h"
#include "engine/di/IInitializable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

#include <vector>

// Puts panels inside the screen's safe area by their anchors. `_top` and `_bottom` are kept as
// configured, but the area is always taken with both insets.
class SetCanvasBounds : public engine::Component, public engine::IInitializable {
public:
    void Initialize() override;
    void ApplySafeArea(engine::Rect area);

    void SetPanels(std::vector<engine::RectTransform*> list);

private:
    std::vector<engine::Ref<engine::RectTransform>> panels;
    bool _top = true;
    bool _bottom = true;
};
