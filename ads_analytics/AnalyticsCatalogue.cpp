// The event catalogue: one operation per reported event, each building its parameters and handing them
// to LogEvent. Names and keys live in AnalyticsEventForms.h.
#include "ads_analytics/AdsManager.h"
#include "ads_analytics/AnalyticsEventForms.h"
#include "ads_analytics/AnalyticsManager.h"
#include "core/debug/DebugManager.h"
#include "core/wiring/GlobalCoroutineManager.h"
#include "engine/base/Invariant.h"
#include "engine/base/TimeSpan.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Time.h"

#include <cmath>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

namespace forms = AnalyticsEventForms;

namespace {

using Parameters = AnalyticsManager::Parameters;

// The form's keys paired with the values, in order, on top of the base parameters when the form asks.
template <std::size_t N, class... Values>
requires(sizeof...(Values) == N) Parameters BuildParameters(const EventForm<N>& form, Values&&... values) {
    // The base map has to come first, because the form's own keys are then set on top of it.
    // Without the flag the map starts empty and holds only the form's keys.
    Parameters parameters = form.WithBase ? AnalyticsManager::GetBaseParameters() : Parameters{};
    // The comma fold below runs strictly left to right, so the first value takes Keys[0], the
    // second Keys[1] and so on. For a form without keys the fold expands to nothing and the index
    // is never read, hence the attribute.
    [[maybe_unused]] std::size_t index = 0;
    (parameters.Set(std::string(form.Keys[index++]), AnalyticsValue(std::forward<Values>(values))), ...);
    return parameters;
}

// The one path for events with a fixed form. The constraint ties the number of values to the
// form's key count, so a forgotten or surplus argument fails to compile. Two swapped arguments
// still compile and land under each other's keys.
template <std::size_t N, class... Values>
requires(sizeof...(Values) == N) void Send(const EventForm<N>& form, Values&&... values) {
    // The form holds a view of the name, while LogEvent is given an owned string.
    const std::string event(form.Event);
    // No keys and no base means there is nothing to put in a map, so LogEvent gets nullopt instead
    // of an empty map. A form without keys but with the base, such as AppGameEnded2, falls through
    // and sends the base parameters alone.
    if constexpr (N == 0) {
        if (!form.WithBase) {
            AnalyticsManager::LogEvent(event, std::nullopt, form.AddDefaults);
            return;
        }
    }
    // The default parameters are not merged here. The flag only passes the form's wish on to
    // LogEvent.
    AnalyticsManager::LogEvent(event, BuildParameters(form, std::forward<Values>(values)...),
                               form.AddDefaults);
}

// A text parameter marked "when not empty": an empty text is a missing value, which LogEvent drops.
AnalyticsValue UnlessEmpty(const std::string& text) {
    // The missing value still fills its position in the argument list, so the key count matches
    // the form and the keys after it keep their own values.
    return text.empty() ? AnalyticsValue() : AnalyticsValue(text);
}

// Seconds as whole minutes, rounded to the nearest and halves to the even neighbour (89 s -> 1,
// 90 s -> 2, 150 s -> 2).
std::int32_t Minutes(float seconds) {
    // The division is done in float and only the quotient is widened. nearbyint follows the
    // current rounding mode, which is to-nearest-even unless something changes it: 30 s gives 0.5
    // and becomes 0, while 31 s gives about 0.52 and becomes 1.
    const double minutes = std::nearbyint(static_cast<double>(seconds / 60.0f));
    // NaN and infinity pass through nearbyint unchanged, and converting them to an integer is
    // undefined behaviour, so they are reported as 0 minutes.
    if (!std::isfinite(minutes)) {
        return 0;
    }
    // Both limits of a 32-bit integer are exact in a double, so the clamp below keeps the cast in
    // range. A float can hold far more minutes than the integer can.
    constexpr double Low = std::numeric_limits<std::int32_t>::min();
    constexpr double High = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(minutes < Low ? Low : (minutes > High ? High : minutes));
}

// Whole seconds, still a float.
float WholeSeconds(float seconds) {
    // Truncates toward zero rather than rounding, so 59.9 becomes 59. NaN and infinity are handed
    // on as they are, since the result stays a float and no integer cast follows.
    return std::isfinite(seconds) ? std::trunc(seconds) : seconds;
}

// The compact JSON text of a one-element array holding the object; texts are escaped (invalid UTF-8
// is replaced rather than rejected).
std::string ResourceJson(nlohmann::ordered_json object) {
    // The ordered variant keeps keys in the order they were written. The plain json type would
    // sort them by name and change the text that is sent.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    list.push_back(std::move(object));
    return list.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace

// --- Advertising ---

std::optional<std::string> AnalyticsManager::GetStatus(const std::optional<std::string>& status) {
    // A missing status stays missing and is not turned into a text.
    if (!status) {
        return std::nullopt;
    }
    // The match is on the whole text, full stop and case included. A message that differs in a
    // single character falls through to the last return and is sent word for word.
    if (*status == "No internet connection detected.") {
        return "no_internet";
    }
    if (*status == "Unable to serve ad due to invalid.") {
        return "other";
    }
    if (*status == "No ads found.") {
        return "no_fill";
    }
    if (*status == "Unspecified error.") {
        return "unknown ";
    }
    // Any text not listed above is its own status, so short codes can be passed in directly.
    return status;
}

void AnalyticsManager::ShowBannerAds(const std::optional<std::string>& status) {
    Send(forms::AdsBannerRequested, GetStatus(status));
}

// The placement arrives as a raw number and is cast back to BannerPlacements only to get its text,
// so the number must be one of that enum's values.
void AnalyticsManager::ShowFullScreenAds(std::uint8_t placement, const std::optional<std::string>& status) {
    Send(forms::AdsInterstitialRequested,
         GameEnums::ToString(static_cast<GameEnums::BannerPlacements>(placement)), GetStatus(status));
}

void AnalyticsManager::ShowRewardAds(const std::string& placement, const std::optional<std::string>& status) {
    Send(forms::AdsRewardedRequested, placement, GetStatus(status));
}

void AnalyticsManager::LogRewardedAdShow() {
    Send(forms::RewardShown);
}

// Besides the event itself, one showing adds 1 to the interstitial counter and 1 to the counter
// shared by both full-screen kinds.
void AnalyticsManager::LogInterAdShow() {
    Send(forms::InterShown);
    Instance().CheckEvent(GameEnums::Events::avg_inter_shown, 1);
    Instance().CheckEvent(GameEnums::Events::avg_ad_shown, 1);
}

// The shared avg_ad_shown counter moves here and not in LogRewardedAdShow. A rewarded video that
// is shown and then finished therefore counts once, and one that is only shown does not count.
void AnalyticsManager::LogRewardedAdSuccess() {
    Send(forms::RewardSuccess);
    Instance().CheckEvent(GameEnums::Events::avg_reward_success, 1);
    Instance().CheckEvent(GameEnums::Events::avg_ad_shown, 1);
}

// The currency is fixed text, so both amounts must already be in US dollars. LogRevenueThreshold
// works the same way under another event name.
void AnalyticsManager::LogAdsRevenueThreshold(float value, float threshold) {
    Send(forms::AdsRevenueThreshold, value, "USD", threshold);
}

void AnalyticsManager::LogRevenueThreshold(float value, float threshold) {
    Send(forms::RevenueThreshold, value, "USD", threshold);
}

void AnalyticsManager::SendAdImpression(const AdImpressionRecord& record, const std::string& kind,
                                        const std::string& unit, const std::string& placement,
                                        const std::string& network, const std::string& networkPlacement,
                                        const std::string& creative, double revenue) {
    (void)placement;
    // The placement argument is ignored. What is reported is the game's own placement, read from
    // the ad manager at the time of the call, and without a manager it falls back to the enum's
    // zero value.
    const AdsManager* ads = AdsManager::Instance();
    const GameEnums::InterPlacements interPlacement =
        ads ? ads->InterPlacement() : GameEnums::InterPlacements{};
    const GameEnums::RewardPlacements rewardPlacement =
        ads ? ads->RewardPlacement() : GameEnums::RewardPlacements{};
    // Stored before the kind is checked, so even an impression with an unknown kind replaces the
    // record. LogSSRewardedBoostConvert later takes its revenue from here.
    _last = record;
    // Guards the building of the parameters and the start of the task, so a failure there is
    // logged instead of reaching whoever reported the impression. The delayed LogEvent runs after
    // this block has been left.
    try {
        std::string eventName;
        std::string eventPlacement;
        // The kind selects both the event name and the source of the placement. A banner has no
        // placement of its own in the ad manager and is sent with a fixed text.
        if (kind == "banner") {
            eventName = "ads_banner_impression";
            eventPlacement = "solid";
        } else if (kind == "inter") {
            eventName = "ads_interstitial_impression";
            eventPlacement = GameEnums::ToString(interPlacement);
        } else if (kind == "rewarded") {
            eventName = "ads_rewarded_impression";
            eventPlacement = GameEnums::ToString(rewardPlacement);
        } else {
            // An unknown kind has no event name to go under, so it is logged as an error and
            // nothing is sent.
            DebugManager::LogError("[AnalyticsManager] unknown ad impression kind: " + kind);
            return;
        }
        // Only the keys of the form are used, since the name was chosen above. The values must
        // follow the key order: revenue, placement, creative, networkName, networkPlacement,
        // adUnitId, session_id. The map is built now, so a placement that changes before the next
        // frame does not alter this event.
        Parameters parameters = BuildParameters(forms::AdImpression, revenue, eventPlacement, creative,
                                                network, networkPlacement, unit, SessionID());
        // The hub's own runner is preferred. When there is no live hub, or its reference is empty,
        // the task goes to the global runner instead.
        AnalyticsManager* live = LiveInstance();
        GlobalCoroutineManager* runner = live ? live->_globalCoroutineManager.Get() : nullptr;
        if (!runner) {
            runner = GlobalCoroutineManager::Instance();
        }
        runner->StartTask(SendAdImpressionLater(std::move(eventName), std::move(parameters)));
    } catch (const std::exception& error) {
        DebugManager::LogError(std::string("[AnalyticsManager] ad impression not sent: ") + error.what());
    }
}

// Both parameters are taken by value on purpose: they live in the coroutine's frame and survive
// the wait, whereas references to the caller's locals would dangle by the time LogEvent runs.
engine::Task AnalyticsManager::SendAdImpressionLater(std::string eventName, Parameters parameters) {
    co_await engine::NextFrame{};
    // Sent without the default parameters, which agrees with the AdImpression form. The flag is
    // written out because this call does not go through Send.
    LogEvent(eventName, parameters, false);
}

// Takes the placement from the ad manager as SendAdImpression does, but sends at once, without the
// one-frame delay, and leaves the stored last record alone.
void AnalyticsManager::LogAdsInterstitialPotential(const AdImpressionRecord& record) {
    const AdsManager* ads = AdsManager::Instance();
    const GameEnums::InterPlacements placement = ads ? ads->InterPlacement() : GameEnums::InterPlacements{};
    Send(forms::AdsInterstitialPotential, record.Revenue, GameEnums::ToString(placement),
         record.CreativeIdentifier, record.NetworkName, record.NetworkPlacement, SessionID());
}

// The rewarded twin of LogAdsInterstitialPotential: same keys and order, with the rewarded
// placement in place of the interstitial one.
void AnalyticsManager::LogAdsRewardedPotential(const AdImpressionRecord& record) {
    const AdsManager* ads = AdsManager::Instance();
    const GameEnums::RewardPlacements placement =
        ads ? ads->RewardPlacement() : GameEnums::RewardPlacements{};
    Send(forms::AdsRewardedPotential, record.Revenue, GameEnums::ToString(placement),
         record.CreativeIdentifier, record.NetworkName, record.NetworkPlacement, SessionID());
}

// --- Start, consent and services ---

void AnalyticsManager::LogConfigs(const engine::OrderedMap<std::string, bool>& flags) {
    // No flags means no event at all, rather than an event with an empty map.
    if (flags.Empty()) {
        return;
    }
    Parameters parameters;
    // The flag names themselves become the parameter keys, which is why this event has only a name
    // in the forms header and bypasses Send.
    for (const auto& [name, value] : flags) {
        parameters.Set(name, value);
    }
    LogEvent(std::string(forms::ServerConfigs), parameters, false);
}

void AnalyticsManager::LogDayOneSessionTime(int minute) {
    Send(forms::DayOneSessionTime, minute);
}

void AnalyticsManager::LogInitializing() {
    Send(forms::Initializing);
}

void AnalyticsManager::AppGDPRShown() {
    // Measured from the hub's start. The consent window may show before any hub exists; then the
    // measure starts with the application rather than at the minimum date.
    const engine::TimeSpan sinceStart =
        _currentTime == engine::DateTime::MinValue()
            ? engine::TimeSpan::FromSeconds(engine::Time::realtimeSinceStartupAsDouble())
            : engine::DateTime::UtcNow() - _currentTime;
    // The elapsed time goes out as the text of a TimeSpan, not as a number of seconds.
    Send(forms::GdprShown, "", sinceStart.ToString());
}

void AnalyticsManager::LogOnboardingGDPRAccept() {
    Send(forms::OnboardingGdprAccept);
}

void AnalyticsManager::LogResetProgress() {
    Send(forms::UserDataErase);
}

void AnalyticsManager::NotificationOpen(const std::string& key, const std::string& time) {
    Send(forms::OpenNotification, key, time);
}

void AnalyticsManager::LogLoadScene(const std::string& sceneName) {
    Send(forms::LoadScene, sceneName);
}

void AnalyticsManager::LogLostStreamingAssets(const std::string& newFolder, const std::string& oldFolder,
                                              const std::string& file) {
    Send(forms::LostStreamingAssets, newFolder, oldFolder, file);
}

void AnalyticsManager::LogOnboardingLibraryShow() {
    // Goes through LogEventOnce instead of Send, so a repeated call does not report again.
    // LogLibraryOrderLoadingError follows the same route.
    LogEventOnce(std::string(forms::OnboardingLibraryShow));
}

void AnalyticsManager::LogLibraryOrderLoadingError() {
    LogEventOnce(std::string(forms::LoadingConfigPictureFalse));
}

void AnalyticsManager::LogMainFirstOpened() {
    Send(forms::MainFirstOpened);
}

void AnalyticsManager::LogRateUsShown() {
    Send(forms::RateUsShown);
}

void AnalyticsManager::LogRateUs(const std::string& action) {
    Send(forms::RateUsAction, action);
}

void AnalyticsManager::LogCustomRateReviewAction() {
    Send(forms::CustomRateReviewAction);
}

// --- Pictures and games ---

void AnalyticsManager::NewImageStarted(const std::string& placement, const std::string& pictureId,
                                       const std::string& type, const std::string& category,
                                       const std::string& pictureCompletedTotal, const std::string& timeMin) {
    // The completed total is text here, while ImageCompleted sends a number under the same key.
    Send(forms::AppGameStarted, placement, pictureId, type, category, pictureCompletedTotal, timeMin);
}

void AnalyticsManager::ImageCompleted(const std::string& placement, const std::string& pictureId,
                                      const std::string& type, const std::string& category,
                                      int pictureCompletedTotal, const std::string& timeMin) {
    Send(forms::AppGameEnded, placement, pictureId, type, category, pictureCompletedTotal, timeMin);
    // Milestones come on top of the general event and match the exact total. A total of 5 sends
    // three events: app_game_ended, app_game_ended_5 and custom_game_5. A total of 3 sends only
    // the first. The same total reported twice repeats its milestone, and a total that jumps from
    // 4 to 6 never sends the one for 5.
    switch (pictureCompletedTotal) {
    case 1:
        Send(forms::AppGameEndedFirst);
        break;
    case 2:
        Send(forms::AppGameEnded2);
        break;
    case 5:
        Send(forms::AppGameEnded5);
        Send(forms::CustomGame5);
        break;
    case 10:
        Send(forms::AppGameEnded10);
        Send(forms::CustomGame10);
        break;
    default:
        break;
    }
}

void AnalyticsManager::LogGameStart(const std::string& category, int tryy, const std::string& picture_id,
                                    bool game_difficulty) {
    // The second value goes out under the key "try", a reserved word in C++.
    Send(forms::GameStart, category, tryy, picture_id, game_difficulty);
}

void AnalyticsManager::LogGameContinue(const std::string& category, const std::string& picture_id,
                                       bool game_difficulty) {
    Send(forms::GameContinue, category, picture_id, game_difficulty);
}

void AnalyticsManager::LogGameEnd(const std::string& category, float time, const std::string& picture_id,
                                  bool game_difficulty) {
    // Here "time" is in whole seconds, unlike the coloring events, which send whole minutes under
    // the same key.
    Send(forms::GameEnd, category, WholeSeconds(time), picture_id, game_difficulty);
}

void AnalyticsManager::LogGameQuit(const std::string& category, float time, const std::string& picture_id,
                                   bool game_difficulty) {
    Send(forms::GameQuit, category, WholeSeconds(time), picture_id, game_difficulty);
}

void AnalyticsManager::LogOnboardingGame1Start(const std::string& category, const std::string& picture_id) {
    // The event name doubles as the preference key that remembers the sending. Renaming the event
    // would therefore also forget that it was sent, and it would go out once more.
    const std::string key(forms::OnboardingGame1Start.Event);
    // A boolean preference: only a stored 1 reads as sent.
    if (engine::PlayerPrefs::GetInt(key, 0) == 1) {
        return;
    }
    // Marked before sending, so at most one attempt is made: if the sending fails, later calls
    // still return early.
    engine::PlayerPrefs::SetInt(key, 1);
    Send(forms::OnboardingGame1Start, category, picture_id);
}

void AnalyticsManager::LogColoringStart(const std::string& imageId, const std::string& categoryId,
                                        bool hardMode, bool numberMode) {
    Send(forms::ColoringStart, imageId, categoryId, hardMode, numberMode);
}

void AnalyticsManager::LogColoringLeave(const std::string& imageId, const std::string& categoryId, float time,
                                        bool hardMode, bool numberMode) {
    // The time is given in seconds and sent in minutes, so a session of 30 s or less is reported
    // as 0.
    Send(forms::ColoringSession, imageId, categoryId, Minutes(time), hardMode, numberMode);
}

void AnalyticsManager::LogColoringComplete(const std::string& imageId, const std::string& categoryId,
                                           float time, bool hardMode, bool numberMode) {
    Send(forms::ColoringComplete, imageId, categoryId, Minutes(time), hardMode, numberMode);
}

void AnalyticsManager::LogImageImpressions(const std::string& imageId, const std::string& categoryId) {
    Send(forms::ImageImpressions, imageId, categoryId);
}

void AnalyticsManager::LogImageOpened(const std::string& imageId, const std::string& categoryId) {
    Send(forms::ImageOpened, imageId, categoryId);
}

void AnalyticsManager::LogNextImageOpened(const std::string& imageId) {
    Send(forms::NextOpened, imageId);
}

void AnalyticsManager::LogUseZoomPanel(char id) {
    // The character is sent as the value of "action", the same key that LogChangeNumberMode fills
    // with a boolean.
    Send(forms::ZoomingUse, id);
}

void AnalyticsManager::LogChangeNumberMode(bool enable) {
    Send(forms::NumbersModeToggle, enable);
}

// --- Boosters, tutorial and rewards ---

void AnalyticsManager::LogBoosterItemSelect(const std::string& imageId, const std::string& itemId) {
    Send(forms::BoosterTapped, imageId, itemId);
}

void AnalyticsManager::LogBoosterItemUse(const std::string& imageId, const std::string& itemId, bool unlim) {
    Send(forms::BoosterUsed, imageId, itemId, unlim);
}

void AnalyticsManager::LogBoosterItemAdd(const std::string& imageId, const std::string& itemId) {
    Send(forms::BoosterAdd, imageId, itemId);
}

void AnalyticsManager::LogUnlimBoosterGet(int minutes) {
    Send(forms::UnlimBoostersGet, minutes);
}

// Each kind's text is a key and all of them carry the same number of minutes. An empty list still
// sends the event, with an empty map, unlike LogConfigs.
void AnalyticsManager::LogUnlimBoosterActivate(const std::vector<GameEnums::Symboltems>& kinds, int minutes) {
    Parameters parameters;
    for (GameEnums::Symboltems kind : kinds) {
        // A kind listed twice is one parameter.
        parameters.Add(GameEnums::ToString(kind), minutes);
    }
    LogEvent(std::string(forms::UnlimBoostersActivate), parameters, false);
}

void AnalyticsManager::LogRewardedAdBooster(const std::string& imageId, const std::string& itemId) {
    // The order is turned round against the signature because this form lists booster_id before
    // image_id. Both are strings, so the compiler would not notice a swap.
    Send(forms::RewardBoosterTapped, itemId, imageId);
}

void AnalyticsManager::LogRewardedImage(const std::string& imageId) {
    Send(forms::RewardImageTapped, imageId);
}

void AnalyticsManager::LogBoosterSpend(const std::string& product_id, int amount) {
    // For product "hint" and amount 3 the text is
    // [{"resource_type":"booster","product_id":"hint","amount":3,"currency":"unit"}]. A spend puts
    // it under "sink", while the rewarded gets below put theirs under "source".
    const std::string sink = ResourceJson(
        {{"resource_type", "booster"}, {"product_id", product_id}, {"amount", amount}, {"currency", "unit"}});
    Send(forms::BoosterSpend, sink, "");
}

void AnalyticsManager::LogSSRewardedBoostDailyGet(const std::string& product_id, std::uint32_t amount) {
    const std::string source = ResourceJson(
        {{"resource_type", "booster"}, {"product_id", product_id}, {"amount", amount}, {"currency", "unit"}});
    Send(forms::RewardedBoostDailyGet, "", source);
}

void AnalyticsManager::LogSSRewardedBoostUnlimGet(int minutes) {
    // Minutes go into "time" inside the JSON, and the amount is always 1, however long the reward
    // lasts.
    const std::string source =
        ResourceJson({{"resource_type", "booster"}, {"time", minutes}, {"amount", 1}, {"currency", "unit"}});
    Send(forms::RewardedBoostUnlimGet, "", source);
}

void AnalyticsManager::LogSSRewardedMelodyGet(const std::string& melody_id) {
    const std::string source = ResourceJson(
        {{"resource_type", "booster"}, {"melody_id", melody_id}, {"amount", 1}, {"currency", "unit"}});
    Send(forms::RewardedMelodyGet, "", source);
}

void AnalyticsManager::LogSSRewardedBoostConvert(const std::string& product_id) {
    // The last impression of any kind supplies the revenue. With no record stored yet the amount
    // is sent as -1, which tells it apart from an impression that earned 0.
    const std::string revenue = _last ? engine::Invariant::FormatDouble(_last->Revenue) : std::string("-1");
    // These two are not JSON: the receiving side reads them as they are.
    const std::string sink =
        "resource_type:money,product_id:rewarded_video,amount:" + revenue + "currency:USD";
    const std::string source =
        "resource_type: content, product_id:" + product_id + ",amount:" + "1" + ",currency:unit";
    Send(forms::RewardedBoostConvert, sink, source);
}

// The caller builds the whole map, keys included, and it is handed on without the default
// parameters.
void AnalyticsManager::LogDailyRewards(const Parameters& parameters) {
    LogEvent(std::string(forms::DailyBonusGet), parameters, false);
}

void AnalyticsManager::LogTutorialStart(int count, const std::string& type) {
    // The type disappears from the event when it is empty, while the count is sent even when it is
    // 0. The other tutorial events treat their type the same way.
    Send(forms::TutorOpened, count, UnlessEmpty(type));
}

void AnalyticsManager::LogTutorialComplete(float time, const std::string& type) {
    Send(forms::TutorCompleted, Minutes(time), UnlessEmpty(type));
}

void AnalyticsManager::LogTutorialLeave(float time, int steps, const std::string& type) {
    // Time is in rounded minutes, so a tutorial left after 20 s reports 0, and the step count is
    // what tells short runs apart.
    Send(forms::TutorSkipped, Minutes(time), steps, UnlessEmpty(type));
}

void AnalyticsManager::LogTutorialStep(float time, int steps, const std::string& type) {
    Send(forms::TutorStep, Minutes(time), steps, UnlessEmpty(type));
}

void AnalyticsManager::LogOnboardingTutorialStart() {
    Send(forms::OnboardingTutorialStart);
}

void AnalyticsManager::LogOnboardingTutorialEnd() {
    Send(forms::OnboardingTutorialEnd);
}

// --- Gallery, music, sharing and settings ---

void AnalyticsManager::LogShowCollection(const std::string& collectionId) {
    Send(forms::CollectionOpened, collectionId);
}

void AnalyticsManager::LogShowCategory(const std::string& categoryId) {
    Send(forms::CategoryOpened, categoryId);
}

void AnalyticsManager::LogShowImages(const std::string& listType) {
    Send(forms::ImagesListOpened, listType);
}

// Uses the collection_tapped event, separate from the collection_opened event of
// LogShowCollection, so calling one does not report the other. Categories and image lists are
// split in the same way.
void AnalyticsManager::LogShowCollectionClick(const std::string& collectionId) {
    Send(forms::CollectionTapped, collectionId);
}

void AnalyticsManager::LogShowCategoryClick(const std::string& categoryId) {
    Send(forms::CategoryTapped, categoryId);
}

void AnalyticsManager::LogShowImagesClick(const std::string& listType) {
    Send(forms::ImagesListTapped, listType);
}

void AnalyticsManager::LogOpenMusicMenu() {
    Send(forms::MusicOpen);
}

void AnalyticsManager::LogPlayMusic(const std::string& musicId) {
    Send(forms::MusicPlay, musicId);
}

void AnalyticsManager::LogUnlockMusic(const std::string& musicId) {
    Send(forms::MusicUnlock, musicId);
}

void AnalyticsManager::LogSharingClick(const std::string& imageId) {
    Send(forms::ShareButtonTapped, imageId);
}

void AnalyticsManager::LogSharingOpened(const std::string& imageId) {
    Send(forms::ShareScreenOpened, imageId);
}

void AnalyticsManager::LogSharingSaveClick(const std::string& imageId) {
    Send(forms::SaveButtonTapped, imageId);
}

void AnalyticsManager::LogSharingSaveComplete(const std::string& imageId) {
    Send(forms::SaveSuccess, imageId);
}

void AnalyticsManager::LogSharing(const std::string& imageId, const std::string& type) {
    Send(forms::Sharing, imageId, type);
}

void AnalyticsManager::LogRestart(const std::string& imageId) {
    Send(forms::RedoButtonTapped, imageId);
}

void AnalyticsManager::LogSharingAppOpenClick() {
    Send(forms::ShareAppButtonTapped);
}

void AnalyticsManager::LogSharingAppClick() {
    Send(forms::ShareAppButtonLink);
}

// The settings events that only report a tap have neither keys nor base, so Send passes them on
// without a map.
void AnalyticsManager::LogSettingsTapped() {
    Send(forms::SettingsTapped);
}

void AnalyticsManager::LogSettingsContactUsTapped() {
    Send(forms::ContactUsTapped);
}

void AnalyticsManager::LogSettingsHelpCenterTapped() {
    Send(forms::HelpCenterTapped);
}

void AnalyticsManager::LogSettingsPrivacyTapped() {
    Send(forms::PrivacyTapped);
}

void AnalyticsManager::LogSettingsAboutUsTapped() {
    Send(forms::AboutUsTapped);
}

void AnalyticsManager::LogSettingsSharingApp() {
    Send(forms::SharingAppTapped);
}

void AnalyticsManager::LogSettingsTutorialTapped() {
    Send(forms::TutorialTapped);
}

void AnalyticsManager::LogSettingsToggler(const std::string& itemId, bool on) {
    // The boolean is the state passed in by the caller and is sent under "enable". Nothing here
    // compares it with an earlier state.
    Send(forms::SettingsToggle, itemId, on);
}

void AnalyticsManager::LogOurAppTapped(const std::string& itemId) {
    Send(forms::OurAppTapped, itemId);
}
