/*
 * Turns each axis's fit mode into a size for the object's own rect. Setters and enable or disable
 * only mark the layout for rebuild; the rect changes later, when the layout pass calls back into
 * HandleAxis for one axis.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::SetHorizontalFit(FitMode v) {
    _horizontalFit = v;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode v) {
    _verticalFit = v;
    SetDirty();
}

void ContentSizeFitter::SetDirty() {
    LayoutRebuilder::MarkLayoutForRebuild(dynamic_cast<RectTransform*>(GetTransform()));
}

void ContentSizeFitter::HandleAxis(int axis) {
    auto* rect = dynamic_cast<RectTransform*>(GetTransform());
    const FitMode mode = axis == 0 ? _horizontalFit : _verticalFit;
    // An unconstrained axis keeps the size it already has, and a transform that is not a
    // RectTransform is left alone.
    if (!rect || mode == FitMode::Unconstrained) {
        return;
    }
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis)
                                                : LayoutUtility::GetPreferredSize(rect, axis);
    rect->SetSizeWithCurrentAnchors(
        axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

} // namespace engine
