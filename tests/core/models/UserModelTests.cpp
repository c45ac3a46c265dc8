/*
 * Pins what freshly built settings, user, booster and progress records contain, the small rules
 * their methods apply, and the names and order in which their fields are visited. Each test builds
 * its own records and changes them directly, so no record passes from one test to another. The
 * clock and the application version are set through static calls instead, and a UserDataModel
 * copies both while it is constructed, so a test that cares about them sets them first. The field
 * lists come from VisitedNames, which takes just the model type and needs no filled record.
 */
#include "ModelTestSupport.h"
#include "core/models/MagicItemsModel.h"
#include "core/models/ProgressImagesModel.h"
#include "core/models/SettingsModel.h"
#include "core/models/UserDataModel.h"

#include <string>
#include <vector>

namespace {

using UserModelTest = ModelTest;
using Names = std::vector<std::string>;
using RemoteConfigs = GameEnums::RemoteConfigs;
using Symboltems = GameEnums::Symboltems;

TEST_F(UserModelTest, NewSettingsHaveTheTablesDefaults) {
    const SettingsModel settings;
    EXPECT_FALSE(settings.VibrationRight);
    EXPECT_DOUBLE_EQ(settings.areaSize, 0.9);
    EXPECT_DOUBLE_EQ(settings.animationDelay, 0.5);
    EXPECT_EQ(settings.interSkip, 0);
    EXPECT_TRUE(settings.backColor.empty() && settings.frontColor.empty());
    EXPECT_FALSE(settings.VibrationWrong);
    // Joined with && inside EXPECT_TRUE, one false flag fails the line; the || form below does the
    // same for flags that must start false. A failure prints the whole expression, not the flag at
    // fault.
    EXPECT_TRUE(settings.Sounds && settings.Musics && settings.OneHandControl && settings.AutoCache);
    EXPECT_FALSE(settings.HardMode || settings.NumbersDefault || settings.NumberMode ||
                 settings.HideCompleted);
    EXPECT_FALSE(settings.DisableAnimations || settings.LowFps || settings.GreenMode());
}

// GreenMode is computed from two stored flags and has no field of its own, so reading it is an
// "or" while setting it writes both flags.
TEST_F(UserModelTest, GreenModeIsEitherPowerSaverAndSetsBoth) {
    struct Case {
        bool disableAnimations;
        bool lowFps;
        bool green;
    };
    // This is the full truth table of the two flags. The two mixed rows matter most: {true, false}
    // already reads as green, although SetGreenMode leaves both flags equal.
    for (const Case& c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true},
                          Case{true, true, true}}) {
        SettingsModel settings;
        settings.DisableAnimations = c.disableAnimations;
        settings.LowFps = c.lowFps;
        EXPECT_EQ(settings.GreenMode(), c.green);

        // Switching off starts from the row's state, so for {false, true} it must clear a single
        // set flag. Switching on then starts from both flags clear.
        settings.SetGreenMode(false);
        EXPECT_FALSE(settings.DisableAnimations || settings.LowFps);
        settings.SetGreenMode(true);
        EXPECT_TRUE(settings.DisableAnimations && settings.LowFps);
    }
}

TEST_F(UserModelTest, NewUserDataDescribesTheFirstRun) {
    const engine::DateTime now(2026, 3, 14, 9, 26, 53, 0, engine::DateTimeKind::Utc);
    // The override must come before the record is built, because FirstStart is taken from the
    // clock during construction. With a fixed clock the comparison below can be exact.
    engine::Clock::SetOverride(now);
    const UserDataModel user;

    EXPECT_EQ(user.AppVersion, "1.3");
    EXPECT_EQ(user.FirstStart, now);
    EXPECT_EQ(user.FirstStart.Kind(), engine::DateTimeKind::Utc);
    // MinValue is the earliest date there is, so a real reward time compares as later than it.
    EXPECT_EQ(user.LastDailyRewardTime, engine::DateTime::MinValue());
    EXPECT_TRUE(user.UnlockedMusics.Empty() && user.CompletedImages.Empty() && user.UnlockedImages.empty());
    EXPECT_EQ(user.CompleteImagesCount, 0);
    EXPECT_EQ(user.TutorialComplete, 0);
    EXPECT_EQ(user.DayOneTime, 0);
    EXPECT_TRUE(user.LastColoringImageId.empty());
    // The fields of older versions are never filled by a new record.
    EXPECT_FALSE(user.ProgressImages.has_value());
    // This map starts empty, unlike the one in MagicItemsModel, which starts with three of each
    // booster.
    EXPECT_TRUE(user.MagicItems.Empty());
    EXPECT_FALSE(user.MagicItemsUnlim.has_value());

    // The daily counters start with two keys already present, both at 0. Keys() is compared as a
    // vector, so their order is checked as well.
    EXPECT_EQ(user.RewardedLimit.Timestamp, engine::DateTime::MinValue());
    EXPECT_EQ(user.RewardedLimit.Rewarded.Keys(),
              (std::vector<RemoteConfigs>{RemoteConfigs::booster_unlock_reward_limit_per_day,
                                          RemoteConfigs::image_unlock_reward_limit_per_day}));
    EXPECT_EQ(user.RewardedLimit.Rewarded.Values(), (std::vector<int32_t>{0, 0}));
}

