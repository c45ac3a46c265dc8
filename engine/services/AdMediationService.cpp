/*
 * Plays the part of an ad network inside the process, with outcomes that can be scripted. Load and
 * Show settle the result under _mutex at the time of the call, then post the journal entry and the
 * listener calls to _delivery, to arrive after a latency. One full-screen ad can be up at a time:
 * Show fills _fullscreen and CloseFullscreenAd empties it, while _showGeneration ties an automatic
 * close to the show that asked for it. Listeners have their own mutex and are called without
 * _mutex held by the caller, so they may call back into methods that take it.
 */
#include "engine/services/AdMediationService.h"

#include "engine/base/Invariant.h"
#include "engine/scene/Engine.h"

#include <sstream>

namespace engine {
namespace {

// The name written to the journal. A value outside the enum also comes out as "unknown".
const char* ConsentStateName(ConsentDialogState state) {
    switch (state) {
    case ConsentDialogState::Applies:
        return "applies";
    case ConsentDialogState::DoesNotApply:
        return "does_not_apply";
    case ConsentDialogState::Unknown:
        break;
    }
    return "unknown";
}

// Part of journal names and placements, so a banner gives "load_banner", "banner_loaded" and
// "standin-banner"; changing a word here changes them all.
const char* KindName(AdKind kind) {
    switch (kind) {
    case AdKind::Banner:
        return "banner";
    case AdKind::Interstitial:
        return "interstitial";
    case AdKind::Rewarded:
        break;
    }
    return "rewarded";
}

// Load asks only for answers other than Fill; Fill is listed so that the switch names each answer,
// and would map to the internal error.
int ErrorCodeOf(AdLoadAnswer answer) {
    switch (answer) {
    case AdLoadAnswer::NoFill:
        return AdError::NoFill;
    case AdLoadAnswer::NoNetwork:
        return AdError::NoNetwork;
    case AdLoadAnswer::Error:
    case AdLoadAnswer::Fill:
        break;
    }
    return AdError::Internal;
}

} // namespace

// An unlisted code keeps its number and gets the general text, so the caller can still tell which
// code it was.
AdError AdError::FromCode(int code) {
    switch (code) {
    case NoFill:
        return {code, "NoFill", "No ad to show"};
    case NoNetwork:
        return {code, "NoNetwork", "No network connection"};
    case DisplayFailed:
        return {code, "FullscreenAdDisplayFailed", "The ad could not be displayed"};
    default:
        break;
    }
    return {code, "UnspecifiedError", "The ad network reported an error"};
}

AdMediationService& AdMediationService::Shared() {
    static AdMediationService service;
    // The comma expression makes the registration the initializer of a static, so it happens once
    // however often Shared is called. The lambda needs no capture because service is static.
    static const bool resetRegistered = (Engine::AddRunStateReset([] { service.Reset(); }), true);
    (void)resetRegistered;
    return service;
}

AdMediationService::AdMediationService() = default;

AdMediationService::~AdMediationService() {
    // Posted tasks hold a plain this pointer, so they are cancelled before the members they use
    // are destroyed.
    _delivery.CancelAll();
}

void AdMediationService::AddListener(std::shared_ptr<AdMediationListener> listener) {
    std::lock_guard lock(_listenersMutex);
    _listeners.push_back(std::move(listener));
}

// Compares addresses, so a listener added twice is removed altogether. The call waits for a Notify
// running on another thread to finish.
void AdMediationService::RemoveListener(const AdMediationListener* listener) {
    std::lock_guard lock(_listenersMutex);
    std::erase_if(_listeners, [listener](const auto& l) { return l.get() == listener; });
}

template <class F>
void AdMediationService::Notify(F&& call) {
    // Held while calling, so a removed listener is never called after RemoveListener returns.
    std::lock_guard lock(_listenersMutex);
    for (const auto& listener : _listeners) {
        call(*listener);
    }
}

void AdMediationService::SetVerboseLogging(bool enabled) {
    _journal.Append({{"call", "set_verbose_logging"}, {"enabled", enabled}});
}

void AdMediationService::SetSdkKey(const std::string& key) {
    // The key is a credential: journal only that one was set.
    _journal.Append({{"call", "set_sdk_key"}, {"set", !key.empty()}});
}

void AdMediationService::Initialize() {
    _journal.Append({{"call", "initialize"}});
    // The first call wins and the flag stays set until Reset. Later calls are journaled but cause
    // no second sdk_initialized event.
    if (_starting.exchange(true)) {
        return;
    }
    std::chrono::milliseconds latency;
    {
        std::lock_guard lock(_mutex);
        latency = _latency;
    }
    _delivery.Post(latency, [this] {
        // Set before the listeners are told, so one that asks during the callback already sees the
        // service as initialized.
        _initialized = true;
        _journal.Append({{"event", "sdk_initialized"}});
        Notify([](AdMediationListener& l) { l.OnSdkInitialized(); });
    });
}

// Reads the creative counter and the revenue, so the caller must hold _mutex. The counter moves
// only in Load: the first load after a Reset gives "creative-1", and showing that ad with no other
// load in between reports "creative-1" again.
AdInfo AdMediationService::MakeInfo(AdKind kind, const std::string& unit) const {
    AdInfo info;
    info.AdUnitIdentifier = unit;
    info.NetworkName = "StandInNetwork";
    info.NetworkPlacement = std::string("standin-") + KindName(kind);
    info.CreativeIdentifier = "creative-" + std::to_string(_creativeCounter);
    info.Revenue = _revenue;
    return info;
}

// Uses up the scripted answers in order, then falls back to the default for good. With NoFill and
// Fill queued, the third load gets the default answer. The caller must hold _mutex.
AdLoadAnswer AdMediationService::NextAnswer(AdKind kind) {
    KindScript& script = Script(kind);
    if (script.answers.empty()) {
        return script.defaultAnswer;
    }
    AdLoadAnswer answer = script.answers.front();
    script.answers.pop_front();
    return answer;
}

void AdMediationService::Load(AdKind kind, const std::string& unit) {
    _journal.Append({{"call", std::string("load_") + KindName(kind)}, {"unit", unit}});
    AdLoadAnswer answer;
    AdInfo info;
    std::chrono::milliseconds latency;
    {
        std::lock_guard lock(_mutex);
        // The answer is drawn at the call, not at delivery, so loads take scripted answers in the
        // order they were made and a later script change leaves a load under way alone.
        answer = NextAnswer(kind);
        ++_creativeCounter;
        info = MakeInfo(kind, unit);
        latency = _adLatency;
    }
    // Everything the task needs is captured by value, as the caller's string and locals are gone
    // when it runs.
    _delivery.Post(latency, [this, kind, unit, answer, info] {
        if (answer != AdLoadAnswer::Fill) {
            const AdError error = AdError::FromCode(ErrorCodeOf(answer));
            _journal.Append({{"event", std::string(KindName(kind)) + "_load_failed"},
                             {"unit", unit},
                             {"code", error.Code}});
            Notify([&](AdMediationListener& l) {
                if (kind == AdKind::Banner) {
                    l.OnBannerLoadFailed(unit, error);
                } else if (kind == AdKind::Interstitial) {
                    l.OnInterstitialLoadFailed(unit, error);
                } else {
                    l.OnRewardedLoadFailed(unit, error);
                }
            });
            return;
        }
        // Decided under the lock and carried out of it, so that the listeners below can be called
        // with _mutex free.
        bool bannerShows = false;
        {
            std::lock_guard lock(_mutex);
            UnitState& state = _units[unit];
            if (kind == AdKind::Banner) {
                // The banner was destroyed while its load was under way: the result is dropped
                // without a journal entry or a callback.
                if (!state.bannerCreated) {
                    return;
                }
                state.bannerLoaded = true;
                bannerShows = !state.bannerHidden;
            } else {
                // Set only on delivery, so an ad is not ready until the latency has passed. The
                // flag belongs to the unit and is shared by both full-screen kinds.
                state.loaded = true;
            }
        }
        _journal.Append({{"event", std::string(KindName(kind)) + "_loaded"}, {"unit", unit}});
        Notify([&](AdMediationListener& l) {
            if (kind == AdKind::Banner) {
                l.OnBannerLoaded(unit, info);
                // A banner earns its impression when it loads while not hidden. Showing it later
                // with ShowBanner reports no revenue.
                if (bannerShows) {
                    l.OnBannerRevenuePaid(unit, info);
                }
            } else if (kind == AdKind::Interstitial) {
                l.OnInterstitialLoaded(unit, info);
            } else {
                l.OnRewardedLoaded(unit, info);
            }
        });
    });
}

void AdMediationService::CreateBanner(const std::string& unit) {
    {
        // The unit is marked as created before Load, whose delivery drops banners that are not.
        // The lock ends with this block because Load takes _mutex itself. The hidden flag is left
        // alone, so a banner hidden earlier loads hidden.
        std::lock_guard lock(_mutex);
        UnitState& state = _units[unit];
        state.bannerCreated = true;
        state.bannerLoaded = false;
    }
    _journal.Append({{"call", "create_banner"}, {"unit", unit}, {"position", "bottom_center"}});
    Load(AdKind::Banner, unit);
}

void AdMediationService::ShowBanner(const std::string& unit) {
    std::lock_guard lock(_mutex);
    // Only the flag changes; a unit not seen before gets an entry, so showing or hiding may come
    // before CreateBanner.
    _units[unit].bannerHidden = false;
    _journal.Append({{"call", "show_banner"}, {"unit", unit}});
}

void AdMediationService::HideBanner(const std::string& unit) {
    std::lock_guard lock(_mutex);
    _units[unit].bannerHidden = true;
    _journal.Append({{"call", "hide_banner"}, {"unit", unit}});
}

void AdMediationService::DestroyBanner(const std::string& unit) {
    std::lock_guard lock(_mutex);
    UnitState& state = _units[unit];
    // Clearing this also makes a load still under way end without an event.
    state.bannerCreated = false;
    state.bannerLoaded = false;
    _journal.Append({{"call", "destroy_banner"}, {"unit", unit}});
}

bool AdMediationService::IsBannerVisible() const {
    std::lock_guard lock(_mutex);
    for (const auto& [unit, state] : _units) {
        // A banner counts as visible when it exists, has loaded and is not hidden; one such unit
        // is enough.
        if (state.bannerCreated && state.bannerLoaded && !state.bannerHidden) {
            return true;
        }
    }
    return false;
}

void AdMediationService::LoadInterstitial(const std::string& unit) {
    Load(AdKind::Interstitial, unit);
}

void AdMediationService::LoadRewardedAd(const std::string& unit) {
    Load(AdKind::Rewarded, unit);
}

bool AdMediationService::IsRewardedAdReady(const std::string& unit) const {
    std::lock_guard lock(_mutex);
    // Uses find so that asking about an unknown unit answers false without adding an entry.
    auto it = _units.find(unit);
    return it != _units.end() && it->second.loaded;
}

void AdMediationService::ShowInterstitial(const std::string& unit) {
    Show(AdKind::Interstitial, unit);
}

void AdMediationService::ShowRewardedAd(const std::string& unit) {
    Show(AdKind::Rewarded, unit);
}

void AdMediationService::Show(AdKind kind, const std::string& unit) {
    _journal.Append({{"call", std::string("show_") + KindName(kind)}, {"unit", unit}});
    bool fails = false;
    AdInfo info;
    std::chrono::milliseconds latency;
    std::optional<std::chrono::milliseconds> autoClose;
    bool autoCloseReward = false;
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(_mutex);
        UnitState& state = _units[unit];
        // A show fails when nothing is loaded for the unit, when another full-screen ad holds the
        // slot, or when the script says so.
        fails = !state.loaded || _fullscreen.has_value() || Script(kind).display == AdDisplayAnswer::Fail;
        // Used up by a failed show as well, so each show needs a load of its own.
        state.loaded = false;
        info = MakeInfo(kind, unit);
        latency = _adLatency;
        if (!fails) {
            // The slot is taken at the call, before the displayed event goes out, so a second Show
            // made within the latency fails.
            _fullscreen = FullscreenAd{kind, unit};
            // Numbers this show so that its automatic close can recognize it later.
            generation = ++_showGeneration;
            autoClose = _autoClose;
            autoCloseReward = _autoCloseReward;
        }
    }
    _delivery.Post(latency, [this, kind, unit, info, fails] {
        if (fails) {
            const AdError error = AdError::FromCode(AdError::DisplayFailed);
            _journal.Append({{"event", std::string(KindName(kind)) + "_display_failed"}, {"unit", unit}});
            Notify([&](AdMediationListener& l) {
                if (kind == AdKind::Interstitial) {
                    l.OnInterstitialDisplayFailed(unit, error, info);
                } else {
                    l.OnRewardedDisplayFailed(unit, error, info);
                }
            });
            return;
        }
        _journal.Append({{"event", std::string(KindName(kind)) + "_displayed"}, {"unit", unit}});
        Notify([&](AdMediationListener& l) {
            if (kind == AdKind::Interstitial) {
                // Display and revenue come as a pair, display first, and one listener gets both
                // before the next is called.
                l.OnInterstitialDisplayed(unit, info);
                l.OnInterstitialRevenuePaid(unit, info);
            } else {
                l.OnRewardedDisplayed(unit, info);
                l.OnRewardedRevenuePaid(unit, info);
            }
        });
    });
    if (autoClose) {
        // Counted from the call to Show. After a Reset the latency is 50 ms and the close delay
        // 3000 ms, so the ad displays at about 50 ms, this task runs at 3050 ms and the hidden
        // event follows at 3100 ms.
        _delivery.Post(latency + *autoClose, [this, generation, autoCloseReward] {
            std::unique_lock lock(_mutex);
            // Each show and each close moves the number on. If show 4 is closed by hand (5) and
            // another ad is shown (6), the timer of show 4 finds 6 and leaves the new ad open.
            if (_showGeneration != generation || !_fullscreen) {
                return;
            }
            // CloseFullscreenAd locks _mutex itself, so it must be free by then.
            lock.unlock();
            CloseFullscreenAd(autoCloseReward);
        });
    }
}

