/*
 * Covers the typed getters that GameConfig puts over its table of remote texts. Tests write a
 * text, or remove the key, and then check what the getter makes of it: a flag, a number, a time,
 * an item table or a weighted random draw. Missing, empty and unreadable texts lead to a default
 * or an empty result rather than an error. Most state lives in the fixture's config, but the
 * tutorial query, the measured device power and the default random generator are shared statics,
 * so tests that use them set or reset them explicitly.
 */
#include "ConfigTestEnvironment.h"
#include "core/config/GameConfig.h"
#include "engine/base/Random.h"
#include "engine/platform/SystemInfo.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using RC = GameEnums::RemoteConfigs;
using Item = GameEnums::Symboltems;

class GameConfigRemoteTest : public ConfigTest {
protected:
    // nullopt: the key is missing from the live table.
    void Store(RC key, std::optional<std::string> value) {
        // An empty text is stored as a real entry. Only nullopt removes the key, which lets a test
        // tell the two situations apart.
        if (value) {
            config.SetRemoteConfigValue(key, *value);
        } else {
            config.RemoteConfigs.Remove(key);
        }
    }

    GameConfig config;
};

// No stored text stands for a key absent from the table; expected holds the getter's result after
// its conversion to text.
struct Case {
    std::optional<std::string> stored;
    std::string expected;
};

// Runs one getter over stored texts; results are compared as text so one table serves every type.
void ExpectTable(GameConfig& config, RC key, const std::vector<Case>& cases,
                 const std::function<std::string(const GameConfig&)>& getter) {
    // Each case overwrites or removes the entry left by the one before, so cases do not affect
    // each other. The last one stays in the config after the function returns.
    for (const Case& c : cases) {
        if (c.stored) {
            config.SetRemoteConfigValue(key, *c.stored);
        } else {
            config.RemoteConfigs.Remove(key);
        }
        EXPECT_EQ(getter(config), c.expected)
            << GameEnums::GetName(key) << " = "
            << (c.stored ? '"' + *c.stored + '"' : std::string("(missing)"));
    }
}

// Expected and actual floats both pass through this one formatter, so a test never has to spell
// out how a float is printed.
std::string Text(float value) {
    return testing::PrintToString(value);
}

TEST_F(GameConfigRemoteTest, Booleans) {
    // Exactly "1" means true: nothing is trimmed and no other spelling counts. The expected texts
    // are "0" and "1" because std::to_string turns a bool into an int.
    const std::vector<Case> cases = {{std::nullopt, "0"}, {"", "0"},    {"1", "1"},  {"0", "0"},
                                     {"true", "0"},       {"yes", "0"}, {" 1", "0"}, {"1.0", "0"}};
    ExpectTable(config, RC::enable_numbers_coloring, cases,
                [](const GameConfig& c) { return std::to_string(c.EnableNumbersColoring()); });
    ExpectTable(config, RC::hide_close_button_in_premium_banner, cases,
                [](const GameConfig& c) { return std::to_string(c.HideCloseButtonInPremium()); });
    // A default of true survives a missing or empty text only.
    ExpectTable(config, RC::disable_video_record, {{std::nullopt, "1"}, {"", "1"}, {"0", "0"}, {"no", "0"}},
                [](const GameConfig& c) {
                    // Any other non-empty text is a definite false, so "no" gives 0 even though
                    // the default is true.
                    return std::to_string(c.GetRemoteConfigBooleanValue(RC::disable_video_record, true));
                });
}

TEST_F(GameConfigRemoteTest, Integers) {
    // The converter form also reads hexadecimal; the plain integer form does not.
    ExpectTable(config, RC::inter_delay,
                {{std::nullopt, "45"},
                 {"", "45"},
                 {"30", "30"},
                 {" 30 ", "30"},
                 {"-5", "-5"},
                 {"3.5", "45"},
                 {"abc", "45"},
                 {"0x1E", "30"},
                 {"99999999999", "45"}},
                [](const GameConfig& c) { return std::to_string(c.GetInterDelay()); });
    // Here "0x1E" gives the default 1 instead of 30, while a leading plus sign is accepted.
    ExpectTable(config, RC::reward_bulb_boosters,
                {{std::nullopt, "1"}, {"", "1"}, {"5", "5"}, {"+2", "2"}, {"0x1E", "1"}, {"2.0", "1"}},
                [](const GameConfig& c) { return std::to_string(c.GetRewardBulbBoosters()); });
    // Nothing was stored for these keys. The first getter brings its own default of 3, the second
    // returns the one passed in.
    EXPECT_EQ(config.GetInterSkip(), 3);
    EXPECT_EQ(config.GetRemoteConfigValueInt(RC::rate_us_placement, 15), 15);
}

