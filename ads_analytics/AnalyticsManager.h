#pragma once

#include "ads_analytics/AdImpressionRecord.h"
#include "ads_analytics/AnalyticsValue.h"
#include "core/enums/GameEnums.h"
#include "engine/base/DateTime.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/SignalSubscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/EventSubscription.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Container;
class SignalBus;
} // namespace engine
class AdjustAnalytics;
class GameConfig;
class GlobalCoroutineManager;
class RuntimeGameConfig;
struct FetchComplite;
struct UserDataModel;

// The analytics hub: the one door through which the game reports what happens. Every event operation
// ends in LogEvent, which cleans the parameters, optionally adds the default parameters and sends the
// event to the social network service, the app-analytics service and the attribution forwarding, in
// that order. A service that is not ready gets the event in its own queue, replayed in order once it is.
// The hub also keeps the run's session identifier, once-only events, milestone counters, the first
// day's per-minute play-time report and the one-time A/B test report.
//
// The hub is a component on its own object kept across scene loads; the queues, the session identifier
// and the service states are static and live for the run. Main loop only.
class AnalyticsManager : public engine::Component, public engine::IInitializable, public engine::IDisposable {
public:
    using Parameters = AnalyticsParameters;

    // One queued event. A missing map is an event sent without parameters.
    struct EventStruct {
        std::string Event;
        std::optional<AnalyticsParameters> Parameters;

        friend bool operator==(const EventStruct&, const EventStruct&) = default;
    };

    // The parameter names many events share.
    struct EventsKeys {
        static inline const std::string Sessionid = "session_id";
        static inline const std::string IsEU = "isEU";
        static inline const std::string Action = "action";
        static inline const std::string OpenBy = "open_by";
        static inline const std::string Md5 = "md5";
        static inline const std::string Placement = "placement";
        static inline const std::string PictureId = "picture_id";
        static inline const std::string Category = "category";
        static inline const std::string PictureCompletedTotal = "picture_completed_total";
        static inline const std::string Status = "status";
        static inline const std::string Type = "type";
        static inline const std::string Time = "time";
    };

    // The preference holding the session number.
    static constexpr std::string_view SESSION_ID_KEY = "session_id_key";

    AnalyticsManager() = default;
    ~AnalyticsManager() override;

    void Construct(engine::Container& container);

    // --- The hub ---

    // The live hub; while none is live, a detached hub without collaborators (its milestone counting
    // does nothing and its start time is the minimum date).
    static AnalyticsManager& Instance();
    // The live hub, or null.
    static AnalyticsManager* LiveInstance();

    // The run's session identifier: made once per run (at the first Initialize or the first use) for
    // the session number.
    static const std::string& SessionID();
    // The preference "session_id_key" (0 when absent); nothing writes it.
    static int SessionNumber();
    // A random GUID in its 36-character lower-case form whose first four hex digits are the index's
    // low 16 bits, high byte first.
    static std::string GenerateSessionID(int index);

    // The fan-out. Pairs with a missing value are dropped; an empty name sends nothing.
    static void LogEvent(const std::string& eventName, const Parameters& parameters, bool addDefaults);
    static void LogEvent(const std::string& eventName, std::nullopt_t, bool addDefaults);
    // Once per install: the key is stored as a preference (1) and the event sent with the defaults;
    // a key already stored, whatever its value, sends nothing.
    static void LogEventOnce(const std::string& eventKey, const Parameters& parameters);
    static void LogEventOnce(const std::string& eventKey, std::nullopt_t = std::nullopt);

    // A new map with session_id = the stored user identifier (empty when none).
    static Parameters GetBaseParameters();
    // The map with the default parameters: session_id = SessionID() (replacing a value there) and
    // open_by = "launch". Without a map, a new one.
    static Parameters AddUserProperties(Parameters parameters);
    static Parameters AddUserProperties();

    // Adds to the milestone counter of eventId and sends the milestone's event once it is reached
    // within its days. A detached hub or a counter without a configured name does nothing.
    void CheckEvent(GameEnums::Events eventId, int value);

    // The container's initialise and dispose. Initialize may run again in the same run (the start
    // scene runs again): the session, the day-one task and the subscriptions are not duplicated.
    void Initialize() override;
    void Dispose() override;
    // The platform's pause notice (an ApplicationPause hook of the live hub); returning to the
    // foreground re-checks the social network service.
    void OnApplicationPause(bool pauseStatus);

    // The attribution forwarding announces itself when it starts and when it goes, so the hub finds it
    // whenever it comes into being; the attribution queue is replayed once it can be sent.
    static void AttachAdjustAnalytics(AdjustAnalytics* adjustAnalytics);
    static void DetachAdjustAnalytics(AdjustAnalytics* adjustAnalytics);

    // What the services are still waiting for (in order).
    static const std::vector<EventStruct>& FacebookEvents() { return _facebookEvents; }
    static const std::vector<EventStruct>& FirebaseEvents() { return _firebaseEvents; }
    static const std::vector<EventStruct>& AdjustEvents() { return _adjustEvents; }
    // The app-analytics queue has been replayed once.
    static bool InitializedAnalytics() { return _initializedAnalytics; }
    // The last ad impression reported in this run.
    static const std::optional<AdImpressionRecord>& LastImpression() { return _last; }

