/*
 * Drives component hooks from Awake to OnDestroy, along with the per-frame passes and the deferred
 * start and destroy queues. Activation calls Awake and OnEnable and queues Start; RunStarts marks
 * a component started, and only then do the update passes collect it. Destruction disables a whole
 * subtree, calls OnDestroy, invalidates the handles and frees the objects last. One shared state
 * holds the queues, the batch records and a structure version that tells the kept pass lists and
 * the activity caches when they are out of date. Any hook may change the tree, so handles and
 * flags are checked again after calls.
 */
#include "engine/scene/Lifecycle.h"

#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

namespace engine::detail {

namespace {

struct KeptPass {
    std::vector<Ref<Component>> runnable;
    // Zero never matches the live version, which starts at 1, so the first pass always collects.
    uint64_t structure = 0;
};

struct LifecycleState {
    std::vector<Ref<Component>> pendingStarts;
    std::vector<Ref<Object>> pendingDestroys;
    // Number of open batches. While it is above zero, activations are recorded in batchRecords
    // instead of run.
    int batchDepth = 0;
    std::vector<Ref<GameObject>> batchRecords;
    // The components the Update and the LateUpdate pass run, in order, each collected at its `structure`.
    KeptPass updates;
    KeptPass lateUpdates;
    uint64_t structure = 1;
    bool passRunning = false;
};

LifecycleState& State() {
    static LifecycleState state;
    return state;
}

// Hooks may add, remove or destroy anything: passes walk snapshots of weak handles, never the live lists.
// An object has a handful of components and children, so a snapshot keeps up to eight handles in place
// instead of allocating (building a picture's thousands of objects took tens of thousands of them).
template <class T>
class HandleSnapshot {
public:
    template <class Owned>
    explicit HandleSnapshot(const std::vector<std::unique_ptr<Owned>>& list) : _size(list.size()) {
        Ref<T>* out = _inline.data();
        // Eight handles fit in place; with nine, all nine go to the vector, so the range stays
        // contiguous either way.
        if (_size > _inline.size()) {
            _spilled.resize(_size);
            out = _spilled.data();
        }
        for (std::size_t i = 0; i < _size; ++i) {
            out[i] = Ref<T>(list[i].get());
        }
        _handles = out;
    }
    // _handles may point into this object's own array, so a copy would iterate over the source's
    // storage.
    HandleSnapshot(const HandleSnapshot&) = delete;
    HandleSnapshot& operator=(const HandleSnapshot&) = delete;

