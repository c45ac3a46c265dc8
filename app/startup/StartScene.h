#pragma once

class GameConfig;

// The start scene and the templates of the start-up: the scene context with the global installer, the
// consent window and PreInitializeManager; the start-up context's template; the splash templates.
namespace StartScene {

inline constexpr const char* MainInitTemplate = "MainInit";

// Registers the start scene under the configured name of GameEnums::Scenes::Initialize, and the templates.
void Register(const GameConfig& gameConfig);

} // namespace StartScene
