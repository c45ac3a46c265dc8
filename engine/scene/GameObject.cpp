/*
 * Builds, switches, searches and frees the nodes of the scene tree. An object is linked to its
 * parent or scene first, and only then handed to Lifecycle, which runs the hooks; since hooks may
 * destroy what they run on, results are returned through a Ref. Whether an object is active is
 * cached against Lifecycle's structure version, so a change to the tree or to a flag must be
 * followed by NoteStructureChanged before the next query. Searches go depth first and skip
 * components that are no longer alive.
 */
#include "engine/scene/GameObject.h"

#include "engine/base/Log.h"
#include "engine/scene/DrawnChanges.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

#include <cstdlib>
#include <string>

namespace engine {

GameObject::GameObject(std::string name) : Object(std::move(name)) {}

GameObject::~GameObject() {
    // Silent teardown (scene drop, reset): no hooks, but every handle into the tree reads null before
    // any part of it is freed.
    detail::Lifecycle::Invalidate(this);
    for (const auto& component : _components) {
        detail::Lifecycle::Invalidate(component.get());
    }
    // Task frames go while their components are still whole.
    for (const auto& component : _components) {
        component->_tasks.StopAll();
    }
    if (_transform) {
        // The children leave the transform before they are freed, so nothing running in a child's
        // teardown can find half-freed siblings through it.
        std::vector<std::unique_ptr<GameObject>> children = std::move(_transform->_children);
        _transform->_children.clear();
        detail::Lifecycle::NoteStructureChanged();
        while (!children.empty()) {
            children.pop_back();
        }
    }
    // The transform is the first component and the loop below frees from the back, so it goes
    // last; the plain pointer is cleared before that.
    _transform = nullptr;
    while (!_components.empty()) {
        std::unique_ptr<Component> component = std::move(_components.back());
        _components.pop_back();
    }
}

GameObject* GameObject::CreateWith(std::string name, Transform* parent,
                                   std::unique_ptr<Transform> transform) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* object = owned.get();
    transform->_gameObject = object;
    object->_transform = transform.get();
    object->_components.push_back(std::move(transform));
    detail::Lifecycle::NoteStructureChanged();
    if (parent) {
        object->_transform->_parent = parent;
        parent->_children.push_back(std::move(owned));
    } else {
        Scene& scene = SceneManager::GetActiveScene();
        object->_scene = &scene;
        scene._roots.push_back(std::move(owned));
    }
    // Activation can run hooks that destroy the new object. The handle then reads null, the parent
    // is not notified and the caller gets null instead of a dangling pointer.
    Ref<GameObject> self(object);
    detail::Lifecycle::ActivateTree(object);
    if (self && parent) {
        detail::Lifecycle::NotifyChildrenChanged(parent->GetGameObject());
    }
    return self.Get();
}

bool GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->_gameObject = this;
    _components.push_back(std::move(component));
    ++_componentsVersion;
    // A renderer finds its mesh filter among the components.
    DrawnChanges::Note();
    detail::Lifecycle::NoteStructureChanged();
    Ref<Component> self(raw);
    // On an inactive object the component is just stored; its Awake and OnEnable wait until
    // ActivateTree reaches it.
    if (!_destroying && activeInHierarchy()) {
        detail::Lifecycle::EnableComponent(raw);
    }
    return static_cast<bool>(self);
}

void GameObject::SetActive(bool value) {
    if (_activeSelf == value) {
        return;
    }
    DrawnChanges::Note();
    detail::Lifecycle::NoteStructureChanged();
    const bool wasActive = activeInHierarchy();
    _activeSelf = value;
    // The query above cached its answer at the current version, so the version must move again
    // after the flag changes. For example, true is cached at 8, the flag goes false, and at 9 the
    // walk is repeated; without the step the old true would come back and no OnDisable would run.
    detail::Lifecycle::NoteStructureChanged();
    const bool nowActive = activeInHierarchy();
    // Under an inactive parent the flag changes but the effective state does not, so no hooks run.
    if (wasActive == nowActive) {
        return;
    }
    if (nowActive) {
        detail::Lifecycle::ActivateTree(this);
    } else {
        detail::Lifecycle::DeactivateTree(this);
    }
}

namespace {

bool WalkActive(const GameObject* object, bool activeSelf, bool destroying) {
    if (!activeSelf || destroying) {
        return false;
    }
    const Transform* parent = object->GetTransform() ? object->GetTransform()->parent() : nullptr;
    // The parent answers from its own cache, so siblings asked at the same version share one walk
    // of their ancestors.
    return !parent || parent->GetGameObject()->activeInHierarchy();
}

} // namespace

