#include "engine/ui/CanvasWalk.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {
namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    return Rect::MinMaxRect(std::max(a.xMin(), b.xMin()), std::max(a.yMin(), b.yMin()),
                            std::max(std::max(a.xMin(), b.xMin()), std::min(a.xMax(), b.xMax())),
                            std::max(std::max(a.yMin(), b.yMin()), std::min(a.yMax(), b.yMax())));
}

void Walk(Transform* transform, UIDrawContext context, bool blocks,
          const std::function<void(const CanvasWalk::Visit&)>& visit) {
    GameObject* object = transform->GetGameObject();
    if (!object->activeSelf()) {
        return;
    }
    for (CanvasGroup* group : object->GetComponents<CanvasGroup>()) {
        if (!group->enabled()) {
            continue;
        }
        if (group->ignoreParentGroups()) {
            context.alpha = group->alpha();
            blocks = group->blocksRaycasts();
        } else {
            context.alpha *= group->alpha();
            blocks = blocks && group->blocksRaycasts();
        }
    }
    Mask* mask = object->GetComponent<Mask>();
    const bool masking = mask && mask->enabled();
    for (Graphic* graphic : object->GetComponents<Graphic>()) {
        if (graphic->enabled()) {
            visit({graphic, context, blocks, masking && !mask->showMaskGraphic()});
        }
    }
    RectMask2D* rectMask = object->GetComponent<RectMask2D>();
    if (masking || (rectMask && rectMask->enabled())) {
        if (auto* rt = dynamic_cast<RectTransform*>(transform)) {
            const Rect own = rt->worldRect();
            context.clip = context.clipped ? Intersect(context.clip, own) : own;
            context.clipped = true;
        }
    }
    for (int i = 0; i < transform->childCount(); ++i) {
        Walk(transform->GetChild(i), context, blocks, visit);
    }
}

} // namespace

void CanvasWalk::Run(Canvas* canvas, const std::function<void(const Visit&)>& visit) {
    if (!canvas || !canvas->isActiveAndEnabled() || !canvas->GetTransform()) {
        return;
    }
    UIDrawContext context;
    context.scaleFactor = canvas->scaleFactor();
    Walk(canvas->GetTransform(), context, true, visit);
}

} // namespace engine
