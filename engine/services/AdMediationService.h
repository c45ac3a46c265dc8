#pragma once

#include "engine/services/AdMediationTypes.h"
#include "engine/services/ServiceJournal.h"
#include "engine/services/TimedDelivery.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Stand-in for the ad-mediation SDK: banner, interstitial and rewarded units that load after a latency
// and call back on the service's own thread, like the real service, with scriptable fill, no-fill and
// error answers, impression revenue records, and the consent state and flags. A full-screen ad stays
// on screen until CloseFullscreenAd (the window's placeholder: a key, a click) or the auto-close timer.
// Every call is journalled ("ad_mediation.jsonl"); the SDK key only as "set".
class AdMediationService {
public:
    struct FullscreenAd {
        AdKind kind = AdKind::Interstitial;
        std::string unit;
    };

    static AdMediationService& Shared();

    AdMediationService();
    ~AdMediationService();
    AdMediationService(const AdMediationService&) = delete;
    AdMediationService& operator=(const AdMediationService&) = delete;

    // Listeners are called on the service's thread; removing one waits for a callback in flight.
    void AddListener(std::shared_ptr<AdMediationListener> listener);
    void RemoveListener(const AdMediationListener* listener);

    void SetVerboseLogging(bool enabled);
    void SetSdkKey(const std::string& key);
    // Starts the service; listeners hear OnSdkInitialized once, after the start latency. A second
    // call while starting or started only journals itself.
    void Initialize();
    bool IsInitialized() const { return _initialized.load(); }
    std::string Version() const { return "0.2-standin"; }

    // Banners (one per unit, at the bottom centre).
    void CreateBanner(const std::string& unit);
    void ShowBanner(const std::string& unit);
    void HideBanner(const std::string& unit);
    void DestroyBanner(const std::string& unit);
    // A banner that loaded, was not hidden and not destroyed: what the window draws.
    bool IsBannerVisible() const;

    void LoadInterstitial(const std::string& unit);
    void ShowInterstitial(const std::string& unit);
    void LoadRewardedAd(const std::string& unit);
    bool IsRewardedAdReady(const std::string& unit) const;
    void ShowRewardedAd(const std::string& unit);

    std::optional<FullscreenAd> CurrentFullscreenAd() const;
    // Closes the full-screen ad on screen (a rewarded one with or without the reward); nothing when
    // none shows.
    void CloseFullscreenAd(bool rewardEarned);
    void ClickCurrentAd();

    ConsentDialogState consentDialogState() const;
    void SetHasUserConsent(bool value);
    void SetIsAgeRestrictedUser(bool value);
    void SetDoNotSell(bool value);
    bool hasUserConsent() const { return _hasUserConsent.load(); }
    bool isAgeRestrictedUser() const { return _isAgeRestrictedUser.load(); }
    bool doNotSell() const { return _doNotSell.load(); }

    // Scripting for tests and batch runs.
    void SetInitializeLatency(std::chrono::milliseconds latency);
    // Latency of every ad answer (load, display, close).
    void SetAdLatency(std::chrono::milliseconds latency);
    void SetConsentDialogState(ConsentDialogState state);
    // The next load answers of a kind, in order; after them the kind's default answer.
    void ScriptLoadAnswers(AdKind kind, std::vector<AdLoadAnswer> answers);
    void SetDefaultLoadAnswer(AdKind kind, AdLoadAnswer answer);
    void SetDisplayAnswer(AdKind kind, AdDisplayAnswer answer);
    // A shown full-screen ad closes by itself after `after` (none: only CloseFullscreenAd closes it).
    void SetAutoClose(std::optional<std::chrono::milliseconds> after, bool rewardEarned);
    void SetImpressionRevenue(double revenue);
    // The command line's script: comma-separated words "fill", "nofill", "offline", "error",
    // "displayfail", "noreward", "consent=applies|notapplies|unknown", "latency=MS", "close=MS".
    // False (and nothing changed) for an unknown word.
    bool ApplyScript(const std::string& script);

    // Blocks until every answer already due has been delivered (tests).
    void WaitIdle();
    // Drops pending answers, forgets every state and the listeners (tests).
    void Reset();

    ServiceJournal& journal() { return _journal; }

private:
    struct UnitState {
        bool loaded = false;
        bool bannerCreated = false;
        bool bannerLoaded = false;
        bool bannerHidden = false;
    };
    struct KindScript {
        std::deque<AdLoadAnswer> answers;
        AdLoadAnswer defaultAnswer = AdLoadAnswer::Fill;
        AdDisplayAnswer display = AdDisplayAnswer::Show;
    };

    template <class F>
    void Notify(F&& call);
    void Load(AdKind kind, const std::string& unit);
    void Show(AdKind kind, const std::string& unit);
    AdLoadAnswer NextAnswer(AdKind kind);
    AdInfo MakeInfo(AdKind kind, const std::string& unit) const;
    KindScript& Script(AdKind kind) { return _scripts[static_cast<int>(kind)]; }

    ServiceJournal _journal{"ad_mediation.jsonl"};
    TimedDelivery _delivery;
    mutable std::mutex _mutex;
    std::mutex _listenersMutex;
    std::vector<std::shared_ptr<AdMediationListener>> _listeners;
    std::map<std::string, UnitState> _units;
    KindScript _scripts[3];
    std::optional<FullscreenAd> _fullscreen;
    std::uint64_t _showGeneration = 0;
    std::chrono::milliseconds _latency{100};
    std::chrono::milliseconds _adLatency{50};
    std::optional<std::chrono::milliseconds> _autoClose{std::chrono::milliseconds(3000)};
    bool _autoCloseReward = true;
    double _revenue = 0.0015;
    std::uint64_t _creativeCounter = 0;
    ConsentDialogState _consentState = ConsentDialogState::DoesNotApply;
    std::atomic<bool> _starting{false};
    std::atomic<bool> _initialized{false};
    std::atomic<bool> _hasUserConsent{false};
    std::atomic<bool> _isAgeRestrictedUser{false};
    std::atomic<bool> _doNotSell{false};
};

} // namespace engine
