/*
 * Pins down the event name, parameter order and value types that the analytics operations send. A
 * table gives one operation per row, and a shared check compares what arrived at the social
 * service exactly, and at the app-analytics service by name and order. The tests after it cover
 * what a row cannot show: elapsed time, status mapping, rounding, escaping, milestones, once-only
 * events and the delayed ad impression. The hub must be started and the app-analytics service
 * completed before any operation is called, which the fixture does. Journals, stored preferences
 * and the last ad impression are shared state, so the order of calls within a test counts.
 */
#include "AnalyticsFixture.h"

#include <functional>

namespace {

using Json = nlohmann::json;
using Pairs = std::vector<std::pair<std::string, Json>>;

// Same type (text, signed, unsigned, float, boolean) and same value.
bool SameTyped(const Json& a, const Json& b) {
    // The JSON library's equality compares numbers across types, so 4 == 4.0 holds. Comparing the
    // types first makes a whole number sent as a float fail.
    return a.type() == b.type() && a == b;
}

// One row of the table. The expected values keep the type of their C++ literal: 4 is a signed
// number, 4.0 a float and "4" a text, and the check tells them apart. A row with no parameters and
// no defaults demands an event without any parameter map.
struct CatalogueCase {
    // Used only to label failures, which is why some rows add a note such as "empty type" to the
    // name.
    const char* operation;
    // A stored function, so that a row can capture data and run set-up of its own just before the
    // operation.
    std::function<void()> call;
    std::string event;
    // Before the default parameters; "base" rows list session_id = the user id themselves.
    Pairs parameters;
    // True when the manager itself adds session_id and open_by to the event; Expected then adds
    // them here as well.
    bool defaults;
};

class AnalyticsCatalogue : public AnalyticsTest {
protected:
    AnalyticsCatalogue() {
        // Stored before the hub starts, so that the value is in place throughout the start.
        // Expectations still ask SessionID() for the session and do not build it from this number.
        engine::PlayerPrefs::SetInt("session_id_key", 3);
        StartHubWithSocialReady();
        CompleteFirebase();
        // Anything sent during the start is thrown away. Tests that compare the complete list of
        // events, such as the once-only one, rely on beginning with empty journals.
        engine::SocialSdkService::Shared().journal().Clear();
        engine::AppAnalyticsService::Shared().journal().Clear();
    }

    // What the social service must have received: the row's pairs, then the defaults when asked.
    static Pairs Expected(const CatalogueCase& row) {
        // Works on a copy, as the row itself is constant and is still needed for failure messages.
        Pairs expected = row.parameters;
        if (row.defaults) {
            // The session default never appears twice. A session_id already in the row gets the
            // session's value at its own position, and only a row without one has it appended.
            bool replaced = false;
            for (auto& [key, value] : expected) {
                if (key == "session_id") {
                    value = AnalyticsManager::SessionID();
                    replaced = true;
                }
            }
            if (!replaced) {
                expected.emplace_back("session_id", AnalyticsManager::SessionID());
            }
            // This comes last, so a row {category, picture_id} with defaults is expected as
            // category, picture_id, session_id, open_by.
            expected.emplace_back("open_by", "launch");
        }
        return expected;
    }

    static void CheckRow(const CatalogueCase& row) {
        // The checks are shared by all rows, so without the trace a failure would not tell which
        // operation caused it.
        SCOPED_TRACE(row.operation);
        // Counting before and after lets rows run one after another without clearing the journals,
        // and catches an operation that sends nothing or sends twice.
        const size_t socialBefore = SocialEvents().size();
        const size_t firebaseBefore = FirebaseEvents().size();
        row.call();
        const auto social = SocialEvents();
        const auto firebase = FirebaseEvents();
        // A failed assertion leaves only this function, so the remaining rows are still checked.
        // It also guards the back() calls below against an empty list.
        ASSERT_EQ(social.size(), socialBefore + 1);
        ASSERT_EQ(firebase.size(), firebaseBefore + 1);
        const SentEvent& sent = social.back();
        EXPECT_EQ(sent.name, row.event);
        EXPECT_EQ(firebase.back().name, row.event);

        const Pairs expected = Expected(row);
        // No parameters means a null value, which differs from an empty list. The early return is
        // needed because the checks below require an array.
        if (expected.empty()) {
            // "none": no map at all, also not at the app-analytics service.
            EXPECT_TRUE(sent.parameters.is_null()) << sent.parameters.dump();
            EXPECT_TRUE(firebase.back().parameters.is_null()) << firebase.back().parameters.dump();
            return;
        }
        ASSERT_TRUE(sent.parameters.is_array());
        // The sizes are asserted before the loop indexes into both arrays; a missing parameter
        // would otherwise be read out of range.
        ASSERT_EQ(sent.parameters.size(), expected.size()) << sent.parameters.dump();
        ASSERT_EQ(firebase.back().parameters.size(), expected.size()) << firebase.back().parameters.dump();
        // Comparing by position makes the order part of the contract: the same pairs in another
        // order fail.
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(sent.parameters[i][0], expected[i].first) << "position " << i;
            EXPECT_TRUE(SameTyped(sent.parameters[i][1], expected[i].second))
                << expected[i].first << ": sent " << sent.parameters[i][1].dump() << ", expected "
                << expected[i].second.dump();
            // The app-analytics service gets the same names in the same order, as texts.
            EXPECT_EQ(firebase.back().parameters[i][0], expected[i].first);
            // Only the type is checked here. The value's text form is not compared, so a change in
            // number formatting at this service would go unnoticed by the table.
            EXPECT_TRUE(firebase.back().parameters[i][1].is_string());
        }
    }
};