std::optional<AdMediationService::FullscreenAd> AdMediationService::CurrentFullscreenAd() const {
    // Returns a copy, which stays usable after the ad is closed but may then be out of date.
    std::lock_guard lock(_mutex);
    return _fullscreen;
}

void AdMediationService::CloseFullscreenAd(bool rewardEarned) {
    FullscreenAd ad;
    AdInfo info;
    std::chrono::milliseconds latency;
    {
        std::lock_guard lock(_mutex);
        // With no ad up, the call leaves no journal entry and no event, so closing twice is
        // harmless.
        if (!_fullscreen) {
            return;
        }
        ad = *_fullscreen;
        // Emptied at once, while the hidden event still waits out the latency; another ad can be
        // shown in between.
        _fullscreen.reset();
        ++_showGeneration;
        info = MakeInfo(ad.kind, ad.unit);
        latency = _adLatency;
    }
    _journal.Append({{"call", "close_fullscreen"}, {"unit", ad.unit}, {"reward_earned", rewardEarned}});
    _delivery.Post(latency, [this, ad, info, rewardEarned] {
        Notify([&](AdMediationListener& l) {
            if (ad.kind == AdKind::Interstitial) {
                l.OnInterstitialHidden(ad.unit, info);
                // Leaves only this listener's call; Notify goes on to the next one.
                return;
            }
            // The reward comes before the hidden event, so a listener that finishes up on hidden
            // already knows whether it was earned. Interstitials returned above and ignore the
            // flag.
            if (rewardEarned) {
                l.OnRewardedReceivedReward(ad.unit, "coins", 1, info);
            }
            l.OnRewardedHidden(ad.unit, info);
        });
    });
}

