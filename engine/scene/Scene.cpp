#include "engine/scene/Scene.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

#include <exception>
#include <string>

namespace engine {

Scene::Scene(std::string name) : _name(std::move(name)) {}

Scene::~Scene() {
    // Silent: objects still here are freed without hooks (an engine reset or process exit).
    while (!_roots.empty()) {
        std::unique_ptr<GameObject> root = std::move(_roots.back());
        _roots.pop_back();
    }
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(_roots.size());
    for (const auto& root : _roots) {
        roots.push_back(root.get());
    }
    return roots;
}

Subscription Scene::AddUnloadHook(UnloadHook hook) {
    if (!hook) {
        return {};
    }
    return _unloadHooks.Add(UnloadEntry{std::move(hook)}, nullptr, -++_unloadHooksAdded);
}

void Scene::Unload() {
    // A hook removed while the hooks run (its owner destroyed by another hook) is not called; hooks
    // added meanwhile run in the next round.
    for (int round = 0; round < 8; ++round) {
        bool any = false;
        _unloadHooks.ForEach([&](UnloadEntry& entry) {
            if (entry.ran) {
                return;
            }
            entry.ran = true;
            any = true;
            try {
                entry.hook(*this);
            } catch (const std::exception& e) {
                Log::Exception("Exception in unload hook of scene '" + _name + "': " + e.what());
            } catch (...) {
                Log::Exception("Exception in unload hook of scene '" + _name + "': unknown exception");
            }
        });
        if (!any) {
            break;
        }
    }
    _unloadHooks.Clear();
    // Objects made by OnDestroy hooks land here too; they go in the next round.
    for (int round = 0; round < 8 && !_roots.empty(); ++round) {
        std::vector<Ref<GameObject>> roots;
        for (const auto& root : _roots) {
            roots.emplace_back(root.get());
        }
        for (const Ref<GameObject>& root : roots) {
            if (GameObject* object = root.Get(); object && object->scene() == this) {
                Object::DestroyImmediate(object);
            }
        }
    }
    _loaded = false;
}

} // namespace engine