using AM = AnalyticsManager;
// Two different values travel under the name session_id: some events send this user id, others the
// result of SessionID(). A row states which one it expects.
const std::string User = AnalyticsTest::UserId;

// All rows run in one test against one hub, so what an earlier row leaves behind can affect a
// later one. Once-only events, such as onboarding_library_show, can have just one row, because a
// second call sends nothing. The row for LogSSRewardedBoostConvert expects the amount -1, which
// holds only while no ad impression has been sent; a row calling SendAdImpression before it would
// break it.
TEST_F(AnalyticsCatalogue, EveryOperationSendsItsEventWithOrderedTypedParameters) {
    // In the rows using this record, its unit and its own placement "place" are absent from the
    // expected parameters. The placement comes from the ads manager, while revenue, creative and
    // the two network fields are copied from here. 0.25 is exact in binary, so comparing it needs
    // no tolerance.
    AdImpressionRecord record{"unit-1", "net", "net-place", "place", "creative-9", 0.25};
    // Small differences between rows are deliberate. NewImageStarted sends the completed total as
    // the text "4", ImageCompleted as the number 4. Game times drop the fraction but stay floats,
    // so 125.9 seconds gives 125.0, while colouring times become whole minutes. The threshold
    // 0.01f is expected as 0.01; merely widening the float to double would give about 0.0099999998
    // and fail. An absent status or an empty tutorial type leaves the parameter out and does not
    // send it empty.
    const std::vector<CatalogueCase> rows = {
        // Advertising.
        {"ShowBannerAds",
         [] { AM::ShowBannerAds("success"); },
         "ads_banner_requested",
         {{"session_id", User}, {"status", "success"}},
         false},
        {"ShowFullScreenAds",
         [] { AM::ShowFullScreenAds(1, "success"); },
         "ads_interstitial_requested",
         {{"session_id", User}, {"placement", "premium_image"}, {"status", "success"}},
         false},
        {"ShowFullScreenAds boosters",
         [] { AM::ShowFullScreenAds(2, "No ads found."); },
         "ads_interstitial_requested",
         {{"session_id", User}, {"placement", "boosters"}, {"status", "no_fill"}},
         false},
        {"ShowRewardAds",
         [] { AM::ShowRewardAds("library", "unknown"); },
         "ads_rewarded_requested",
         {{"session_id", User}, {"placement", "library"}, {"status", "unknown"}},
         false},
        {"ShowRewardAds no status",
         [] { AM::ShowRewardAds("game", std::nullopt); },
         "ads_rewarded_requested",
         {{"session_id", User}, {"placement", "game"}},
         false},
        {"LogRewardedAdShow", [] { AM::LogRewardedAdShow(); }, "reward_shown", {}, false},
        {"LogInterAdShow", [] { AM::LogInterAdShow(); }, "inter_shown", {}, false},
        {"LogRewardedAdSuccess", [] { AM::LogRewardedAdSuccess(); }, "reward_success", {}, false},
        {"LogAdsRevenueThreshold",
         [] { AM::LogAdsRevenueThreshold(0.5f, 0.25f); },
         "ads_revenue_threshold",
         {{"value", 0.5}, {"currency", "USD"}, {"threshold", 0.25}},
         true},
        {"LogRevenueThreshold",
         [] { AM::LogRevenueThreshold(1.5f, 0.01f); },
         "revenue_threshold",
         {{"value", 1.5}, {"currency", "USD"}, {"threshold", 0.01}},
         true},
        {"LogAdsInterstitialPotential",
         [record] {
             // The two placements differ, so "game_end" in the result proves that the interstitial
             // one was used. They are set inside the row because the next row needs others.
             AdsWithPlacements(GameEnums::InterPlacements::game_end, GameEnums::RewardPlacements::premium);
             AM::LogAdsInterstitialPotential(record);
         },
         "ads_interstitial_potential",
         {{"revenue", 0.25},
          {"placement", "game_end"},
          {"creative", "creative-9"},
          {"network_name", "net"},
          {"network_placement_id", "net-place"},
          {"session_id", AM::SessionID()}},
         false},
        {"LogAdsRewardedPotential",
         [record] {
             // The reverse of the row above: the expected "booster_hat" is the rewarded placement,
             // and "back" must not appear.
             AdsWithPlacements(GameEnums::InterPlacements::back, GameEnums::RewardPlacements::booster_hat);
             AM::LogAdsRewardedPotential(record);
         },
         "ads_rewarded_potential",
         {{"revenue", 0.25},
          {"placement", "booster_hat"},
          {"creative", "creative-9"},
          {"network_name", "net"},
          {"network_placement_id", "net-place"},
          {"session_id", AM::SessionID()}},
         false},
        // Start, consent and services.
        {"LogConfigs",
         [] {
             // The caller's pairs become the parameters as they are, in the given order and still
             // as booleans.
             AM::LogConfigs({{"enable_premium_images", true}, {"open_tutorial", false}});
         },
         "server_configs",
         {{"enable_premium_images", true}, {"open_tutorial", false}},
         false},
        {"LogDayOneSessionTime",
         [] { AM::LogDayOneSessionTime(7); },
         "day_one_session_time",
         {{"minute", 7}},
         false},
        {"LogInitializing", [] { AM::LogInitializing(); }, "initializie", {}, false},
        {"LogOnboardingGDPRAccept",
         [] { AM::LogOnboardingGDPRAccept(); },
         "onboarding_gdpr_accept",
         {},
         false},
        {"LogResetProgress",
         [] { AM::Instance().LogResetProgress(); },
         "custom_user_data_erase",
         {{"session_id", User}},
         false},
        {"NotificationOpen",
         [] { AM::NotificationOpen("daily", "19:30"); },
         "app_open_notification",
         {{"key", "daily"}, {"time", "19:30"}},
         false},
        {"LogLoadScene", [] { AM::LogLoadScene("Menu"); }, "load_scene", {{"name", "Menu"}}, false},
        {"LogLostStreamingAssets",
         [] { AM::LogLostStreamingAssets("/new", "/old", "UserData.save"); },
         "lost_streaming_assets",
         {{"new_folder", "/new"}, {"old_folder", "/old"}, {"file", "UserData.save"}},
         false},
        {"LogOnboardingLibraryShow",
         [] { AM::LogOnboardingLibraryShow(); },
         "onboarding_library_show",
         {},
         true},
        {"LogLibraryOrderLoadingError",
         [] { AM::LogLibraryOrderLoadingError(); },
         "loading_config_picture_false",
         {},
         true},
        {"LogMainFirstOpened", [] { AM::LogMainFirstOpened(); }, "main_first_opened", {}, false},
        {"LogRateUsShown", [] { AM::LogRateUsShown(); }, "rate_us_shown", {}, false},
        {"LogRateUs", [] { AM::LogRateUs("rate"); }, "rate_us_action", {{"action", "rate"}}, false},
        {"LogCustomRateReviewAction",
         [] { AM::LogCustomRateReviewAction(); },
         "custom_rate_review_action",
         {},
         true},
        // Pictures and games.
        {"NewImageStarted",
         [] { AM::NewImageStarted("popular", "p1", "free", "cats", "4", "12"); },
         "app_game_started",
         {{"session_id", User},
          {"placement", "popular"},
          {"picture_id", "p1"},
          {"type", "free"},
          {"category", "cats"},
          {"picture_completed_total", "4"},
          {"time", "12"}},
         false},
        {"ImageCompleted",
         [] { AM::ImageCompleted("popular", "p1", "free", "cats", 4, "12"); },
         "app_game_ended",
         {{"session_id", User},
          {"placement", "popular"},
          {"picture_id", "p1"},
          {"type", "free"},
          {"category", "cats"},
          {"picture_completed_total", 4},
          {"time", "12"}},
         false},
        {"LogGameStart",
         [] { AM::LogGameStart("cats", 2, "p1", true); },
         "game_start",
         {{"category", "cats"}, {"try", 2}, {"picture_id", "p1"}, {"game_difficulty", true}},
         true},
        {"LogGameContinue",
         [] { AM::LogGameContinue("cats", "p1", false); },
         "game_continue",
         {{"category", "cats"}, {"picture_id", "p1"}, {"game_difficulty", false}},
         true},
        {"LogGameEnd",
         [] { AM::LogGameEnd("cats", 125.9f, "p1", true); },
         "game_end",
         {{"category", "cats"}, {"time", 125.0}, {"picture_id", "p1"}, {"game_difficulty", true}},
         true},
        {"LogGameQuit",
         [] { AM::LogGameQuit("cats", 59.99f, "p1", false); },
         "game_quit",
         {{"category", "cats"}, {"time", 59.0}, {"picture_id", "p1"}, {"game_difficulty", false}},
         true},
        {"LogOnboardingGame1Start",
         [] { AM::LogOnboardingGame1Start("cats", "p1"); },
         "onboarding_game_1_start",
         {{"category", "cats"}, {"picture_id", "p1"}},
         false},
        {"LogColoringStart",
         [] { AM::LogColoringStart("p1", "cats", true, false); },
         "coloring_start",
         {{"image_id", "p1"}, {"category_id", "cats"}, {"hard_mode", true}, {"number_mode", false}},
         false},
        {"LogColoringLeave",
         [] { AM::LogColoringLeave("p1", "cats", 150.0f, false, true); },
         "coloring_session",
         {{"image_id", "p1"},
          {"category_id", "cats"},
          {"time", 2},
          {"hard_mode", false},
          {"number_mode", true}},
         false},
        {"LogColoringComplete",
         [] { AM::LogColoringComplete("p1", "cats", 90.0f, true, true); },
         "coloring_complete",
         {{"image_id", "p1"},
          {"category_id", "cats"},
          {"time", 2},
          {"hard_mode", true},
          {"number_mode", true}},
         false},
        {"LogImageImpressions",
         [] { AM::LogImageImpressions("p1", "cats"); },
         "image_impressions",
         {{"image_id", "p1"}, {"category_id", "cats"}},
         false},
        {"LogImageOpened",
         [] { AM::LogImageOpened("p1", "cats"); },
         "image_opened",
         {{"image_id", "p1"}, {"category_id", "cats"}},
         false},
        {"LogNextImageOpened",
         [] { AM::LogNextImageOpened("p2"); },
         "next_opened",
         {{"image_id", "p2"}},
         false},
        {"LogUseZoomPanel", [] { AM::LogUseZoomPanel('+'); }, "zooming_use", {{"action", "+"}}, false},
        {"LogChangeNumberMode",
         [] { AM::LogChangeNumberMode(true); },
         "numbers_mode_toggle",
         {{"action", true}},
         false},
        // Boosters, tutorial and rewards.
        {"LogBoosterItemSelect",
         [] { AM::LogBoosterItemSelect("p1", "Hint"); },
         "booster_tapped",
         {{"image_id", "p1"}, {"booster_id", "Hint"}},
         false},
        {"LogBoosterItemUse",
         [] { AM::LogBoosterItemUse("p1", "AllIn", true); },
         "booster_used",
         {{"image_id", "p1"}, {"booster_id", "AllIn"}, {"unlim", true}},
         false},
        {"LogBoosterItemAdd",
         [] { AM::LogBoosterItemAdd("p1", "MagicWand"); },
         "booster_add",
         {{"image_id", "p1"}, {"booster_id", "MagicWand"}},
         false},
        {"LogUnlimBoosterGet",
         [] { AM::LogUnlimBoosterGet(30); },
         "unlim_boosters_get",
         {{"minutes", 30}},
         false},
        {"LogUnlimBoosterActivate",
         [] {
             // Every booster in the list becomes a parameter of its own, named after it and
             // holding the same number of minutes. Two boosters and 15 minutes therefore give two
             // pairs, in the order of the list.
             AM::LogUnlimBoosterActivate({GameEnums::Symboltems::MagicWand, GameEnums::Symboltems::Hint}, 15);
         },
         "unlim_boosters_activate",
         {{"MagicWand", 15}, {"Hint", 15}},
         false},
        {"LogRewardedAdBooster",
         [] { AM::LogRewardedAdBooster("p1", "Hint"); },
         "rewardBooster_tapped",
         {{"booster_id", "Hint"}, {"image_id", "p1"}},
         false},
        {"LogRewardedImage",
         [] { AM::LogRewardedImage("p1"); },
         "rewardImage_tapped",
         {{"image_id", "p1"}},
         false},
        {"LogBoosterSpend",
         [] { AM::LogBoosterSpend("Hint", 2); },
         "booster_spend",
         {{"sink", R"([{"resource_type":"booster","product_id":"Hint","amount":2,"currency":"unit"}])"},
          {"source", ""}},
         true},
        {"LogSSRewardedBoostDailyGet",
         [] { AM::LogSSRewardedBoostDailyGet("AllIn", 3u); },
         "ss_rewarded_boost_daily_get",
         {{"sink", ""},
          {"source", R"([{"resource_type":"booster","product_id":"AllIn","amount":3,"currency":"unit"}])"}},
         true},
        {"LogSSRewardedBoostUnlimGet",
         [] { AM::LogSSRewardedBoostUnlimGet(45); },
         "ss_rewarded_boost_unlim_get",
         {{"sink", ""},
          {"source", R"([{"resource_type":"booster","time":45,"amount":1,"currency":"unit"}])"}},
         true},
        {"LogSSRewardedMelodyGet",
         [] { AM::LogSSRewardedMelodyGet("m7"); },
         "ss_rewarded_melody_get",
         {{"sink", ""},
          {"source", R"([{"resource_type":"booster","melody_id":"m7","amount":1,"currency":"unit"}])"}},
         true},
        {"LogSSRewardedBoostConvert",
         [] { AM::LogSSRewardedBoostConvert("Hint"); },
         "ss_rewarded_boost_convert",
         {{"sink", "resource_type:money,product_id:rewarded_video,amount:-1currency:USD"},
          {"source", "resource_type: content, product_id:Hint,amount:1,currency:unit"}},
         false},
        {"LogDailyRewards",
         [] {
             // The day and the granted boosters travel side by side as plain pairs, so the
             // parameter names depend on what the caller passes in.
             AM::LogDailyRewards({{"day", 3}, {"Hint", 2}});
         },
         "daily_bonus_get",
         {{"day", 3}, {"Hint", 2}},
         false},
        {"LogTutorialStart",
         [] { AM::LogTutorialStart(1, "a"); },
         "tutor_opened",
         {{"count", 1}, {"type", "a"}},
         false},
        {"LogTutorialStart empty type",
         [] { AM::LogTutorialStart(2, ""); },
         "tutor_opened",
         {{"count", 2}},
         false},
        {"LogTutorialComplete",
         [] { AM::LogTutorialComplete(89.0f, "a"); },
         "tutor_completed",
         {{"time", 1}, {"type", "a"}},
         false},
        {"LogTutorialLeave",
         [] { AM::LogTutorialLeave(30.0f, 4, ""); },
         "tutor_skipped",
         {{"time", 0}, {"steps", 4}},
         false},
        {"LogTutorialStep",
         [] { AM::LogTutorialStep(210.0f, 5, "b"); },
         "tutor_step",
         {{"time", 4}, {"steps", 5}, {"type", "b"}},
         false},
        {"LogOnboardingTutorialStart",
         [] { AM::LogOnboardingTutorialStart(); },
         "onboarding_tutorial_start",
         {},
         false},
        {"LogOnboardingTutorialEnd",
         [] { AM::LogOnboardingTutorialEnd(); },
         "onboarding_tutorial_end",
         {},
         false},
        // Gallery, music, sharing and settings.
        {"LogShowCollection",
         [] { AM::LogShowCollection("c1"); },
         "collection_opened",
         {{"collection_id", "c1"}},
         false},
        {"LogShowCategory",
         [] { AM::LogShowCategory("k1"); },
         "category_opened",
         {{"category_id", "k1"}},
         false},
        {"LogShowImages",
         [] { AM::LogShowImages("new"); },
         "images_list_opened",
         {{"list_type", "new"}},
         false},
        {"LogShowCollectionClick",
         [] { AM::LogShowCollectionClick("c1"); },
         "collection_tapped",
         {{"collection_id", "c1"}},
         false},
        {"LogShowCategoryClick",
         [] { AM::LogShowCategoryClick("k1"); },
         "category_tapped",
         {{"category_id", "k1"}},
         false},
        {"LogShowImagesClick",
         [] { AM::LogShowImagesClick("popular"); },
         "images_list_tapped",
         {{"list_type", "popular"}},
         false},
        {"LogOpenMusicMenu", [] { AM::LogOpenMusicMenu(); }, "music_open", {}, false},
        {"LogPlayMusic", [] { AM::LogPlayMusic("t1"); }, "music_play", {{"music_id", "t1"}}, false},
        {"LogUnlockMusic", [] { AM::LogUnlockMusic("t2"); }, "music_unlock", {{"music_id", "t2"}}, false},
        {"LogSharingClick",
         [] { AM::LogSharingClick("p1"); },
         "shareBtn_tapped",
         {{"image_id", "p1"}},
         false},
        {"LogSharingOpened",
         [] { AM::LogSharingOpened("p1"); },
         "shareScr_opened",
         {{"image_id", "p1"}},
         false},
        {"LogSharingSaveClick",
         [] { AM::LogSharingSaveClick("p1"); },
         "SaveBtn_tapped",
         {{"image_id", "p1"}},
         false},
        {"LogSharingSaveComplete",
         [] { AM::LogSharingSaveComplete("p1"); },
         "Save_success",
         {{"image_id", "p1"}},
         false},
        {"LogSharing",
         [] { AM::LogSharing("p1", "gallery"); },
         "sharing",
         {{"image_id", "p1"}, {"type", "gallery"}},
         false},
        {"LogRestart", [] { AM::LogRestart("p1"); }, "redoBtn_tapped", {{"image_id", "p1"}}, false},
        {"LogSharingAppOpenClick", [] { AM::LogSharingAppOpenClick(); }, "share_button_tapped", {}, false},
        {"LogSharingAppClick", [] { AM::LogSharingAppClick(); }, "share_button_link", {}, false},
        {"LogSettingsTapped", [] { AM::LogSettingsTapped(); }, "settings_tapped", {}, false},
        {"LogSettingsContactUsTapped",
         [] { AM::LogSettingsContactUsTapped(); },
         "contactUs_tapped",
         {},
         false},
        {"LogSettingsHelpCenterTapped",
         [] { AM::LogSettingsHelpCenterTapped(); },
         "helpCenter_tapped",
         {},
         false},
        {"LogSettingsPrivacyTapped", [] { AM::LogSettingsPrivacyTapped(); }, "privacy_tapped", {}, false},
        {"LogSettingsAboutUsTapped", [] { AM::LogSettingsAboutUsTapped(); }, "aboutUs_tapped", {}, false},
        {"LogSettingsSharingApp", [] { AM::LogSettingsSharingApp(); }, "sharingApp_tapped", {}, false},
        {"LogSettingsTutorialTapped", [] { AM::LogSettingsTutorialTapped(); }, "tutorial_tapped", {}, false},
        {"LogSettingsToggler",
         [] { AM::LogSettingsToggler("sound", false); },
         "settings_toggle",
         {{"item_id", "sound"}, {"enable", false}},
         false},
        {"LogOurAppTapped",
         [] { AM::LogOurAppTapped("app2"); },
         "our_app_tapped",
         {{"item_id", "app2"}},
         false},
    };
    for (const CatalogueCase& row : rows) {
        CheckRow(row);
    }
}