void AdMediationService::ClickCurrentAd() {
    // Works on a copy, so the click is still reported if the ad closes before it is delivered.
    // CurrentFullscreenAd has released the lock by the time it is taken again below.
    std::optional<FullscreenAd> ad = CurrentFullscreenAd();
    if (!ad) {
        return;
    }
    AdInfo info;
    {
        std::lock_guard lock(_mutex);
        info = MakeInfo(ad->kind, ad->unit);
    }
    _journal.Append({{"call", "click"}, {"unit", ad->unit}});
    // Even without a delay the click goes through _delivery rather than calling the listeners
    // directly from here.
    _delivery.Post(std::chrono::milliseconds(0), [this, ad = *ad, info] {
        Notify([&](AdMediationListener& l) {
            if (ad.kind == AdKind::Interstitial) {
                l.OnInterstitialClicked(ad.unit, info);
            } else {
                l.OnRewardedClicked(ad.unit, info);
            }
        });
    });
}

ConsentDialogState AdMediationService::consentDialogState() const {
    std::lock_guard lock(_mutex);
    return _consentState;
}

void AdMediationService::SetHasUserConsent(bool value) {
    _hasUserConsent = value;
    _journal.Append({{"call", "set_has_user_consent"}, {"value", value}});
}

void AdMediationService::SetIsAgeRestrictedUser(bool value) {
    _isAgeRestrictedUser = value;
    _journal.Append({{"call", "set_is_age_restricted_user"}, {"value", value}});
}

