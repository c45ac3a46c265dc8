/*
 * Checks the name tables behind GameEnums in both directions: value to name, name to value, and
 * free text to value. ExpectRoundTrip walks one table and is run for a list of enums with the
 * member count each must have, while the other tests pin single numbers, the declaration order and
 * the handling of unknown input. Adding or removing a member of a listed enum means changing its
 * count here.
 */
#include "core/enums/GameEnums.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <type_traits>

namespace {

// Every member survives name -> value -> name, the tables have the listed sizes and no two members
// share a name or value.
template <TabledEnum E>
void ExpectRoundTrip(std::size_t expectedCount) {
    auto members = GameEnums::GetValues<E>();
    EXPECT_EQ(members.size(), expectedCount) << EnumTable<E>::TypeName;
    std::set<long long> values;
    for (const auto& entry : members) {
        EXPECT_EQ(GameEnums::GetName(entry.value), entry.name);
        auto parsed = GameEnums::FromName<E>(entry.name);
        // The assertion guards the dereference below. It leaves only this helper, so later tables
        // in the calling test are still checked.
        ASSERT_TRUE(parsed.has_value()) << entry.name;
        EXPECT_EQ(*parsed, entry.value);
        EXPECT_EQ(GameEnums::ToString(entry.value), std::string(entry.name));
        // Widening to long long lets one set type hold members of 8-bit and 32-bit enums. A value
        // used twice is stored once, so the size check after the loop fails: 4 members with 2
        // equal values give 3.
        values.insert(static_cast<long long>(entry.value));
    }
    EXPECT_EQ(values.size(), expectedCount);
}

TEST(GameEnumsTest, EveryTableRoundTripsWithItsListedSize) {
    ExpectRoundTrip<GameEnums::Scenes>(4);
    ExpectRoundTrip<GameEnums::ImageListMode>(9);
    ExpectRoundTrip<GameEnums::ImageColoringMode>(3);
    ExpectRoundTrip<GameEnums::UserPrefsKeys>(16);
    ExpectRoundTrip<GameEnums::DatabaseStatus>(4);
    ExpectRoundTrip<GameEnums::Symboltems>(4);
    ExpectRoundTrip<GameEnums::Layers>(3);
    ExpectRoundTrip<GameEnums::TutorialAction>(13);
    ExpectRoundTrip<GameEnums::Sounds>(11);
    ExpectRoundTrip<GameEnums::Events>(4);
    ExpectRoundTrip<GameEnums::FileDownloadPriority>(6);
    ExpectRoundTrip<GameEnums::BannerPlacements>(2);
    ExpectRoundTrip<GameEnums::DevicePower>(4);
    ExpectRoundTrip<GameEnums::TopBannerType>(4);
    ExpectRoundTrip<GameEnums::Fonts>(5);
    ExpectRoundTrip<GameEnums::InterPlacements>(3);
    ExpectRoundTrip<GameEnums::RewardPlacements>(4);
    ExpectRoundTrip<GameEnums::GameConfigs>(26);
    ExpectRoundTrip<GameEnums::RemoteConfigs>(55);
    ExpectRoundTrip<GameEnums::LocalizationKey>(138);
}

// The underlying type limits the numbers Parse accepts: std::uint8_t stops at 255, while
// std::int32_t also takes negative ones. Changing a type here moves those limits and affects the
// parsing test at the end.
static_assert(std::is_same_v<std::underlying_type_t<GameEnums::LocalizationKey>, std::int32_t>);
static_assert(std::is_same_v<std::underlying_type_t<GameEnums::RemoteConfigs>, std::uint8_t>);
static_assert(std::is_same_v<std::underlying_type_t<GameEnums::Scenes>, std::uint8_t>);

// Values with gaps are stored numbers: a shifted member would corrupt saves and remote keys.
TEST(GameEnumsTest, ValuesKeepTheirGaps) {
    EXPECT_EQ(static_cast<int>(GameEnums::Scenes::Viewer), 2);
    EXPECT_EQ(static_cast<int>(GameEnums::UserPrefsKeys::first_open_main_menu), 12);
    EXPECT_EQ(static_cast<int>(GameEnums::UserPrefsKeys::first_resolution), 17);
    EXPECT_EQ(static_cast<int>(GameEnums::Sounds::ThumbsUp), 20);
    EXPECT_EQ(static_cast<int>(GameEnums::DevicePower::LOW), 2);
    EXPECT_EQ(static_cast<int>(GameEnums::DevicePower::HIGHT), 4);
    EXPECT_EQ(static_cast<int>(GameEnums::TopBannerType::OPEN_LINK), 4);
    EXPECT_EQ(static_cast<int>(GameEnums::GameConfigs::tutorial_image), 51);
    EXPECT_EQ(static_cast<int>(GameEnums::GameConfigs::export_path), 52);
    EXPECT_EQ(static_cast<int>(GameEnums::RemoteConfigs::check_device_power), 47);
    EXPECT_EQ(static_cast<int>(GameEnums::RemoteConfigs::rate_us_placement), 108);
    EXPECT_EQ(static_cast<int>(GameEnums::LocalizationKey::booster_cooldown_timer_popup), 142);
    EXPECT_EQ(static_cast<int>(GameEnums::LocalizationKey::reset_progress_cancel), 258);
    // A number between or below the members can be cast to the enum; IsDefined tells such a value
    // from a declared one.
    EXPECT_FALSE(GameEnums::IsDefined(static_cast<GameEnums::DevicePower>(1)));
}

TEST(GameEnumsTest, DeclarationOrderIsKept) {
    auto sounds = GameEnums::GetValues<GameEnums::Sounds>();
    EXPECT_EQ(sounds.front().name, "Button");
    EXPECT_EQ(sounds.back().name, "Applause");
    auto keys = GameEnums::GetValues<GameEnums::LocalizationKey>();
    EXPECT_EQ(keys.front().name, "WorkHistory");
    EXPECT_EQ(keys.back().name, "reset_progress_cancel");
}

TEST(GameEnumsTest, NamesAreCaseSensitiveAndUnknownValuesPrintAsNumbers) {
    EXPECT_FALSE(GameEnums::FromName<GameEnums::RemoteConfigs>("INTER_DELAY").has_value());
    EXPECT_FALSE(GameEnums::FromName<GameEnums::RemoteConfigs>("").has_value());
    EXPECT_FALSE(GameEnums::FromName<GameEnums::RemoteConfigs>("inter_delay ").has_value());
    // 200 fits std::uint8_t, so the cast keeps it, but no member has it: GetName gives an empty
    // string and ToString falls back to the digits.
    EXPECT_EQ(GameEnums::GetName(static_cast<GameEnums::RemoteConfigs>(200)), "");
    EXPECT_EQ(GameEnums::ToString(static_cast<GameEnums::RemoteConfigs>(200)), "200");
    EXPECT_EQ(GameEnums::ToString(static_cast<GameEnums::LocalizationKey>(-3)), "-3");
}

TEST(GameEnumsTest, ParseTakesNamesOrNumbersInRange) {
    struct Case {
        const char* text;
        // An empty optional means that Parse must refuse the text.
        std::optional<int> expected;
    };
    // Blanks around a number and a single plus sign are accepted, and 255 passes where 256 is
    // beyond std::uint8_t. Names need the exact case, and double signs, fractions, hex and
    // trailing letters are refused.
    const Case cases[] = {
        {"inter_delay", 99}, {"99", 99}, {" 7 ", 7},  {"+5", 5},  {"255", 255}, {"256", {}},
        {"-1", {}},          {"", {}},   {"1.0", {}}, {"9x", {}}, {"+-1", {}},  {"0x10", {}},
        {"Inter_delay", {}},
    };
    for (const Case& c : cases) {
        auto parsed = GameEnums::Parse<GameEnums::RemoteConfigs>(c.text);
        if (c.expected) {
            ASSERT_TRUE(parsed.has_value()) << c.text;
            EXPECT_EQ(static_cast<int>(*parsed), *c.expected) << c.text;
        } else {
            EXPECT_FALSE(parsed.has_value()) << c.text;
        }
    }
    // LocalizationKey is signed, so -4 parses here while -1 fails for the unsigned RemoteConfigs.
    auto negative = GameEnums::Parse<GameEnums::LocalizationKey>("-4");
    ASSERT_TRUE(negative.has_value());
    EXPECT_EQ(static_cast<int>(*negative), -4);
}

} // namespace