TEST_F(AnalyticsCatalogue, GdprShownCarriesTheTimeSinceTheHubStarted) {
    // The arguments are days, hours, minutes, seconds and milliseconds: 1 minute, 5 seconds and
    // 500 milliseconds. They appear below as "00:01:05.5000000", with seven digits for the
    // fraction.
    harness.AdvanceWallClock(engine::TimeSpan(0, 0, 1, 5, 500));
    hub().AppGDPRShown();
    const SentEvent sent = SocialEvents().back();
    EXPECT_EQ(sent.name, "app_gdpr1_shown");
    ASSERT_EQ(sent.parameters.size(), 3u);
    EXPECT_EQ(sent.parameters[0], Json::array({"session_id", User}));
    // The parameter is present with an empty text, so the list keeps its three entries and the
    // time stays at the third position.
    EXPECT_EQ(sent.parameters[1], Json::array({"isEU", ""}));
    // The harness clock also moved with no frame run: exactly the advance.
    EXPECT_EQ(sent.parameters[2], Json::array({"time", "00:01:05.5000000"}));
}

TEST_F(AnalyticsCatalogue, StatusTextsAreMappedBeforeTheyAreSent) {
    // Only the complete sentence is mapped; an unlisted text such as "Timeout" passes through
    // unchanged, and no status stays no status. The space at the end of "unknown " belongs to the
    // value sent, so trimming it would change what receivers get.
    const std::vector<std::pair<std::optional<std::string>, std::optional<std::string>>> cases = {
        {"No internet connection detected.", "no_internet"},
        {"Unable to serve ad due to invalid.", "other"},
        {"No ads found.", "no_fill"},
        {"Unspecified error.", "unknown "},
        {"Timeout", "Timeout"},
        {std::nullopt, std::nullopt},
    };
    for (const auto& [given, sent] : cases) {
        // Optionals are compared directly, which keeps a missing status distinct from an empty
        // one. The fallback text serves only the failure message.
        EXPECT_EQ(AM::GetStatus(given), sent) << given.value_or("<none>");
    }
    // Repeats one mapping through a real event, to show that the operation applies it and that the
    // trailing space survives sending.
    AM::ShowBannerAds("Unspecified error.");
    EXPECT_EQ(Param(SocialEvents().back(), "status"), "unknown ");
}