    const Ref<T>* begin() const { return _handles; }
    const Ref<T>* end() const { return _handles + _size; }

private:
    std::array<Ref<T>, 8> _inline;
    std::vector<Ref<T>> _spilled;
    std::size_t _size;
    const Ref<T>* _handles = nullptr;
};

// Returning the temporary directly builds it in the caller's place, so the deleted copy
// constructor is not needed. A range-for keeps it alive for the whole loop.
HandleSnapshot<Component> Snapshot(const std::vector<std::unique_ptr<Component>>& list) {
    return HandleSnapshot<Component>(list);
}

HandleSnapshot<GameObject> Snapshot(const std::vector<std::unique_ptr<GameObject>>& list) {
    return HandleSnapshot<GameObject>(list);
}

} // namespace

// Moves ownership of the object out of its parent's child list or its scene's root list. Returns
// null when it has no owner or is not in the owner's list.
std::unique_ptr<GameObject> Lifecycle::TakeFromOwner(GameObject* object) {
    Transform* transform = object->GetTransform();
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (Transform* parent = transform->parent()) {
        list = &parent->_children;
    } else if (Scene* scene = object->scene()) {
        list = &scene->_roots;
    }
    if (!list) {
        return nullptr;
    }
    auto it = std::find_if(list->begin(), list->end(), [&](const auto& o) { return o.get() == object; });
    if (it == list->end()) {
        return nullptr;
    }
    // Ownership is taken before the erase, so the list is already whole again when the caller lets
    // the object die.
    std::unique_ptr<GameObject> owned = std::move(*it);
    list->erase(it);
    NoteStructureChanged();
    return owned;
}

// Runs one hook and logs whatever it throws, so a failing hook neither stops the remaining ones
// nor skips the bookkeeping after the call.
void Lifecycle::Call(Component* component, Hook hook, const char* hookName) {
    try {
        (component->*hook)();
    } catch (const std::exception& e) {
        Log::Exception(std::string("Exception in ") + hookName + " of '" +
                       component->GetGameObject()->name() + "': " + e.what());
    } catch (...) {
        Log::Exception(std::string("Exception in ") + hookName + " of '" +
                       component->GetGameObject()->name() + "': unknown exception");
    }
}

void Lifecycle::Invalidate(Object* object) {
    object->Invalidate();
}

// --- activation -------------------------------------------------------------------------------------

void Lifecycle::ActivateTree(GameObject* object) {
    if (State().batchDepth > 0) {
        State().batchRecords.emplace_back(object);
        return;
    }
    ActivateTreeNow(object);
}

void Lifecycle::ActivateTreeNow(GameObject* object) {
    if (!object->activeInHierarchy()) {
        return;
    }
    Ref<GameObject> self(object);
    for (const Ref<Component>& ref : Snapshot(object->_components)) {
        // An earlier hook may have destroyed or deactivated the object. The handle is tested first
        // because the pointer may already dangle.
        if (!self || !object->activeInHierarchy()) {
            return;
        }
        // The snapshot can hold a component that was destroyed since; its handle reads null and it
        // is skipped.
        if (Component* component = ref.Get(); component && component->_gameObject == object) {
            ActivateComponent(component);
        }
    }
    for (const Ref<GameObject>& ref : Snapshot(object->_transform->_children)) {
        if (!self || !object->activeInHierarchy()) {
            return;
        }
        GameObject* child = ref.Get();
        // A child that a hook moved to another parent is no longer this walk's concern.
        if (child && child->_transform->_parent == object->_transform) {
            ActivateTreeNow(child);
        }
    }
}

void Lifecycle::ActivateComponent(Component* component) {
    if (component->_destroying) {
        return;
    }
    Ref<Component> self(component);
    if (!component->_awoken) {
        // Set before the call, so a hook that activates the tree again, or an Awake that throws,
        // does not lead to a second Awake.
        component->_awoken = true;
        Call(component, &Component::Awake, "Awake");
        // If Awake deactivated the object, OnEnable is left to the next activation, which skips
        // Awake because the flag is set.
        if (!self || !component->_gameObject->activeInHierarchy()) {
            return;
        }
    }
    if (component->_enabled && !component->_enableCalled && !component->_destroying) {
        // _enableCalled pairs the hooks: OnEnable runs only while it is false and OnDisable only
        // while it is true. It also decides who is in the update passes, hence the version step.
        component->_enableCalled = true;
        NoteStructureChanged();
        Call(component, &Component::OnEnable, "OnEnable");
        if (self) {
            QueueStart(component);
        }
    }
}

void Lifecycle::EnableComponent(Component* component) {
    if (State().batchDepth > 0) {
        // The object is recorded, not the component: closing the batch activates the whole object,
        // and components already enabled are left alone by their flags.
        State().batchRecords.emplace_back(component->_gameObject);
        return;
    }
    ActivateComponent(component);
}

void Lifecycle::DisableComponent(Component* component) {
    if (component->_enableCalled) {
        // Cleared before the hook, so a nested disable from inside OnDisable does not call it
        // again.
        component->_enableCalled = false;
        NoteStructureChanged();
        Call(component, &Component::OnDisable, "OnDisable");
    }
}

void Lifecycle::DeactivateTree(GameObject* object) {
    Ref<GameObject> self(object);
    for (const Ref<Component>& ref : Snapshot(object->_components)) {
        // A hook that re-activated the object has already brought it back to a consistent state.
        if (!self || object->activeInHierarchy()) {
            return;
        }
        if (Component* component = ref.Get()) {
            // OnDisable may destroy the component, so its tasks are touched only if the handle
            // still resolves.
            Ref<Component> alive(component);
            DisableComponent(component);
            if (alive) {
                component->_tasks.StopAll();
            }
        }
    }
    for (const Ref<GameObject>& ref : Snapshot(object->_transform->_children)) {
        if (!self || object->activeInHierarchy()) {
            return;
        }
        GameObject* child = ref.Get();
        // A child whose own flag is off was already inactive before this change, so its branch has
        // nothing to disable.
        if (child && child->_activeSelf && child->_transform->_parent == object->_transform) {
            DeactivateTree(child);
        }
    }
}

void Lifecycle::QueueStart(Component* component) {
    // A component waits in the queue at most once, and one that has started is never queued again,
    // however often it is re-enabled.
    if (component->_started || component->_startQueued) {
        return;
    }
    component->_startQueued = true;
    State().pendingStarts.emplace_back(component);
}

void Lifecycle::BeginBatch() {
    State().batchDepth++;
}

void Lifecycle::EndBatch() {
    LifecycleState& state = State();
    // Only the outermost batch activates: with two open, the first EndBatch takes the depth from 2
    // to 1 and returns.
    if (--state.batchDepth > 0) {
        return;
    }
    // Hooks run here may open batches of their own; their records are handled by the next round.
    while (!state.batchRecords.empty()) {
        std::vector<Ref<GameObject>> records = std::move(state.batchRecords);
        state.batchRecords.clear();
        // Sorted, with a done flag each: a tree's build records thousands of objects, and a set took an
        // allocation for each.
        std::vector<const GameObject*> recorded;
        recorded.reserve(records.size());
        for (const auto& ref : records) {
            if (ref) {
                recorded.push_back(ref.Get());
            }
        }
        // The sorted copy serves lookups only. Activation below follows the order of the records,
        // so hook order does not depend on memory addresses.
        std::sort(recorded.begin(), recorded.end());
        recorded.erase(std::unique(recorded.begin(), recorded.end()), recorded.end());
        const auto place = [&recorded](const GameObject* object) {
            const auto found = std::lower_bound(recorded.begin(), recorded.end(), object);
            // An object that was not recorded yields recorded.size(), which callers treat as "not
            // found".
            return found != recorded.end() && *found == object
                       ? static_cast<std::size_t>(found - recorded.begin())
                       : recorded.size();
        };
        std::vector<bool> done(recorded.size(), false);
        for (const auto& ref : records) {
            GameObject* object = ref.Get();
            const std::size_t at = object ? place(object) : recorded.size();
            // Skips objects destroyed since they were recorded, and repeats: an object created and
            // given two components inside a batch can appear three times but is activated once.
            if (!object || (at < done.size() && done[at])) {
                continue;
            }
            // A recorded ancestor activates its whole subtree anyway. With a root and its child
            // both recorded, only the root is walked, so parents get their hooks before their
            // children.
            bool covered = false;
            for (Transform* parent = object->_transform->_parent; parent; parent = parent->_parent) {
                if (place(parent->_gameObject) < recorded.size()) {
                    covered = true;
                    break;
                }
            }
            if (at < done.size()) {
                done[at] = true;
            }
            if (!covered) {
                ActivateTreeNow(object);
            }
        }
    }
}

// --- destruction ------------------------------------------------------------------------------------

void Lifecycle::DestroyGameObject(GameObject* object) {
    if (object->_destroying) {
        return;
    }
    Ref<GameObject> self(object);
    // Set first: it stops a nested destroy of the same object and makes the object and everything
    // below it read as inactive while the hooks run.
    object->_destroying = true;
    NoteStructureChanged();
    // Every OnDisable in the subtree runs before the first OnDestroy, so OnDestroy hooks find
    // their relatives disabled but not yet freed.
    DisableChildrenFirst(object);
    if (!self) {
        return;
    }
    OnDestroyChildrenFirst(object);
    if (!self) {
        return;
    }
    Transform* parent = object->_transform->_parent;
    // Taken now because the link to the parent is lost with the object; as a handle, since the
    // parent may go too.
    Ref<GameObject> parentObject(parent ? parent->_gameObject : nullptr);
    // All handles into the subtree go null before anything is freed, so a destructor that follows
    // one does not reach a half-destroyed object.
    InvalidateTree(object);
    std::unique_ptr<GameObject> owned = TakeFromOwner(object);
    // Freed before the notification, so the parent's hooks see a child list and memory without the
    // object.
    owned.reset();
    if (GameObject* p = parentObject.Get()) {
        NotifyChildrenChanged(p);
    }
}

void Lifecycle::DisableChildrenFirst(GameObject* object) {
    Ref<GameObject> self(object);
    for (const Ref<GameObject>& ref : Snapshot(object->_transform->_children)) {
        if (GameObject* child = ref.Get()) {
            DisableChildrenFirst(child);
        }
        if (!self) {
            return;
        }
    }
    for (const Ref<Component>& ref : Snapshot(object->_components)) {
        if (Component* component = ref.Get()) {
            DisableComponent(component);
            // Read from the handle again, because OnDisable may have destroyed the component.
            if (Component* alive = ref.Get()) {
                alive->_tasks.StopAll();
            }
        }
    }
}

void Lifecycle::OnDestroyChildrenFirst(GameObject* object) {
    Ref<GameObject> self(object);
    for (const Ref<GameObject>& ref : Snapshot(object->_transform->_children)) {
        if (GameObject* child = ref.Get()) {
            OnDestroyChildrenFirst(child);
        }
        if (!self) {
            return;
        }
    }
    for (const Ref<Component>& ref : Snapshot(object->_components)) {
        Component* component = ref.Get();
        // A component already being destroyed on its own gets its OnDestroy from that path, not a
        // second one here.
        if (!component || component->_destroying) {
            continue;
        }
        component->_destroying = true;
        // A component that never had Awake, such as one on an object that was never active, gets
        // no OnDestroy either.
        if (component->_awoken) {
            Call(component, &Component::OnDestroy, "OnDestroy");
        }
    }
}

void Lifecycle::InvalidateTree(GameObject* object) {
    for (const auto& child : object->_transform->_children) {
        InvalidateTree(child.get());
    }
    for (const auto& component : object->_components) {
        component->Invalidate();
    }
    object->Invalidate();
}

void Lifecycle::DestroyComponent(Component* component) {
    GameObject* object = component->_gameObject;
    // Every object needs its transform for the tree links, so it can go only together with the
    // object.
    if (component == object->_transform) {
        Log::Error("Can't destroy the Transform of '" + object->name() + "'; destroy the GameObject instead");
        return;
    }
    if (component->_destroying) {
        return;
    }
    Ref<Component> self(component);
    // Marked before OnDisable, so a hook that destroys the same component again returns at the
    // check above.
    component->_destroying = true;
    DisableComponent(component);
    if (!self) {
        return;
    }
    component->_tasks.StopAll();
    if (component->_awoken) {
        Call(component, &Component::OnDestroy, "OnDestroy");
    }
    if (!self) {
        return;
    }
    component->Invalidate();
    // Tells holders of a cached GetComponent result to look again.
    ++object->_componentsVersion;
    auto& list = object->_components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == component; });
    if (it != list.end()) {
        // The component leaves the list before its destructor runs, so lookups made during
        // teardown do not meet it.
        std::unique_ptr<Component> owned = std::move(*it);
        list.erase(it);
        NoteStructureChanged();
    }
}

