#pragma once

#include "core/models/CategoryModel.h"
#include "core/models/ImagesModel.h"
#include "core/models/UserDataModel.h"

#include <cstddef>
#include <string>
#include <vector>

// Which pictures a gallery list shows and in what order, from the catalogue and the progress index. The
// picture list itself then puts promoted pictures first and drops the ones the player may not see.
namespace image_list_keys {

using ProgressIndex = UserDataModel::ProgressImagesGlobalModel;

// The picture lists of the popular and new pictures hold at most this many.
constexpr std::size_t ShortListLength = 20;

// The catalogue keys ordered newest first (by ImageModel::UpdateDate), ties in catalogue order.
void SortNewestFirst(ImagesModel& catalogue, std::vector<std::string>& keys);

// A category's (or, with `collections`, a collection's) pictures: while any catalogue picture names its
// categories (collections), the pictures that name `groupKey`, newest first; otherwise the record's own
// Items, by their numeric value descending (keys that are not numbers follow, in their order). No record
// and no tagged picture: nothing.
std::vector<std::string> GroupKeys(ImagesModel& catalogue, const std::string& groupKey,
                                   const CategoryModel* record, bool collections);

// The category pictures of a main-menu row: the pictures that name `categoryKey`, newest first.
std::vector<std::string> CategoryRowKeys(ImagesModel& catalogue, const std::string& categoryKey);

// The popular pictures' list screen: the unstarted popular pictures newest first; when fewer than 20, the
// started popular ones follow in catalogue order, up to 20.
std::vector<std::string> PopularListKeys(ImagesModel& catalogue, const ProgressIndex& progress);

// The new pictures (list screen and main-menu row): the unstarted pictures newest first; when fewer than
// 20, the started ones follow newest first, up to 20.
std::vector<std::string> NewImageKeys(ImagesModel& catalogue, const ProgressIndex& progress);

// The player's work: unfinished pictures newest first, then (unless `hideCompleted`) the completed ones
// newest first; at most `limit` of them (0: all).
std::vector<std::string> WorkHistoryKeys(const ProgressIndex& progress, bool hideCompleted,
                                         std::size_t limit);

} // namespace image_list_keys
