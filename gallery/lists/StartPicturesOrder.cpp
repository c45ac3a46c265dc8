/*
 * Reorders a list of picture keys so that the promoted ones for its category come first.
 * OrderStartPictures looks up two comma-separated lists in the config, tries the remote one
 * strictly and turns to the fallback when that is empty or fails. This relies on
 * ApplyStartPictures leaving the keys untouched on a strict failure.
 */
#include "gallery/lists/StartPicturesOrder.h"

#include "ads_analytics/AnalyticsManager.h"
#include "core/config/GameConfig.h"
#include "core/debug/DebugManager.h"

#include <algorithm>

namespace {

std::vector<std::string> SplitKeys(std::string_view listed) {
    std::vector<std::string> keys;
    std::size_t start = 0;
    // The bound includes size() so that the last segment is read too; with no comma left, start
    // becomes size() + 1 and ends the loop. "a, b," yields "a" and "b".
    while (start <= listed.size()) {
        std::size_t comma = listed.find(',', start);
        if (comma == std::string_view::npos) {
            comma = listed.size();
        }
        std::string_view key = listed.substr(start, comma - start);
        while (!key.empty() && key.front() == ' ') {
            key.remove_prefix(1);
        }
        while (!key.empty() && key.back() == ' ') {
            key.remove_suffix(1);
        }
        if (!key.empty()) {
            keys.emplace_back(key);
        }
        start = comma + 1;
    }
    return keys;
}

} // namespace

StartPicturesOrder ApplyStartPictures(std::vector<std::string>& keys, std::string_view listed, bool strict) {
    StartPicturesOrder result;
    std::vector<std::string> front;
    // Works on a copy, so an early return leaves the caller's keys as they were.
    std::vector<std::string> rest = keys;
    for (const std::string& key : SplitKeys(listed)) {
        // Searching what is left means a key listed twice is missing the second time. Keys a, b, c
        // with "c,a" become c, a, b; a strict "c,c" fails on c.
        auto it = std::find(rest.begin(), rest.end(), key);
        if (it == rest.end()) {
            if (strict) {
                result.missingKey = key;
                return result;
            }
            continue;
        }
        front.push_back(std::move(*it));
        // The slot was just moved from and must go at once; erase keeps the others in order.
        rest.erase(it);
    }
    front.insert(front.end(), std::make_move_iterator(rest.begin()), std::make_move_iterator(rest.end()));
    keys = std::move(front);
    result.applied = true;
    return result;
}

StartPicturesSource StartPicturesFor(const GameConfig& config, const std::string& categoryId) {
    if (categoryId == "food") {
        return {config.GetFoodStartPictures(), config.GetFoodStartPicturesDefault()};
    }
    if (categoryId == "NewImages") {
        return {config.GetNewStartPictures(), config.GetNewStartPicturesDefault()};
    }
    if (categoryId == "Populars") {
        return {config.GetPopularStartPictures(), config.GetPopularStartPicturesDefault()};
    }
    // From here on some ids and getters differ in name: "fantazy" reads the Faerie lists, "ocean"
    // UnderWater and "animals" WildLife.
    if (categoryId == "fantazy") {
        return {config.GetFaerieStartPictures(), config.GetFaerieStartPicturesDefault()};
    }
    if (categoryId == "ocean") {
        return {config.GetUnderWaterStartPictures(), config.GetUnderWaterStartPicturesDefault()};
    }
    if (categoryId == "flowers") {
        return {config.GetFlowersStartPictures(), config.GetFlowersStartPicturesDefault()};
    }
    if (categoryId == "animals") {
        return {config.GetWildLifeStartPictures(), config.GetWildLifeStartPicturesDefault()};
    }
    return {};
}

void OrderStartPictures(std::vector<std::string>& keys, const std::string& categoryId,
                        const GameConfig& config) {
    const StartPicturesSource source = StartPicturesFor(config, categoryId);
    if (!source.remote.empty()) {
        const StartPicturesOrder strict = ApplyStartPictures(keys, source.remote, true);
        if (strict.applied) {
            return;
        }
        DebugManager::Log("[start_pictures] error in category " + categoryId + " with 1st error id " +
                          strict.missingKey);
        AnalyticsManager::LogLibraryOrderLoadingError();
    }
    // An empty fallback keeps the given order.
    ApplyStartPictures(keys, source.fallback, false);
}
