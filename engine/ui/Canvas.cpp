/*
 * Keeps a root canvas's rect fitted to the screen and lists the root canvases by sorting order.
 * Enabling registers the canvas with UISystem and fits it, a changed scale factor fits it again,
 * and disabling unregisters it. The list is filtered from UISystem's canvases at each call.
 */
#include "engine/ui/Canvas.h"

#include "engine/platform/Screen.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <algorithm>

namespace engine {

void Canvas::SetScaleFactor(float value) {
    // An unchanged factor stops here, so setting it every layout pass costs no refit.
    if (value <= 0.0f || value == _scaleFactor) {
        return;
    }
    _scaleFactor = value;
    UpdateRootRect();
}

RectTransform* Canvas::rectTransform() const {
    return dynamic_cast<RectTransform*>(GetTransform());
}

bool Canvas::isRootCanvas() const {
    Transform* p = GetTransform() ? GetTransform()->parent() : nullptr;
    // The search starts at the parent, because from its own object it would find this canvas.
    return !p || !p->GetGameObject()->GetComponentInParent<Canvas>(true);
}

void Canvas::UpdateRootRect() {
    RectTransform* rt = rectTransform();
    if (!rt || !isRootCanvas()) {
        return;
    }
    // A 1920 x 1080 screen at scale factor 2 gives a size of 960 x 540, which the local scale of 2
    // brings back to full screen pixels, centred at 960, 540.
    const Vector2 size{static_cast<float>(Screen::width()) / _scaleFactor,
                       static_cast<float>(Screen::height()) / _scaleFactor};
    const Vector3 center{static_cast<float>(Screen::width()) / 2.0f,
                         static_cast<float>(Screen::height()) / 2.0f, 0.0f};
    const Vector3 position = rt->localPosition();
    // Leaves a rect that already fits untouched, so that a call every frame does not mark the
    // layout for rebuild each time.
    if (Vector2::ExactlyEquals(rt->sizeDelta(), size) && rt->localScale().x == _scaleFactor &&
        rt->localScale().y == _scaleFactor && position.x == center.x && position.y == center.y &&
        Vector2::ExactlyEquals(rt->anchorMin(), {0.5f, 0.5f}) &&
        Vector2::ExactlyEquals(rt->anchorMax(), {0.5f, 0.5f}) &&
        Vector2::ExactlyEquals(rt->pivot(), {0.5f, 0.5f})) {
        return;
    }
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetLocalScale({_scaleFactor, _scaleFactor, 1.0f});
    rt->SetLocalPosition(center);
    LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void Canvas::OnEnable() {
    UISystem::RegisterCanvas(this);
    UpdateRootRect();
}

void Canvas::OnDisable() {
    UISystem::UnregisterCanvas(this);
}

std::vector<Canvas*> Canvas::ActiveRootCanvases() {
    std::vector<Canvas*> result;
    for (Canvas* canvas : UISystem::Canvases()) {
        if (canvas->isActiveAndEnabled() && canvas->isRootCanvas()) {
            result.push_back(canvas);
        }
    }
    // Stable, so canvases of equal order keep their order in UISystem's list.
    std::stable_sort(result.begin(), result.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    return result;
}

} // namespace engine
