#include "engine/ui/CanvasWalk.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    return Rect::MinMaxRect(std::max(a.xMin(), b.xMin()), std::max(a.yMin(), b.yMin()),
                            std::max(std::max(a.xMin(), b.xMin()), std::min(a.xMax(), b.xMax())),
                            std::max(std::max(a.yMin(), b.yMin()), std::min(a.yMax(), b.yMax())));
}

// The components of one object the walk reads, found once per change of the object's component list
// (a walk per frame would otherwise cast every component of every node four times).
struct NodeParts {
    int instanceId = 0;
    uint64_t componentsVersion = 0;
    uint64_t seenInWalk = 0;
    std::vector<CanvasGroup*> groups;
    std::vector<Graphic*> graphics;
    Mask* mask = nullptr;
    RectMask2D* rectMask = nullptr;
};

struct PartsCache {
    std::unordered_map<const GameObject*, NodeParts> nodes;
    uint64_t walk = 0;
};

PartsCache& Cache() {
    static PartsCache cache;
    return cache;
}

// Listed components that were destroyed stay in the list until removed (which changes its version):
// they are skipped as GetComponent skips them.
template <typename T>
T* Alive(T* component) {
    return component && component->IsAlive() ? component : nullptr;
}

#ifndef NDEBUG
template <typename T>
std::vector<T*> Living(const std::vector<T*>& components) {
    std::vector<T*> living;
    for (T* component : components) {
        if (Alive(component)) {
            living.push_back(component);
        }
    }
    return living;
}
#endif

const NodeParts& PartsOf(const GameObject* object) {
    PartsCache& cache = Cache();
    NodeParts& parts = cache.nodes[object];
    if (parts.instanceId != object->GetInstanceID() ||
        parts.componentsVersion != object->componentsVersion()) {
        parts.instanceId = object->GetInstanceID();
        parts.componentsVersion = object->componentsVersion();
        parts.groups = object->GetComponents<CanvasGroup>();
        parts.graphics = object->GetComponents<Graphic>();
        parts.mask = object->GetComponent<Mask>();
        parts.rectMask = object->GetComponent<RectMask2D>();
    }
#ifndef NDEBUG
    if (Living(parts.groups) != object->GetComponents<CanvasGroup>() ||
        Living(parts.graphics) != object->GetComponents<Graphic>() ||
        Alive(parts.mask) != object->GetComponent<Mask>() ||
        Alive(parts.rectMask) != object->GetComponent<RectMask2D>()) {
        Log::Error("The interface walk kept stale components of '" + object->name() + "'");
        std::abort();
    }
#endif
    return parts;
}

void Walk(Transform* transform, UIDrawContext context, bool blocks,
          const std::function<void(const CanvasWalk::Visit&)>& visit) {
    GameObject* object = transform->GetGameObject();
    if (!object->activeSelf()) {
        return;
    }
    const NodeParts& parts = PartsOf(object);
    for (CanvasGroup* group : parts.groups) {
        if (!Alive(group) || !group->enabled()) {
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
    Mask* mask = Alive(parts.mask);
    const bool masking = mask && mask->enabled();
    for (Graphic* graphic : parts.graphics) {
        if (Alive(graphic) && graphic->enabled()) {
            visit({graphic, context, blocks, masking && !mask->showMaskGraphic()});
        }
    }
    RectMask2D* rectMask = Alive(parts.rectMask);
    if (masking || (rectMask && rectMask->enabled())) {
        if (auto* rt = dynamic_cast<RectTransform*>(transform)) {
            const Rect own = rt->worldRect();
            context.clip = context.clipped ? Intersect(context.clip, own) : own;
            context.clipped = true;
        }
    }
    const int children = transform->childCount();
    for (int i = 0; i < children; ++i) {
        Walk(transform->GetChild(i), context, blocks, visit);
    }
}

// Now and then drops the parts of objects no walk reached lately (destroyed ones among them).
void Prune() {
    constexpr uint64_t Period = 256;
    PartsCache& cache = Cache();
    if (++cache.walk % Period == 0) {
        std::erase_if(cache.nodes,
                      [&](const auto& entry) { return entry.second.seenInWalk + Period < cache.walk; });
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
    Prune();
}

} // namespace engine
