/*
 * Finds a font's name in the configuration's table and asks the engine for the font of that name.
 */
#include "core/fonts/FontsManager.h"

#include "core/config/GameConfig.h"
#include "engine/di/Container.h"
#include "engine/ui/Font.h"

void FontsManager::Construct(engine::Container& container) {
    // A container without a GameConfig leaves the earlier pointer in place.
    if (auto* config = container.Resolve<GameConfig>()) {
        _gameConfig = config;
    }
}

std::shared_ptr<engine::Font> FontsManager::GetFont(GameEnums::Fonts fontId) const {
    if (!_gameConfig) {
        return nullptr;
    }
    const std::string* name = _gameConfig->Fonts.Find(fontId);
    if (!name || name->empty()) {
        return nullptr;
    }
    return engine::Font::GetNamed(*name);
}
