/*
 * Ties a context to its scene through one shared table keyed by scene pointer. The entry is added
 * when the context is made and removed when it ends or is destroyed, and Find reads the same
 * table. The parent is the project context, which is created on demand when asked for.
 */
#include "engine/di/SceneContext.h"

#include "engine/base/Log.h"
#include "engine/di/ProjectContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <unordered_map>

namespace engine {

namespace {

std::unordered_map<const Scene*, SceneContext*>& Registry() {
    static std::unordered_map<const Scene*, SceneContext*> registry;
    return registry;
}

} // namespace

SceneContext::~SceneContext() {
    if (auto it = Registry().find(_scene); _scene && it != Registry().end() && it->second == this) {
        Registry().erase(it);
    }
}

SceneContext* SceneContext::Create(const std::function<void(SceneContext&)>& setup) {
    GameObject* object = GameObject::Create("SceneContext");
    // The object is inactive while the component is added and set up, so the installers are in
    // place before activation.
    object->SetActive(false);
    auto* context = object->AddComponent<SceneContext>();
    if (setup) {
        setup(*context);
    }
    object->SetActive(true);
    return context;
}

SceneContext* SceneContext::Find(const Scene* scene) {
    auto it = Registry().find(scene);
    return it == Registry().end() ? nullptr : it->second;
}

Context* SceneContext::ParentContext() {
    return &ProjectContext::Get();
}

void SceneContext::PlaceObjects(Container& container) {
    container.SetDefaultScene(GetTransform());
}

void SceneContext::OnContextMade() {
    GameObject* object = GetGameObject();
    _scene = object ? object->scene() : nullptr;
    if (!_scene) {
        return;
    }
    // emplace leaves an existing entry alone, so the first context keeps the scene. The later one
    // forgets its scene and can't be found through it.
    auto [it, added] = Registry().emplace(_scene, this);
    if (!added) {
        Log::Error("[SceneContext] Scene '" + _scene->name() + "' already has a context");
        _scene = nullptr;
    }
}

void SceneContext::OnContextEnded() {
    if (auto it = Registry().find(_scene); _scene && it != Registry().end() && it->second == this) {
        Registry().erase(it);
    }
    _scene = nullptr;
}

} // namespace engine