TEST_F(AnalyticsCatalogue, ColouringAndTutorialMinutesRoundHalvesToEven) {
    // Exact halves go to the even neighbour: 90 s is 1.5 and gives 2, 150 s is 2.5 and gives 2,
    // 210 s is 3.5 and gives 4, 270 s is 4.5 and gives 4. Rounding halves up would give 3 and 5
    // for the second and fourth. Negative times follow the same rule, and a value too large for an
    // int is held at 2147483647 instead of overflowing.
    const std::vector<std::pair<float, int>> cases = {
        {0.0f, 0},   {29.9f, 0},  {30.0f, 0},  {89.0f, 1},   {90.0f, 2},
        {150.0f, 2}, {210.0f, 4}, {270.0f, 4}, {-90.0f, -2}, {1e30f, 2147483647}};
    for (const auto& [seconds, minutes] : cases) {
        AM::LogColoringLeave("p", "c", seconds, false, false);
        EXPECT_EQ(Param(SocialEvents().back(), "time"), minutes) << seconds << " s";
        // Both operations are run with every time, so the colouring and tutorial events cannot
        // drift apart in how they round.
        AM::LogTutorialComplete(seconds, "");
        EXPECT_EQ(Param(SocialEvents().back(), "time"), minutes) << seconds << " s (tutorial)";
    }
}

