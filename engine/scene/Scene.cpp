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

void Scene::AddUnloadHook(const void* owner, UnloadHook hook) {
    if (hook) {
        _unloadHooks.push_back(std::make_shared<HookEntry>(HookEntry{owner, std::move(hook), false, false}));
    }
}

void Scene::RemoveUnloadHooks(const void* owner) {
    std::erase_if(_unloadHooks, [&](const auto& entry) {
        if (entry->owner != owner) {
            return false;
        }
        entry->removed = true;
        return true;
    });
}

void Scene::Unload() {
    // The hooks stay listed while they run, so removing one (its owner destroyed by another hook)
    // still reaches it; hooks added meanwhile run in the next round.
    for (int round = 0; round < 8; ++round) {
        std::vector<std::shared_ptr<HookEntry>> hooks = _unloadHooks;
        bool any = false;
        for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) {
            HookEntry& entry = **it;
            if (entry.removed || entry.ran) {
                continue;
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
        }
        if (!any) {
            break;
        }
    }
    _unloadHooks.clear();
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
