/*
 * Runs the start scene's opening steps as one task launched by Start: localisation, a frame's
 * pause, the ad service, then the consent controller. From there control comes back through two
 * events: one shows the consent window, the other calls PostGdprInitialize, which instantiates the
 * start-up template and destroys this component 0.1 s later. Configure has to come before Start,
 * because the task reads the window and the template name it stores.
 */
#include "app/startup/PreInitializeManager.h"

#include "ads_analytics/ApplovinWrapper.h"
#include "ads_analytics/QuorbitGdprController.h"
#include "ads_analytics/UIGdprWindow.h"
#include "core/localization/LocalizationWrapper.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/GlobalCoroutineManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/Awaitables.h"

void PreInitializeManager::Configure(std::string mainInit, UIGdprWindow* gdprWindow) {
    _mainInit = std::move(mainInit);
    _gdprWindow = gdprWindow;
}

void PreInitializeManager::Start() {
    StartTask(StartSequence());
}

engine::Task PreInitializeManager::StartSequence() {
    engine::DontDestroyOnLoad(GetGameObject());

    auto localizationWrapper = std::make_unique<LocalizationWrapper>();
    localizationWrapper->Init();
    // Moved into the static only after Init, so a source from an earlier run of the scene stays in
    // place until its successor is initialised.
    _localizationWrapper = std::move(localizationWrapper);

    GlobalCoroutineManager::Instance()->StartTask(RuntimeGameConfig::Instance().LoadLocalizationConfig());

    co_await engine::NextFrame{};

    ApplovinWrapper::Init(true);
    _quorbitGdprController = std::make_unique<QuorbitGdprController>(_gdprWindow.Get(), GdprPreferenceKey);
    // Both subscriptions are made before Initialize, so an event raised during that call already
    // has its handler.
    _gdprShouldShow = QuorbitGdprController::OnGdprShouldShow().Subscribe(this, [this] {
        if (auto* window = _gdprWindow.Get()) {
            window->Show();
        }
    });
    _gdprSuccessAccepted = QuorbitGdprController::OnGdprSuccessAccepted().Subscribe(
        this, [this](bool) { PostGdprInitialize(); });
    _quorbitGdprController->Initialize();
}

void PreInitializeManager::PostGdprInitialize() {
    // One start-up context per run of the start scene, however often consent reports.
    if (_startupContextCreated) {
        return;
    }
    // Set before instantiating, so a consent report that arrives while the template is being built
    // returns early.
    _startupContextCreated = true;
    engine::Resources::InstantiateTemplate(_mainInit);
    StartTask(RemoveSelfAfter(0.1f));
}

engine::Task PreInitializeManager::RemoveSelfAfter(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    engine::Object::Destroy(this);
}