TEST_F(UserModelTest, NewUserOnlyOnTheVersionOfTheFirstRun) {
    // The version is copied into AppVersion at construction. NewUser compares that copy with the
    // running version: "1.2" against "1.2" is a new user, "1.2" against "1.3" is not.
    engine::Application::SetVersion("1.2");
    const UserDataModel user;
    EXPECT_TRUE(user.NewUser());
    engine::Application::SetVersion("1.3");
    // The answer changes although the record was not touched, and AppVersion still holds the
    // version of the first run.
    EXPECT_FALSE(user.NewUser());
    EXPECT_EQ(user.AppVersion, "1.2");
}

TEST_F(UserModelTest, RewardedCountersAddMissingKeys) {
    UserDataModel::RewardedLimitModel limit;
    // Dropping the two entries made by the constructor lets the calls below meet missing keys.
    limit.Rewarded.Clear();

    // Reading a missing key returns 0 and also inserts it, so even a read changes the map and
    // fixes that key's place in the order.
    EXPECT_EQ(limit.GetValue(RemoteConfigs::image_unlock_reward_limit_per_day), 0);
    EXPECT_TRUE(limit.Rewarded.ContainsKey(RemoteConfigs::image_unlock_reward_limit_per_day));

    // A missing key counts from 0, so adding 2 gives 2, and adding 3 to that gives 5.
    limit.IncValue(RemoteConfigs::booster_unlock_reward_limit_per_day, 2);
    EXPECT_EQ(limit.GetValue(RemoteConfigs::booster_unlock_reward_limit_per_day), 2);
    limit.IncValue(RemoteConfigs::booster_unlock_reward_limit_per_day, 3);
    EXPECT_EQ(limit.GetValue(RemoteConfigs::booster_unlock_reward_limit_per_day), 5);

    // SetValue replaces instead of adding: the 5 becomes 1, and the absent inter_delay is appended
    // with 7.
    limit.SetValue(RemoteConfigs::booster_unlock_reward_limit_per_day, 1);
    limit.SetValue(RemoteConfigs::inter_delay, 7);
    EXPECT_EQ(limit.GetValue(RemoteConfigs::booster_unlock_reward_limit_per_day), 1);
    EXPECT_EQ(limit.GetValue(RemoteConfigs::inter_delay), 7);
    // Existing keys keep their place.
    EXPECT_EQ(limit.Rewarded.Keys(),
              (std::vector<RemoteConfigs>{RemoteConfigs::image_unlock_reward_limit_per_day,
                                          RemoteConfigs::booster_unlock_reward_limit_per_day,
                                          RemoteConfigs::inter_delay}));
}

TEST_F(UserModelTest, NewBoostersAreThreeWandsAndThreeHints) {
    const MagicItemsModel items;
    EXPECT_EQ(items.MagicItems.Keys(), (std::vector<Symboltems>{Symboltems::MagicWand, Symboltems::Hint}));
    EXPECT_EQ(items.MagicItems.Values(), (std::vector<uint32_t>{3, 3}));
    EXPECT_FALSE(items.MagicItems.ContainsKey(Symboltems::AllIn));
    EXPECT_TRUE(items.MagicItemsUnlim.MagicItems.Empty());
    EXPECT_EQ(items.MagicItemsUnlim.ImagesCheckCount, 0);
    EXPECT_FALSE(items.MagicItemsUnlim.FistUnlimActivate);
}

