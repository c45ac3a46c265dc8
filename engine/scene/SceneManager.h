#pragma once

#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Event.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

// Scenes by name. A scene is a registered build function that creates its objects; loading one
// replaces the active scene: the old scene's unload hooks run, its objects are destroyed (except those
// marked DontDestroyOnLoad), the new scene is built, its objects' Awake and OnEnable run, and
// sceneLoaded fires once. Their Start follows in that frame's Update phase.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // Registering a name again replaces its build function.
    static void RegisterScene(std::string name, Builder build);
    static bool HasScene(std::string_view name);

    // The load happens at the start of the next frame. An unregistered name is logged and gives an
    // operation that is already done, with no scene change.
    static AsyncOperation LoadSceneAsync(std::string_view name);

    // Before any load: an empty scene named "".
    static Scene& GetActiveScene();
    // The active scene, then the scene of the objects that survive loads.
    static int sceneCount() { return 2; }
    static Scene& GetSceneAt(int index);

    // Fires once per completed load, with the new active scene.
    static Event<Scene&> sceneLoaded;

    // Engine internals: a pending load is carried out (Engine::Step); every scene is left as at quit
    // (Engine::Shutdown); everything is dropped without hooks (Engine::Reset).
    static void ProcessPendingLoad();
    static void UnloadAll();
    static void Reset();

private:
    static void EnsureScenes();
};

// Keeps a root object (with its children) alive across scene loads. A child object is refused with a
// warning.
void DontDestroyOnLoad(GameObject* object);

} // namespace engine
