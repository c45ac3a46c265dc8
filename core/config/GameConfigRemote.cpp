// The remote-value getters of GameConfig: generic accessors over the live table and every typed getter
// with its key, parse rule and code default.
#include "core/config/GameConfig.h"
#include "core/config/RemoteValueFormats.h"
#include "core/debug/DebugManager.h"
#include "engine/base/Random.h"
#include "engine/platform/SystemInfo.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <system_error>

using RC = GameEnums::RemoteConfigs;

namespace {

// Converts the whole of digits or gives nullopt; T sets the accepted range. As a std::uint8_t
// "255" gives 255, while "256" overflows and gives nullopt, as empty text does.
template <class T>
std::optional<T> ParseDigits(std::string_view digits) {
    T value{};
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops at the first character it cannot use and still reports success, so the end
    // pointer is compared as well: "12a" must not pass as 12.
    if (ec != std::errc{} || ptr != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

// Uniform in [0, bound) for bounds beyond the int range of Random::Range.
std::int64_t DrawBelow(engine::Random& random, std::int64_t bound) {
    // The cast to int below is exact only because of this test; larger bounds take the 64-bit
    // path.
    if (bound <= std::numeric_limits<int>::max()) {
        return random.Range(0, static_cast<int>(bound));
    }
    // Two draws fill the upper and lower 32 bits, so that the remainder below can reach values
    // beyond what a single draw holds.
    const std::uint64_t wide = (static_cast<std::uint64_t>(random.NextUInt()) << 32) | random.NextUInt();
    // The bound has to be above zero here, or the remainder is undefined; DrawUnlimBoostersTime
    // returns early on a sum of 0 for that reason.
    return static_cast<std::int64_t>(wide % static_cast<std::uint64_t>(bound));
}

} // namespace

// A key without an entry and a key with an empty value are treated alike: both give defaultValue.
// Callers that pass "" therefore cannot tell the two apart. The result is a copy, so a later
// SetRemoteConfigValue does not affect it.
std::string GameConfig::GetRemoteConfigValue(RC key, std::string_view defaultValue) const {
    const std::string* value = RemoteConfigs.Find(key);
    if (value == nullptr || value->empty()) {
        return std::string(defaultValue);
    }
    return *value;
}

// Typed read with the same rule for absent and empty values. An int goes through
// ParseConverterInteger, so "0x1F" and "#1F" both give 31; a float goes through ParseDecimal. Text
// that does not convert is logged as a warning and gives defaultValue, so a bad remote value never
// reaches the caller.
template <RemoteValueType T>
T GameConfig::GetRemoteConfigValue(RC key, T defaultValue) const {
    const std::string* value = RemoteConfigs.Find(key);
    if (value == nullptr || value->empty()) {
        return defaultValue;
    }
    // Strings leave before the conversion step, which knows only integers and decimals; any
    // non-empty text is valid for them.
    if constexpr (std::same_as<T, std::string>) {
        return *value;
    } else {
        std::optional<T> converted;
        if constexpr (std::same_as<T, int>) {
            converted = RemoteValueFormats::ParseConverterInteger(*value);
        } else {
            converted = RemoteValueFormats::ParseDecimal(*value);
        }
        if (!converted) {
            DebugManager::LogWarningFormat("[GameConfig] Remote value {0} = \"{1}\" is not a valid {2}",
                                           GameEnums::GetName(key), *value,
                                           std::same_as<T, int> ? "integer" : "number");
            return defaultValue;
        }
        return *converted;
    }
}

// The template's body is visible only in this source file, so other sources link against these
// three instantiations. A further value type needs its own line here as well as a parse branch
// above.
template int GameConfig::GetRemoteConfigValue<int>(RC, int) const;
template float GameConfig::GetRemoteConfigValue<float>(RC, float) const;
template std::string GameConfig::GetRemoteConfigValue<std::string>(RC, std::string) const;

// Differs from GetRemoteConfigValue<int> in two ways: the text goes straight to ParseInteger,
// without the handling of hex prefixes, and text that fails to parse gives defaultValue without a
// warning. Swapping one for the other changes which remote values are accepted.
int GameConfig::GetRemoteConfigValueInt(RC key, int defaultValue) const {
    const std::string* value = RemoteConfigs.Find(key);
    if (value == nullptr || value->empty()) {
        return defaultValue;
    }
    return RemoteValueFormats::ParseInteger(*value).value_or(defaultValue);
}

// Parses with the NumberStyle::Any rules instead of the NumberStyle::Float rules of
// GetRemoteConfigValue<float>, and falls back to defaultValue without a log line.
float GameConfig::GetRemoteConfigValueFloat(RC key, float defaultValue) const {
    const std::string* value = RemoteConfigs.Find(key);
    if (value == nullptr || value->empty()) {
        return defaultValue;
    }
    return RemoteValueFormats::ParseAnyNumber(*value).value_or(defaultValue);
}

// Only the exact text "1" is true; "true", "yes" or " 1" are false. The default counts only for an
// absent or empty value, so with a default of true the text "yes" still gives false.
bool GameConfig::GetRemoteConfigBooleanValue(RC key, bool defaultValue) const {
    return GetRemoteConfigValue(key, defaultValue ? "1" : "0") == "1";
}

// Changes the live table only; RemoteConfigDefaults stays as loaded. Storing an empty string makes
// the getters answer with their code defaults again.
void GameConfig::SetRemoteConfigValue(RC key, std::string value) {
    RemoteConfigs.Set(key, std::move(value));
}

int GameConfig::CompleteImagesForUnlockMusic() const {
    return GetRemoteConfigValue<int>(RC::complete_images_for_unlock_music, 0);
}

int GameConfig::GetGameScreenColor() const {
    return GetRemoteConfigValue<int>(RC::game_screen_color_view, 0);
}

// Only screen color 1 selects the second color; every other number, and the 0 of a missing value,
// keeps the first.
engine::Color GameConfig::GetSymbolDisabledColor() const {
    return GetGameScreenColor() == 1 ? SymbolDisabledColor2 : SymbolDisabledColor;
}

// Without the remote flag set to "1" the answer is LOW whatever the machine has, and nothing is
// measured or stored. A flag that arrives later in the run therefore still takes effect on the
// next call.
GameEnums::DevicePower GameConfig::GetDevicePower() const {
    if (GetRemoteConfigValue(RC::check_device_power, "") != "1") {
        return GameEnums::DevicePower::LOW;
    }
    // The machine's memory does not change during a run: measured once, the flag read every time.
    if (_devicePower == GameEnums::DevicePower::NONE) {
        // Both limits are inclusive: 3500 gives HIGHT, 3000 and 2500 give MEDIUM, 2499 gives LOW.
        // None of the results is NONE, which stays reserved for "not measured yet".
        const int memory = engine::SystemInfo::systemMemorySize();
        _devicePower = memory >= 3500   ? GameEnums::DevicePower::HIGHT
                       : memory >= 2500 ? GameEnums::DevicePower::MEDIUM
                                        : GameEnums::DevicePower::LOW;
    }
    return _devicePower;
}

// The start-picture getters return the live text unparsed, and empty text when there is no live
// value. They do not fall back to the asset's list by themselves; that list comes from the
// matching getter ending in Default.
std::string GameConfig::GetPopularStartPictures() const {
    return GetRemoteConfigValue(RC::popular_start_pictures, "");
}
std::string GameConfig::GetNewStartPictures() const {
    return GetRemoteConfigValue(RC::new_start_pictures, "");
}
std::string GameConfig::GetWildLifeStartPictures() const {
    return GetRemoteConfigValue(RC::wild_life_start_pictures, "");
}
std::string GameConfig::GetFlowersStartPictures() const {
    return GetRemoteConfigValue(RC::flowers_start_pictures, "");
}
std::string GameConfig::GetUnderWaterStartPictures() const {
    return GetRemoteConfigValue(RC::under_water_start_pictures, "");
}
std::string GameConfig::GetFoodStartPictures() const {
    return GetRemoteConfigValue(RC::food_start_pictures, "");
}
std::string GameConfig::GetFaerieStartPictures() const {
    return GetRemoteConfigValue(RC::faerie_start_pictures, "");
}

// Looks in RemoteConfigDefaults, not in the live table, so remote updates do not alter the result.
// A missing entry is logged as an error and gives empty text; an entry that is present but empty
// is returned as it is, without a log line.
std::string GameConfig::RemoteDefaultList(RC key) const {
    if (const std::string* value = RemoteConfigDefaults.Find(key)) {
        return *value;
    }
    DebugManager::LogErrorFormat("[GameConfig] RemoteConfigDefaults has no entry for {0}",
                                 GameEnums::GetName(key));
    return {};
}

std::string GameConfig::GetPopularStartPicturesDefault() const {
    return RemoteDefaultList(RC::popular_start_pictures);
}
std::string GameConfig::GetNewStartPicturesDefault() const {
    return RemoteDefaultList(RC::new_start_pictures);
}
std::string GameConfig::GetWildLifeStartPicturesDefault() const {
    return RemoteDefaultList(RC::wild_life_start_pictures);
}
std::string GameConfig::GetFlowersStartPicturesDefault() const {
    return RemoteDefaultList(RC::flowers_start_pictures);
}
std::string GameConfig::GetUnderWaterStartPicturesDefault() const {
    return RemoteDefaultList(RC::under_water_start_pictures);
}
std::string GameConfig::GetFoodStartPicturesDefault() const {
    return RemoteDefaultList(RC::food_start_pictures);
}
std::string GameConfig::GetFaerieStartPicturesDefault() const {
    return RemoteDefaultList(RC::faerie_start_pictures);
}

std::string GameConfig::GetTestName() const {
    return GetRemoteConfigValue(RC::test_name, "");
}
std::string GameConfig::GetGroupName() const {
    return GetRemoteConfigValue(RC::group_name, "");
}
int GameConfig::GetInterDelay() const {
    return GetRemoteConfigValue<int>(RC::inter_delay, 45);
}
int GameConfig::GetInterSkip() const {
    return GetRemoteConfigValue<int>(RC::placements_skip_after_install, 3);
}
float GameConfig::GetPictureColoringAnimationDuration() const {
    return GetRemoteConfigValue<float>(RC::picture_coloring_animation_duration, 2.0f);
}
float GameConfig::GetPictureColoringAnimationDelay() const {
    return GetRemoteConfigValue<float>(RC::picture_coloring_animation_delay, 0.5f);
}
float GameConfig::GetRevenueThreshold() const {
    return GetRemoteConfigValue<float>(RC::revenue_threshold, 0.01f);
}
float GameConfig::GetAdsRevenueThreshold() const {
    return GetRemoteConfigValue<float>(RC::ads_revenue_threshold, 0.01f);
}
// The two reward getters use the silent integer read: malformed text gives 1 with no warning,
// unlike the getters built on GetRemoteConfigValue<int>.
int GameConfig::GetRewardBulbBoosters() const {
    return GetRemoteConfigValueInt(RC::reward_bulb_boosters, 1);
}
int GameConfig::GetRewardStickBoosters() const {
    return GetRemoteConfigValueInt(RC::reward_stick_boosters, 1);
}
bool GameConfig::HideCloseButtonInPremium() const {
    return GetRemoteConfigBooleanValue(RC::hide_close_button_in_premium_banner, false);
}

// During the tutorial the configured field decides and the remote value is not read at all, so
// remote changes cannot alter the tutorial.
float GameConfig::MagicAllInActivateCoef(bool tutorialActive) const {
    if (tutorialActive) {
        return TutorialMagicAllInActivateCoef;
    }
    return GetRemoteConfigValue<float>(RC::hat_booster_activate_percents, 0.0f);
}

int GameConfig::GetImageBeforeShowHatWindow() const {
    return GetRemoteConfigValue<int>(RC::images_before_show_hat_window, 0);
}

// Tests only whether the item is listed. The count is not parsed, so the answer is true even for a
// pair whose count GetCooldown would pass over.
bool GameConfig::CheckCooldown(GameEnums::Symboltems key) const {
    const std::string text = GetRemoteConfigValue(RC::cooldown_boosters, "");
    for (const auto& pair : RemoteValueFormats::FindItemPairs(text)) {
        auto item = ParseDigits<std::uint8_t>(pair.item);
        if (item && static_cast<GameEnums::Symboltems>(*item) == key) {
            return true;
        }
    }
    return false;
}

// Gives the count of the item's first pair that fits an int: "2-30,2-60" gives 30 for item 2. An
// oversized count is logged and the search goes on to later pairs. The result 0 can mean a count
// of 0 or an item that is not listed; CheckCooldown tells these apart.
int GameConfig::GetCooldown(GameEnums::Symboltems key) const {
    const std::string text = GetRemoteConfigValue(RC::cooldown_boosters, "");
    for (const auto& pair : RemoteValueFormats::FindItemPairs(text)) {
        auto item = ParseDigits<std::uint8_t>(pair.item);
        if (!item || static_cast<GameEnums::Symboltems>(*item) != key) {
            continue;
        }
        if (auto count = ParseDigits<int>(pair.count)) {
            return *count;
        }
        DebugManager::LogWarningFormat("[GameConfig] cooldown_boosters count {0} is out of range",
                                       pair.count);
    }
    return 0;
}

bool GameConfig::EnableNumbersColoring() const {
    return GetRemoteConfigBooleanValue(RC::enable_numbers_coloring, false);
}
bool GameConfig::EnableNumbersColoringDefault() const {
    return GetRemoteConfigBooleanValue(RC::enable_numbers_coloring_default, false);
}
bool GameConfig::EnableForceHardModeImages() const {
    return GetRemoteConfigBooleanValue(RC::enable_force_hardmode_images, false);
}

// Builds a map from text such as "1-5,2-3", here 1 -> 5 and 2 -> 3. Item numbers must fit a
// std::uint8_t, the width used for the cast to Symboltems, but are not checked against the enum's
// members. T sets the largest count accepted.
template <class T>
engine::OrderedMap<GameEnums::Symboltems, T> GameConfig::ReadItemList(RC key) const {
    engine::OrderedMap<GameEnums::Symboltems, T> items;
    // The pairs point into the text: it must outlive the loop.
    const std::string text = GetRemoteConfigValue(key, "");
    for (const auto& pair : RemoteValueFormats::FindItemPairs(text)) {
        auto item = ParseDigits<std::uint8_t>(pair.item);
        auto count = ParseDigits<T>(pair.count);
        // A pair that does not fit costs only itself: "300-2,4-1" logs the first, as 300 exceeds
        // 255, and still yields 4 -> 1.
        if (!item || !count) {
            DebugManager::LogWarningFormat("[GameConfig] {0}: pair {1}-{2} is out of range",
                                           GameEnums::GetName(key), pair.item, pair.count);
            continue;
        }
        // The first pair of an item wins.
        items.Add(static_cast<GameEnums::Symboltems>(*item), *count);
    }
    return items;
}

// Counts are unsigned here, so 3000000000 is kept; the lists read as int skip such a pair with a
// warning.
engine::OrderedMap<GameEnums::Symboltems, std::uint32_t> GameConfig::GetBoostersRewardedCount() const {
    return ReadItemList<std::uint32_t>(RC::boosters_rewarded_count);
}

// The result is in minutes after midnight: "9:30" gives 9 * 60 + 30 = 570. Text without a time
// gives 0, the same as "0:00". Passing the temporary string is fine because the result is a number
// and holds no view into it.
int GameConfig::GetDailyRewardTime() const {
    return RemoteValueFormats::FindTimeOfDay(GetRemoteConfigValue(RC::daily_reward_time, "")).value_or(0);
}

engine::OrderedMap<GameEnums::Symboltems, int> GameConfig::GetDailyRewardBoosters() const {
    return ReadItemList<int>(RC::daily_reward_boosters);
}

int GameConfig::GetDailyRewardMinBoosters() const {
    return GetRemoteConfigValue<int>(RC::daily_reward_min_boosters, 0);
}
int GameConfig::GetDailyRewardMaxBoosters() const {
    return GetRemoteConfigValue<int>(RC::daily_reward_max_boosters, 0);
}
int GameConfig::GetDailyRewardMinBoostersCount() const {
    return GetRemoteConfigValue<int>(RC::daily_reward_min_count, 0);
}
int GameConfig::GetDailyRewardMaxBoostersCount() const {
    return GetRemoteConfigValue<int>(RC::daily_reward_max_count, 0);
}

// Uses the wider NumberStyle::Any read, so text that fails to parse gives 0 without a warning.
float GameConfig::GetTapZoneSize() const {
    return GetRemoteConfigValueFloat(RC::tap_zone_size, 0.0f);
}

// Turns the empty text that stands for "no value" into nullopt, so a returned string is never
// empty.
std::optional<std::string> GameConfig::GetColoringPatternColors() const {
    std::string value = GetRemoteConfigValue<std::string>(RC::coloring_pattern_colors, std::string());
    if (value.empty()) {
        return std::nullopt;
    }
    return value;
}

engine::OrderedMap<GameEnums::Symboltems, int> GameConfig::GetUnlimBoosters() const {
    return ReadItemList<int>(RC::unlim_boosters);
}

// Reads "0:30-70,1:00-30" as 30 minutes with weight 70 and 60 minutes with weight 30. Weights are
// relative and need not add up to 100. Repeated times stay separate entries, and the text's order
// is kept.
std::vector<GameConfig::UnlimBoostersTime> GameConfig::GetUnlimBoostersTimes() const {
    std::vector<UnlimBoostersTime> entries;
    const std::string text = GetRemoteConfigValue(RC::unlim_boosters_time, "");
    for (const auto& entry : RemoteValueFormats::FindTimedWeights(text)) {
        auto weight = ParseDigits<int>(entry.weight);
        if (!weight) {
            DebugManager::LogWarningFormat("[GameConfig] unlim_boosters_time weight {0} is out of range",
                                           entry.weight);
            continue;
        }
        entries.push_back({entry.minutes, *weight});
    }
    return entries;
}

// Weighted draw of one entry's minutes. Entries are taken by value because they get sorted here.
// For 60 minutes at weight 30 and 30 minutes at weight 70 the sum is 100: r = 29 gives 60, while r
// = 30 leaves 0 after the subtraction and gives 30.
int GameConfig::DrawUnlimBoostersTime(std::vector<UnlimBoostersTime> entries, engine::Random& random) {
    // Summed in 64 bits because a few int weights can already exceed the int range.
    std::int64_t sum = 0;
    for (const UnlimBoostersTime& entry : entries) {
        sum += entry.Probability;
    }
    // Nothing to draw from: no entries, or only entries of weight 0.
    if (sum <= 0) {
        return 0;
    }
    // The order does not change the odds, only which r belongs to which entry. A stable sort keeps
    // equal weights in their given order, so the same r always picks the same entry.
    std::stable_sort(
        entries.begin(), entries.end(),
        [](const UnlimBoostersTime& a, const UnlimBoostersTime& b) { return a.Probability < b.Probability; });
    // r in [0, sum) lands in exactly one entry's share [start, start + weight); a weight of 0 has none.
    std::int64_t r = DrawBelow(random, sum);
    for (const UnlimBoostersTime& entry : entries) {
        if (r < entry.Probability) {
            return entry.Minutes;
        }
        // Makes r relative to the start of the next entry's share.
        r -= entry.Probability;
    }
    // Not reached while r is below the sum and no weight is negative; weights parsed from digit
    // runs never are.
    return 0;
}

int GameConfig::GetUnlimBoostersTime() const {
    return GetUnlimBoostersTime(engine::Random::Default());
}

// Parses the remote text and draws anew on each call, so two calls can give different times. A
// caller that shows a time and then grants it has to keep the first result.
int GameConfig::GetUnlimBoostersTime(engine::Random& random) const {
    return DrawUnlimBoostersTime(GetUnlimBoostersTimes(), random);
}

int GameConfig::GetUnlimBoostersCompleteImagesFirst() const {
    return GetRemoteConfigValue<int>(RC::unlim_boosters_complete_image_first, 0);
}
int GameConfig::GetUnlimBoostersCompleteImagesRepeat() const {
    return GetRemoteConfigValue<int>(RC::unlim_boosters_complete_image_repeat, 0);
}
float GameConfig::GetUnlimBoostersProbabilityRepeat() const {
    return GetRemoteConfigValue<float>(RC::unlim_boosters_probability_repeat, 0.0f);
}