TEST_F(UserModelTest, UnlimActiveLooksAtEntriesNotTimes) {
    UserDataModel::MagicItemsUnlimModel unlim;
    EXPECT_FALSE(unlim.UnlimActive(Symboltems::MagicWand));
    // The overload that takes a number compares it with how many entries exist. With an empty map
    // 0 is met and 1 is not.
    EXPECT_TRUE(unlim.UnlimActive(0));
    EXPECT_FALSE(unlim.UnlimActive(1));

    // A window that ended long ago still counts while its entry exists.
    unlim.MagicItems.Set(Symboltems::MagicWand, engine::DateTime(2001, 1, 1, engine::DateTimeKind::Utc));
    EXPECT_TRUE(unlim.UnlimActive(Symboltems::MagicWand));
    EXPECT_FALSE(unlim.UnlimActive(Symboltems::Hint));
    // One entry, even one dated 2001, satisfies 1 but not 2. Adding Hint below moves that limit up
    // by one.
    EXPECT_TRUE(unlim.UnlimActive(1));
    EXPECT_FALSE(unlim.UnlimActive(2));

    unlim.MagicItems.Set(Symboltems::Hint, engine::DateTime::MaxValue());
    EXPECT_TRUE(unlim.UnlimActive(2));
    EXPECT_FALSE(unlim.UnlimActive(3));
}

TEST_F(UserModelTest, ProgressRecordsStartEmpty) {
    // The global record is optional and starts absent, while the two models below it exist from
    // the start with empty image maps.
    EXPECT_FALSE(ProgressImagesModel{}.ProgressImagesGlobal.has_value());
    EXPECT_TRUE(UserDataModel::ProgressImagesGlobalModel{}.Images.Empty());
    EXPECT_TRUE(UserDataModel::ProgressImagesModel{}.Images.Empty());

    const UserDataModel::ProgressImagesModel::SavedImageModel record;
    EXPECT_EQ(record.Timestamp, 0);
    EXPECT_FALSE(record.Completed || record.HardMode);
    EXPECT_EQ(record.Time, 0.0f);
    EXPECT_EQ(record.CountTry, 0);
    EXPECT_TRUE(record.Mask.Empty());
    EXPECT_EQ(record.NotCompletedItemsCount, 0);
}

TEST_F(UserModelTest, FieldListsMatchTheFileSchema) {
    // The lists are compared as ordered vectors, so renaming, adding, removing or moving a visited
    // field fails here. GreenMode is missing from the list because it is derived from
    // DisableAnimations and LowFps.
    EXPECT_EQ(VisitedNames<SettingsModel>(),
              (Names{"VibrationRight", "areaSize", "animationDelay", "backColor", "interSkip", "frontColor",
                     "VibrationWrong", "Sounds", "Musics", "OneHandControl", "AutoCache", "HardMode",
                     "NumbersDefault", "NumberMode", "DisableAnimations", "LowFps", "HideCompleted"}));
    EXPECT_EQ(
        VisitedNames<UserDataModel>(),
        (Names{"AppVersion", "FirstStart", "UnlockedMusics", "CompletedImages", "CompleteImagesCount",
               "TutorialComplete", "LastDailyRewardTime", "RewardedLimit", "DayOneTime",
               "LastColoringImageId", "ProgressImages", "UnlockedImages", "MagicItems", "MagicItemsUnlim"}));
    EXPECT_EQ(VisitedNames<UserDataModel::RewardedLimitModel>(), (Names{"Timestamp", "Rewarded"}));
    EXPECT_EQ(VisitedNames<UserDataModel::MagicItemsUnlimModel>(),
              (Names{"MagicItems", "ImagesCheckCount", "FistUnlimActivate"}));
    EXPECT_EQ(VisitedNames<MagicItemsModel>(), (Names{"MagicItems", "MagicItemsUnlim"}));
    EXPECT_EQ(VisitedNames<ProgressImagesModel>(), (Names{"ProgressImagesGlobal"}));
    EXPECT_EQ(VisitedNames<UserDataModel::ProgressImagesGlobalModel>(), (Names{"Images"}));
    // The two SavedImageModel types are separate. The global one has four fields; the one further
    // down adds Time, CountTry and Mask before NotCompletedItemsCount.
    EXPECT_EQ(VisitedNames<UserDataModel::ProgressImagesGlobalModel::SavedImageModel>(),
              (Names{"Timestamp", "Completed", "HardMode", "NotCompletedItemsCount"}));
    EXPECT_EQ(VisitedNames<UserDataModel::ProgressImagesModel>(), (Names{"Images"}));
    EXPECT_EQ(
        VisitedNames<UserDataModel::ProgressImagesModel::SavedImageModel>(),
        (Names{"Timestamp", "Completed", "HardMode", "Time", "CountTry", "Mask", "NotCompletedItemsCount"}));
}

} // namespace
