#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Object;
template <class T>
class Ref;

namespace detail {

// The engine's side of component hooks: activation, deactivation, destruction, the Start queue, the
// Update passes and the end-of-frame destroys. Internal to the scene module.
class Lifecycle {
public:
    // Awake/OnEnable over the subtree of an object that is active in the hierarchy (recorded instead
    // while an ActivationBatch is open).
    static void ActivateTree(GameObject* object);
    // OnDisable over the subtree after it stopped being active, and its tasks stopped.
    static void DeactivateTree(GameObject* object);
    // A component's own enabled flag changed on an active object.
    static void EnableComponent(Component* component);
    static void DisableComponent(Component* component);

    static void DestroyGameObject(GameObject* object);
    static void DestroyComponent(Component* component);

    static void QueueDestroy(Object* object);
    static void RunDestroys();
    static std::size_t pendingDestroyCount();

    static void RunStarts();
    static void RunUpdates();
    static void RunLateUpdates();
    static void RunApplicationQuit();

    // The object moved to another parent (its subtree hears OnTransformParentChanged); a transform's
    // children changed (its components hear OnTransformChildrenChanged).
    static void NotifyParentChanged(GameObject* object);
    static void NotifyChildrenChanged(GameObject* object);

    static void BeginBatch();
    static void EndBatch();

    static void Reset();

    // Handles to the object read null from here on.
    static void Invalidate(Object* object);

    // After anything that may change which components a pass runs or in what order: the tree, an
    // object's activity, a component's enabling, start or removal, the scenes. The passes keep their
    // list until then.
    static void NoteStructureChanged();
    // Moves on with every NoteStructureChanged.
    static uint64_t StructureVersion();

private:
    using Hook = void (Component::*)();

    static void Call(Component* component, Hook hook, const char* hookName);
    static void ActivateTreeNow(GameObject* object);
    static void ActivateComponent(Component* component);
    static void QueueStart(Component* component);
    static void DisableChildrenFirst(GameObject* object);
    static void OnDestroyChildrenFirst(GameObject* object);
    static void InvalidateTree(GameObject* object);
    static void RunPass(Hook hook, const char* hookName);
    static void NotifySubtree(GameObject* object);
    static std::unique_ptr<GameObject> TakeFromOwner(GameObject* object);
    // Whether the component's own class overrides `hook` (true where that cannot be told).
    static bool Overrides(Component* component, Hook hook);
    static void CollectRunnable(GameObject* object, Hook hook, std::vector<Ref<Component>>& out);
};

} // namespace detail
} // namespace engine