TEST_F(GameConfigRemoteTest, Decimals) {
    // The generic form accepts "." only; the any-style form takes "," as a group separator.
    ExpectTable(config, RC::picture_coloring_animation_duration,
                {{std::nullopt, Text(2.0f)},
                 {"", Text(2.0f)},
                 {"1.5", Text(1.5f)},
                 {"1,5", Text(2.0f)},
                 {"1e-1", Text(0.1f)},
                 {"abc", Text(2.0f)},
                 {"NaN", Text(2.0f)}},
                [](const GameConfig& c) { return Text(c.GetPictureColoringAnimationDuration()); });
    // The comma is dropped as a group separator, which turns "1,5" into 15.
    ExpectTable(config, RC::tap_zone_size,
                {{std::nullopt, Text(0.0f)}, {"1,5", Text(15.0f)}, {"1.5", Text(1.5f)}, {"x", Text(0.0f)}},
                [](const GameConfig& c) { return Text(c.GetTapZoneSize()); });
    EXPECT_FLOAT_EQ(config.GetPictureColoringAnimationDelay(), 0.5f);
    EXPECT_FLOAT_EQ(config.GetRevenueThreshold(), 0.01f);
    EXPECT_FLOAT_EQ(config.GetAdsRevenueThreshold(), 0.01f);
}

TEST_F(GameConfigRemoteTest, TextsAndTheirDefaults) {
    EXPECT_EQ(config.GetTestName(), "");
    Store(RC::test_name, "ab");
    EXPECT_EQ(config.GetTestName(), "ab");
    EXPECT_EQ(config.GetRemoteConfigValue(RC::mail_support, "fallback"), "fallback");
    Store(RC::mail_support, "");
    EXPECT_EQ(config.GetRemoteConfigValue(RC::mail_support, "fallback"), "fallback");

    // This getter reports a missing or empty text as nullopt instead of a default text, so the
    // caller can tell that no colours were configured.
    EXPECT_EQ(config.GetColoringPatternColors(), std::nullopt);
    Store(RC::coloring_pattern_colors, "");
    EXPECT_EQ(config.GetColoringPatternColors(), std::nullopt);
    Store(RC::coloring_pattern_colors, "#fff,#000");
    EXPECT_EQ(config.GetColoringPatternColors(), "#fff,#000");
}

TEST_F(GameConfigRemoteTest, DefaultListsNeverFailOnAMissingEntry) {
    const std::vector<std::string (GameConfig::*)() const> getters = {
        &GameConfig::GetPopularStartPicturesDefault,    &GameConfig::GetNewStartPicturesDefault,
        &GameConfig::GetWildLifeStartPicturesDefault,   &GameConfig::GetFlowersStartPicturesDefault,
        &GameConfig::GetUnderWaterStartPicturesDefault, &GameConfig::GetFoodStartPicturesDefault,
        &GameConfig::GetFaerieStartPicturesDefault};
    // No entry has been set yet, so each getter has to answer with an empty text.
    for (auto getter : getters) {
        EXPECT_EQ((config.*getter)(), "");
    }
    // The two tables are independent: the Default getter reads RemoteConfigDefaults and ignores
    // the live value "c" for the same key.
    config.RemoteConfigDefaults.Set(RC::food_start_pictures, "a,b");
    config.SetRemoteConfigValue(RC::food_start_pictures, "c");
    EXPECT_EQ(config.GetFoodStartPicturesDefault(), "a,b");
    EXPECT_EQ(config.GetFoodStartPictures(), "c");
}

