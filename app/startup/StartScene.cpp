/*
 * Supplies the builders the engine calls by name: one for the start scene, one for the start-up
 * context and two for the splash screens. Register only stores them, so nothing is built until a
 * scene or template of that name is asked for. The start scene's builder hands
 * PreInitializeManager the name MainInit, which later leads back to BuildMainInit. Register
 * therefore has to run before the start scene is loaded.
 */
#include "app/startup/StartScene.h"

#include "ads_analytics/AnalyticsInstaller.h"
#include "ads_analytics/AnalyticsManager.h"
#include "ads_analytics/UIGdprWindow.h"
#include "app/startup/FirebaseInstaller.h"
#include "app/startup/GlobalInstaller.h"
#include "app/startup/InitializeInstaller.h"
#include "app/startup/PreInitializeManager.h"
#include "core/config/GameConfig.h"
#include "core/device/Support.h"
#include "core/files/FileManagerInstaller.h"
#include "engine/di/GameObjectContext.h"
#include "engine/di/SceneContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "gallery/SplashScreenBuilder.h"
#include "gallery/UISplashScreen.h"
#include "gallery/sound/AudioInstaller.h"

namespace {

// The comparison goes through string_view to compare the text; two plain char pointers would be
// compared by address.
engine::GameObject* BuildSplash(engine::Transform* parent, const char* name) {
    return BuildSplashScreen(parent, name, std::string_view(name) == UISplashScreen::PrefabCelebrationName);
}

// The start-up context: made once consent is settled, lives with the start scene.
engine::GameObject* BuildMainInit(engine::Transform* parent) {
    auto* object = engine::GameObject::Create(StartScene::MainInitTemplate, parent);
    auto* context = object->AddComponent<engine::GameObjectContext>();
    context->AddInstaller<GlobalInstaller>();
    context->AddInstaller<FirebaseInstaller>();
    // Only this context gets InitializeInstaller, so the main start-up is not bound by the start
    // scene's own context, which exists before consent is settled.
    context->AddInstaller<InitializeInstaller>();
    context->AddInstaller<AnalyticsInstaller>();
    context->AddInstaller<FileManagerInstaller>();
    return object;
}

void BuildStartScene(engine::Scene&) {
    engine::SceneContext::Create([](engine::SceneContext& context) {
        context.AddInstaller<GlobalInstaller>();
        // The sound service is made here, first, and lives for the run.
        context.AddInstaller<AudioInstaller>();
    });

    // The window stays hidden until the consent controller asks for it.
    UIGdprWindow* window = UIGdprWindow::Create();

    auto* managerObject = engine::GameObject::Create("PreInitializeManager");
    // Passes the template's name, not an object, so the start-up context does not exist until the
    // manager instantiates it.
    managerObject->AddComponent<PreInitializeManager>()->Configure(StartScene::MainInitTemplate, window);
}

} // namespace

void StartScene::Register(const GameConfig& gameConfig) {
    // The support mail, in the lowest game layer, carries the analytics hub's session identifier.
    Support::SetSessionIdSource([] { return AnalyticsManager::SessionID(); });
    engine::Templates::Register(UISplashScreen::PrefabName, [](engine::Transform* parent) {
        return BuildSplash(parent, UISplashScreen::PrefabName);
    });
    engine::Templates::Register(UISplashScreen::PrefabCelebrationName, [](engine::Transform* parent) {
        return BuildSplash(parent, UISplashScreen::PrefabCelebrationName);
    });
    engine::Templates::Register(MainInitTemplate, BuildMainInit);

    // Without a configured name for Initialize the start scene is left unregistered, while the
    // three templates above are registered regardless.
    if (const std::string* name = gameConfig.Scenes.Find(GameEnums::Scenes::Initialize)) {
        engine::SceneManager::RegisterScene(*name, BuildStartScene);
    }
}
