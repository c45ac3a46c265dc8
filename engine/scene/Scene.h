#pragma once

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
    // while the hooks run is not called; one added then runs after the others.
    void AddUnloadHook(const void* owner, UnloadHook hook);
    void RemoveUnloadHooks(const void* owner);

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend class detail::Lifecycle;
    friend void DontDestroyOnLoad(GameObject* object);

    struct HookEntry {
        const void* owner = nullptr;
        UnloadHook hook;
        bool removed = false;
        bool ran = false;
    };

    explicit Scene(std::string name);
    // Unload hooks, then every root destroyed with its hooks (OnDisable, OnDestroy).
    void Unload();

    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _roots;
    // Shared so a hook removed while the hooks run (its owner destroyed by another hook) is skipped.
    std::vector<std::shared_ptr<HookEntry>> _unloadHooks;
    bool _loaded = true;
};

} // namespace engine
