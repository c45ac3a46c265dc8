#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// A layout element that shrinks its text's font until the text fits. It reuses three of the element's
// settings: preferred height = the maximum width, minimum height = the smallest font size, layout
// priority = the step by which the font shrinks (at least 1).
class ManageContentSizeFitter : public engine::LayoutElement {
public:
    void CalculateLayoutInputHorizontal() override;

private:
    void Cache();

    engine::Ref<engine::ContentSizeFitter> _contentSizeFitter;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::Text> _text;
    bool _fitting = false;
};
