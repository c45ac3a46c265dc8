/*
 * Decides when finished pictures earn an unlimited period and which kinds it covers. Check
 * advances a counter in the saved model and compares it with a first or a repeat threshold;
 * Activate resets that counter, narrows the configured kinds by chance and writes their end time.
 * Both change the model in memory and leave saving to the caller.
 */
#include "colouring/boosters/UnlimBoostersRules.h"

#include "core/config/GameConfig.h"
#include "engine/base/OrderedMap.h"
#include "engine/base/Random.h"
#include "engine/base/TimeSpan.h"

#include <limits>

namespace UnlimBoostersRules {

Eligibility Check(UserDataModel::MagicItemsUnlimModel& unlim, const GameConfig& config,
                  engine::Random& random) {
    const engine::OrderedMap<GameEnums::Symboltems, int> listed = config.GetUnlimBoosters();
    // Returning before the count means that pictures finished during an active period do not bring
    // the next one closer.
    if (unlim.UnlimActive(static_cast<int>(listed.Count()))) {
        return {};
    }
    const auto count = [&unlim] {
        // Stops at the type's maximum, as one more step would overflow.
        if (unlim.ImagesCheckCount < std::numeric_limits<std::int32_t>::max()) {
            ++unlim.ImagesCheckCount;
        }
    };
    const int first = config.GetUnlimBoostersCompleteImagesFirst();
    if (!unlim.FistUnlimActivate && first > 0) {
        count();
        // With a first threshold of 3, the third picture is the first to qualify. The counter is
        // not reset here, so later pictures qualify too until Activate runs.
        return {unlim.ImagesCheckCount >= first, true};
    }
    const int repeat = config.GetUnlimBoostersCompleteImagesRepeat();
    if (repeat > 0) {
        count();
        if (unlim.ImagesCheckCount >= repeat) {
            // Past the threshold each further picture draws again, because a failed draw leaves
            // the counter as it is.
            return {random.Value() <= config.GetUnlimBoostersProbabilityRepeat(), true};
        }
        return {false, true};
    }
    return {};
}

std::optional<Grant> Activate(UserDataModel::MagicItemsUnlimModel& unlim, const GameConfig& config,
                              engine::Random& random, engine::DateTime nowUtc) {
    // Both fields change before anything can fail, so a call that grants nothing still restarts
    // the count and ends the first-time phase.
    unlim.FistUnlimActivate = true;
    unlim.ImagesCheckCount = 0;
    engine::OrderedMap<GameEnums::Symboltems, int> pool = config.GetUnlimBoosters();
    std::int64_t sum = 0;
    for (const auto& [kind, weight] : pool) {
        sum += weight;
    }
    // Collected first and removed afterwards, so the map is not changed while it is being walked.
    std::vector<GameEnums::Symboltems> running;
    for (const auto& [kind, weight] : pool) {
        if (unlim.UnlimActive(kind)) {
            running.push_back(kind);
        }
    }
    for (GameEnums::Symboltems kind : running) {
        pool.Remove(kind);
    }
    // With no weight at all there is nothing to draw from: every kind stays.
    if (sum > 0 && sum <= std::numeric_limits<int>::max()) {
        const std::vector<std::pair<GameEnums::Symboltems, int>> entries(pool.begin(), pool.end());
        for (const auto& [kind, weight] : entries) {
            if (pool.Count() <= 1) {
                break;
            }
            // A draw below the weight removes the kind. With weights 30 and 70 a draw of 12 drops
            // the first, and the loop then stops because the last kind must stay.
            if (random.Range(0, static_cast<int>(sum)) < weight) {
                pool.Remove(kind);
            }
        }
    }
    if (pool.Count() == 0) {
        return std::nullopt;
    }
    const int minutes = config.GetUnlimBoostersTime(random);
    if (minutes <= 0) {
        return std::nullopt;
    }
    Grant grant;
    grant.minutes = minutes;
    // One end time is shared, so all granted kinds run out together.
    const engine::DateTime end = nowUtc + engine::TimeSpan::FromMinutes(minutes);
    for (const auto& [kind, weight] : pool) {
        unlim.MagicItems.Set(kind, end);
        grant.kinds.push_back(kind);
    }
    return grant;
}

} // namespace UnlimBoostersRules