TEST_F(GameConfigRemoteTest, ItemListsKeepTheFirstPairOfEachItem) {
    // Each pair is an item number and a count. Item 1 is MagicWand and item 3 is Hint; the later
    // 1-9 does not replace the 5 already read for item 1.
    Store(RC::unlim_boosters, "1-5 3-2 1-9");
    auto unlim = config.GetUnlimBoosters();
    EXPECT_EQ(unlim.Keys(), (std::vector<Item>{Item::MagicWand, Item::Hint}));
    EXPECT_EQ(unlim.GetValueOrDefault(Item::MagicWand), 5);
    EXPECT_EQ(unlim.GetValueOrDefault(Item::Hint), 2);

    // Commas separate pairs just as spaces do above and semicolons do below. Item 2 is AllIn.
    Store(RC::boosters_rewarded_count, "1-3,2-1");
    auto rewarded = config.GetBoostersRewardedCount();
    EXPECT_EQ(rewarded.Keys(), (std::vector<Item>{Item::MagicWand, Item::AllIn}));
    EXPECT_EQ(rewarded.GetValueOrDefault(Item::AllIn), 1u);
    Store(RC::boosters_rewarded_count, "none");
    // A text without a single pair gives an empty table, not an error.
    EXPECT_TRUE(config.GetBoostersRewardedCount().Empty());
    // Counts up to the unsigned 32-bit limit fit this table only.
    Store(RC::boosters_rewarded_count, "0-4294967295 1-4294967296");
    // 4294967295 is the largest unsigned 32-bit number and stays with item 0. The count for item 1
    // is one higher, so that pair is dropped instead of wrapping to 0.
    rewarded = config.GetBoostersRewardedCount();
    EXPECT_EQ(rewarded.Count(), 1u);
    EXPECT_EQ(rewarded.GetValueOrDefault(Item::Symbol), 4294967295u);

    // Out-of-range pairs are skipped, the others still read; an item number naming no member is kept.
    Store(RC::daily_reward_boosters, "300-1;1-99999999999;2-4;7-1");
    auto daily = config.GetDailyRewardBoosters();
    // 300-1 fails on its item number and 1-99999999999 on its count. What remains is 2-4 and 7-1,
    // in text order.
    EXPECT_EQ(daily.Keys(), (std::vector<Item>{Item::AllIn, static_cast<Item>(7)}));
    Store(RC::daily_reward_boosters, std::nullopt);
    EXPECT_TRUE(config.GetDailyRewardBoosters().Empty());
}

TEST_F(GameConfigRemoteTest, Cooldowns) {
    // Hint, item 3, appears twice and keeps the first value, 60. AllIn, item 2, is not listed,
    // which means no cooldown: CheckCooldown says false and GetCooldown gives 0.
    Store(RC::cooldown_boosters, "1-30;3-60;3-90");
    EXPECT_EQ(config.GetCooldown(Item::Hint), 60);
    EXPECT_EQ(config.GetCooldown(Item::MagicWand), 30);
    EXPECT_TRUE(config.CheckCooldown(Item::Hint));
    EXPECT_FALSE(config.CheckCooldown(Item::AllIn));
    EXPECT_EQ(config.GetCooldown(Item::AllIn), 0);
    Store(RC::cooldown_boosters, std::nullopt);
    // Without the key, every item behaves like an unlisted one.
    EXPECT_FALSE(config.CheckCooldown(Item::Hint));
    EXPECT_EQ(config.GetCooldown(Item::Hint), 0);
}

TEST_F(GameConfigRemoteTest, DailyRewardTime) {
    // Hours times 60 plus minutes: "19:05" is 19 * 60 + 5 = 1145. "24:00" is accepted as 1440, and
    // a text that is no time gives 0, the same as midnight.
    ExpectTable(config, RC::daily_reward_time,
                {{"19:05", "1145"},
                 {"9:05", "545"},
                 {"24:00", "1440"},
                 {"", "0"},
                 {std::nullopt, "0"},
                 {"noon", "0"}},
                [](const GameConfig& c) { return std::to_string(c.GetDailyRewardTime()); });
}

TEST_F(GameConfigRemoteTest, SymbolDisabledColorFollowsTheScreenColourView) {
    config.SymbolDisabledColor = engine::Color::White();
    config.SymbolDisabledColor2 = engine::Color::Red();
    // No view is stored yet, which selects the first colour. Only "1" switches to the second; the
    // unknown "2" falls back to the first.
    EXPECT_EQ(config.GetSymbolDisabledColor(), engine::Color::White());
    Store(RC::game_screen_color_view, "1");
    EXPECT_EQ(config.GetSymbolDisabledColor(), engine::Color::Red());
    Store(RC::game_screen_color_view, "2");
    EXPECT_EQ(config.GetSymbolDisabledColor(), engine::Color::White());
}

