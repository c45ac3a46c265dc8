/*
 * Checks helpers that keep booleans and dates in the preference store, booleans as the integers 1
 * and 0 and dates as decimal text. Reading a missing key through them writes the default, so later
 * reads see a stored value and ignore their own default. These helpers leave flushing to the
 * caller, which the tests show by calling Restart and finding the keys gone.
 */
#include "core/prefs/PlayerPrefsExtensions.h"
#include "tests/core/prefs/PrefsFixture.h"

#include <string>

using engine::DateTime;
using engine::DateTimeKind;
using engine::PlayerPrefs;

class PlayerPrefsExtensionsTest : public PrefsTest {};

TEST_F(PlayerPrefsExtensionsTest, GetBoolOfAMissingKeyStoresTheDefaultWithoutFlushing) {
    EXPECT_TRUE(PlayerPrefsExtensions::GetBool("onboarding_game_1_start", true));
    // Asking with 99 tells a stored value from a missing one: a missing key would come back as 99.
    EXPECT_EQ(PlayerPrefs::GetInt("onboarding_game_1_start", 99), 1);
    EXPECT_FALSE(PlayerPrefsExtensions::GetBool("other", false));
    EXPECT_EQ(PlayerPrefs::GetInt("other", 99), 0);

    // The stored default now wins over a different default.
    EXPECT_FALSE(PlayerPrefsExtensions::GetBool("other", true));

    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("onboarding_game_1_start"));
    EXPECT_FALSE(PlayerPrefs::HasKey("other"));
}

TEST_F(PlayerPrefsExtensionsTest, GetBoolOfAnExistingKeyIsTrueOnlyForOne) {
    // The default passed below is true, so a false result for 0, 2 or -1 comes from the stored
    // number and not from the default.
    const std::pair<int, bool> cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& [stored, expected] : cases) {
        PlayerPrefs::SetInt("flag", stored);
        EXPECT_EQ(PlayerPrefsExtensions::GetBool("flag", true), expected) << stored;
        EXPECT_EQ(PlayerPrefs::GetInt("flag"), stored) << "an existing value is not rewritten";
    }

    PlayerPrefsExtensions::SetBool("flag", true);
    EXPECT_EQ(PlayerPrefs::GetInt("flag"), 1);
    PlayerPrefsExtensions::SetBool("flag", false);
    EXPECT_EQ(PlayerPrefs::GetInt("flag"), 0);
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("flag"));
}

TEST_F(PlayerPrefsExtensionsTest, DatesAreStoredAsTheirBinaryForm) {
    const DateTime utc(2024, 2, 29, 13, 45, 30, 0, DateTimeKind::Utc);
    const DateTime plain(2001, 1, 1, 0, 0, 0, 0, DateTimeKind::Unspecified);

    // Missing: the default is stored and returned.
    EXPECT_EQ(PlayerPrefsExtensions::GetDate("installed", utc), utc);
    // The binary form keeps the ticks in the low 62 bits and the kind in the top two. Utc sets bit
    // 62; Unspecified sets neither, so its text is just the tick count.
    const int64_t utcBinary = utc.Ticks() | (int64_t{1} << 62);
    EXPECT_EQ(PlayerPrefs::GetString("installed"), std::to_string(utcBinary));

    // Existing: the stored date wins over the default, kind included.
    const DateTime read = PlayerPrefsExtensions::GetDate("installed", plain);
    EXPECT_EQ(read.Ticks(), utc.Ticks());
    EXPECT_EQ(read.Kind(), DateTimeKind::Utc);

    PlayerPrefsExtensions::SetDate("plain", plain);
    EXPECT_EQ(PlayerPrefs::GetString("plain"), std::to_string(plain.Ticks()));
    EXPECT_EQ(PlayerPrefsExtensions::GetDate("plain", utc).Kind(), DateTimeKind::Unspecified);

    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("installed")) << "date forms do not flush";
}

TEST_F(PlayerPrefsExtensionsTest, AStoredTextThatIsNoDateGivesTheDefault) {
    const DateTime fallback(2020, 5, 5, 0, 0, 0, 0, DateTimeKind::Utc);
    // "12abc" shows that leading digits are not enough, and the last text has 20 digits while the
    // largest 64-bit signed value has 19.
    for (const char* stored : {"yesterday", "", "12abc", "99999999999999999999"}) {
        PlayerPrefs::SetString("date", stored);
        // Emptying the log lets each text be checked for exactly one error of its own.
        logged.clear();
        EXPECT_EQ(PlayerPrefsExtensions::GetDate("date", fallback), fallback) << stored;
        EXPECT_EQ(PlayerPrefs::GetString("date"), stored) << "left as it is";
        ASSERT_EQ(logged.size(), 1u) << stored;
        EXPECT_EQ(logged[0].level, engine::LogLevel::Error);
    }
}
