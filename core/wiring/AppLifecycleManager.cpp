/*
 * Keeps one relay per run, whether Instance creates it or Initialize adopts it, and ends it at
 * quit.
 */
#include "core/wiring/AppLifecycleManager.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

AppLifecycleManager* AppLifecycleManager::Instance() {
    if (auto* instance = _instance.Get()) {
        return instance;
    }
    // A static initializer runs once per process, so relays made in later runs do not register the
    // reset again.
    static const bool resetRegistered = (engine::Engine::AddRunStateReset([] { ResetForTests(); }), true);
    (void)resetRegistered;
    auto* object = engine::GameObject::Create("AppLifecycleManager");
    _instance = object->AddComponent<AppLifecycleManager>();
    return _instance.Get();
}

void AppLifecycleManager::Initialize() {
    if (_initialized) {
        return;
    }
    _instance = this;
    _initialized = this;
    _sceneLoaded = engine::SceneManager::sceneLoaded.Subscribe(
        this, [this](engine::Scene&) { OnSceneLoadedSignal.Invoke(); });
    engine::DontDestroyOnLoad(GetGameObject());
}

// The flag goes up before the object is destroyed, so teardown code can already read it.
void AppLifecycleManager::OnApplicationQuit() {
    IsApplicationQuit = true;
    _sceneLoaded.Unsubscribe();
    engine::Object::Destroy(GetGameObject());
}
