/*
 * Keeps one shared list of rects whose layout is stale and rebuilds them on demand. Marking a rect
 * queues the top of its chain of layout groups. RebuildPending drains the list and hands each live
 * rect to ForceRebuildLayoutImmediate, which makes four passes over the subtree. Marks that arrive
 * while those passes run are ignored, since the passes themselves resize rects.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/scene/Ref.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// A counter rather than a flag, so a rebuild started inside another leaves marking off until the
// outermost one returns.
int rebuildDepth = 0;

std::vector<Ref<RectTransform>>& Pending() {
    static std::vector<Ref<RectTransform>> pending;
    return pending;
}

// A disabled group does not count, so it ends the climb in MarkLayoutForRebuild.
bool HasLayoutGroup(const GameObject* object) {
    for (Component* c : object->GetComponents<Component>()) {
        if (dynamic_cast<ILayoutGroup*>(c) && c->isActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

template <class F>
void ForElements(GameObject* object, F&& f) {
    for (Component* c : object->GetComponents<Component>()) {
        if (c->isActiveAndEnabled()) {
            if (auto* element = dynamic_cast<ILayoutElement*>(c)) {
                f(*element);
            }
        }
    }
}

void CalculateInputs(RectTransform* rect, int axis) {
    GameObject* object = rect->GetGameObject();
    if (!object->activeInHierarchy()) {
        return;
    }
    // Children go first, so an element that sums up its children reads inputs already computed for
    // this axis.
    for (int i = 0; i < rect->childCount(); ++i) {
        if (auto* child = dynamic_cast<RectTransform*>(rect->GetChild(i))) {
            CalculateInputs(child, axis);
        }
    }
    ForElements(object, [axis](ILayoutElement& e) {
        if (axis == 0) {
            e.CalculateLayoutInputHorizontal();
        } else {
            e.CalculateLayoutInputVertical();
        }
    });
}

void SetLayout(RectTransform* rect, int axis) {
    GameObject* object = rect->GetGameObject();
    if (!object->activeInHierarchy()) {
        return;
    }
    std::vector<ILayoutController*> self;
    std::vector<ILayoutController*> others;
    for (Component* c : object->GetComponents<Component>()) {
        if (!c->isActiveAndEnabled()) {
            continue;
        }
        // A component that is both kinds lands in the self list alone and so runs once.
        if (auto* s = dynamic_cast<ILayoutSelfController*>(c)) {
            self.push_back(s);
        } else if (auto* o = dynamic_cast<ILayoutController*>(c)) {
            others.push_back(o);
        }
    }
    // Self controllers settle this object's own size before the other controllers divide it among
    // the children.
    for (auto* list : {&self, &others}) {
        for (ILayoutController* controller : *list) {
            if (axis == 0) {
                controller->SetLayoutHorizontal();
            } else {
                controller->SetLayoutVertical();
            }
        }
    }
    // Children come last because their controllers work from the size the parent has just given
    // them.
    for (int i = 0; i < rect->childCount(); ++i) {
        if (auto* child = dynamic_cast<RectTransform*>(rect->GetChild(i))) {
            SetLayout(child, axis);
        }
    }
}

} // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect || !rect->GetGameObject() || rebuildDepth > 0) {
        return;
    }
    // Climb while the parent lays out its children: the topmost such group rebuilds.
    RectTransform* root = rect;
    // With a text in a row group, inside a column group, inside a plain panel, the column is
    // queued. The climb stops at the panel even if another group lies above it.
    for (auto* parent = dynamic_cast<RectTransform*>(rect->parent()); parent;
         parent = dynamic_cast<RectTransform*>(parent->parent())) {
        if (!HasLayoutGroup(parent->GetGameObject())) {
            break;
        }
        root = parent;
    }
    auto& pending = Pending();
    const Ref<RectTransform> ref(root);
    if (std::find(pending.begin(), pending.end(), ref) == pending.end()) {
        pending.push_back(ref);
    }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect || !rect->GetGameObject()) {
        return;
    }
    ++rebuildDepth;
    CalculateInputs(rect, 0);
    SetLayout(rect, 0);
    // The vertical inputs wait until widths are final, because a height may depend on the width,
    // as with wrapped text.
    CalculateInputs(rect, 1);
    SetLayout(rect, 1);
    --rebuildDepth;
}

void LayoutRebuilder::RebuildPending() {
    // A handler run by a rebuild may mark more; a few rounds settle it.
    for (int round = 0; round < 4 && !Pending().empty(); ++round) {
        std::vector<Ref<RectTransform>> batch;
        // The swap empties the shared list before any work, so a mark made later cannot disturb
        // this loop. Whatever is still queued after the fourth round waits for the next call.
        batch.swap(Pending());
        for (auto& ref : batch) {
            if (RectTransform* rect = ref.Get()) {
                ForceRebuildLayoutImmediate(rect);
            }
        }
    }
}

bool LayoutRebuilder::HasPending() {
    return !Pending().empty();
}

void LayoutRebuilder::Clear() {
    Pending().clear();
}

} // namespace engine

namespace engine {
bool LayoutRebuilder::IsRebuilding() {
    return rebuildDepth > 0;
}
} // namespace engine
