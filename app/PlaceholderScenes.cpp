#include "app/PlaceholderScenes.h"

#include "ads_analytics/AnalyticsInstaller.h"
#include "app/startup/FirebaseInstaller.h"
#include "app/startup/GlobalInstaller.h"
#include "core/config/GameConfig.h"
#include "core/files/FileManagerInstaller.h"
#include "engine/base/Log.h"
#include "engine/di/SceneContext.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "gallery/sound/AudioInstaller.h"

namespace {

class SceneOpenedLog : public engine::Component {
protected:
    void Start() override { engine::Log::Info("[" + GetGameObject()->name() + "] scene opened"); }
};

void BuildPlaceholder(const std::string& name) {
    engine::SceneContext::Create([](engine::SceneContext& context) {
        context.AddInstaller<GlobalInstaller>();
        context.AddInstaller<FirebaseInstaller>();
        context.AddInstaller<AnalyticsInstaller>();
        context.AddInstaller<FileManagerInstaller>();
        context.AddInstaller<AudioInstaller>();
    });
    engine::GameObject::Create(name)->AddComponent<SceneOpenedLog>();
}

} // namespace

void RegisterPlaceholderScenes(const GameConfig& gameConfig) {
    for (GameEnums::Scenes scene : {GameEnums::Scenes::ProjectList, GameEnums::Scenes::ImageList}) {
        if (const std::string* name = gameConfig.Scenes.Find(scene)) {
            engine::SceneManager::RegisterScene(*name,
                                                [name = *name](engine::Scene&) { BuildPlaceholder(name); });
        }
    }
}
