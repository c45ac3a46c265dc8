#include "engine/ui/CanvasWalk.h"

#include "engine/base/Log.h"
#include "engine/scene/DrawnChanges.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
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
    // Kept by Prune while walks reach it.
    parts.seenInWalk = cache.walk;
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

// One node of a canvas's active hierarchy in walk order: its parts and the index past its subtree.
struct FlatNode {
    Transform* transform;
    NodeParts parts;
    uint32_t end;
};

// A canvas's active hierarchy in walk order, kept while nothing could change it: objects made,
// destroyed, moved to another parent or sibling place, (de)activated, components added, removed or
// (en)abled all move the structure version or the content generation on.
struct FlatWalk {
    int canvasId = 0;
    uint64_t structure = 0;
    uint64_t content = 0;
    uint64_t walkedAt = 0;
    std::vector<FlatNode> nodes;
};

void Flatten(Transform* transform, std::vector<FlatNode>& nodes) {
    GameObject* object = transform->GetGameObject();
    if (!object->activeSelf()) {
        return;
    }
    const size_t at = nodes.size();
    nodes.push_back({transform, PartsOf(object), 0});
    const int children = transform->childCount();
    for (int i = 0; i < children; ++i) {
        Flatten(transform->GetChild(i), nodes);
    }
    nodes[at].end = static_cast<uint32_t>(nodes.size());
}

#ifndef NDEBUG
bool SameNodes(const std::vector<FlatNode>& a, const std::vector<FlatNode>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const FlatNode& x, const FlatNode& y) {
        return x.transform == y.transform && x.end == y.end &&
               Living(x.parts.groups) == Living(y.parts.groups) &&
               Living(x.parts.graphics) == Living(y.parts.graphics) &&
               Alive(x.parts.mask) == Alive(y.parts.mask) &&
               Alive(x.parts.rectMask) == Alive(y.parts.rectMask);
    });
}
#endif

// Visits node `at` and its subtree; false when a visit changed the hierarchy, which ends the walk (the
// kept nodes may be gone).
bool Walk(const FlatWalk& flat, uint32_t at, UIDrawContext context, bool blocks,
          const std::function<void(const CanvasWalk::Visit&)>& visit) {
    const FlatNode& node = flat.nodes[at];
    const NodeParts& parts = node.parts;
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
            if (detail::Lifecycle::StructureVersion() != flat.structure) {
                return false;
            }
        }
    }
    RectMask2D* rectMask = Alive(parts.rectMask);
    if (masking || (rectMask && rectMask->enabled())) {
        if (auto* rt = dynamic_cast<RectTransform*>(node.transform)) {
            const Rect own = rt->worldRect();
            context.clip = context.clipped ? Intersect(context.clip, own) : own;
            context.clipped = true;
        }
    }
    for (uint32_t child = at + 1; child < node.end; child = flat.nodes[child].end) {
        if (!Walk(flat, child, context, blocks, visit)) {
            return false;
        }
    }
    return true;
}

// The canvas's kept walk order, made again when the hierarchy may have changed.
const FlatWalk& FlatOf(Canvas* canvas, uint64_t walk) {
    static std::unordered_map<const Canvas*, FlatWalk> flats;
    if (walk % 256 == 0) {
        std::erase_if(flats, [&](const auto& entry) { return entry.second.walkedAt + 256 < walk; });
    }
    FlatWalk& flat = flats[canvas];
    const uint64_t structure = detail::Lifecycle::StructureVersion();
    const uint64_t content = DrawnChanges::ContentGeneration();
    if (flat.canvasId != canvas->GetInstanceID() || flat.structure != structure || flat.content != content) {
        flat.canvasId = canvas->GetInstanceID();
        flat.structure = structure;
        flat.content = content;
        flat.nodes.clear();
        Flatten(canvas->GetTransform(), flat.nodes);
    }
#ifndef NDEBUG
    else {
        std::vector<FlatNode> fresh;
        Flatten(canvas->GetTransform(), fresh);
        if (!SameNodes(fresh, flat.nodes)) {
            Log::Error("The interface walk kept a stale hierarchy under '" + canvas->GetGameObject()->name() +
                       "'");
            std::abort();
        }
    }
#endif
    flat.walkedAt = walk;
    return flat;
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
    const FlatWalk& flat = FlatOf(canvas, Cache().walk);
    if (!flat.nodes.empty()) {
        Walk(flat, 0, context, true, visit);
    }
    Prune();
}

} // namespace engine