void AdMediationService::SetDoNotSell(bool value) {
    _doNotSell = value;
    _journal.Append({{"call", "set_do_not_sell"}, {"value", value}});
}

void AdMediationService::SetInitializeLatency(std::chrono::milliseconds latency) {
    std::lock_guard lock(_mutex);
    _latency = latency;
}

void AdMediationService::SetAdLatency(std::chrono::milliseconds latency) {
    std::lock_guard lock(_mutex);
    _adLatency = latency;
}

void AdMediationService::SetConsentDialogState(ConsentDialogState state) {
    {
        std::lock_guard lock(_mutex);
        _consentState = state;
    }
    // Journaled under "script" rather than "call", which sets test control apart from what a
    // client of the service asked for.
    _journal.Append({{"script", "consent_dialog_state"}, {"state", ConsentStateName(state)}});
}

void AdMediationService::ScriptLoadAnswers(AdKind kind, std::vector<AdLoadAnswer> answers) {
    std::lock_guard lock(_mutex);
    // Replaces the answers still waiting instead of adding to them; an empty list returns the kind
    // to its default answer at once.
    Script(kind).answers.assign(answers.begin(), answers.end());
}

void AdMediationService::SetDefaultLoadAnswer(AdKind kind, AdLoadAnswer answer) {
    std::lock_guard lock(_mutex);
    Script(kind).defaultAnswer = answer;
}

