/*
 * Checks the table that gives a remote settings key its validator, and the two number checks, one
 * for floats and one for 32-bit integers. The table test runs shared good and bad texts through
 * each validator and uses the texts on which the types differ to tell which check a key has. The
 * two later tests call the checks directly to fix their limits and accepted spellings.
 */
#include "core/firebase/RemoteConfigValidators.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Key = GameEnums::RemoteConfigs;

// What is expected of one key: isFloat selects the answer for texts that only the float check
// accepts, and defaultText is compared as text, so "1" and "1.0" would differ.
struct ValidatorCase {
    Key key;
    bool isFloat;
    const char* defaultText;
};

// The texts every validator must refuse, whatever its type.
const std::vector<std::string> AlwaysBad = {"",         "   ",       "abc",  "-1", "NaN",
                                            "Infinity", "-Infinity", "1e39", "1,5"};

TEST(RemoteConfigValidators, EachOfTheElevenKeysChecksItsTypeAndFallsBackToItsText) {
    const std::vector<ValidatorCase> cases = {
        {Key::tap_zone_size, true, "1"},
        {Key::placements_skip_after_install, false, "3"},
        {Key::inter_delay, false, "45"},
        {Key::picture_coloring_animation_duration, false, "2"},
        {Key::reward_bulb_boosters, false, "3"},
        {Key::reward_stick_boosters, false, "3"},
        {Key::game_screen_color_view, false, "0"},
        {Key::rate_us_placement, false, "15"},
        {Key::ads_revenue_threshold, true, "0.01"},
        {Key::picture_coloring_animation_delay, true, "0.5"},
        {Key::revenue_threshold, true, "0.01"},
    };
    const auto& table = RemoteConfigValidators::All();
    // Equal counts, together with finding each of the distinct keys below, prove that the table
    // holds these keys and no others.
    ASSERT_EQ(table.Count(), cases.size());
    for (const ValidatorCase& c : cases) {
        SCOPED_TRACE(std::string(GameEnums::GetName(c.key)));
        const auto* entry = table.Find(c.key);
        ASSERT_NE(entry, nullptr);
        const IRemoteConfigValidator& validator = **entry;
        EXPECT_EQ(validator.DefaultStringValue(), c.defaultText);
        EXPECT_TRUE(validator.IsValid(c.defaultText)) << "a default must pass its own check";
        // Whole numbers that both types accept, up to 2147483647, the largest signed 32-bit
        // integer.
        for (const char* good : {"0", "7", " 12 ", "+3", "2147483647"}) {
            EXPECT_TRUE(validator.IsValid(good)) << good;
        }
        // "1e39" fails for both types for different reasons: the integer check takes no exponent,
        // and the value is above the float maximum of about 3.4e38.
        for (const std::string& bad : AlwaysBad) {
            EXPECT_FALSE(validator.IsValid(bad)) << "'" << bad << "'";
        }
        // Decimals separate the two types: a fetched 2.5 duration is refused although its getter reads
        // a decimal.
        EXPECT_EQ(validator.IsValid("0.75"), c.isFloat);
        EXPECT_EQ(validator.IsValid("2.5"), c.isFloat);
        EXPECT_EQ(validator.IsValid("1e-3"), c.isFloat);
        // Beyond 32 bits: no int, but still a float.
        EXPECT_EQ(validator.IsValid("2147483648"), c.isFloat);
    }
}

TEST(RemoteConfigValidators, TheFloatCheckTakesAnyNumberStyleButNoCommaAndNothingNegativeOrInfinite) {
    struct Case {
        const char* text;
        bool valid;
    };
    // The pair "3.4e38" and "3.5e38" lies on either side of the largest float, and "1e309" is too
    // large even for a double. "-0" passes because negative zero is not below zero.
    const std::vector<Case> cases = {
        {"0.8", true},    {".5", true},     {"5.", true},     {"1E2", true},     {"3.4e38", true},
        {"-0", true},     {"0,8", false},   {"1,000", false}, {"(1)", false},    {"1-", false},
        {"-0.01", false}, {"nan", false},   {"inf", false},   {"3.5e38", false}, {"1e309", false},
        {"0x10", false},  {"1.2.3", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RemoteConfigValidators::IsNonNegativeFloat(c.text), c.valid) << c.text;
    }
}

TEST(RemoteConfigValidators, TheIntCheckTakesA32BitNonNegativeIntegerWithSpaceAndSign) {
    struct Case {
        const char* text;
        bool valid;
    };
    // The form counts as well as the value: "2.0" and "1e2" are whole numbers but are refused.
    // Space is accepted around the digits, as in " 45\t", but not between them, as in "4 5".
    const std::vector<Case> cases = {
        {"0", true},          {"-0", true},    {" 45\t", true}, {"+15", true},
        {"2147483647", true}, {"-2", false},   {"2.0", false},  {"2147483648", false},
        {"1e2", false},       {"0x1F", false}, {"4 5", false},  {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RemoteConfigValidators::IsNonNegativeInt(c.text), c.valid) << c.text;
    }
}

} // namespace
