#pragma once

#include <functional>

namespace engine {
class SceneContext;
}

// A screen that shows only the settings menu, opened: where the menu can be seen and driven until the
// main menu that opens it from its settings button is part of the game. `installSceneServices` adds the
// run's installers to the scene's context, as every screen's scene does.
inline constexpr const char* SettingsPreviewSceneName = "SettingsPreview";
void RegisterSettingsPreviewScene(std::function<void(engine::SceneContext&)> installSceneServices);
