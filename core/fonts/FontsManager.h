#pragma once

#include "core/enums/GameEnums.h"

#include <memory>

namespace engine {
class Container;
class Font;
} // namespace engine
class GameConfig;

// The interface fonts by GameEnums font, from the configuration's Fonts table. One per run.
class FontsManager {
public:
    static FontsManager& Instance() {
        static FontsManager instance;
        return instance;
    }

    void Construct(engine::Container& container);
    // Each installation hands in the run's configuration again (it lives for the run).
    void SetGameConfig(const GameConfig* config) { _gameConfig = config; }

    // The font the table names for `fontId`; null when the table has no entry (or it does not load).
    std::shared_ptr<engine::Font> GetFont(GameEnums::Fonts fontId) const;

private:
    const GameConfig* _gameConfig = nullptr;
};
