/*
 * Registers a builder for two of the configured scenes; when one is loaded, its builder makes a
 * scene context with the shared services and a single object that logs the opening.
 */
#include "app/PlaceholderScenes.h"

#include "app/startup/SceneServices.h"
#include "core/config/GameConfig.h"
#include "engine/base/Log.h"
#include "engine/di/SceneContext.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace {

// Takes the logged name from its object, which BuildPlaceholder names after the scene.
class SceneOpenedLog : public engine::Component {
protected:
    void Start() override { engine::Log::Info("[" + GetGameObject()->name() + "] scene opened"); }
};

void BuildPlaceholder(const std::string& name) {
    engine::SceneContext::Create(InstallSceneServices);
    engine::GameObject::Create(name)->AddComponent<SceneOpenedLog>();
}

} // namespace

void RegisterPlaceholderScenes(const GameConfig& gameConfig) {
    for (GameEnums::Scenes scene : {GameEnums::Scenes::ProjectList, GameEnums::Scenes::ImageList}) {
        // A scene that the configuration does not name is skipped.
        if (const std::string* name = gameConfig.Scenes.Find(scene)) {
            // The name is captured by value because the builder runs later, when the scene is
            // loaded.
            engine::SceneManager::RegisterScene(*name,
                                                [name = *name](engine::Scene&) { BuildPlaceholder(name); });
        }
    }
}
