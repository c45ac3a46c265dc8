/*
 * Decides whether a daily reward is due and draws what it holds. CheckDue compares the dates and
 * stamps the day; Draw picks kinds one at a time through PickIndex and gives each an amount from
 * DrawInclusive, taking its numbers from the generator the caller passes in.
 */
#include "colouring/dailyreward/DailyRewardRules.h"

#include "engine/base/Random.h"
#include "engine/base/TimeSpan.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace DailyRewardRules {

namespace {

// Uniform in [lo, hi] with both ends included, whatever their order.
std::int64_t DrawInclusive(engine::Random& random, std::int64_t lo, std::int64_t hi) {
    if (lo > hi) {
        std::swap(lo, hi);
    }
    const std::uint64_t span = static_cast<std::uint64_t>(hi - lo) + 1;
    if (span <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
        return lo + random.Range(0, static_cast<int>(span));
    }
    // Ranges too wide for an int join two 32-bit numbers: with m = 2147483647, the range [-m, m]
    // in Draw has 4294967295 values.
    const std::uint64_t wide = (static_cast<std::uint64_t>(random.NextUInt()) << 32) | random.NextUInt();
    return lo + static_cast<std::int64_t>(wide % span);
}

// `bound` must be positive: with 0 the ends would be 0 and -1, which DrawInclusive swaps, so -1
// could come out. Draw stops before this when the weights sum to 0.
std::int64_t DrawBelow(engine::Random& random, std::int64_t bound) {
    return DrawInclusive(random, 0, bound - 1);
}

struct Entry {
    GameEnums::Symboltems kind;
    int weight;
};

} // namespace

Due CheckDue(engine::DateTime& lastReward, engine::DateTime todayUtc, engine::DateTime nowUtc,
             int rewardMinutes) {
    if (lastReward >= todayUtc) {
        return Due::No;
    }
    // Tested before the due time is worked out: the minimum date plus a day lies far in the past,
    // so a new player would otherwise be rewarded at once.
    if (lastReward == engine::DateTime::MinValue()) {
        lastReward = todayUtc;
        return Due::FirstDay;
    }
    // With 600 minutes, a reward stamped on Monday is next due on Tuesday at 10:00; a check at
    // 09:59 leaves the stamp alone. After several missed days a single reward comes, since the
    // stamp jumps to today.
    const engine::DateTime due =
        lastReward + engine::TimeSpan::FromDays(1) + engine::TimeSpan::FromMinutes(rewardMinutes);
    if (due > nowUtc) {
        return Due::No;
    }
    lastReward = todayUtc;
    return Due::Yes;
}

// Takes each passed weight off `d`: with {0, 10, 30} and d = 15, the first two are passed, 5 is
// left and index 2 is returned. Negative weights count as 0, as they do in the sum Draw makes.
int PickIndex(const std::vector<int>& weights, std::int64_t d) {
    for (std::size_t i = 0; i < weights.size(); ++i) {
        const std::int64_t weight = std::max(weights[i], 0);
        if (d < weight) {
            return static_cast<int>(i);
        }
        d -= weight;
    }
    return -1;
}

engine::OrderedMap<GameEnums::Symboltems, std::uint32_t>
Draw(const engine::OrderedMap<GameEnums::Symboltems, int>& weights, const DrawLimits& limits,
     engine::Random& random) {
    std::vector<Entry> pool;
    for (const auto& [kind, weight] : weights) {
        pool.push_back({kind, weight});
    }
    // Ascending weight; equal weights keep the table's order.
    std::stable_sort(pool.begin(), pool.end(),
                     [](const Entry& a, const Entry& b) { return a.weight < b.weight; });

    engine::OrderedMap<GameEnums::Symboltems, std::uint32_t> result;
    // Takes one kind out of the pool by weight; false when no weight is left to draw from.
    const auto pick = [&pool, &random](GameEnums::Symboltems& kind) {
        std::vector<int> shares;
        std::int64_t sum = 0;
        for (const Entry& entry : pool) {
            shares.push_back(entry.weight);
            sum += std::max(entry.weight, 0);
        }
        if (sum <= 0) {
            return false;
        }
        const int index = PickIndex(shares, DrawBelow(random, sum));
        if (index < 0) {
            return false;
        }
        kind = pool[static_cast<std::size_t>(index)].kind;
        // Taking the kind out changes the odds of the rest: of 10, 30 and 60, once 60 is gone, 10
        // has a share of 10 in 40.
        pool.erase(pool.begin() + index);
        return true;
    };
    const auto grant = [&result](GameEnums::Symboltems kind, std::int64_t amount) {
        if (amount > 0) {
            result.Set(kind, static_cast<std::uint32_t>(
                                 std::min<std::int64_t>(amount, std::numeric_limits<std::uint32_t>::max())));
        }
    };
    int i = 0;
    for (; i < limits.minBoosters && !pool.empty(); ++i) {
        GameEnums::Symboltems kind{};
        if (!pick(kind)) {
            return result;
        }
        grant(kind, DrawInclusive(random, limits.minCount, limits.maxCount));
    }
    for (i = std::max(limits.minBoosters, 0); i < limits.maxBoosters && !pool.empty(); ++i) {
        GameEnums::Symboltems kind{};
        if (!pick(kind)) {
            return result;
        }
        // A negative remote count grants nothing rather than its mirror image.
        const std::int64_t m = std::max(limits.maxCount, 0);
        // An amount of 0 or below grants nothing, yet uses up the kind and the slot: with maxCount
        // 3, three of the seven values from -3 to 3 grant something.
        grant(kind, DrawInclusive(random, -m, m));
    }
    return result;
}

} // namespace DailyRewardRules
