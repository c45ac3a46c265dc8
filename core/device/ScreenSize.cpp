/*
 * Hands the configuration a screen width at start: a positive stored preference is used at once,
 * otherwise the task waits a frame and takes the width of its own rectangle.
 */
#include "core/device/ScreenSize.h"

#include "core/config/GameConfig.h"
#include "core/prefs/UserPrefsManager.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/RectTransform.h"

void ScreenSize::Construct(engine::Container& container) {
    _gameConfig = container.Resolve<GameConfig>();
}

void ScreenSize::Start() {
    StartTask(Measure());
}

engine::Task ScreenSize::Measure() {
    const int stored = UserPrefsManager::GetInt(UserPrefsManager::Key::first_resolution);
    if (stored > 0) {
        GameConfig::SetScreenSize(static_cast<float>(stored));
        co_return;
    }
    // The layout has run by the next frame.
    co_await engine::NextFrame{};
    // The cast gives null when the object's transform is no RectTransform; SetScreenSize is then
    // not called.
    if (const auto* rect = dynamic_cast<const engine::RectTransform*>(GetTransform())) {
        GameConfig::SetScreenSize(rect->rect().width);
    }
}
