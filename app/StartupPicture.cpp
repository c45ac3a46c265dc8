/*
 * Request stores the picture and hooks Check into the Update phase; Check waits until a scene
 * other than the start scene is active and no load is running, then opens the viewer and disarms
 * itself. The state is global to the process, so there is one pending picture at a time.
 */
#include "app/StartupPicture.h"

#include "core/enums/GameEnums.h"
#include "core/scenes/SceneLoader.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"

namespace {

struct Redirect {
    std::string key;
    std::string startScene;
    bool armed = false;
};

Redirect g_redirect;
engine::Subscription g_check;

void Check() {
    if (!g_redirect.armed) {
        return;
    }
    const std::string& active = engine::SceneManager::GetActiveScene().name();
    // Wait for the start-up's own load to end: the loader refuses a second load while one runs.
    if (active.empty() || active == g_redirect.startScene || SceneLoader::Instance().IsLoading()) {
        return;
    }
    // Disarmed before the load, so the redirect fires once and pending() is already false while
    // the viewer loads.
    g_redirect.armed = false;
    g_check.Unsubscribe();
    engine::Log::Info("Opening picture " + g_redirect.key + " (--picture)");
    // The mode is handed over through a static, not as an argument, so it is set before the load.
    // It is worked out here and not in Request because the progress index belongs to
    // RuntimeGameConfig, which the start-up initializes in between.
    RuntimeGameConfig::ImageColoringMode = StartupPicture::ColoringModeFor(g_redirect.key);
    SceneLoader::Instance().LoadViewer(g_redirect.key, false, false);
}

} // namespace

void StartupPicture::Request(const std::string& key, const std::string& startScene) {
    Reset();
    if (key.empty()) {
        return;
    }
    g_redirect = {key, startScene, true};
    g_check = engine::Engine::AddPhaseHook(engine::FramePhase::Update, [] { Check(); });
}

GameEnums::ImageColoringMode StartupPicture::ColoringModeFor(const std::string& key) {
    // No entry means the picture was never started. The null test has to come first, as the second
    // one reads through the pointer.
    const auto* entry = RuntimeGameConfig::Instance().ProgressImagesGlobal().Images.Find(key);
    if (entry == nullptr || entry->Completed) {
        return GameEnums::ImageColoringMode::Coloring;
    }
    return GameEnums::ImageColoringMode::Continue;
}

bool StartupPicture::pending() {
    return g_redirect.armed;
}

void StartupPicture::Reset() {
    g_check.Unsubscribe();
    // Clears the key, the scene name and the armed flag together.
    g_redirect = {};
}
