#pragma once

class GameConfig;

// The scenes whose screens are not built yet: each has its scene context with the global and content
// installers and logs that it opened.
void RegisterPlaceholderScenes(const GameConfig& gameConfig);