void Lifecycle::QueueDestroy(Object* object) {
    State().pendingDestroys.emplace_back(object);
}

void Lifecycle::RunDestroys() {
    LifecycleState& state = State();
    // OnDestroy may ask for more destroys; they still end in this frame (bounded against ping-pong).
    for (int round = 0; round < 16 && !state.pendingDestroys.empty(); ++round) {
        // The queue is moved out, so requests made by hooks form the next round instead of growing
        // the list being walked. Anything still queued after 16 rounds waits for the next call.
        std::vector<Ref<Object>> list = std::move(state.pendingDestroys);
        state.pendingDestroys.clear();
        for (const Ref<Object>& ref : list) {
            if (Object* object = ref.Get()) {
                // Cleared before the destroy, while the object surely still exists.
                object->_destroyQueued = false;
                object->DestroyNow();
            }
        }
    }
}

std::size_t Lifecycle::pendingDestroyCount() {
    return State().pendingDestroys.size();
}

// --- frame passes -----------------------------------------------------------------------------------

void Lifecycle::RunStarts() {
    // Components enabled by a Start hook land in the fresh queue and start at the next call, not
    // in this loop.
    std::vector<Ref<Component>> list = std::move(State().pendingStarts);
    State().pendingStarts.clear();
    for (const Ref<Component>& ref : list) {
        Component* component = ref.Get();
        if (!component) {
            continue;
        }
        component->_startQueued = false;
        // One disabled meanwhile is queued again by its next OnEnable.
        if (component->_started || !component->_enableCalled || component->_destroying) {
            continue;
        }
        // Set before the hook, so Start is not repeated even when it throws. The version step
        // makes the next update pass collect the component.
        component->_started = true;
        NoteStructureChanged();
        Call(component, &Component::Start, "Start");
    }
}

