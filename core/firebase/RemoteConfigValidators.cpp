/*
 * Decides whether the text of a numeric remote value is usable and pairs each checked key with the
 * text that replaces a failing one. Build fills the table through AddInt and AddFloat, and All
 * hands it to RemoteConfigManager::GetRemoteConfig, which looks up each key after a fetch. A key
 * without an entry passes through unchecked.
 */
#include "core/firebase/RemoteConfigValidators.h"

#include "core/config/RemoteValueFormats.h"
#include "core/firebase/RemoteConfigValidator.h"

#include <cmath>
#include <string>

namespace RemoteConfigValidators {

bool IsNonNegativeInt(std::string_view text) {
    const std::optional<int> value = RemoteValueFormats::ParseInteger(text);
    return value && *value >= 0;
}

bool IsNonNegativeFloat(std::string_view text) {
    // Refused before parsing, so "1,5" fails whatever the parser would make of the comma.
    if (text.find(',') != std::string_view::npos) {
        return false;
    }
    // ParseAnyNumber gives only finite values: "NaN", "Infinity" and an overflow of the float range
    // are refused there, so a remote value can never turn a delay or a threshold into infinity.
    const std::optional<float> value = RemoteValueFormats::ParseAnyNumber(text);
    return value && std::isfinite(*value) && *value >= 0.0f;
}

namespace {

using Key = GameEnums::RemoteConfigs;

// Nothing compares value with text, so change both together: text is what GetRemoteConfig stores
// when the check fails, while value only feeds DefaultValue.
void AddInt(Table& table, Key key, int value, const char* text) {
    table.Set(key, std::make_unique<RemoteConfigValidator<int>>(value, text, IsNonNegativeInt));
}

void AddFloat(Table& table, Key key, float value, const char* text) {
    table.Set(key, std::make_unique<RemoteConfigValidator<float>>(value, text, IsNonNegativeFloat));
}

Table Build() {
    Table table;
    AddFloat(table, Key::tap_zone_size, 1.0f, "1");
    AddInt(table, Key::placements_skip_after_install, 3, "3");
    AddInt(table, Key::inter_delay, 45, "45");
    AddInt(table, Key::picture_coloring_animation_duration, 2, "2");
    AddInt(table, Key::reward_bulb_boosters, 3, "3");
    AddInt(table, Key::reward_stick_boosters, 3, "3");
    AddInt(table, Key::game_screen_color_view, 0, "0");
    AddInt(table, Key::rate_us_placement, 15, "15");
    AddFloat(table, Key::ads_revenue_threshold, 0.01f, "0.01");
    AddFloat(table, Key::picture_coloring_animation_delay, 0.5f, "0.5");
    AddFloat(table, Key::revenue_threshold, 0.01f, "0.01");
    return table;
}

} // namespace

const Table& All() {
    static const Table table = Build();
    return table;
}

} // namespace RemoteConfigValidators
