#pragma once

#include "core/enums/GameEnums.h"
#include "core/models/ImagesModel.h"
#include "core/models/UserDataModel.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class RuntimeGameConfig;

// What the main menu's page holds, top to bottom: the popular pictures (hidden with too few), the new
// pictures, the player's work (hidden without any), one row per category in the categories' order, and
// the strip of collection tiles.
namespace main_menu_rows {

using ProgressIndex = UserDataModel::ProgressImagesGlobalModel;

// A row shows at most this many pictures; the popular row needs at least PopularRowMinimum.
constexpr std::size_t RowLength = 20;
constexpr std::size_t PopularRowMinimum = 10;

struct Row {
    GameEnums::ImageListMode mode{};
    // The list key: the mode's name, or the category's key for a category row.
    std::string key;
    std::vector<std::string> keys;
};

// The unstarted popular pictures newest first; with fewer than 10, the started popular ones follow,
// newest first, up to 20. Nothing (the row hides) when fewer than 10 remain.
std::optional<std::vector<std::string>> PopularRowKeys(ImagesModel& catalogue, const ProgressIndex& progress);

// The player's unfinished pictures then (unless hidden) the completed ones, newest first, at most 20.
// Nothing (the row hides) without any progress record.
std::optional<std::vector<std::string>> WorkHistoryRowKeys(const ProgressIndex& progress, bool hideCompleted);

// The picture rows in page order; the collection strip follows them.
std::vector<Row> PictureRows(RuntimeGameConfig& runtimeGameConfig);

} // namespace main_menu_rows