void AdMediationService::SetDisplayAnswer(AdKind kind, AdDisplayAnswer answer) {
    std::lock_guard lock(_mutex);
    Script(kind).display = answer;
}

void AdMediationService::SetAutoClose(std::optional<std::chrono::milliseconds> after, bool rewardEarned) {
    std::lock_guard lock(_mutex);
    // Without a value, ads stay up until CloseFullscreenAd is called. Show copies both settings,
    // so an ad already up keeps the ones it started with.
    _autoClose = after;
    _autoCloseReward = rewardEarned;
}

void AdMediationService::SetImpressionRevenue(double revenue) {
    std::lock_guard lock(_mutex);
    _revenue = revenue;
}

// Reads words separated by commas, such as "nofill,latency=20,close=500". Words must match
// exactly, with no spaces trimmed. An empty script succeeds and changes nothing, while an empty
// word between two commas makes the whole script fail.
bool AdMediationService::ApplyScript(const std::string& script) {
    // Parsed whole first, so a bad word changes nothing.
    std::vector<std::function<void()>> steps;
    std::stringstream words(script);
    std::string word;
    // Turns an action on one kind into a step for all three. The action is copied into the step,
    // which runs after the parsing loop has ended.
    const auto allKinds = [this](auto apply) {
        return [this, apply] {
            for (AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded}) {
                apply(kind);
            }
        };
    };
    while (std::getline(words, word, ',')) {
        const auto loads = [&](AdLoadAnswer answer) {
            // Sets the default answer only; answers queued by ScriptLoadAnswers are still used
            // first.
            steps.push_back(allKinds([this, answer](AdKind kind) { SetDefaultLoadAnswer(kind, answer); }));
        };
        // Reads the number after the prefix: "latency=250" loses its first 8 characters and gives
        // 250 ms. Zero is accepted; a negative number or text that does not parse refuses the
        // script.
        const auto millis = [&](std::string_view prefix) -> std::optional<std::chrono::milliseconds> {
            std::optional<int> value = Invariant::ParseInt(word.substr(prefix.size()));
            if (!value || *value < 0) {
                return std::nullopt;
            }
            return std::chrono::milliseconds(*value);
        };
        if (word == "fill") {
            loads(AdLoadAnswer::Fill);
        } else if (word == "nofill") {
            loads(AdLoadAnswer::NoFill);
        } else if (word == "offline") {
            loads(AdLoadAnswer::NoNetwork);
        } else if (word == "error") {
            loads(AdLoadAnswer::Error);
        } else if (word == "displayfail") {
            // Banners are left out because they do not go through Show, where the display answer
            // is read.
            steps.push_back([this] {
                SetDisplayAnswer(AdKind::Interstitial, AdDisplayAnswer::Fail);
                SetDisplayAnswer(AdKind::Rewarded, AdDisplayAnswer::Fail);
            });
        } else if (word == "noreward") {
            // Writes the field itself, since SetAutoClose would overwrite the close delay too. The
            // close= step below does the same to keep the reward setting.
            steps.push_back([this] {
                std::lock_guard lock(_mutex);
                _autoCloseReward = false;
            });
        } else if (word == "consent=applies") {
            steps.push_back([this] { SetConsentDialogState(ConsentDialogState::Applies); });
        } else if (word == "consent=notapplies") {
            steps.push_back([this] { SetConsentDialogState(ConsentDialogState::DoesNotApply); });
        } else if (word == "consent=unknown") {
            steps.push_back([this] { SetConsentDialogState(ConsentDialogState::Unknown); });
        } else if (word.starts_with("latency=")) {
            auto value = millis("latency=");
            if (!value) {
                return false;
            }
            steps.push_back([this, v = *value] { SetAdLatency(v); });
        } else if (word.starts_with("close=")) {
            auto value = millis("close=");
            if (!value) {
                return false;
            }
            steps.push_back([this, v = *value] {
                std::lock_guard lock(_mutex);
                _autoClose = v;
            });
        } else {
            return false;
        }
    }
    // Steps run in the order of the words, so the later one wins: "fill,nofill" leaves NoFill as
    // the default. Each step locks for itself, so a call from another thread can fall between two
    // of them.
    for (auto& step : steps) {
        step();
    }
    return true;
}

