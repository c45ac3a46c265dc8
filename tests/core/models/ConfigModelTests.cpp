/*
 * Checks the two optional flags of VersionsModel::ConfigModel: how they read, how SetConfig merges
 * a received config into the one held, and how they are listed as properties. A flag has three
 * states. Unset reads as true but must stay distinct from a stored true, because merging and
 * listing both depend on the difference. Debug mode changes the merge and is switched through
 * DebugModeManager, which the ModelTest fixture resets around each test.
 */
#include "ModelTestSupport.h"
#include "core/models/VersionsModel.h"

#include <optional>
#include <string>

namespace {

using ConfigModelTest = ModelTest;
using Flag = std::optional<bool>;
using ConfigModel = VersionsModel::ConfigModel;

// Both parameters have the same type, so swapped arguments would compile unnoticed: premium comes
// first, tutorial second.
ConfigModel MakeConfig(Flag premium, Flag tutorial) {
    ConfigModel config;
    config.EnablePremiumImages = premium;
    config.OpenTutorial = tutorial;
    return config;
}

TEST_F(ConfigModelTest, NewVersionsTableAnnouncesVersionOneWithUnsetFlags) {
    VersionsModel versions;
    for (int64_t version :
         {versions.Categories, versions.Collections, versions.Images, versions.Localization, versions.Musics,
          versions.OurGames, versions.Servers, versions.Events, versions.Banners}) {
        EXPECT_EQ(version, 1);
    }
    EXPECT_EQ(versions.ConfigIos, ConfigModel{});
    EXPECT_EQ(versions.ConfigAndroid, ConfigModel{});

    // The two platform configs get opposite values, so reading the iOS one would return true and
    // fail.
    versions.ConfigAndroid.OpenTutorial = false;
    versions.ConfigIos.OpenTutorial = true;
    EXPECT_FALSE(versions.Config().GetOpenTutorial());
    // Comparing addresses shows that Config returns the member itself and not a copy, so a change
    // made through it reaches the table.
    EXPECT_EQ(&versions.Config(), &versions.ConfigAndroid);
}

TEST_F(ConfigModelTest, UnsetFlagsReadAsTrue) {
    struct Case {
        Flag flag;
        bool read;
    };
    for (const Case& c : {Case{std::nullopt, true}, Case{true, true}, Case{false, false}}) {
        const ConfigModel config = MakeConfig(c.flag, c.flag);
        EXPECT_EQ(config.GetEnablePremiumImages(), c.read);
        EXPECT_EQ(config.GetOpenTutorial(), c.read);
    }
}

TEST_F(ConfigModelTest, SetConfigCopiesOnlyUnsetFlagsOutsideDebugMode) {
    struct Case {
        bool debug;
        Flag mine;
        Flag server;
        Flag result;
    };
    // When neither side has a value the flag stays unset, so a later config can still fill it.
    // Once a value is held outside debug mode, neither an opposite nor an unset one replaces it.
    const Case cases[] = {
        {false, std::nullopt, false, false}, // first receipt is kept
        {false, std::nullopt, std::nullopt, std::nullopt},
        {false, true, false, true}, // a received flag is never overwritten
        {false, false, true, false},
        {false, false, std::nullopt, false},
        {true, true, false, false}, // debug mode takes every flag as the server sends it
        {true, false, std::nullopt, std::nullopt},
        {true, std::nullopt, true, true},
    };
    for (const Case& c : cases) {
        // Set on each pass because the table mixes both modes.
        DebugModeManager::SetDebug(c.debug);
        // Each flag on its own, with the other one set differently, so a copy of the wrong flag shows.
        ConfigModel premium = MakeConfig(c.mine, true);
        premium.SetConfig(MakeConfig(c.server, false));
        EXPECT_EQ(premium.EnablePremiumImages, c.result) << "debug=" << c.debug;
        // The other flag starts as true and receives false: outside debug mode it stays true, in
        // debug mode it becomes false.
        EXPECT_EQ(premium.OpenTutorial, c.debug ? Flag(false) : Flag(true));

        ConfigModel tutorial = MakeConfig(true, c.mine);
        tutorial.SetConfig(MakeConfig(false, c.server));
        EXPECT_EQ(tutorial.OpenTutorial, c.result) << "debug=" << c.debug;
        EXPECT_EQ(tutorial.EnablePremiumImages, c.debug ? Flag(false) : Flag(true));
    }
}

TEST_F(ConfigModelTest, PropertiesHoldOnlySetFlagsInAFixedOrder) {
    EXPECT_TRUE(ConfigModel{}.GetProperties().Empty());

    const auto both = MakeConfig(false, true).GetProperties();
    // The keys are asserted before the values because Find returns a pointer, and dereferencing it
    // needs the entry to exist. The star matters: without it the checks would test presence and
    // not the flag.
    ASSERT_EQ(both.Keys(), (std::vector<std::string>{"enable_premium_images", "open_tutorial"}));
    EXPECT_FALSE(*both.Find("enable_premium_images"));
    EXPECT_TRUE(*both.Find("open_tutorial"));

    // An unset flag leaves no entry at all, while a false one is listed with the value false.
    const auto tutorialOnly = MakeConfig(std::nullopt, false).GetProperties();
    ASSERT_EQ(tutorialOnly.Keys(), (std::vector<std::string>{"open_tutorial"}));
    EXPECT_FALSE(*tutorialOnly.Find("open_tutorial"));
}

} // namespace