bool Lifecycle::Overrides(Component* component, Hook hook) {
#if defined(__GNUC__) && !defined(__clang__)
    // Most components (renderers, filters, colliders) have no Update or LateUpdate: calling their empty
    // base hooks every frame costs a picture's thousands of components more than the real work. GCC
    // gives the function a virtual call would reach; other compilers call every component.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
    using Function = void (*)(Component*);
    if (hook == &Component::Update) {
        return (Function)(component->*(&Component::Update)) != (Function)(&Component::Update);
    }
    if (hook == &Component::LateUpdate) {
        return (Function)(component->*(&Component::LateUpdate)) != (Function)(&Component::LateUpdate);
    }
#pragma GCC diagnostic pop
#endif
    (void)component, (void)hook;
    // When the override can't be determined, true costs at most an empty call, whereas false would
    // silence a real hook.
    return true;
}

void Lifecycle::CollectRunnable(GameObject* object, Hook hook, std::vector<Ref<Component>>& out) {
    // The walk begins at the roots and stops at the first inactive object, so the object's own
    // flag is enough and no climb is needed.
    if (!object->activeSelf()) {
        return;
    }
    for (const auto& component : object->_components) {
        // Components are added parent before child, in list order, which is the order the pass
        // runs them in. The transform is left out.
        if (component->_started && component->_enableCalled && component.get() != object->_transform &&
            Overrides(component.get(), hook)) {
            out.emplace_back(component.get());
        }
    }
    for (const auto& child : object->_transform->_children) {
        CollectRunnable(child.get(), hook, out);
    }
}

