#pragma once

#include "core/enums/GameEnums.h"
#include "engine/base/Vector3.h"

#include <optional>
#include <string>

// Where the picture list screen was when the player left it for a picture, so that coming back from the
// colouring screen shows the same place. Run-wide, in RuntimeGameConfig's UIImageMenuPosition triple.
//
// A place belongs to one list: its mode and its key. The modes of one category, one collection or a
// category's pictures share a mode across many lists, so their key (the category or collection) must
// match as well; the other modes have one list each.
namespace list_scroll_memory {

// The key that tells the lists of `mode` apart: `categoryKey` for the category and collection modes, the
// mode's own name for the others.
std::string ListKey(GameEnums::ImageListMode mode, const std::string& categoryKey);

// Keeps the content's world position for the list of `mode` and `categoryKey`, replacing any other.
void Remember(engine::Vector3 position, GameEnums::ImageListMode mode, const std::string& categoryKey);

// The place kept for this very list, which is then forgotten; nothing (and the memory stays) for another
// list or when nothing is kept.
std::optional<engine::Vector3> Recall(GameEnums::ImageListMode mode, const std::string& categoryKey);

} // namespace list_scroll_memory
