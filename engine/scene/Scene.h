#pragma once

#include "engine/scene/SubscriberList.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

namespace detail {
class Lifecycle;
}

// A loaded scene: its name and root objects. The SceneManager owns it; one is active (new root objects
// go there) and one holds the objects marked DontDestroyOnLoad.
class Scene {
public:
    using UnloadHook = std::function<void(Scene&)>;

    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    bool isLoaded() const { return _loaded; }
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const { return static_cast<int>(_roots.size()); }

    // Runs when the scene is left (replaced by a load, or at quit) before any of its objects is
    // destroyed: the latest hook first, so a context made inside another ends before it. A hook removed
    // while the hooks run is not called; one added then runs after the others. The hook stays while
    // its token is kept.
    Subscription AddUnloadHook(UnloadHook hook);

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend class detail::Lifecycle;
    friend void DontDestroyOnLoad(GameObject* object);

    struct UnloadEntry {
        UnloadHook hook;
        bool ran = false;
    };

    explicit Scene(std::string name);
    // Unload hooks, then every root destroyed with its hooks (OnDisable, OnDestroy).
    void Unload();

    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _roots;
    // Ordered by a falling number, so the latest hook runs first.
    SubscriberList<UnloadEntry> _unloadHooks;
    int _unloadHooksAdded = 0;
    bool _loaded = true;
};

} // namespace engine