// Must follow every change to what CollectRunnable or activeInHierarchy reads: links, component
// lists, active flags, and the started, enabled and destroying states. A missed call leaves kept
// lists and cached answers stale.
void Lifecycle::NoteStructureChanged() {
    ++State().structure;
}

uint64_t Lifecycle::StructureVersion() {
    return State().structure;
}

#ifndef NDEBUG
namespace {

bool SameComponents(const std::vector<Ref<Component>>& a, const std::vector<Ref<Component>>& b) {
    // Order counts as well as content, because the kept list also fixes the order of the hooks.
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(),
        [](const Ref<Component>& x, const Ref<Component>& y) { return x.RawObject() == y.RawObject(); });
}

} // namespace
#endif

void Lifecycle::RunPass(Hook hook, const char* hookName) {
    LifecycleState& state = State();
    auto collect = [hook](std::vector<Ref<Component>>& list) {
        for (int s = 0; s < SceneManager::sceneCount(); ++s) {
            for (const auto& root : SceneManager::GetSceneAt(s)._roots) {
                CollectRunnable(root.get(), hook, list);
            }
        }
    };
    KeptPass& kept = hook == &Component::LateUpdate ? state.lateUpdates : state.updates;
    // The walk and its handles cost more than most frames' updates, so the list is kept while the
    // structure stays; hooks that change it take effect from the next pass, as with a fresh walk.
    std::vector<Ref<Component>> nested;
    std::vector<Ref<Component>>* list = &kept.runnable;
    if (state.passRunning) {
        // A pass started from inside a hook collects its own list, since rebuilding the kept one
        // would change it under the outer loop.
        collect(nested);
        list = &nested;
    } else if (kept.structure != state.structure) {
        kept.runnable.clear();
        collect(kept.runnable);
        // Stamped before any hook runs. If the list is collected at 12 and a hook adds a
        // component, the version passes 12 and the next pass collects again.
        kept.structure = state.structure;
    } else {
#ifndef NDEBUG
        std::vector<Ref<Component>> fresh;
        collect(fresh);
        if (!SameComponents(fresh, kept.runnable)) {
            Log::Error(std::string("The ") + hookName +
                       " pass kept a stale list: a structure change was not noted");
            std::abort();
        }
#endif
    }
    const bool outer = list == &kept.runnable;
    state.passRunning = true;
    // By index: a nested pass never touches the kept list, and a change noted by a hook rebuilds it only
    // at the next pass.
    const size_t count = list->size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = (*list)[i].Get();
        // The list may be older than the last hook, so a component disabled or destroyed earlier
        // in this same pass is skipped here.
        if (component && component->_enableCalled && !component->_destroying) {
            Call(component, hook, hookName);
        }
    }
    // A nested pass leaves the flag set, because the outer one is still walking the kept list.
    if (outer) {
        state.passRunning = false;
    }
}