TEST_F(AnalyticsCatalogue, ResourceJsonTextsAreEscaped) {
    // The name holds a quotation mark, a backslash and a line break, which would each break the
    // JSON text if it were joined together unescaped.
    AM::LogBoosterSpend("say \"hi\"\\\n", 1);
    const Json sink = Param(SocialEvents().back(), "sink");
    ASSERT_TRUE(sink.is_string());
    EXPECT_EQ(sink.get<std::string>(),
              R"([{"resource_type":"booster","product_id":"say \"hi\"\\\n","amount":1,"currency":"unit"}])");
    // And it reads back as the same product.
    EXPECT_EQ(Json::parse(sink.get<std::string>())[0]["product_id"], "say \"hi\"\\\n");

    // The byte 0xff cannot occur in valid UTF-8, so this checks that a damaged id does not throw
    // or spoil the event.
    AM::LogSSRewardedMelodyGet(std::string("bad\xff") + "utf8");
    const Json source = Param(SocialEvents().back(), "source");
    // With exceptions turned off, parsing bad input gives a discarded value. The parser rejects
    // invalid UTF-8, so this passes only if the bad byte was replaced, removed or escaped before
    // sending.
    EXPECT_FALSE(Json::parse(source.get<std::string>(), nullptr, false).is_discarded());
}