TEST_F(GameConfigRemoteTest, MagicAllInCoefficientInAndOutOfTheTutorial) {
    config.TutorialMagicAllInActivateCoef = 0.5f;
    Store(RC::hat_booster_activate_percents, "0.3");
    EXPECT_FLOAT_EQ(config.MagicAllInActivateCoef(), 0.3f);
    // The query belongs to the class, not to this config. While it answers true, the tutorial
    // field 0.5 hides the remote 0.3.
    GameConfig::SetTutorialActiveQuery([] { return true; });
    EXPECT_FLOAT_EQ(config.MagicAllInActivateCoef(), 0.5f);
    GameConfig::SetTutorialActiveQuery([] { return false; });
    Store(RC::hat_booster_activate_percents, std::nullopt);
    // Outside the tutorial a missing remote value means 0; the tutorial field does not serve as
    // its default.
    EXPECT_FLOAT_EQ(config.MagicAllInActivateCoef(), 0.0f);
}

TEST_F(GameConfigRemoteTest, DevicePowerIsMeasuredOncePerRun) {
    engine::SystemInfo::SetSystemMemorySize(3000);
    // The flag is not set, so the answer is LOW whatever the memory size. "true" does not switch
    // it on either, since flags accept only "1".
    EXPECT_EQ(config.GetDevicePower(), GameEnums::DevicePower::LOW);
    Store(RC::check_device_power, "true");
    EXPECT_EQ(config.GetDevicePower(), GameEnums::DevicePower::LOW);
    Store(RC::check_device_power, "1");
    EXPECT_EQ(config.GetDevicePower(), GameEnums::DevicePower::MEDIUM);
    engine::SystemInfo::SetSystemMemorySize(8000);
    // The class found for 3000 is kept, so the larger memory size has no effect until the static
    // state is reset.
    EXPECT_EQ(config.GetDevicePower(), GameEnums::DevicePower::MEDIUM);
    // The flag is read on every call.
    Store(RC::check_device_power, "0");
    EXPECT_EQ(config.GetDevicePower(), GameEnums::DevicePower::LOW);

    // Both limits are inclusive: 3500 already counts as HIGHT and 2500 as MEDIUM.
    const std::pair<int, GameEnums::DevicePower> classes[] = {{3500, GameEnums::DevicePower::HIGHT},
                                                              {3499, GameEnums::DevicePower::MEDIUM},
                                                              {2500, GameEnums::DevicePower::MEDIUM},
                                                              {2499, GameEnums::DevicePower::LOW}};
    Store(RC::check_device_power, "1");
    for (const auto& [memory, expected] : classes) {
        // Without this reset every pass would return the class measured first. The flag stored
        // above survives it, because it lives in the config object.
        GameConfig::ResetStaticState();
        engine::SystemInfo::SetSystemMemorySize(memory);
        EXPECT_EQ(config.GetDevicePower(), expected) << memory;
    }
}

// Draws many times with a fixed seed and counts the minutes drawn.
std::map<int, int> Draw(const GameConfig& config, int draws, std::uint32_t seed = 20240601) {
    // A local generator makes each run repeat the same draws and leaves the shared default
    // generator alone.
    engine::Random random(seed);
    std::map<int, int> counts;
    for (int i = 0; i < draws; ++i) {
        // A minute value seen for the first time starts at 0, so minutes that were never drawn
        // have no entry in the map.
        ++counts[config.GetUnlimBoostersTime(random)];
    }
    return counts;
}

TEST_F(GameConfigRemoteTest, UnlimitedPeriodDrawFollowsTheWeights) {
    const int draws = 100000;
    // An entry is a period and its weight. The weights add up to 1 + 3 + 0 + 6 = 10, so 30 minutes
    // should come up in 1 of 10 draws, 60 in 3 and 10 in 6.
    Store(RC::unlim_boosters_time, "0:30-1;1:00-3;2:00-0;0:10-6");
    auto counts = Draw(config, draws);
    EXPECT_EQ(counts.count(120), 0u) << "a weight of 0 was drawn";
    // 0 is the answer for having nothing to draw, so it must not appear while positive weights
    // exist.
    EXPECT_EQ(counts.count(0), 0u);
    // For 100000 draws at 0.5 the standard deviation is about 0.0016, so the tolerance of 0.01
    // leaves ample room. The cast to double avoids integer division.
    EXPECT_NEAR(counts[30] / double(draws), 0.1, 0.01);
    EXPECT_NEAR(counts[60] / double(draws), 0.3, 0.01);
    EXPECT_NEAR(counts[10] / double(draws), 0.6, 0.01);

    // Two equal weights: both entries are drawn, about equally often.
    Store(RC::unlim_boosters_time, "0:30-1;1:00-1");
    counts = Draw(config, draws);
    EXPECT_NEAR(counts[30] / double(draws), 0.5, 0.01);
    EXPECT_NEAR(counts[60] / double(draws), 0.5, 0.01);

    // Weights whose sum exceeds the int range still split evenly.
    Store(RC::unlim_boosters_time, "0:30-2000000000;1:00-2000000000");
    counts = Draw(config, draws);
    EXPECT_NEAR(counts[30] / double(draws), 0.5, 0.01);
}

