/*
 * Request hooks Check into the Update phase, where it looks at the active scene until the start-up
 * has moved on, then loads the settings preview once. The state is global to the process, so a new
 * request replaces the one before.
 */
#include "app/StartupMenu.h"

#include "core/scenes/SceneLoader.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "gallery/settings/SettingsPreviewScene.h"

namespace {

std::string g_startScene;
engine::Subscription g_check;

void Check() {
    const std::string& active = engine::SceneManager::GetActiveScene().name();
    // Wait for the start-up's own load to end: the loader refuses a second load while one runs.
    if (active.empty() || active == g_startScene || SceneLoader::Instance().IsLoading()) {
        return;
    }
    // Unhooked before the load, so the menu is opened once and not again on later frames.
    g_check.Unsubscribe();
    engine::Log::Info("Opening the settings menu (--menu)");
    SceneLoader::Instance().LoadScene(std::string(SettingsPreviewSceneName));
}

} // namespace

void StartupMenu::Request(const std::string& menu, const std::string& startScene) {
    Reset();
    // Any name other than "settings" leaves the redirect disarmed.
    if (menu != "settings") {
        return;
    }
    g_startScene = startScene;
    g_check = engine::Engine::AddPhaseHook(engine::FramePhase::Update, [] { Check(); });
}

void StartupMenu::Reset() {
    g_check.Unsubscribe();
    g_startScene.clear();
}
