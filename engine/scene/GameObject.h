#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Scene;
class Transform;

namespace detail {
class Lifecycle;
}

// A node of the scene: a name, an active flag, a layer, a Transform (always its first component) and
// further components. Root objects belong to a scene, children to their parent.
class GameObject final : public Object {
public:
    ~GameObject() override;

    // A new active object under `parent`, or a root of the active scene. TTransform picks the kind of
    // transform (RectTransform for UI objects).
    template <class TTransform = Transform>
    static GameObject* Create(std::string name, Transform* parent = nullptr) {
        static_assert(std::is_base_of_v<Transform, TTransform>, "an object's transform is a Transform");
        return CreateWith(std::move(name), parent, std::make_unique<TTransform>());
    }

    // Adds a component; when the object is active in the hierarchy its Awake and OnEnable run before
    // this returns (inside Instantiate or a scene build: when the whole tree is built). Returns null if
    // the component destroyed itself in those hooks.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component");
        static_assert(!std::is_base_of_v<Transform, T>, "an object has exactly one transform");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        return Attach(std::move(component)) ? raw : nullptr;
    }

    // The first component that is a T (T may be an interface a component implements).
    template <class T>
    T* GetComponent() const {
        for (const auto& component : _components) {
            if (component->IsAlive()) {
                if (auto* match = dynamic_cast<T*>(component.get())) {
                    return match;
                }
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        for (const auto& component : _components) {
            if (component->IsAlive()) {
                if (auto* match = dynamic_cast<T*>(component.get())) {
                    result.push_back(match);
                }
            }
        }
        return result;
    }
    // This object first, then its descendants depth first in child order; inactive objects are skipped
    // unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return dynamic_cast<T*>(FindInChildren(includeInactive, &Matches<T>));
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<Component*> found;
        CollectInChildren(includeInactive, &Matches<T>, found);
        std::vector<T*> result;
        result.reserve(found.size());
        for (Component* component : found) {
            result.push_back(dynamic_cast<T*>(component));
        }
        return result;
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        return dynamic_cast<T*>(FindInParents(includeInactive, &Matches<T>));
    }

    // Deactivating runs OnDisable on every component of the subtree that was active in the hierarchy
    // (parents first) and stops their tasks; activating runs the pending Awake and OnEnable.
    void SetActive(bool value);
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;

    Transform* GetTransform() const { return _transform; }
    // Moves on whenever a component is added to or removed from this object: what GetComponent found
    // stays the answer while it is the same.
    uint64_t componentsVersion() const { return _componentsVersion; }
    // 0..31; other values are refused (logged).
    int layer() const { return _layer; }
    void SetLayer(int layer);
    // The scene the object's root belongs to.
    Scene* scene() const;

    // The first object active in the hierarchy with this name, in the loaded scenes (active scene
    // first). A name with '/' is a path from a root object ("Canvas/Menu/Play").
    static GameObject* Find(std::string_view name);

private:
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend class detail::Lifecycle;
    friend void DontDestroyOnLoad(GameObject* object);

    explicit GameObject(std::string name);

    using Matcher = bool (*)(const Component*);
    template <class T>
    static bool Matches(const Component* component) {
        return dynamic_cast<const T*>(component) != nullptr;
    }

    static GameObject* CreateWith(std::string name, Transform* parent, std::unique_ptr<Transform> transform);
    bool Attach(std::unique_ptr<Component> component);
    Component* FindInChildren(bool includeInactive, Matcher match) const;
    void CollectInChildren(bool includeInactive, Matcher match, std::vector<Component*>& out) const;
    Component* FindInParents(bool includeInactive, Matcher match) const;
    void DestroyNow() override;

    std::vector<std::unique_ptr<Component>> _components;
    Transform* _transform = nullptr;
    // Set on root objects only.
    Scene* _scene = nullptr;
    uint64_t _componentsVersion = 1;
    int _layer = 0;
    bool _activeSelf = true;
    bool _destroying = false;
    // activeInHierarchy as last walked, valid while the lifecycle's structure version is this one.
    mutable uint64_t _activeWalkedAt = 0;
    mutable bool _activeWalked = false;
};

template <class T>
T* Component::GetComponent() const {
    return _gameObject ? _gameObject->GetComponent<T>() : nullptr;
}

} // namespace engine

// GameObject::Create converts to the complete Transform; see the note at the end of Component.h.
#include "engine/scene/Transform.h"