void Lifecycle::RunUpdates() {
    RunPass(&Component::Update, "Update");
}

void Lifecycle::RunLateUpdates() {
    RunPass(&Component::LateUpdate, "LateUpdate");
}

void Lifecycle::RunApplicationQuit() {
    // Gathered in full before the first call, since a quit hook may destroy objects and change the
    // lists being walked.
    std::vector<Ref<Component>> list;
    for (int s = 0; s < SceneManager::sceneCount(); ++s) {
        for (GameObject* root : SceneManager::GetSceneAt(s).GetRootGameObjects()) {
            // Inactive objects are skipped by default, but a disabled component on an active
            // object is included as long as it had its Awake.
            for (Component* component : root->GetComponentsInChildren<Component>()) {
                if (component->_awoken) {
                    list.emplace_back(component);
                }
            }
        }
    }
    for (const Ref<Component>& ref : list) {
        if (Component* component = ref.Get()) {
            Call(component, &Component::OnApplicationQuit, "OnApplicationQuit");
        }
    }
}

// --- hierarchy notifications --------------------------------------------------------------------------

void Lifecycle::NotifyParentChanged(GameObject* object) {
    NotifySubtree(object);
}

// Tells the enabled components of the object, then those of all its descendants, because a new
// parent changes the ancestors of the whole subtree.
void Lifecycle::NotifySubtree(GameObject* object) {
    Ref<GameObject> self(object);
    for (const Ref<Component>& ref : Snapshot(object->_components)) {
        Component* component = ref.Get();
        if (component && component->_enableCalled) {
            Call(component, &Component::OnTransformParentChanged, "OnTransformParentChanged");
        }
        if (!self) {
            return;
        }
    }
    for (const Ref<GameObject>& ref : Snapshot(object->_transform->_children)) {
        if (GameObject* child = ref.Get()) {
            NotifySubtree(child);
        }
        if (!self) {
            return;
        }
    }
}

void Lifecycle::NotifyChildrenChanged(GameObject* object) {
    // An object on its way out is not told about its children.
    if (!object || object->_destroying) {
        return;
    }
    // After the snapshot the loop uses only handles, so a hook may destroy the object itself
    // without a further check.
    for (const Ref<Component>& ref : Snapshot(object->_components)) {
        Component* component = ref.Get();
        if (component && component->_enableCalled) {
            Call(component, &Component::OnTransformChildrenChanged, "OnTransformChildrenChanged");
        }
    }
}

void Lifecycle::Reset() {
    LifecycleState& state = State();
    state.updates = {};
    state.lateUpdates = {};
    state.passRunning = false;
    // The version moves on instead of returning to 1; otherwise an object that outlives the reset
    // could match an old stamp and return a stale answer.
    ++state.structure;
    // Queued starts, destroys and batch records are dropped without running any hook.
    state.pendingStarts.clear();
    state.pendingDestroys.clear();
    state.batchRecords.clear();
    state.batchDepth = 0;
}

} // namespace engine::detail
