/*
 * Moves one shared backdrop under whichever target is given and plays its tween forward or
 * backward. Deactivate only fades it and leaves it under the target; Reset is the step that
 * detaches it.
 */
#include "ui_toolkit/overlay/UIWhiteBackgroundImage.h"

#include "engine/di/Container.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace {

// Re-parents keeping the rect's own layout (anchors, size, anchored position) rather than its local
// position, which a new parent's rect would shift.
void MoveKeepingLayout(engine::Transform* transform, engine::Transform* parent) {
    auto* rect = dynamic_cast<engine::RectTransform*>(transform);
    // Read before the parent changes, because it is written back afterwards.
    const engine::Vector2 anchored = rect ? rect->anchoredPosition() : engine::Vector2();
    transform->SetParent(parent, false);
    if (rect) {
        rect->SetAnchoredPosition(anchored);
    }
    // First among its siblings, it is drawn behind the target's other children.
    transform->SetAsFirstSibling();
}

} // namespace

void UIWhiteBackgroundImage::Construct(engine::Container& container) {
    _coroutineManager = container.Resolve<CoroutineManager>();
}

void UIWhiteBackgroundImage::Activate(engine::Transform* target) {
    if (engine::Image* image = _image.Get()) {
        image->SetRaycastTarget(true);
    }
    // With no target the backdrop fades in where it already is.
    if (target) {
        MoveKeepingLayout(GetTransform(), target);
    }
    if (IUITweener* tweener = _backgroundTweener.Get()) {
        tweener->Play(true, _coroutineManager.Get());
    }
}

void UIWhiteBackgroundImage::Deactivate() {
    if (engine::Image* image = _image.Get()) {
        // Touches pass through from the start of the fade-out, not from its end.
        image->SetRaycastTarget(false);
    }
    if (IUITweener* tweener = _backgroundTweener.Get()) {
        tweener->Play(false, _coroutineManager.Get());
    }
}

void UIWhiteBackgroundImage::Reset() {
    MoveKeepingLayout(GetTransform(), nullptr);
}
