/*
 * Checks the typed layer over the preference store, whose entries are addressed either by an enum
 * member or by a literal string. Scalars go straight to the store, while objects are turned into
 * JSON text through their Visit methods and rebuilt from it. Each setter takes a flag that decides
 * whether the store is flushed at once, and Restart shows what that flag preserved. Reads take a
 * default and, unlike the helpers in PlayerPrefsExtensions, do not write it back.
 */
#include "core/prefs/UserPrefsManager.h"
#include "engine/base/OrderedMap.h"
#include "tests/core/prefs/PrefsFixture.h"

#include <functional>
#include <vector>

using engine::PlayerPrefs;
using Key = GameEnums::UserPrefsKeys;

class UserPrefsManagerTest : public PrefsTest {};

TEST_F(UserPrefsManagerTest, MembersAreStoredUnderTheirNames) {
    // These strings are the keys under which values are stored, so renaming one would leave values
    // already saved under the old name unreachable.
    const std::vector<std::pair<Key, std::string>> names = {
        {Key::user_id, "user_id"},
        {Key::first_start, "first_start"},
        {Key::disable_rateus, "disable_rateus"},
        {Key::skip_rateus, "skip_rateus"},
        {Key::all_in_dialog_hide, "all_in_dialog_hide"},
        {Key::daily_reward_count, "daily_reward_count"},
        {Key::hard_mode_start, "hard_mode_start"},
        {Key::first_open_main_menu, "first_open_main_menu"},
        {Key::last_assets_folder, "last_assets_folder"},
        {Key::first_resolution, "first_resolution"},
        {Key::custom_install_date, "custom_install_date"},
    };
    for (const auto& [key, name] : names) {
        EXPECT_EQ(UserPrefsManager::GetKey(key), name);
    }

    // The last argument asks for no flush. The checks below read the values from memory through
    // PlayerPrefs, which proves the plain names and the 1 for true.
    UserPrefsManager::SetString(Key::last_assets_folder, "/old/data", false);
    UserPrefsManager::SetInt(Key::first_resolution, 1080, false);
    UserPrefsManager::SetBoolean(Key::disable_rateus, true, false);
    EXPECT_EQ(PlayerPrefs::GetString("last_assets_folder"), "/old/data");
    EXPECT_EQ(PlayerPrefs::GetInt("first_resolution"), 1080);
    EXPECT_EQ(PlayerPrefs::GetInt("disable_rateus"), 1);
    // The literal form reaches the same entries.
    EXPECT_EQ(UserPrefsManager::GetString("last_assets_folder"), "/old/data");
    EXPECT_EQ(UserPrefsManager::GetInt("first_resolution"), 1080);
    EXPECT_TRUE(UserPrefsManager::GetBoolean("disable_rateus"));
}

TEST_F(UserPrefsManagerTest, MissingKeysGiveTheDefault) {
    // The table's defaults when the callers pass none...
    EXPECT_EQ(UserPrefsManager::GetString(Key::user_id), "");
    EXPECT_EQ(UserPrefsManager::GetString(Key::custom_install_date), "");
    EXPECT_FALSE(UserPrefsManager::GetBoolean(Key::first_start));
    EXPECT_EQ(UserPrefsManager::GetInt(Key::skip_rateus), 0);
    // ...and whatever they pass.
    EXPECT_EQ(UserPrefsManager::GetString(Key::last_assets_folder, "none"), "none");
    EXPECT_TRUE(UserPrefsManager::GetBoolean(Key::hard_mode_start, true));
    EXPECT_EQ(UserPrefsManager::GetInt(Key::daily_reward_count, 7), 7);
    EXPECT_EQ(UserPrefsManager::GetInt("schemesCount", -3), -3);
    EXPECT_TRUE(UserPrefsManager::GetBoolean("onboarding_game_1_start", true));
    // Reading never stores anything.
    EXPECT_FALSE(PlayerPrefs::HasKey("hard_mode_start"));
    EXPECT_FALSE(PlayerPrefs::HasKey("schemesCount"));
}

