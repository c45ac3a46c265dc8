/*
 * Keeps a registry of scene builders, a queue of load requests and two scenes: the active one and
 * the one that survives loads. LoadSceneAsync only queues; ProcessPendingLoad later takes a
 * request, unloads the active scene, puts a new one in its place and builds it, then marks the
 * operation done and fires sceneLoaded. DontDestroyOnLoad moves a root object into the surviving
 * scene.
 */
#include "engine/scene/SceneManager.h"

#include "engine/base/Log.h"
#include "engine/scene/ActivationBatch.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/Time.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace engine {

Event<Scene&> SceneManager::sceneLoaded;

namespace {

constexpr const char* PersistentSceneName = "DontDestroyOnLoad";

struct LoadRequest {
    std::string name;
    std::shared_ptr<detail::AsyncOperationState> operation;
};

struct SceneManagerState {
    std::map<std::string, SceneManager::Builder, std::less<>> registry;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::deque<LoadRequest> pending;
};

SceneManagerState& State() {
    static SceneManagerState state;
    return state;
}

} // namespace

void SceneManager::EnsureScenes() {
    SceneManagerState& state = State();
    // Noted only when a scene is about to be made, so plain getter calls don't cost the passes
    // their kept lists.
    if (!state.active || !state.persistent) {
        detail::Lifecycle::NoteStructureChanged();
    }
    if (!state.active) {
        state.active.reset(new Scene(""));
    }
    if (!state.persistent) {
        state.persistent.reset(new Scene(PersistentSceneName));
    }
}

void SceneManager::RegisterScene(std::string name, Builder build) {
    State().registry[std::move(name)] = std::move(build);
}

bool SceneManager::HasScene(std::string_view name) {
    return State().registry.contains(name);
}

AsyncOperation SceneManager::LoadSceneAsync(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
        return AsyncOperation();
    }
    auto operation = std::make_shared<detail::AsyncOperationState>();
    State().pending.push_back({std::string(name), operation});
    return AsyncOperation(operation);
}

Scene& SceneManager::GetActiveScene() {
    EnsureScenes();
    return *State().active;
}

Scene& SceneManager::GetSceneAt(int index) {
    EnsureScenes();
    // Any index other than 1 gives the active scene; there is no range check.
    return index == 1 ? *State().persistent : *State().active;
}

void SceneManager::ProcessPendingLoad() {
    SceneManagerState& state = State();
    if (state.pending.empty()) {
        return;
    }
    // One request per call, oldest first: with two queued, the second waits for the next call. It
    // leaves the queue before hooks or the builder run, as those may queue loads themselves.
    LoadRequest request = std::move(state.pending.front());
    state.pending.pop_front();
    auto found = state.registry.find(request.name);
    if (found == state.registry.end()) {
        Log::Error("Scene '" + request.name + "' couldn't be loaded because it is no longer registered");
        // Marked done although nothing was loaded, so that code waiting on the operation can go
        // on.
        request.operation->done = true;
        request.operation->progress = 1.0f;
        return;
    }
    // A copy: the build may register scenes.
    Builder build = found->second;
    EnsureScenes();
    request.operation->progress = 0.5f;

    // Unloaded while still in the active slot, so its hooks and OnDestroy get this scene from
    // GetActiveScene.
    state.active->Unload();
    std::unique_ptr<Scene> previous =
        std::exchange(state.active, std::unique_ptr<Scene>(new Scene(request.name)));
    detail::Lifecycle::NoteStructureChanged();
    // Objects left after Unload's last round are freed here without hooks, with the new scene
    // already in place.
    previous.reset();

    Scene& scene = *state.active;
    Time::MarkLevelLoaded();
    {
        // The batch must close before the lines below: the activations it recorded run first, then
        // the operation is done and sceneLoaded fires.
        detail::ActivationBatch batch;
        // A builder that throws leaves the objects it had already made; the load still completes.
        try {
            if (build) {
                build(scene);
            }
        } catch (const std::exception& e) {
            Log::Exception("Exception while building scene '" + request.name + "': " + e.what());
        } catch (...) {
            Log::Exception("Exception while building scene '" + request.name + "': unknown exception");
        }
    }
    request.operation->done = true;
    request.operation->progress = 1.0f;
    sceneLoaded.Invoke(scene);
}

void SceneManager::UnloadAll() {
    EnsureScenes();
    SceneManagerState& state = State();
    state.pending.clear();
    // The active scene goes first, so its teardown can still reach the persistent objects.
    state.active->Unload();
    state.persistent->Unload();
    state.active.reset(new Scene(""));
    state.persistent.reset(new Scene(PersistentSceneName));
}

void SceneManager::Reset() {
    SceneManagerState& state = State();
    state.pending.clear();
    state.registry.clear();
    sceneLoaded.Clear();
    // Freed without hooks: a test's leftovers may point at things the test already let go.
    state.active.reset();
    state.persistent.reset();
    EnsureScenes();
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object || !object->IsAlive()) {
        return;
    }
    Transform* transform = object->GetTransform();
    if (transform->parent()) {
        Log::Warning("DontDestroyOnLoad only works for root GameObjects ('" + object->name() + "')");
        return;
    }
    Scene& persistent = SceneManager::GetSceneAt(1);
    Scene* current = object->scene();
    if (current == &persistent || !current) {
        return;
    }
    auto& roots = current->_roots;
    auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& o) { return o.get() == object; });
    if (it == roots.end()) {
        return;
    }
    // Ownership is taken out before the erase, which would otherwise destroy the object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots.erase(it);
    detail::Lifecycle::NoteStructureChanged();
    object->_scene = &persistent;
    persistent._roots.push_back(std::move(owned));
}

} // namespace engine
