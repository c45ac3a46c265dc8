#pragma once

#include "core/enums/GameEnums.h"
#include "core/models/UserDataModel.h"
#include "engine/base/DateTime.h"

#include <optional>
#include <vector>

namespace engine {
class Random;
}
class GameConfig;

// The rules of the free unlimited-booster periods: when a completed picture earns one, and which
// kinds for how long a grant gives.
namespace UnlimBoostersRules {

struct Eligibility {
    bool eligible = false;
    // The completed-picture counter changed (the caller saves its file).
    bool counted = false;
};

// Counts one completed picture towards the next period (none while every listed kind runs one):
// the first period after "unlim_boosters_complete_image_first" pictures, later ones after
// "unlim_boosters_complete_image_repeat" pictures each with "unlim_boosters_probability_repeat".
Eligibility Check(UserDataModel::MagicItemsUnlimModel& unlim, const GameConfig& config,
                  engine::Random& random);

struct Grant {
    std::vector<GameEnums::Symboltems> kinds;
    int minutes = 0;
};

// Grants a period: the counter starts again, kinds already running one are left out, a larger weight
// makes a kind more likely to be left out (one always stays), and the duration is drawn by weight.
// Each granted kind's end (UTC) is written into `unlim`. Nothing is granted (nullopt) when no kind is
// left or the drawn duration is not positive.
std::optional<Grant> Activate(UserDataModel::MagicItemsUnlimModel& unlim, const GameConfig& config,
                              engine::Random& random, engine::DateTime nowUtc);

} // namespace UnlimBoostersRules
