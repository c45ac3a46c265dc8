/*
 * Picks the next picture to offer by walking ordered groups of picture ids. GetNextImage makes a
 * fresh Search for each call; Find settles on one table and one group, then scans outwards from
 * the current picture. The group is chosen by catalogue and progress only, while the filter is
 * applied later, in Candidate, so a chosen group can still yield nothing. Once a table is chosen
 * the search stays in it: categories do not lead on to collections.
 */
#include "gallery/sharing/NextImageFinder.h"

#include "core/debug/DebugManager.h"
#include "core/store/RuntimeGameConfig.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace NextImageFinder {
namespace {

using Group = CategoryModel;
using Table = engine::OrderedMap<std::string, CategoryModel>;

const std::vector<std::string>& ItemsOf(const Group& group) {
    return group.Items;
}

class Search {
public:
    Search(RuntimeGameConfig& runtime, Filter filter)
        : _runtime(runtime), _filter(filter),
          _hasProgressIndex(runtime.ProgressImages().ProgressImagesGlobal.has_value()) {}

    std::string Find(const std::string& imageKey) {
        // A copy, because the fallbacks below replace it with the first item of the group they
        // pick.
        std::string key = imageKey;
        Table& categories = _runtime.Categories().Categories;
        Table& collections = _runtime.Collections().Collections;
        Table* table = nullptr;
        int chosen = -1;
        // The order of these tests sets the priority: a key held by both tables is looked up in
        // the categories. GroupContaining passes over a group with nothing left to start, even if
        // it holds the key, so a finished category can give way to a collection with the same
        // picture or to a fallback group.
        if ((chosen = GroupContaining(categories, key)) >= 0) {
            table = &categories;
        } else if ((chosen = GroupContaining(collections, key)) >= 0) {
            table = &collections;
        } else if ((chosen = FirstUsableGroup(categories)) >= 0) {
            table = &categories;
            // front() needs a non-empty list, which FirstUsableGroup has checked.
            key = ItemsOf(At(categories, chosen)).front();
        } else if ((chosen = FirstUsableGroup(collections)) >= 0) {
            table = &collections;
            key = ItemsOf(At(collections, chosen)).front();
        } else {
            return {};
        }
        const std::vector<std::string> list = Ordered(At(*table, chosen));
        const auto found = std::find(list.begin(), list.end(), key);
        // Ordered drops uncatalogued ids, so the key may be missing; -1 then makes the loop below
        // begin at item 0.
        const int start = found == list.end() ? -1 : static_cast<int>(found - list.begin());
        for (int i = start + 1; i < static_cast<int>(list.size()); ++i) {
            if (Candidate(list[static_cast<std::size_t>(i)])) {
                return list[static_cast<std::size_t>(i)];
            }
        }
        // Goes round to the start of the group. With C current in A, B, C, D, the loop above tried
        // only D, and this tries from A. With A current, the loop has already tried all the
        // others.
        if (start != 0) {
            if (std::string next = FirstCandidate(list); !next.empty()) {
                return next;
            }
        }
        const int groups = static_cast<int>(table->Count());
        for (int g = chosen + 1; g < groups; ++g) {
            if (std::string next = FirstCandidate(Ordered(At(*table, g))); !next.empty()) {
                return next;
            }
        }
        // With groups 0 to 2 and group 1 chosen, the order is 1, 2, then 0, 1, 2. Had group 0 been
        // chosen, the loop above would already have reached the rest.
        if (chosen != 0) {
            for (int g = 0; g < groups; ++g) {
                if (std::string next = FirstCandidate(Ordered(At(*table, g))); !next.empty()) {
                    return next;
                }
            }
        }
        return {};
    }

private:
    static Group& At(Table& table, int index) {
        // Walks from the front, so the index must lie between 0 and Count() - 1; the group finders
        // and Find's loops keep to that.
        auto it = table.begin();
        std::advance(it, index);
        return it->second;
    }

    bool Catalogued(const std::string& id) { return _runtime.Images().GetImage(id) != nullptr; }

    // Never started and in the catalogue; without a progress index every catalogued item counts.
    bool StartedFree(const std::string& id) {
        return Catalogued(id) && (!_hasProgressIndex || !_runtime.CheckInProgress(id));
    }

    bool HasStartedFree(const Group& group) {
        const auto& items = ItemsOf(group);
        return std::any_of(items.begin(), items.end(),
                           [this](const std::string& id) { return StartedFree(id); });
    }

    int GroupContaining(Table& table, const std::string& key) {
        int index = 0;
        for (auto& [name, group] : table) {
            const auto& items = ItemsOf(group);
            if (std::find(items.begin(), items.end(), key) != items.end() && HasStartedFree(group)) {
                return index;
            }
            ++index;
        }
        return -1;
    }

    int FirstUsableGroup(Table& table) {
        int index = 0;
        for (auto& [name, group] : table) {
            if (!ItemsOf(group).empty() && HasStartedFree(group)) {
                return index;
            }
            ++index;
        }
        return -1;
    }

    // The catalogued items, newest first (ties keep the table's order).
    std::vector<std::string> Ordered(const Group& group) {
        std::vector<std::pair<std::int64_t, std::string>> dated;
        for (const std::string& id : ItemsOf(group)) {
            if (ImageModel* image = _runtime.Images().GetImage(id)) {
                dated.emplace_back(image->UpdateDate(), id);
            }
        }
        // Dates 5, 9, 5 for a, b, c give b, a, c; a plain sort could swap a and c from one run to
        // another build's.
        std::stable_sort(dated.begin(), dated.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<std::string> list;
        for (auto& entry : dated) {
            list.push_back(std::move(entry.second));
        }
        return list;
    }

    bool Candidate(const std::string& id) {
        ImageModel* image = _runtime.Images().GetImage(id);
        // The null test comes first because the checks below are handed the image.
        if (!image || _runtime.CheckInProgress(id)) {
            return false;
        }
        if (_filter.skipPremium && _runtime.CheckPremium(image)) {
            return false;
        }
        if (_filter.skipHard && _runtime.CheckHardMode(image)) {
            return false;
        }
        return !_filter.skipHidden || _runtime.CheckUnlocked(id, image);
    }

    std::string FirstCandidate(const std::vector<std::string>& list) {
        for (const std::string& id : list) {
            if (Candidate(id)) {
                return id;
            }
        }
        return {};
    }

    RuntimeGameConfig& _runtime;
    Filter _filter;
    bool _hasProgressIndex;
};

} // namespace

std::string GetNextImage(RuntimeGameConfig& runtime, const std::string& imageKey, Filter filter) {
    try {
        return Search(runtime, filter).Find(imageKey);
    } catch (const std::exception& exception) {
        DebugManager::LogException(exception);
        return {};
    }
}

} // namespace NextImageFinder
