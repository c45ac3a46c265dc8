/*
 * Chooses which picture rows the main menu shows and which picture keys go into each. PictureRows
 * reads the catalogue, progress and settings and asks two helpers for the rows that may be absent;
 * they answer nullopt when their row is to be left out, so the result must be tested before use.
 */
#include "gallery/mainmenu/MainMenuRows.h"

#include "core/store/RuntimeGameConfig.h"
#include "gallery/imagelist/ImageListKeys.h"

#include <algorithm>

namespace main_menu_rows {

using Mode = GameEnums::ImageListMode;

std::optional<std::vector<std::string>> PopularRowKeys(ImagesModel& catalogue,
                                                       const ProgressIndex& progress) {
    std::vector<std::string> unstarted;
    std::vector<std::string> startedPopular;
    for (const auto& [key, image] : catalogue.Images) {
        if (image.Popular) {
            (progress.Images.ContainsKey(key) ? startedPopular : unstarted).push_back(key);
        }
    }
    image_list_keys::SortNewestFirst(catalogue, unstarted);
    // With 9 unstarted and 15 started pictures the row gets 9 + 11 = 20 keys; 10 unstarted ones
    // suffice alone and are not topped up.
    if (unstarted.size() < PopularRowMinimum) {
        image_list_keys::SortNewestFirst(catalogue, startedPopular);
        for (std::string& key : startedPopular) {
            if (unstarted.size() >= RowLength) {
                break;
            }
            unstarted.push_back(std::move(key));
        }
    } else if (unstarted.size() > RowLength) {
        unstarted.resize(RowLength);
    }
    // Counted after the top-up: 4 unstarted and 5 started make 9, so the row is dropped.
    if (unstarted.size() < PopularRowMinimum) {
        return std::nullopt;
    }
    return unstarted;
}

std::optional<std::vector<std::string>> WorkHistoryRowKeys(const ProgressIndex& progress,
                                                           bool hideCompleted) {
    // Only an empty index hides the row; with records present it stays, even if the key list comes
    // back empty.
    if (progress.Images.Empty()) {
        return std::nullopt;
    }
    return image_list_keys::WorkHistoryKeys(progress, hideCompleted, RowLength);
}

std::vector<Row> PictureRows(RuntimeGameConfig& runtimeGameConfig) {
    ImagesModel& catalogue = runtimeGameConfig.Images();
    const ProgressIndex& progress = runtimeGameConfig.ProgressImagesGlobal();
    std::vector<Row> rows;
    if (auto keys = PopularRowKeys(catalogue, progress)) {
        rows.push_back({Mode::Populars, GameEnums::ToString(Mode::Populars), std::move(*keys)});
    }
    rows.push_back({Mode::NewImages, GameEnums::ToString(Mode::NewImages),
                    image_list_keys::NewImageKeys(catalogue, progress)});
    if (auto keys = WorkHistoryRowKeys(progress, runtimeGameConfig.Settings().HideCompleted)) {
        rows.push_back({Mode::WorkHistory, GameEnums::ToString(Mode::WorkHistory), std::move(*keys)});
    }
    // Category rows share one mode, so the category's key is what tells them apart.
    for (const auto& [key, category] : runtimeGameConfig.Categories().Categories) {
        (void)category;
        rows.push_back({Mode::CategoryImages, key, image_list_keys::CategoryRowKeys(catalogue, key)});
    }
    return rows;
}

} // namespace main_menu_rows
