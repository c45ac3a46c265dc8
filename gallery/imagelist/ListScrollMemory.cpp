/*
 * Keeps one scroll place in static fields of RuntimeGameConfig, so it outlives the screen that
 * stored it. Remember overwrites the mode, key and position together, and Recall hands them back
 * once when both mode and key match. Both go through ListKey, so what is stored and what is
 * compared are built the same way.
 */
#include "gallery/imagelist/ListScrollMemory.h"

#include "core/store/RuntimeGameConfig.h"

namespace list_scroll_memory {

namespace {

bool KeyedByGroup(GameEnums::ImageListMode mode) {
    using Mode = GameEnums::ImageListMode;
    return mode == Mode::Categories || mode == Mode::CategoryImages || mode == Mode::Collections;
}

} // namespace

std::string ListKey(GameEnums::ImageListMode mode, const std::string& categoryKey) {
    return KeyedByGroup(mode) ? categoryKey : std::string(GameEnums::ToString(mode));
}

void Remember(engine::Vector3 position, GameEnums::ImageListMode mode, const std::string& categoryKey) {
    RuntimeGameConfig::UIImageMenuPosition = position;
    RuntimeGameConfig::UIImageMenuPositionListMode = mode;
    RuntimeGameConfig::UIImageMenuPositionCategoryId = ListKey(mode, categoryKey);
}

std::optional<engine::Vector3> Recall(GameEnums::ImageListMode mode, const std::string& categoryKey) {
    // A zero position counts as nothing kept, so a list left at exactly (0, 0, 0) yields no place.
    const bool kept = RuntimeGameConfig::UIImageMenuPositionListMode.has_value() &&
                      RuntimeGameConfig::UIImageMenuPosition != engine::Vector3();
    // The mode is compared as well as the key, so a category and a collection with the same key
    // stay apart.
    if (!kept || *RuntimeGameConfig::UIImageMenuPositionListMode != mode ||
        RuntimeGameConfig::UIImageMenuPositionCategoryId != ListKey(mode, categoryKey)) {
        return std::nullopt;
    }
    // Copied out before the fields are cleared, since the clearing overwrites the source.
    const engine::Vector3 position = RuntimeGameConfig::UIImageMenuPosition;
    RuntimeGameConfig::UIImageMenuPosition = engine::Vector3();
    RuntimeGameConfig::UIImageMenuPositionListMode.reset();
    RuntimeGameConfig::UIImageMenuPositionCategoryId.clear();
    return position;
}

} // namespace list_scroll_memory
