#pragma once

#include "core/enums/GameEnums.h"
#include "engine/base/DateTime.h"
#include "engine/base/OrderedMap.h"

#include <cstdint>
#include <vector>

namespace engine {
class Random;
}

// When the daily reward is due and what it gives.
namespace DailyRewardRules {

enum class Due {
    // Rewarded today already, or not yet the configured time of the day after.
    No,
    // Never rewarded: today is stamped and the first reward comes the next day.
    FirstDay,
    // The reward is due: today is stamped.
    Yes,
};

// `lastReward`: the local midnight (in UTC) of the day of the last reward, the minimum date for
// never; `todayUtc`: today's local midnight in UTC; `rewardMinutes`: the time of day from which the
// next day's reward is due. Stamps `lastReward` with today for FirstDay and Yes.
Due CheckDue(engine::DateTime& lastReward, engine::DateTime todayUtc, engine::DateTime nowUtc,
             int rewardMinutes);

struct DrawLimits {
    // Kinds drawn with an amount in [minCount, maxCount] (a positive amount is granted).
    int minBoosters = 0;
    // Up to this many kinds in all; the ones past minBoosters get an amount in [-maxCount, maxCount].
    int maxBoosters = 0;
    int minCount = 0;
    int maxCount = 0;
};

// Draws the reward from the kinds' weights: each pick takes a kind with its weight's share of the
// weights still in the pool, and a picked kind leaves the pool. Kinds of weight 0 are never picked;
// with no weight left nothing more is drawn. Only positive amounts are in the result.
engine::OrderedMap<GameEnums::Symboltems, std::uint32_t>
Draw(const engine::OrderedMap<GameEnums::Symboltems, int>& weights, const DrawLimits& limits,
     engine::Random& random);

// The entry of `weights` whose share [start, start + weight) holds `d`, `d` drawn from [0, sum of the
// weights): each entry is picked with its weight's share, one of weight 0 never; -1 when none holds it.
int PickIndex(const std::vector<int>& weights, std::int64_t d);

} // namespace DailyRewardRules
