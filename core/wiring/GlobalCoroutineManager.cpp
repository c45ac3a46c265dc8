/*
 * Creates the global task host lazily: the first call builds an object, marks it to survive scene
 * loads and remembers its component.
 */
#include "core/wiring/GlobalCoroutineManager.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

GlobalCoroutineManager* GlobalCoroutineManager::Instance() {
    if (auto* instance = _instance.Get()) {
        return instance;
    }
    auto* object = engine::GameObject::Create("GlobalCoroutineManager");
    engine::DontDestroyOnLoad(object);
    _instance = object->AddComponent<GlobalCoroutineManager>();
    return _instance.Get();
}