TEST_F(AnalyticsCatalogue, FirstPictureMilestonesFollowTheCompletionEvent) {
    // Milestones match exact totals. 3 lies between two of them and 11 just after the last, and
    // both send the completion event alone; 5 and 10 send a custom_game event as well. The lists
    // are compared in order, so the completion event has to come first.
    const std::vector<std::pair<int, std::vector<std::string>>> cases = {
        {1, {"app_game_ended", "app_game_ended_first"}},
        {2, {"app_game_ended", "app_game_ended_2"}},
        {3, {"app_game_ended"}},
        {5, {"app_game_ended", "app_game_ended_5", "custom_game_5"}},
        {10, {"app_game_ended", "app_game_ended_10", "custom_game_10"}},
        {11, {"app_game_ended"}},
    };
    for (const auto& [total, expected] : cases) {
        // Cleared for each total, so that the names compared are those of this completion only.
        engine::SocialSdkService::Shared().journal().Clear();
        AM::ImageCompleted("popular", "p1", "free", "cats", total, "3");
        EXPECT_EQ(Names(SocialEvents()), expected) << total;
    }
    // custom_game_5 carries only the defaults; app_game_ended_5 the user id as its session.
    engine::SocialSdkService::Shared().journal().Clear();
    AM::ImageCompleted("popular", "p1", "free", "cats", 5, "3");
    const auto sent = SocialEvents();
    // Asserted because the entries at 1 and 2 are read next. The two milestones for the same
    // picture differ in content: one holds just the user id, the other the real session and how
    // the app was opened.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1].parameters, Json::array({Json::array({"session_id", User})}));
    EXPECT_EQ(sent[2].parameters, Json::array({Json::array({"session_id", AM::SessionID()}),
                                               Json::array({"open_by", "launch"})}));
}

