#pragma once

#include "core/enums/GameEnums.h"
#include "core/models/ModelEnumInfo.h"
#include "engine/base/DateTime.h"
#include "engine/base/OrderedMap.h"
#include "engine/platform/nrbf/Array.h"
#include "engine/platform/nrbf/MaybeNull.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The player's own state: first start, completions, unlocks and counters. AppVersion and FirstStart
// are set only here, at creation, so they describe the player's first run.
struct UserDataModel {
    static constexpr std::string_view TypeName = "UserDataModel";
    static constexpr std::string_view FileName = "UserData.save";

    using BoosterCounts = engine::OrderedMap<GameEnums::Symboltems, uint32_t>;

    // Today's rewarded-ad unlocks, keyed by the remote value that limits them.
    struct RewardedLimitModel {
        static constexpr std::string_view TypeName = "UserDataModel+RewardedLimitModel";

        // The counter of key; a missing one is added with 0.
        int32_t GetValue(GameEnums::RemoteConfigs key);
        void SetValue(GameEnums::RemoteConfigs key, int32_t value);
        // Adds value to the counter; a missing one starts at value.
        void IncValue(GameEnums::RemoteConfigs key, int32_t value);

        template <class V>
        void Visit(V& v) {
            v("Timestamp", Timestamp);
            v("Rewarded", Rewarded);
        }

        bool operator==(const RewardedLimitModel&) const = default;

        // The day the counters count.
        engine::DateTime Timestamp = engine::DateTime::MinValue();
        engine::OrderedMap<GameEnums::RemoteConfigs, int32_t> Rewarded = {
            {GameEnums::RemoteConfigs::booster_unlock_reward_limit_per_day, 0},
            {GameEnums::RemoteConfigs::image_unlock_reward_limit_per_day, 0},
        };
    };

    // The unlimited-booster windows: the UTC end of each tool kind's window, and the counters that
    // grant the next one.
    struct MagicItemsUnlimModel {
        static constexpr std::string_view TypeName = "UserDataModel+MagicItemsUnlimModel";

        // The kind has a window entry; its end time is deliberately not compared here.
        bool UnlimActive(GameEnums::Symboltems item) const { return MagicItems.ContainsKey(item); }
        // At least count kinds have a window entry.
        bool UnlimActive(int count) const { return static_cast<int64_t>(MagicItems.Count()) >= count; }

        template <class V>
        void Visit(V& v) {
            v("MagicItems", MagicItems);
            v("ImagesCheckCount", ImagesCheckCount);
            v("FistUnlimActivate", FistUnlimActivate);
        }

        bool operator==(const MagicItemsUnlimModel&) const = default;

        engine::OrderedMap<GameEnums::Symboltems, engine::DateTime> MagicItems;
        int32_t ImagesCheckCount = 0;
        bool FistUnlimActivate = false;
    };

    // The progress index: one entry per picture ever started, by picture key.
    struct ProgressImagesGlobalModel {
        static constexpr std::string_view TypeName = "UserDataModel+ProgressImagesGlobalModel";

        struct SavedImageModel {
            static constexpr std::string_view TypeName =
                "UserDataModel+ProgressImagesGlobalModel+SavedImageModel";

            template <class V>
            void Visit(V& v) {
                v("Timestamp", Timestamp);
                v("Completed", Completed);
                v("HardMode", HardMode);
                v("NotCompletedItemsCount", NotCompletedItemsCount);
            }

            bool operator==(const SavedImageModel&) const = default;

            // Time of the last fill in UTC ticks.
            int64_t Timestamp = 0;
            bool Completed = false;
            bool HardMode = false;
            // Areas still open after the last fill.
            int32_t NotCompletedItemsCount = 0;
        };

        template <class V>
        void Visit(V& v) {
            v("Images", Images);
        }

        bool operator==(const ProgressImagesGlobalModel&) const = default;

        engine::OrderedMap<std::string, SavedImageModel> Images;
    };

    // One picture's progress record (a file of its own); as the container, only older saves hold it.
    struct ProgressImagesModel {
        static constexpr std::string_view TypeName = "UserDataModel+ProgressImagesModel";

        struct SavedImageModel {
            static constexpr std::string_view TypeName = "UserDataModel+ProgressImagesModel+SavedImageModel";

            template <class V>
            void Visit(V& v) {
                v("Timestamp", Timestamp);
                v("Completed", Completed);
                v("HardMode", HardMode);
                v("Time", Time);
                v("CountTry", CountTry);
                v("Mask", Mask);
                v("NotCompletedItemsCount", NotCompletedItemsCount);
            }

            bool operator==(const SavedImageModel&) const = default;

            int64_t Timestamp = 0;
            bool Completed = false;
            bool HardMode = false;
            // Seconds spent colouring.
            float Time = 0;
            int32_t CountTry = 0;
            // Filled areas in fill order: area index -> the tap point (x, y, z) in the picture's space.
            engine::OrderedMap<int32_t, engine::nrbf::Array<float>> Mask;
            int32_t NotCompletedItemsCount = 0;
        };

        template <class V>
        void Visit(V& v) {
            v("Images", Images);
        }

        bool operator==(const ProgressImagesModel&) const = default;

        engine::OrderedMap<std::string, SavedImageModel> Images;
    };

    // The player's first run was on the running version.
    bool NewUser() const;

    template <class V>
    void Visit(V& v) {
        v("AppVersion", AppVersion);
        v("FirstStart", FirstStart);
        v("UnlockedMusics", UnlockedMusics);
        v("CompletedImages", CompletedImages);
        v("CompleteImagesCount", CompleteImagesCount);
        v("TutorialComplete", TutorialComplete);
        v("LastDailyRewardTime", LastDailyRewardTime);
        v("RewardedLimit", RewardedLimit);
        v("DayOneTime", DayOneTime);
        v("LastColoringImageId", LastColoringImageId);
        v("ProgressImages", ProgressImages);
        v("UnlockedImages", UnlockedImages);
        v("MagicItems", MagicItems);
        v("MagicItemsUnlim", MagicItemsUnlim);
    }

    bool operator==(const UserDataModel&) const = default;

    engine::nrbf::Text AppVersion = RunningAppVersion();
    engine::DateTime FirstStart = engine::DateTime::UtcNow();
    engine::OrderedMap<std::string, engine::DateTime> UnlockedMusics;
    engine::OrderedMap<std::string, engine::DateTime> CompletedImages;
    int32_t CompleteImagesCount = 0;
    int32_t TutorialComplete = 0;
    engine::DateTime LastDailyRewardTime = engine::DateTime::MinValue();
    engine::nrbf::MaybeNull<RewardedLimitModel> RewardedLimit;
    int32_t DayOneTime = 0;
    engine::nrbf::Text LastColoringImageId = engine::nrbf::Text::Null();
    // ProgressImages, MagicItems and MagicItemsUnlim are where older versions kept what now has files of
    // its own: null in every record made here, filled only by old files until the start-up moves the data
    // out. The move treats an empty MagicItems as a null one.
    std::optional<ProgressImagesModel> ProgressImages;
    engine::nrbf::MaybeNull<std::vector<std::string>> UnlockedImages;
    engine::nrbf::MaybeNull<BoosterCounts> MagicItems = engine::nrbf::MaybeNull<BoosterCounts>::Null();
    std::optional<MagicItemsUnlimModel> MagicItemsUnlim;

private:
    static std::string RunningAppVersion();
};
