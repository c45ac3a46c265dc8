/*
 * Describes analytics events as compile-time constants, so that names and keys sit in one place
 * and the senders supply only values. A form ties an event name to an ordered list of keys and two
 * flags; Send pairs the first value with the first key, the second with the second, and passes the
 * result to LogEvent. The key count is part of the form's type, so a wrong number of values does
 * not compile, but a changed key order silently moves values to other keys. Events sent without a
 * form are plain names.
 */
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// A plain catalogue event: its name, its parameter keys in the order they are sent, whether the map
// starts from the base parameters (session_id = the stored user id) and whether LogEvent adds the
// default parameters. A form without keys and without the base is sent without a map.
template <std::size_t N>
struct EventForm {
    // A view, not a copy, so it must point at text that outlives the form. The string literals
    // used below last for the whole run.
    std::string_view Event;
    // Position is the only link between a key and its value. N must equal the number of keys
    // written: too many fail to compile, but with too few the rest are filled with empty keys.
    std::array<std::string_view, N> Keys{};
    // Applied when the map is built, before the form's own keys are set.
    bool WithBase = false;
    // Handed to LogEvent as it is; it has no effect on the map that Send builds.
    bool AddDefaults = false;
};

// The event names and parameter keys of the catalogue, as the services receive them. The operations of
// AnalyticsManager pair these keys with their arguments (AnalyticsCatalogue.cpp).
namespace AnalyticsEventForms {

// Names for the two trailing flags, so that an entry reads as words. Both are plain booleans and
// are told apart by position alone: base first, defaults second. A form that wants only the
// defaults must therefore write !Base before Defaults.
constexpr bool Base = true;
constexpr bool Defaults = true;

// Advertising.
inline constexpr EventForm<1> AdsBannerRequested{"ads_banner_requested", {"status"}, Base};
inline constexpr EventForm<2> AdsInterstitialRequested{
    "ads_interstitial_requested", {"placement", "status"}, Base};
inline constexpr EventForm<2> AdsRewardedRequested{"ads_rewarded_requested", {"placement", "status"}, Base};
// With no keys and both flags off, this is sent as a bare name with no map.
inline constexpr EventForm<0> RewardShown{"reward_shown"};
inline constexpr EventForm<0> InterShown{"inter_shown"};
inline constexpr EventForm<0> RewardSuccess{"reward_success"};
inline constexpr EventForm<3> AdsRevenueThreshold{
    "ads_revenue_threshold", {"value", "currency", "threshold"}, !Base, Defaults};
inline constexpr EventForm<3> RevenueThreshold{
    "revenue_threshold", {"value", "currency", "threshold"}, !Base, Defaults};
// Only the keys are used. SendAdImpression picks one of three event names by the kind of ad, so
// this form is passed to BuildParameters and not to Send. The session id is an ordinary key here
// and is supplied by the sender, not by the base.
inline constexpr EventForm<7> AdImpression{
    "", {"revenue", "placement", "creative", "networkName", "networkPlacement", "adUnitId", "session_id"}};
// The network keys are spelled differently from those of AdImpression (network_name against
// networkName), so the two forms cannot share a key list.
inline constexpr EventForm<6> AdsInterstitialPotential{
    "ads_interstitial_potential",
    {"revenue", "placement", "creative", "network_name", "network_placement_id", "session_id"}};
inline constexpr EventForm<6> AdsRewardedPotential{
    "ads_rewarded_potential",
    {"revenue", "placement", "creative", "network_name", "network_placement_id", "session_id"}};

// Start, consent and services.
inline constexpr std::string_view ServerConfigs = "server_configs";
// Neither flag is set, so the map holds this one key and nothing else.
inline constexpr EventForm<1> DayOneSessionTime{"day_one_session_time", {"minute"}};
inline constexpr EventForm<0> Initializing{"initializie"};
inline constexpr EventForm<2> GdprShown{"app_gdpr1_shown", {"isEU", "time"}, Base};
inline constexpr EventForm<0> OnboardingGdprAccept{"onboarding_gdpr_accept"};
// The empty braces stand for the keys and are needed to reach the flag after them. With the base
// on, the event carries a map holding only the base parameters.
inline constexpr EventForm<0> UserDataErase{"custom_user_data_erase", {}, Base};
inline constexpr EventForm<2> OpenNotification{"app_open_notification", {"key", "time"}};
inline constexpr EventForm<1> LoadScene{"load_scene", {"name"}};
inline constexpr EventForm<3> LostStreamingAssets{"lost_streaming_assets",
                                                  {"new_folder", "old_folder", "file"}};
// Once per install, always with the default parameters.
inline constexpr std::string_view OnboardingLibraryShow = "onboarding_library_show";
// A plain name, because LogEventOnce takes the name alone and no keys have to be paired.
inline constexpr std::string_view LoadingConfigPictureFalse = "loading_config_picture_false";
inline constexpr EventForm<0> MainFirstOpened{"main_first_opened"};
inline constexpr EventForm<0> RateUsShown{"rate_us_shown"};
inline constexpr EventForm<1> RateUsAction{"rate_us_action", {"action"}};
inline constexpr EventForm<0> CustomRateReviewAction{"custom_rate_review_action", {}, !Base, Defaults};

// Pictures and games.
inline constexpr EventForm<6> AppGameStarted{
    "app_game_started",
    {"placement", "picture_id", "type", "category", "picture_completed_total", "time"},
    Base};
// Same keys in the same order as AppGameStarted, so a start and an end can be matched by picture.
inline constexpr EventForm<6> AppGameEnded{
    "app_game_ended",
    {"placement", "picture_id", "type", "category", "picture_completed_total", "time"},
    Base};
// Milestone events, sent in addition to AppGameEnded when the completed total is exactly 1, 2, 5
// or 10.
inline constexpr EventForm<0> AppGameEndedFirst{"app_game_ended_first", {}, Base};
inline constexpr EventForm<0> AppGameEnded2{"app_game_ended_2", {}, Base};
inline constexpr EventForm<0> AppGameEnded5{"app_game_ended_5", {}, Base};
inline constexpr EventForm<0> AppGameEnded10{"app_game_ended_10", {}, Base};
// Sent beside AppGameEnded5, but with the default parameters instead of the base ones. Having no
// keys and no base, it reaches LogEvent without a map and with the defaults flag on.
inline constexpr EventForm<0> CustomGame5{"custom_game_5", {}, !Base, Defaults};
inline constexpr EventForm<0> CustomGame10{"custom_game_10", {}, !Base, Defaults};
inline constexpr EventForm<4> GameStart{
    "game_start", {"category", "try", "picture_id", "game_difficulty"}, !Base, Defaults};
inline constexpr EventForm<3> GameContinue{
    "game_continue", {"category", "picture_id", "game_difficulty"}, !Base, Defaults};
// "time" holds whole seconds here and in GameQuit.
inline constexpr EventForm<4> GameEnd{
    "game_end", {"category", "time", "picture_id", "game_difficulty"}, !Base, Defaults};
inline constexpr EventForm<4> GameQuit{
    "game_quit", {"category", "time", "picture_id", "game_difficulty"}, !Base, Defaults};
// The event name is also the preference key that keeps this event from being sent twice.
inline constexpr EventForm<2> OnboardingGame1Start{"onboarding_game_1_start", {"category", "picture_id"}};
inline constexpr EventForm<4> ColoringStart{"coloring_start",
                                            {"image_id", "category_id", "hard_mode", "number_mode"}};
// "time" holds rounded whole minutes here and in ColoringComplete, not seconds.
inline constexpr EventForm<5> ColoringSession{
    "coloring_session", {"image_id", "category_id", "time", "hard_mode", "number_mode"}};
inline constexpr EventForm<5> ColoringComplete{
    "coloring_complete", {"image_id", "category_id", "time", "hard_mode", "number_mode"}};
inline constexpr EventForm<2> ImageImpressions{"image_impressions", {"image_id", "category_id"}};
inline constexpr EventForm<2> ImageOpened{"image_opened", {"image_id", "category_id"}};
inline constexpr EventForm<1> NextOpened{"next_opened", {"image_id"}};
inline constexpr EventForm<1> ZoomingUse{"zooming_use", {"action"}};
inline constexpr EventForm<1> NumbersModeToggle{"numbers_mode_toggle", {"action"}};

// Boosters, tutorial and rewards.
inline constexpr EventForm<2> BoosterTapped{"booster_tapped", {"image_id", "booster_id"}};
inline constexpr EventForm<3> BoosterUsed{"booster_used", {"image_id", "booster_id", "unlim"}};
inline constexpr EventForm<2> BoosterAdd{"booster_add", {"image_id", "booster_id"}};
inline constexpr EventForm<1> UnlimBoostersGet{"unlim_boosters_get", {"minutes"}};
// Only a name: the keys are the texts of the activated kinds and are known only at run time.
inline constexpr std::string_view UnlimBoostersActivate = "unlim_boosters_activate";
// booster_id comes first here, the reverse of BoosterTapped, and the sender passes its arguments
// to match.
inline constexpr EventForm<2> RewardBoosterTapped{"rewardBooster_tapped", {"booster_id", "image_id"}};
inline constexpr EventForm<1> RewardImageTapped{"rewardImage_tapped", {"image_id"}};
// "sink" and "source" each take one ready-made text. A spend describes the resource under "sink",
// and the rewarded gets describe it under "source".
inline constexpr EventForm<2> BoosterSpend{"booster_spend", {"sink", "source"}, !Base, Defaults};
inline constexpr EventForm<2> RewardedBoostDailyGet{
    "ss_rewarded_boost_daily_get", {"sink", "source"}, !Base, Defaults};
inline constexpr EventForm<2> RewardedBoostUnlimGet{
    "ss_rewarded_boost_unlim_get", {"sink", "source"}, !Base, Defaults};
inline constexpr EventForm<2> RewardedMelodyGet{
    "ss_rewarded_melody_get", {"sink", "source"}, !Base, Defaults};
// Fills both keys, and unlike the sink and source forms above it does not ask for the default
// parameters.
inline constexpr EventForm<2> RewardedBoostConvert{"ss_rewarded_boost_convert", {"sink", "source"}};
// Only a name, since the caller of LogDailyRewards brings the keys along with the values.
inline constexpr std::string_view DailyBonusGet = "daily_bonus_get";
// In the four tutor forms "type" is optional: an empty text leaves the key out of the event.
inline constexpr EventForm<2> TutorOpened{"tutor_opened", {"count", "type"}};
inline constexpr EventForm<2> TutorCompleted{"tutor_completed", {"time", "type"}};
inline constexpr EventForm<3> TutorSkipped{"tutor_skipped", {"time", "steps", "type"}};
inline constexpr EventForm<3> TutorStep{"tutor_step", {"time", "steps", "type"}};
inline constexpr EventForm<0> OnboardingTutorialStart{"onboarding_tutorial_start"};
inline constexpr EventForm<0> OnboardingTutorialEnd{"onboarding_tutorial_end"};

// Gallery, music, sharing and settings.
inline constexpr EventForm<1> CollectionOpened{"collection_opened", {"collection_id"}};
inline constexpr EventForm<1> CategoryOpened{"category_opened", {"category_id"}};
inline constexpr EventForm<1> ImagesListOpened{"images_list_opened", {"list_type"}};
inline constexpr EventForm<1> CollectionTapped{"collection_tapped", {"collection_id"}};
inline constexpr EventForm<1> CategoryTapped{"category_tapped", {"category_id"}};
inline constexpr EventForm<1> ImagesListTapped{"images_list_tapped", {"list_type"}};
inline constexpr EventForm<0> MusicOpen{"music_open"};
inline constexpr EventForm<1> MusicPlay{"music_play", {"music_id"}};
inline constexpr EventForm<1> MusicUnlock{"music_unlock", {"music_id"}};
inline constexpr EventForm<1> ShareButtonTapped{"shareBtn_tapped", {"image_id"}};
inline constexpr EventForm<1> ShareScreenOpened{"shareScr_opened", {"image_id"}};
inline constexpr EventForm<1> SaveButtonTapped{"SaveBtn_tapped", {"image_id"}};
inline constexpr EventForm<1> SaveSuccess{"Save_success", {"image_id"}};
inline constexpr EventForm<2> Sharing{"sharing", {"image_id", "type"}};
inline constexpr EventForm<1> RedoButtonTapped{"redoBtn_tapped", {"image_id"}};
// This and share_button_link concern sharing the app. Sharing a picture uses shareBtn_tapped
// above, a name that is easy to confuse with this one.
inline constexpr EventForm<0> ShareAppButtonTapped{"share_button_tapped"};
inline constexpr EventForm<0> ShareAppButtonLink{"share_button_link"};
inline constexpr EventForm<0> SettingsTapped{"settings_tapped"};
inline constexpr EventForm<0> ContactUsTapped{"contactUs_tapped"};
inline constexpr EventForm<0> HelpCenterTapped{"helpCenter_tapped"};
inline constexpr EventForm<0> PrivacyTapped{"privacy_tapped"};
inline constexpr EventForm<0> AboutUsTapped{"aboutUs_tapped"};
inline constexpr EventForm<0> SharingAppTapped{"sharingApp_tapped"};
inline constexpr EventForm<0> TutorialTapped{"tutorial_tapped"};
// "enable" carries a boolean, while item_id tells which setting was switched, so one event serves
// all the toggles.
inline constexpr EventForm<2> SettingsToggle{"settings_toggle", {"item_id", "enable"}};
inline constexpr EventForm<1> OurAppTapped{"our_app_tapped", {"item_id"}};

} // namespace AnalyticsEventForms