bool GameObject::activeInHierarchy() const {
    // Asked for every renderer and component each frame; the walk up is repeated only after a change
    // of the tree, an activity or a destruction (each moves the structure version).
    const uint64_t structure = detail::Lifecycle::StructureVersion();
    if (_activeWalkedAt != structure) {
        _activeWalked = WalkActive(this, _activeSelf, _destroying);
        _activeWalkedAt = structure;
    }
#ifndef NDEBUG
    // Debug builds repeat the walk from the raw flags, bypassing all caches, to catch a change
    // made without NoteStructureChanged.
    bool fresh = true;
    for (const GameObject* object = this; object && fresh;) {
        fresh = object->_activeSelf && !object->_destroying;
        const Transform* parent = object->_transform ? object->_transform->_parent : nullptr;
        object = parent ? parent->_gameObject : nullptr;
    }
    if (fresh != _activeWalked) {
        Log::Error("activeInHierarchy of '" + name() + "' kept a stale answer: a change was not noted");
        std::abort();
    }
#endif
    return _activeWalked;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("A layer must be in 0..31, got " + std::to_string(layer));
        return;
    }
    if (_layer != layer) {
        DrawnChanges::Note();
    }
    _layer = layer;
}

Scene* GameObject::scene() const {
    // Only a root stores its scene, so a child climbs to the root; moving a subtree needs no
    // update in its descendants.
    const Transform* root = _transform ? _transform->root() : nullptr;
    return root ? root->_gameObject->_scene : _scene;
}

namespace {

GameObject* FindByName(GameObject* object, std::string_view name) {
    // Nothing below an inactive object can be active in the hierarchy, so the whole branch is
    // dropped.
    if (!object->activeInHierarchy()) {
        return nullptr;
    }
    if (object->name() == name) {
        return object;
    }
    Transform* transform = object->GetTransform();
    for (int i = 0; i < transform->childCount(); ++i) {
        if (GameObject* found = FindByName(transform->GetChild(i)->GetGameObject(), name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

GameObject* GameObject::Find(std::string_view name) {
    const std::size_t slash = name.find('/');
    for (int s = 0; s < SceneManager::sceneCount(); ++s) {
        for (GameObject* root : SceneManager::GetSceneAt(s).GetRootGameObjects()) {
            if (slash == std::string_view::npos) {
                if (GameObject* found = FindByName(root, name)) {
                    return found;
                }
                continue;
            }
            if (root->name() != name.substr(0, slash)) {
                continue;
            }
            // For "Canvas/Menu/Play" the slash is at 6: the root must be named "Canvas" and its
            // transform looks up "Menu/Play". If the object found is inactive, the search goes on
            // with later roots of the same name.
            Transform* found = root->GetTransform()->Find(name.substr(slash + 1));
            if (found && found->GetGameObject()->activeInHierarchy()) {
                return found->GetGameObject();
            }
        }
    }
    return nullptr;
}

Component* GameObject::FindInChildren(bool includeInactive, Matcher match) const {
    if (!includeInactive && !activeInHierarchy()) {
        return nullptr;
    }
    for (const auto& component : _components) {
        if (component->IsAlive() && match(component.get())) {
            return component.get();
        }
    }
    for (const auto& child : _transform->_children) {
        if (Component* found = child->FindInChildren(includeInactive, match)) {
            return found;
        }
    }
    return nullptr;
}

void GameObject::CollectInChildren(bool includeInactive, Matcher match, std::vector<Component*>& out) const {
    if (!includeInactive && !activeInHierarchy()) {
        return;
    }
    for (const auto& component : _components) {
        if (component->IsAlive() && match(component.get())) {
            out.push_back(component.get());
        }
    }
    for (const auto& child : _transform->_children) {
        child->CollectInChildren(includeInactive, match, out);
    }
}

Component* GameObject::FindInParents(bool includeInactive, Matcher match) const {
    for (const GameObject* object = this; object;) {
        // An inactive object is passed over but the climb continues, since an ancestor above it
        // may still be active.
        if (includeInactive || object->activeInHierarchy()) {
            for (const auto& component : object->_components) {
                if (component->IsAlive() && match(component.get())) {
                    return component.get();
                }
            }
        }
        const Transform* parent = object->_transform->_parent;
        object = parent ? parent->_gameObject : nullptr;
    }
    return nullptr;
}

void GameObject::DestroyNow() {
    // Runs when RunDestroys reaches a queued object; the object is normally freed when the next
    // call returns, so nothing may touch members after it.
    DrawnChanges::Note();
    detail::Lifecycle::DestroyGameObject(this);
}

} // namespace engine
