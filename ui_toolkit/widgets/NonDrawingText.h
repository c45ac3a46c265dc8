#pragma once

#include "engine/ui/Text.h"

// A text that takes part in layout and receives touches but draws nothing.
class NonDrawingText : public engine::Text {
public:
    void SetVerticesDirty() override {}
    void SetMaterialDirty() override {}
    void PopulateDrawList(engine::UIDrawList&, const engine::UIDrawContext&) override {}
};