TEST_F(AnalyticsCatalogue, OnceOnlyEventsAreSentOncePerInstall) {
    AM::LogOnboardingLibraryShow();
    AM::LogOnboardingLibraryShow();
    AM::LogOnboardingGame1Start("cats", "p1");
    // Another picture makes no difference: the event is remembered by its name, not by its
    // parameters.
    AM::LogOnboardingGame1Start("cats", "p2");
    EXPECT_EQ(Names(SocialEvents()),
              (std::vector<std::string>{"onboarding_library_show", "onboarding_game_1_start"}));
    // A key already in the store stops the event whatever its value.
    engine::PlayerPrefs::SetString("loading_config_picture_false", "0");
    // This call must send nothing. The store holds the text "0" under the event's name, and
    // finding the key is enough; its value is not consulted.
    AM::LogLibraryOrderLoadingError();
    AM::LogEventOnce("custom_once", {{"a", 1}});
    EXPECT_EQ(Names(SocialEvents()).back(), "custom_once");
    // The two onboarding events and custom_once make 3, which confirms that the blocked loading
    // error was not sent.
    EXPECT_EQ(SocialEvents().size(), 3u);
    // After sending, the mark is stored as the integer 1 under the event name itself, so an event
    // name must not clash with another preference key.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("custom_once", 0), 1);
}