TEST_F(UserPrefsManagerTest, BooleanIsTrueOnlyForAStoredOne) {
    struct Case {
        std::function<void()> store;
        bool defaultValue;
        bool expected;
    };
    // For stored numbers the default is the opposite of the expected result, so it cannot be what
    // was returned. The two text rows use both defaults and get each one back.
    const std::vector<Case> cases = {
        {[] { PlayerPrefs::SetInt("first_start", 1); }, false, true},
        {[] { PlayerPrefs::SetInt("first_start", 0); }, true, false},
        {[] { PlayerPrefs::SetInt("first_start", 2); }, true, false},
        {[] { PlayerPrefs::SetInt("first_start", -1); }, true, false},
        // A key of another kind reads as missing.
        {[] { PlayerPrefs::SetString("first_start", "1"); }, true, true},
        {[] { PlayerPrefs::SetString("first_start", "1"); }, false, false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Clearing first keeps the number or text of the previous row from affecting this one.
        PlayerPrefs::DeleteAll();
        cases[i].store();
        EXPECT_EQ(UserPrefsManager::GetBoolean(Key::first_start, cases[i].defaultValue), cases[i].expected)
            << "case " << i;
    }

    UserPrefsManager::SetBoolean(Key::first_start, false, false);
    // The 99 would be returned for a missing key, so getting 0 proves that false is written and
    // not expressed by removing the key.
    EXPECT_EQ(PlayerPrefs::GetInt("first_start", 99), 0);
    UserPrefsManager::SetBoolean(Key::first_start, true, false);
    EXPECT_EQ(PlayerPrefs::GetInt("first_start", 99), 1);
}

TEST_F(UserPrefsManagerTest, OnlyWritesWithSaveSurviveARestart) {
    // A row pairs a write, which is told whether to flush, with a check that the written value can
    // be read back.
    struct Case {
        const char* name;
        std::function<void(bool save)> write;
        std::function<bool()> kept;
    };
    const std::vector<Case> cases = {
        {"string", [](bool save) { UserPrefsManager::SetString(Key::user_id, "u-1", save); },
         [] {
             return UserPrefsManager::GetString(Key::user_id) == "u-1";
         }},
        {"int", [](bool save) { UserPrefsManager::SetInt(Key::skip_rateus, 2, save); },
         [] {
             return UserPrefsManager::GetInt(Key::skip_rateus) == 2;
         }},
        {"bool", [](bool save) { UserPrefsManager::SetBoolean(Key::all_in_dialog_hide, true, save); },
         [] {
             return UserPrefsManager::GetBoolean(Key::all_in_dialog_hide);
         }},
        {"literal", [](bool save) { UserPrefsManager::SetInt("session_id_key", 5, save); },
         [] {
             return UserPrefsManager::GetInt("session_id_key") == 5;
         }},
    };
    for (const Case& c : cases) {
        PlayerPrefs::DeleteAll();
        // Deleting alone changes what is in memory. Saving makes the file empty too, so a restart
        // cannot bring back older values.
        ASSERT_TRUE(PlayerPrefs::Save());

        c.write(false);
        EXPECT_TRUE(c.kept()) << c.name << ": in memory before the flush";
        Restart();
        EXPECT_FALSE(c.kept()) << c.name << ": an unflushed write is lost";

        // The value is written again because the restart above discarded the first write. This
        // time the flush puts it in the file before the next restart.
        c.write(true);
        Restart();
        EXPECT_TRUE(c.kept()) << c.name << ": a flushed write is kept";
    }
}

namespace {

// The values fit in eight bits and start at 1, so neither 0 nor 300 is a member. The lenient test
// uses 300 as a tone that cannot be accepted.
enum class Shade : std::uint8_t { Light = 1, Dark = 2 };

// A small visitable object, used both as a direct member of Record and as a list element, so that
// nesting is covered in both forms.
struct Inner {
    std::string Name = "inner";
    int Count = 1;

    // The visitor receives each name with a reference to the member, so this one list serves both
    // for writing JSON and for filling the object from it.
    template <class V>
    void Visit(V& v) {
        v("Name", Name);
        v("Count", Count);
    }
};

// Covers the member kinds the JSON form has to handle. Defaults such as -1 and "untitled" are easy
// to tell from zero or empty, so a test can see whether a member was read or left alone.
struct Record {
    int Score = -1;
    float Ratio = 0.5f;
    bool Enabled = false;
    std::string Title = "untitled";
    Shade Tone = Shade::Light;
    std::vector<int> Levels;
    Inner Nested;
    std::vector<Inner> Items;
    // No JSON form: neither written nor read.
    engine::OrderedMap<std::string, int> Table;

    template <class V>
    void Visit(V& v) {
        v("Score", Score);
        v("Ratio", Ratio);
        v("Enabled", Enabled);
        v("Title", Title);
        v("Tone", Tone);
        v("Levels", Levels);
        v("Nested", Nested);
        v("Items", Items);
        // Table is visited like the others, so leaving it out of the JSON is decided by its type
        // and not by this list.
        v("Table", Table);
    }
};

} // namespace

TEST_F(UserPrefsManagerTest, ObjectsRoundTripAsJson) {
    Record record;
    record.Score = 42;
    record.Ratio = 0.25f;
    record.Enabled = true;
    // A non-ASCII letter and quotation marks have to survive escaping in both directions.
    record.Title = "ä \"quoted\"";
    record.Tone = Shade::Dark;
    record.Levels = {3, 1, 2};
    record.Nested = {"n", 9};
    record.Items = {{"a", 1}, {"b", 2}};
    record.Table.Set("x", 1);
    UserPrefsManager::SetObj(Key::notifications, record, true);
    // With the in-memory values gone, the object below can come only from the flushed text.
    Restart();

    // The default passed here is a fresh Record, which differs from the saved one in each member
    // checked up to Items, so none of those checks could pass on the default.
    const Record read = UserPrefsManager::GetObj(Key::notifications, Record{});
    EXPECT_EQ(read.Score, 42);
    EXPECT_FLOAT_EQ(read.Ratio, 0.25f);
    EXPECT_TRUE(read.Enabled);
    EXPECT_EQ(read.Title, "ä \"quoted\"");
    EXPECT_EQ(read.Tone, Shade::Dark);
    EXPECT_EQ(read.Levels, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(read.Nested.Name, "n");
    EXPECT_EQ(read.Nested.Count, 9);
    ASSERT_EQ(read.Items.size(), 2u);
    EXPECT_EQ(read.Items[1].Name, "b");
    // The saved table held one entry, yet it comes back empty because it was not written. The
    // search of the raw text below confirms that even its name is absent.
    EXPECT_TRUE(read.Table.Empty());
    EXPECT_EQ(PlayerPrefs::GetString("notifications").find("Table"), std::string::npos);
}

TEST_F(UserPrefsManagerTest, ObjectsReadLeniently) {
    Record fallback;
    // The score tells the two outcomes apart: 1000 means the caller's fallback was returned whole,
    // and -1 means a new Record was built with its own defaults.
    fallback.Score = 1000;

    struct Case {
        const char* stored; // nullptr: the key is missing
        bool expectFallback;
    };
    // "[1, 2]" and "42" are valid JSON but not objects, so they give the fallback just as broken
    // text does. "{}" is an object without members, so it gives a default Record with score -1.
    const std::vector<Case> cases = {
        {nullptr, true}, {"", true}, {"not json", true}, {"[1, 2]", true}, {"42", true}, {"{}", false},
    };
    for (const Case& c : cases) {
        PlayerPrefs::DeleteAll();
        if (c.stored != nullptr) {
            PlayerPrefs::SetString("obj", c.stored);
        }
        const Record read = UserPrefsManager::GetObj("obj", fallback);
        EXPECT_EQ(read.Score, c.expectFallback ? 1000 : -1) << (c.stored ? c.stored : "(missing)");
    }

    // Members that do not fit keep the record's own defaults; the rest are read.
    PlayerPrefs::SetString("obj", R"({"Score": "12", "Ratio": 2, "Enabled": 1, "Title": "ok", "Tone": 300,
        "Levels": [1, "x", 3], "Nested": [], "Items": {}, "Unknown": true})");
    // The text "12" is not taken as a number, nor 1 as a boolean, but the whole number 2 is
    // accepted for a float. In a list a bad element becomes 0 and keeps its place, so [1, "x", 3]
    // reads as 1, 0, 3. The unknown member is ignored.
    const Record read = UserPrefsManager::GetObj("obj", fallback);
    EXPECT_EQ(read.Score, -1);
    EXPECT_FLOAT_EQ(read.Ratio, 2.0f);
    EXPECT_FALSE(read.Enabled);
    EXPECT_EQ(read.Title, "ok");
    EXPECT_EQ(read.Tone, Shade::Light);
    EXPECT_EQ(read.Levels, (std::vector<int>{1, 0, 3}));
    EXPECT_EQ(read.Nested.Name, "inner");
    EXPECT_TRUE(read.Items.empty());
}

TEST_F(UserPrefsManagerTest, NoObjectWritesNothing) {
    // An empty optional leaves the store untouched even when a flush is requested, so the key
    // stays missing.
    UserPrefsManager::SetObj(Key::onesignal, std::optional<Record>{}, true);
    UserPrefsManager::SetObj("literal", std::optional<Record>{}, false);
    EXPECT_FALSE(PlayerPrefs::HasKey("onesignal"));
    EXPECT_FALSE(PlayerPrefs::HasKey("literal"));

    // An optional that holds a Record is written, even one with nothing but default values.
    UserPrefsManager::SetObj("literal", std::optional<Record>{Record{}}, false);
    EXPECT_TRUE(PlayerPrefs::HasKey("literal"));
}