TEST_F(GameConfigRemoteTest, UnlimitedPeriodWithNothingToDraw) {
    engine::Random random(7);
    // "1:00" has no weight and so is no entry at all. A single valid entry always wins: "2:05-4"
    // gives 2 * 60 + 5 = 125.
    const std::pair<std::optional<std::string>, int> cases[] = {
        {std::nullopt, 0},
        {"", 0},
        {"0:30-0", 0},
        {"0:30-0;1:00-0", 0},
        {"1:00", 0},
        // A weight beyond the int range is skipped; the rest is drawn from.
        {"0:30-99999999999;1:00-1", 60},
        {"2:05-4", 125}};
    for (const auto& [stored, expected] : cases) {
        Store(RC::unlim_boosters_time, stored);
        // A single draw could hit the expected value by luck; repeated draws would expose an entry
        // that should have been left out.
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(config.GetUnlimBoostersTime(random), expected) << stored.value_or("(missing)");
        }
    }
}

TEST_F(GameConfigRemoteTest, UnlimitedPeriodUsesTheDefaultRandom) {
    Store(RC::unlim_boosters_time, "0:30-1;1:00-1");
    // The call without an argument draws from the shared default generator, so seeding it fixes
    // the sequence.
    engine::Random::Default().InitState(99);
    std::vector<int> first;
    for (int i = 0; i < 32; ++i) {
        first.push_back(config.GetUnlimBoostersTime());
    }
    // The same seed has to replay all 32 draws. With two equally likely periods, a match by chance
    // is practically ruled out.
    engine::Random::Default().InitState(99);
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(config.GetUnlimBoostersTime(), first[i]);
    }
}

} // namespace

namespace {

// The three number rules side by side: the generic accessor (the platform's converters), the integer
// getter (decimal digits only) and the float getter (every number style). -1 / -1.0f is the default.
TEST_F(GameConfigRemoteTest, TheThreeNumberRulesReadTheSameTextsTheirOwnWay) {
    // This local type hides the Case declared earlier in the file, because here one text needs
    // four expected results.
    struct Case {
        const char* text;
        int generic;
        float genericFloat;
        int integer;
        float floating;
    };
    // None of the texts means -1, so -1 marks a refusal. "0x10" is read by the generic int form
    // alone, as 16, and "1,5" by the float getter alone, as 15.
    const Case cases[] = {
        {" 7 ", 7, 7.0f, 7, 7.0f},   {"+7", 7, 7.0f, 7, 7.0f},           {"1,5", -1, -1.0f, -1, 15.0f},
        {"1.5", -1, 1.5f, -1, 1.5f}, {"1e3", -1, 1000.0f, -1, 1000.0f},  {"0x10", 16, -1.0f, -1, -1.0f},
        {"", -1, -1.0f, -1, -1.0f},  {"Infinity", -1, -1.0f, -1, -1.0f},
    };
    for (const Case& c : cases) {
        // test_name serves only as a slot for the text, since these accessors take the key as an
        // argument.
        Store(RC::test_name, c.text);
        // The type argument selects the reading: "1.5" is refused as an int here and accepted as a
        // float on the next line.
        EXPECT_EQ(config.GetRemoteConfigValue<int>(RC::test_name, -1), c.generic) << c.text;
        EXPECT_EQ(config.GetRemoteConfigValue<float>(RC::test_name, -1.0f), c.genericFloat) << c.text;
        EXPECT_EQ(config.GetRemoteConfigValueInt(RC::test_name, -1), c.integer) << c.text;
        EXPECT_EQ(config.GetRemoteConfigValueFloat(RC::test_name, -1.0f), c.floating) << c.text;
    }
}

} // namespace