    // Forgets every static state (queues, session, service flags, the live hub). For tests.
    static void ResetForTests();

    // --- The event catalogue (AnalyticsCatalogue.cpp) ---

    // Advertising.
    static std::optional<std::string> GetStatus(const std::optional<std::string>& status);
    static void ShowBannerAds(const std::optional<std::string>& status);
    static void ShowFullScreenAds(std::uint8_t placement, const std::optional<std::string>& status);
    static void ShowRewardAds(const std::string& placement, const std::optional<std::string>& status);
    static void LogRewardedAdShow();
    // Also counts the avg_inter_shown and avg_ad_shown milestones.
    static void LogInterAdShow();
    // Also counts the avg_reward_success and avg_ad_shown milestones.
    static void LogRewardedAdSuccess();
    static void LogAdsRevenueThreshold(float value, float threshold);
    static void LogRevenueThreshold(float value, float threshold);
    // Keeps the record as the last impression and sends the impression event one frame later. The
    // event's placement is computed from the kind and the ad policy's current placements; the
    // `placement` text is not used.
    static void SendAdImpression(const AdImpressionRecord& record, const std::string& kind,
                                 const std::string& unit, const std::string& placement,
                                 const std::string& network, const std::string& networkPlacement,
                                 const std::string& creative, double revenue);
    // The placement is the ad policy's current one.
    static void LogAdsInterstitialPotential(const AdImpressionRecord& record);
    static void LogAdsRewardedPotential(const AdImpressionRecord& record);

    // Start, consent and services.
    static void LogConfigs(const engine::OrderedMap<std::string, bool>& flags);
    static void LogDayOneSessionTime(int minute);
    static void LogInitializing();
    void SendAbTest(const FetchComplite& signal);
    void AppGDPRShown();
    static void LogOnboardingGDPRAccept();
    void LogResetProgress();
    static void NotificationOpen(const std::string& key, const std::string& time);
    static void LogLoadScene(const std::string& sceneName);
    static void LogLostStreamingAssets(const std::string& newFolder, const std::string& oldFolder,
                                       const std::string& file);
    static void LogOnboardingLibraryShow();
    static void LogLibraryOrderLoadingError();
    static void LogMainFirstOpened();
    static void LogRateUsShown();
    static void LogRateUs(const std::string& action);
    static void LogCustomRateReviewAction();

    // Pictures and games.
    static void NewImageStarted(const std::string& placement, const std::string& pictureId,
                                const std::string& type, const std::string& category,
                                const std::string& pictureCompletedTotal, const std::string& timeMin);
    static void ImageCompleted(const std::string& placement, const std::string& pictureId,
                               const std::string& type, const std::string& category,
                               int pictureCompletedTotal, const std::string& timeMin);
    static void LogGameStart(const std::string& category, int tryy, const std::string& picture_id,
                             bool game_difficulty);
    static void LogGameContinue(const std::string& category, const std::string& picture_id,
                                bool game_difficulty);
    static void LogGameEnd(const std::string& category, float time, const std::string& picture_id,
                           bool game_difficulty);
    static void LogGameQuit(const std::string& category, float time, const std::string& picture_id,
                            bool game_difficulty);
    static void LogOnboardingGame1Start(const std::string& category, const std::string& picture_id);
    static void LogColoringStart(const std::string& imageId, const std::string& categoryId, bool hardMode,
                                 bool numberMode);
    static void LogColoringLeave(const std::string& imageId, const std::string& categoryId, float time,
                                 bool hardMode, bool numberMode);
    static void LogColoringComplete(const std::string& imageId, const std::string& categoryId, float time,
                                    bool hardMode, bool numberMode);
    static void LogImageImpressions(const std::string& imageId, const std::string& categoryId);
    static void LogImageOpened(const std::string& imageId, const std::string& categoryId);
    static void LogNextImageOpened(const std::string& imageId);
    static void LogUseZoomPanel(char id);
    static void LogChangeNumberMode(bool enable);

    // Boosters, tutorial and rewards.
    static void LogBoosterItemSelect(const std::string& imageId, const std::string& itemId);
    static void LogBoosterItemUse(const std::string& imageId, const std::string& itemId, bool unlim);
    static void LogBoosterItemAdd(const std::string& imageId, const std::string& itemId);
    static void LogUnlimBoosterGet(int minutes);
    static void LogUnlimBoosterActivate(const std::vector<GameEnums::Symboltems>& kinds, int minutes);
    static void LogRewardedAdBooster(const std::string& imageId, const std::string& itemId);
    static void LogRewardedImage(const std::string& imageId);
    static void LogBoosterSpend(const std::string& product_id, int amount);
    static void LogSSRewardedBoostDailyGet(const std::string& product_id, std::uint32_t amount);
    static void LogSSRewardedBoostUnlimGet(int minutes);
    static void LogSSRewardedMelodyGet(const std::string& melody_id);
    static void LogSSRewardedBoostConvert(const std::string& product_id);
    static void LogDailyRewards(const Parameters& parameters);
    static void LogTutorialStart(int count, const std::string& type);
    static void LogTutorialComplete(float time, const std::string& type);
    static void LogTutorialLeave(float time, int steps, const std::string& type);
    static void LogTutorialStep(float time, int steps, const std::string& type);
    static void LogOnboardingTutorialStart();
    static void LogOnboardingTutorialEnd();