void AdMediationService::WaitIdle() {
    _delivery.WaitIdle();
}

void AdMediationService::Reset() {
    // Pending deliveries are cancelled first, so that they do not bring back state or journal
    // entries of the run being cleared.
    _delivery.CancelAll();
    {
        // Released before _mutex is taken. Notify holds this one while listeners may take _mutex,
        // so holding both here in the opposite order could deadlock.
        std::lock_guard lock(_listenersMutex);
        _listeners.clear();
    }
    std::lock_guard lock(_mutex);
    _latency = std::chrono::milliseconds{100};
    _adLatency = std::chrono::milliseconds{50};
    _autoClose = std::chrono::milliseconds(3000);
    _autoCloseReward = true;
    _revenue = 0.0015;
    _creativeCounter = 0;
    _units.clear();
    for (KindScript& script : _scripts) {
        script = KindScript{};
    }
    _fullscreen.reset();
    // Moved on rather than set to zero, so a number handed out before the reset cannot match a
    // later show.
    ++_showGeneration;
    _consentState = ConsentDialogState::DoesNotApply;
    // Lets Initialize start again and send its event in the next run.
    _starting = false;
    _initialized = false;
    _hasUserConsent = false;
    _isAgeRestrictedUser = false;
    _doNotSell = false;
    _journal.Clear();
}

} // namespace engine