TEST_F(AnalyticsCatalogue, AdImpressionGoesOutAFrameLaterAndBecomesTheLastImpression) {
    AdImpressionRecord record{"unit-7", "applovin", "np-1", "ignored", "cr-1", 0.0125};
    // The two placements differ so that the kind of ad decides which one is reported: "watermark"
    // for the rewarded impression here, "back" for the interstitial further down.
    AdsWithPlacements(GameEnums::InterPlacements::back, GameEnums::RewardPlacements::watermark);
    AM::SendAdImpression(record, "rewarded", "unit-7", "ignored", "applovin", "np-1", "cr-1", 0.0125);
    // Nothing may be sent within the call itself. Code that reads the event straight after calling
    // would miss it.
    EXPECT_TRUE(SocialEvents().empty());
    harness.RunFrames(1);
    ASSERT_EQ(SocialEvents().size(), 1u);
    const SentEvent sent = SocialEvents().back();
    EXPECT_EQ(sent.name, "ads_rewarded_impression");
    // Written as an array of pairs, because a JSON object would lose the order being checked. The
    // names also differ from those of the potential events: networkName here, network_name there.
    // The text "ignored" given as the ad's own placement appears nowhere.
    const Json expected =
        Json::array({Json::array({"revenue", 0.0125}), Json::array({"placement", "watermark"}),
                     Json::array({"creative", "cr-1"}), Json::array({"networkName", "applovin"}),
                     Json::array({"networkPlacement", "np-1"}), Json::array({"adUnitId", "unit-7"}),
                     Json::array({"session_id", AM::SessionID()})});
    EXPECT_EQ(sent.parameters, expected);

    // A banner has no placement from the ads manager and reports the fixed text "solid"; "inter"
    // takes the interstitial placement set above.
    const std::vector<std::pair<std::string, std::string>> kinds = {{"banner", "solid"}, {"inter", "back"}};
    for (const auto& [kind, placement] : kinds) {
        AM::SendAdImpression(record, kind, "u", "p", "n", "np", "c", 0.5);
        // One frame per impression, as each is sent only in the frame after its call; otherwise
        // the last event would still be the previous one.
        harness.RunFrames(1);
        EXPECT_EQ(Param(SocialEvents().back(), "placement"), placement) << kind;
    }

    // The boost conversion reports the last impression's revenue.
    AM::LogSSRewardedBoostConvert("Hint");
    // The last calls passed 0.5 as the separate revenue argument, but the record still held
    // 0.0125. Seeing 0.0125 here shows that the amount is read from the remembered record and not
    // from that argument. Before any impression the amount is -1, as in the table.
    EXPECT_EQ(Param(SocialEvents().back(), "sink"),
              "resource_type:money,product_id:rewarded_video,amount:0.0125currency:USD");
}

} // namespace
