/*
 * Picks and orders the picture keys for the gallery's lists, working from the catalogue and the
 * player's progress. Most functions gather matching keys in catalogue order and pass them to
 * SortNewestFirst; the two short lists then go through FillUpTo, which tops up unstarted pictures
 * with others. The work history is ordered by the progress records' own timestamps and does not
 * consult the catalogue. All results are new vectors, while SortNewestFirst reorders the one it is
 * given.
 */
#include "gallery/imagelist/ImageListKeys.h"

#include "engine/base/Invariant.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace image_list_keys {

namespace {

bool Contains(const std::vector<std::string>& values, const std::string& value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Returns a reference into the image, valid only while the image itself lives.
const std::vector<std::string>& GroupsOf(const ImageModel& image, bool collections) {
    return collections ? image.Collections : image.Categories;
}

// Having a record at all counts as started, so completed pictures do too.
bool Started(const ProgressIndex& progress, const std::string& key) {
    return progress.Images.ContainsKey(key);
}

// `front`, then keys of `rest` not in it, until `limit` keys.
std::vector<std::string> FillUpTo(std::vector<std::string> front, const std::vector<std::string>& rest,
                                  std::size_t limit) {
    // Stops at once when the front already has enough keys; skipping those already present keeps
    // the top-up from adding a key twice.
    for (const std::string& key : rest) {
        if (front.size() >= limit) {
            break;
        }
        if (!Contains(front, key)) {
            front.push_back(key);
        }
    }
    // A front longer than the limit is cut at its end: of 25 sorted keys with a limit of 20 the 5
    // oldest go.
    if (front.size() > limit) {
        front.resize(limit);
    }
    return front;
}

} // namespace

// Reads each date once, sorts the pairs and moves the keys back. The stable sort is what keeps
// ties in their incoming order.
void SortNewestFirst(ImagesModel& catalogue, std::vector<std::string>& keys) {
    std::vector<std::pair<int64_t, std::string>> dated;
    dated.reserve(keys.size());
    for (std::string& key : keys) {
        // The lookup must come before the key is moved out on the next line. A key the catalogue
        // lacks gets date 0 and so lands behind pictures with positive dates.
        ImageModel* image = catalogue.GetImage(key);
        dated.emplace_back(image ? image->UpdateDate() : 0, std::move(key));
    }
    std::stable_sort(dated.begin(), dated.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    keys.clear();
    for (auto& entry : dated) {
        keys.push_back(std::move(entry.second));
    }
}

std::vector<std::string> GroupKeys(ImagesModel& catalogue, const std::string& groupKey,
                                   const CategoryModel* record, bool collections) {
    // The test covers the whole catalogue, not this group. One tagged picture is enough to switch
    // every group to tags, and a group no picture names then comes out empty even if its record
    // has items.
    const bool tagged = std::any_of(catalogue.Images.begin(), catalogue.Images.end(), [&](const auto& entry) {
        return !GroupsOf(entry.second, collections).empty();
    });
    std::vector<std::string> keys;
    if (tagged) {
        for (const auto& [key, image] : catalogue.Images) {
            if (Contains(GroupsOf(image, collections), groupKey)) {
                keys.push_back(key);
            }
        }
        SortNewestFirst(catalogue, keys);
        return keys;
    }
    if (!record) {
        return keys;
    }
    std::vector<std::pair<int64_t, std::string>> numbered;
    std::vector<std::string> unnumbered;
    for (const std::string& key : record->Items) {
        // Compared as numbers, "10" comes before "9" in the descending order; as text it would
        // come after.
        if (const std::optional<int64_t> value = engine::Invariant::ParseInt64(key)) {
            numbered.emplace_back(*value, key);
        } else {
            unnumbered.push_back(key);
        }
    }
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& entry : numbered) {
        keys.push_back(std::move(entry.second));
    }
    keys.insert(keys.end(), unnumbered.begin(), unnumbered.end());
    return keys;
}

// Uses the category tags alone, with no fallback to a category record, so an untagged catalogue
// gives an empty row.
std::vector<std::string> CategoryRowKeys(ImagesModel& catalogue, const std::string& categoryKey) {
    std::vector<std::string> keys;
    for (const auto& [key, image] : catalogue.Images) {
        if (Contains(image.Categories, categoryKey)) {
            keys.push_back(key);
        }
    }
    SortNewestFirst(catalogue, keys);
    return keys;
}

std::vector<std::string> PopularListKeys(ImagesModel& catalogue, const ProgressIndex& progress) {
    std::vector<std::string> unstarted;
    std::vector<std::string> started;
    for (const auto& [key, image] : catalogue.Images) {
        if (image.Popular) {
            (Started(progress, key) ? started : unstarted).push_back(key);
        }
    }
    SortNewestFirst(catalogue, unstarted);
    // With 12 unstarted and 30 started popular pictures, the result is the 12 followed by the
    // first 8 started ones.
    return FillUpTo(std::move(unstarted), started, ShortListLength);
}

std::vector<std::string> NewImageKeys(ImagesModel& catalogue, const ProgressIndex& progress) {
    std::vector<std::string> all;
    std::vector<std::string> unstarted;
    for (const auto& [key, image] : catalogue.Images) {
        all.push_back(key);
        if (!Started(progress, key)) {
            unstarted.push_back(key);
        }
    }
    SortNewestFirst(catalogue, unstarted);
    SortNewestFirst(catalogue, all);
    // The full list may be passed as the rest: topping up happens only when all unstarted keys are
    // already in front, so skipping duplicates leaves just the started ones to add.
    return FillUpTo(std::move(unstarted), all, ShortListLength);
}

std::vector<std::string> WorkHistoryKeys(const ProgressIndex& progress, bool hideCompleted,
                                         std::size_t limit) {
    std::vector<std::pair<int64_t, std::string>> unfinished;
    std::vector<std::pair<int64_t, std::string>> completed;
    for (const auto& [key, record] : progress.Images) {
        (record.Completed ? completed : unfinished).emplace_back(record.Timestamp, key);
    }
    const auto newestFirst = [](const auto& a, const auto& b) {
        return a.first > b.first;
    };
    std::stable_sort(unfinished.begin(), unfinished.end(), newestFirst);
    std::stable_sort(completed.begin(), completed.end(), newestFirst);
    std::vector<std::string> keys;
    for (auto& entry : unfinished) {
        keys.push_back(std::move(entry.second));
    }
    if (!hideCompleted) {
        for (auto& entry : completed) {
            keys.push_back(std::move(entry.second));
        }
    }
    // The cut comes after joining, so completed pictures are the first to go: 5 unfinished and 10
    // completed with a limit of 8 give 5 and 3.
    if (limit > 0 && keys.size() > limit) {
        keys.resize(limit);
    }
    return keys;
}

} // namespace image_list_keys