    // Gallery, music, sharing and settings.
    static void LogShowCollection(const std::string& collectionId);
    static void LogShowCategory(const std::string& categoryId);
    static void LogShowImages(const std::string& listType);
    static void LogShowCollectionClick(const std::string& collectionId);
    static void LogShowCategoryClick(const std::string& categoryId);
    static void LogShowImagesClick(const std::string& listType);
    static void LogOpenMusicMenu();
    static void LogPlayMusic(const std::string& musicId);
    static void LogUnlockMusic(const std::string& musicId);
    static void LogSharingClick(const std::string& imageId);
    static void LogSharingOpened(const std::string& imageId);
    static void LogSharingSaveClick(const std::string& imageId);
    static void LogSharingSaveComplete(const std::string& imageId);
    static void LogSharing(const std::string& imageId, const std::string& type);
    static void LogRestart(const std::string& imageId);
    static void LogSharingAppOpenClick();
    static void LogSharingAppClick();
    static void LogSettingsTapped();
    static void LogSettingsContactUsTapped();
    static void LogSettingsHelpCenterTapped();
    static void LogSettingsPrivacyTapped();
    static void LogSettingsAboutUsTapped();
    static void LogSettingsSharingApp();
    static void LogSettingsTutorialTapped();
    static void LogSettingsToggler(const std::string& itemId, bool on);
    static void LogOurAppTapped(const std::string& itemId);

protected:
    void OnDestroy() override;

private:
    static void LogEventCore(const std::string& eventName, std::optional<Parameters> parameters,
                             bool addDefaults);
    static void LogFacebookEvent(const std::string& eventName, const std::optional<Parameters>& parameters);
    static void LogFirebaseEvent(const std::string& eventName, const std::optional<Parameters>& parameters);
    static void LogAdjustEvent(const std::string& eventName, const std::optional<Parameters>& parameters);
    static void CheckQueueFbEvents();
    static void OnFirebaseInitialize();
    static void CheckQueueAdjustEvents();
    static void InitializeFB(bool initialize);
    static void OnFbInitialized(std::uint64_t generation);
    static void WriteLogLine(const std::string& eventName, const std::optional<Parameters>& parameters);
    static engine::Task SendAdImpressionLater(std::string eventName, Parameters parameters);

    void Initializeble(bool isAccept);
    void InitializeFBWhenConsentKnown();
    void CheckDayOneTime();
    // The day-one check and the configs report, once the store holds the player's models.
    static engine::Task AfterModelsLoaded(engine::Ref<AnalyticsManager> hub);
    void LogStoredConfigs();
    GlobalCoroutineManager* Runner();
    // Holds no hub: it runs on the global task runner, which may outlive the hub.
    static engine::Task DayOneMinutes(RuntimeGameConfig* store);
    static bool DayOneWindowOpen(const UserDataModel& user);
    std::string Describe() const;

    static inline engine::Ref<AnalyticsManager> _instance;
    static inline AdjustAnalytics* _adjustAnalytics = nullptr;
    static inline bool _fbInitialized = false;
    // A start of the social network service is under way, and whether its completion may switch on
    // automatic logging and replay the queue (consent accepted or not needed).
    static inline bool _fbInitializing = false;
    static inline bool _fbInitializeWithConsent = false;
    // Completions of an earlier run (before ResetForTests) are ignored.
    static inline std::uint64_t _fbGeneration = 0;
    static inline std::optional<AdImpressionRecord> _last;
    static inline std::vector<EventStruct> _facebookEvents;
    static inline std::vector<EventStruct> _firebaseEvents;
    static inline std::vector<EventStruct> _adjustEvents;
    static inline std::optional<std::string> _sessionId;
    static inline bool _initializedAnalytics = false;

    GameConfig* _gameConfig = nullptr;
    RuntimeGameConfig* _runtimeGameConfig = nullptr;
    engine::Ref<GlobalCoroutineManager> _globalCoroutineManager;
    engine::SignalBus* _signalBus = nullptr;
    // When the hub was first initialised; the minimum date for a detached hub.
    engine::DateTime _currentTime = engine::DateTime::MinValue();
    bool _started = false;
    // Scaled time of the current scene's load, for the avg_time milestone.
    double _sceneLoadedAt = 0.0;
    engine::TaskHandle _dayOneTask;
    engine::TaskHandle _afterLoadTask;
    engine::SignalSubscription _fetchSubscription;
    engine::SignalSubscription _firebaseSubscription;
    engine::EventSubscription _consentSubscription;
    engine::EventSubscription _sceneLoadedSubscription;
    // Goes with the hub, also when an engine reset frees it without OnDestroy.
    engine::Subscription _pauseHook;
};
