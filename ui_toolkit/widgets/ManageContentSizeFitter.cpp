/*
 * Steps a text's font size down during the horizontal layout pass until the rectangle is narrow
 * enough, then lets the base element finish. Each step rebuilds the parent fitter's layout so that
 * the next test sees the new width.
 */
#include "ui_toolkit/widgets/ManageContentSizeFitter.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

// Each lookup is repeated on later passes until it finds something, so a parent fitter added later
// is still picked up.
void ManageContentSizeFitter::Cache() {
    if (!_contentSizeFitter) {
        _contentSizeFitter = GetGameObject()->GetComponentInParent<engine::ContentSizeFitter>(true);
    }
    if (!_rectTransform) {
        _rectTransform = dynamic_cast<engine::RectTransform*>(GetTransform());
    }
    if (!_text) {
        _text = GetComponent<engine::Text>();
    }
}

void ManageContentSizeFitter::CalculateLayoutInputHorizontal() {
    Cache();
    // The rebuild below asks this element again: that inner pass only does the element's own work.
    if (!_fitting && _rectTransform && _text) {
        _fitting = true;
        const float maxWidth = preferredHeight();
        const float minFont = minHeight();
        // A step below 1 would never end the loop.
        const int step = std::max(1, layoutPriority());
        while (_rectTransform->rect().width > maxWidth && minFont < static_cast<float>(_text->fontSize())) {
            engine::Log::Info("ManageContentSizeFitter width " +
                              std::to_string(_rectTransform->rect().width));
            _text->SetFontSize(_text->fontSize() - step);
            if (_contentSizeFitter) {
                engine::LayoutRebuilder::ForceRebuildLayoutImmediate(
                    dynamic_cast<engine::RectTransform*>(_contentSizeFitter->GetTransform()));
            } else {
                // With no fitter to rebuild, nothing here refreshes the width being tested, so the
                // font shrinks by one step per pass.
                break;
            }
        }
        _fitting = false;
    }
    engine::LayoutElement::CalculateLayoutInputHorizontal();
}
