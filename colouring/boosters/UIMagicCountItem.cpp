/*
 * Runs a booster button that has a unit count, an optional cooldown, an add button and a period of
 * unlimited use. CheckCountAndAds is the central refresh: it reads the stored state and sets
 * count, badges, cooldown and add button to match. SetSymbol calls it first and then subscribes to
 * the signals that change this state. CanUseChecker gates each use, and OnUseSymbol charges the
 * cooldown afterwards. Update watches the unlimited period and, once it has ended and the player
 * is colouring undisturbed, returns to the stored count through the same refresh.
 */
#include "colouring/boosters/UIMagicCountItem.h"

#include "ads_analytics/AdsManager.h"
#include "ads_analytics/AdsSignals.h"
#include "ads_analytics/AnalyticsManager.h"
#include "colouring/boosters/IBoosterCooldownPopup.h"
#include "colouring/boosters/UIMagicItemCooldown.h"
#include "core/config/GameConfig.h"
#include "core/debug/DebugManager.h"
#include "core/debug/DebugModeManager.h"
#include "core/device/InternetManager.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/Transform.h"
#include "ui_toolkit/overlay/SharingMenuSignals.h"
#include "ui_toolkit/windows/ScrollBannerViewSignal.h"

#include <cmath>
#include <cstdio>

namespace {

// In minutes, so 0.001 is 0.06 seconds: the timer text is rewritten only after at least that much
// change.
constexpr double ShownTimeTolerance = 0.001;

// Climbs the given number of parents: 0 is the component's own object, 1 its parent. Gives null
// when the component is missing or the hierarchy ends sooner.
engine::GameObject* Ancestor(engine::Component* component, int levels) {
    if (!component) {
        return nullptr;
    }
    engine::Transform* transform = component->GetTransform();
    for (int i = 0; i < levels && transform; ++i) {
        transform = transform->parent();
    }
    return transform ? transform->GetGameObject() : nullptr;
}

} // namespace

void UIMagicCountItem::Construct(engine::Container& container) {
    UIMagicItem::Construct(container);
    // A popup set beforehand wins over the container's.
    if (!_boosterCooldownPopup) {
        _boosterCooldownPopup = container.TryResolve<IBoosterCooldownPopup>();
    }
}

void UIMagicCountItem::OnDestroy() {
    _subscriptions.clear();
    _addClickSubscription = {};
    UIMagicItem::OnDestroy();
}

unsigned UIMagicCountItem::CurrentCount() const {
    // The tutorial shows its own real count, even if the player has unlimited use at the time.
    if (TutorialRuns()) {
        return _currentCount;
    }
    return UnlimBoosters() ? UnlimitedCount : _currentCount;
}

void UIMagicCountItem::SetCurrentCount(unsigned value) {
    _currentCount = value;
    if (engine::Text* text = _countText.Get()) {
        text->SetText(std::to_string(value));
    }
    DebugManager::Log("[UIMagicCountItem] " + GameEnums::ToString(_magicItem) + " count " +
                      std::to_string(value));
    // The label changes in the tutorial too, but the player's stored count must not.
    if (TutorialRuns() || !_runtimeGameConfig) {
        return;
    }
    _runtimeGameConfig->Boosters().Set(_magicItem, value);
    _runtimeGameConfig->SaveMagicItems(true);
}

bool UIMagicCountItem::CanUse() const {
    return CurrentCount() > 0 || UnlimBoosters();
}

bool UIMagicCountItem::CanDecrement() const {
    // Unlimited use leaves the units untouched, so the player has the same number when the period
    // ends.
    return UIMagicItem::CanDecrement() && !UnlimBoosters();
}

void UIMagicCountItem::SetSymbol(LayerSymbolItem* symbol, int index) {
    UIMagicItem::SetSymbol(symbol, index);
    CheckCountAndAds();
    engine::SignalBus* bus = signalBus ? signalBus : _signalBus();
    if (!bus) {
        return;
    }
    // Dropping the old subscriptions first keeps a repeated SetSymbol from handling each signal
    // twice.
    _subscriptions.clear();
    _subscriptions.push_back(
        bus->Subscribe<OnRewardedVideoLoadedSignal>(this, [this] { OnRewardedVideoLoaded(); }));
    _subscriptions.push_back(
        bus->Subscribe<OnRewardedVideoShowSignal>(this, [this] { OnRewardedVideoShow(); }));
    _subscriptions.push_back(bus->Subscribe<OnSharingZoominSignal>(this, [this] { OnSharingZoomin(); }));
    _subscriptions.push_back(
        bus->Subscribe<OnSharingZoomoutFinishedSignal>(this, [this] { OnSharingZoomoutFinished(); }));
    _subscriptions.push_back(bus->Subscribe<ScrollBannerViewSignal>(
        this, [this](const ScrollBannerViewSignal& signal) { OnAdsBannerView(signal); }));
    _subscriptions.push_back(bus->Subscribe<ContinueColoringImageSignal>(
        this, [this](const ContinueColoringImageSignal& signal) { OnContinueColoringImage(signal); }));
}

void UIMagicCountItem::OnFirstFrame() {
    if (engine::Button* button = _addButton.Get()) {
        _addClickSubscription = button->onClick().Subscribe(this, [this] { OnAddClick(); });
    }
}

void UIMagicCountItem::PlayViewerTween(const PlayViewerTweenSignal& signal) {
    // Count buttons do not slide in; they only learn whether the player is colouring.
    _startColoring = signal.Full;
}

bool UIMagicCountItem::CooldownShown() const {
    const UIMagicItemCooldown* cooldown = _cooldown.Get();
    // An inactive cooldown object means that this kind has no cooldown, so callers also use this
    // as the test for having one.
    return cooldown && cooldown->GetGameObject()->activeSelf();
}

void UIMagicCountItem::CanUseChecker(std::function<void()> callback) {
    // The order matters: without units the player is offered more, even during a cooldown. Only
    // with units left does the cooldown popup explain the wait, and the callback runs when neither
    // stands in the way.
    if (!CanUse()) {
        OnAddClick();
        return;
    }
    if (CooldownShown() && !_cooldown->CanUse()) {
        if (_boosterCooldownPopup) {
            _boosterCooldownPopup->Open(_cooldown->GetTime());
        }
        return;
    }
    if (callback) {
        callback();
    }
}

void UIMagicCountItem::OnAddMagicItem(GameEnums::Symboltems item, unsigned amount) {
    if (item != _magicItem) {
        return;
    }
    GrantUnits(amount);
    if (CooldownShown()) {
        // Added units can be used at once, without waiting for a cooldown started earlier.
        _cooldown->Reset();
    }
}

void UIMagicCountItem::SpendCharge() {
    // Tutorial uses and debug builds do not run the cooldown down.
    if (!TutorialRuns() && CooldownShown() && !DebugModeManager::isDebugBuild()) {
        _cooldown->Decrement();
    }
}

void UIMagicCountItem::OnUseSymbol(LayerSymbolItem* symbol) {
    UIMagicItem::OnUseSymbol(symbol);
    // The use signal can concern another tool; only this button's own symbol costs a charge.
    if (symbol && symbol == _symbol.Get()) {
        SpendCharge();
    }
}

void UIMagicCountItem::LogUsed() {
    if (TutorialRuns()) {
        return;
    }
    const std::string kind = GameEnums::ToString(_magicItem);
    AnalyticsManager::LogBoosterItemUse(RuntimeGameConfig::ImageItemKey, kind, UnlimBoosters());
    AnalyticsManager::LogBoosterSpend(kind, 1);
}

void UIMagicCountItem::Dispose() {
    SetEnabled(false);
}

void UIMagicCountItem::OnRewardedVideoLoaded() {
    // Unlimited use needs no extra units, so the add button stays as it is during that period.
    if (!TutorialRuns() && !_unlimBoosters) {
        ShowAddButton(true);
    }
}

void UIMagicCountItem::OnRewardedVideoShow() {
    if (!TutorialRuns() && !_unlimBoosters) {
        ShowAddButton(false);
    }
}

void UIMagicCountItem::OnSharingZoomin() {
    // A counter, not a flag, because the sharing view and a banner can overlap. Each opening adds
    // one and each closing takes one away; zero means that nothing covers the picture.
    ++_canShownCancelUnlimForBooster;
}

void UIMagicCountItem::OnSharingZoomoutFinished() {
    --_canShownCancelUnlimForBooster;
}

void UIMagicCountItem::OnAdsBannerView(const ScrollBannerViewSignal& signal) {
    _canShownCancelUnlimForBooster += signal.Show ? 1 : -1;
}

void UIMagicCountItem::OnContinueColoringImage(const ContinueColoringImageSignal& signal) {
    if (!signal.Continue) {
        CheckCountAndAds();
    }
}

void UIMagicCountItem::ShowCountBadge(bool show) {
    // The badge is the parent of the count text, so moving that text in the hierarchy changes what
    // is switched.
    if (engine::GameObject* badge = Ancestor(_countText.Get(), 1)) {
        badge->SetActive(show);
    }
}

void UIMagicCountItem::ShowUnlimBadge(bool show) {
    // Here the badge sits two levels above the timer text.
    if (engine::GameObject* badge = Ancestor(_timerText.Get(), 2)) {
        badge->SetActive(show);
    }
}

void UIMagicCountItem::ShowAddButton(bool show) {
    if (engine::Button* button = _addButton.Get()) {
        button->GetGameObject()->SetActive(show);
    }
}

void UIMagicCountItem::RemoveUnlimEntry() {
    if (_runtimeGameConfig) {
        _runtimeGameConfig->MagicItemsUnlim().MagicItems.Remove(_magicItem);
    }
}

void UIMagicCountItem::CheckCountAndAds() {
    UIMagicItemCooldown* cooldown = _cooldown.Get();
    // The tutorial starts at zero and returns before the player's stored count, unlimited period
    // or ads are looked at.
    if (TutorialRuns()) {
        _currentCount = 0;
        if (engine::Text* text = _countText.Get()) {
            text->SetText("0");
        }
        if (cooldown) {
            cooldown->GetGameObject()->SetActive(false);
        }
        ShowUnlimBadge(false);
        ShowAddButton(false);
        return;
    }
    unsigned stored = 0;
    if (_runtimeGameConfig) {
        UserDataModel::BoosterCounts& counts = _runtimeGameConfig->Boosters();
        // A kind never stored before starts with 3 units. A stored 0 is an entry too and stays 0.
        if (!counts.ContainsKey(_magicItem)) {
            counts.Set(_magicItem, 3);
        }
        stored = *counts.Find(_magicItem);
    }
    // Also writes the count back and saves it, which makes the starting units permanent.
    SetCurrentCount(stored);
    ShowCountBadge(true);
    const engine::DateTime* end =
        _runtimeGameConfig ? _runtimeGameConfig->MagicItemsUnlim().MagicItems.Find(_magicItem) : nullptr;
    if (end) {
        _unlimBoosters = true;
        _cancelUnlimForBooster = false;
        if (*end > engine::DateTime::UtcNow()) {
            // Kept in UTC: compared with the UTC clock, it ends at the same moment as in local time.
            _unlimBoostersTime = *end;
            // Remaining time is never negative here, so -1 differs from any real value and forces
            // the first timer text to be drawn.
            _lastUnlimTimeSpan = -1.0;
            ShowCountBadge(false);
            ShowUnlimBadge(true);
        } else {
            // The period ran out earlier. _unlimBoosters stays set so that Update keeps running
            // UpdateUnlimPeriod, which completes the switch at a suitable moment.
            _cancelUnlimForBooster = true;
            RemoveUnlimEntry();
            ShowUnlimBadge(false);
        }
    } else {
        _unlimBoosters = false;
        ShowCountBadge(true);
        ShowUnlimBadge(false);
    }
    const GameConfig* config = Config();
    if (cooldown) {
        if (config && config->CheckCooldown(_magicItem)) {
            cooldown->GetGameObject()->SetActive(true);
            cooldown->Setup(this, static_cast<float>(config->GetCooldown(_magicItem)),
                            coroutineManager ? coroutineManager.Get() : _coroutineManager());
            // The reset follows Setup because it works with the duration passed there.
            cooldown->Reset();
        } else {
            cooldown->GetGameObject()->SetActive(false);
        }
    }
    // More units can only come from a video, so the button needs a connection, a limited count and
    // an ad that is ready.
    if (!InternetManager::CheckInternetConnection() || _unlimBoosters) {
        ShowAddButton(false);
    } else {
        AdsManager* ads = _adsManager ? _adsManager : AdsManager::Instance();
        ShowAddButton(ads && ads->CanBoosterRewardAd());
    }
}

std::string UIMagicCountItem::FormatRemaining(engine::TimeSpan remaining) {
    // Whole minutes, rounded down and not below 0: 125 minutes give "02:05". Hours do not roll
    // over into days, so 1500 minutes give "25:00".
    const std::int64_t minutes =
        std::max<std::int64_t>(remaining.Ticks() / engine::TimeSpan::TicksPerMinute, 0);
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(minutes / 60),
                  static_cast<long long>(minutes % 60));
    return text;
}

void UIMagicCountItem::Update() {
    if (_unlimBoosters) {
        UpdateUnlimPeriod();
    }
}

void UIMagicCountItem::UpdateUnlimPeriod() {
    const engine::DateTime now = engine::DateTime::UtcNow();
    if (!_cancelUnlimForBooster) {
        if (_unlimBoostersTime > now) {
            // The added minute makes up for the rounding down in FormatRemaining: with 30 seconds
            // left, 1.5 minutes are formatted as "00:01" and not "00:00".
            const engine::TimeSpan remaining = (_unlimBoostersTime + engine::TimeSpan::FromMinutes(1)) - now;
            const double minutes = remaining.TotalMinutes();
            if (std::abs(minutes - _lastUnlimTimeSpan) > ShownTimeTolerance) {
                _lastUnlimTimeSpan = minutes;
                if (engine::Text* text = _timerText.Get()) {
                    text->SetText(FormatRemaining(remaining));
                }
            }
        } else {
            // Only marks the end. The change back to the stored count waits for a later update.
            _cancelUnlimForBooster = true;
        }
        return;
    }
    // The button changes back only when no sharing view or banner is open and the player is
    // colouring, so the switch happens in view.
    if (_canShownCancelUnlimForBooster == 0 && _startColoring) {
        _unlimBoosters = false;
        // The entry must go before the refresh below, or CheckCountAndAds would find it and set
        // _unlimBoosters again.
        RemoveUnlimEntry();
        ShowUnlimBadge(false);
        CheckCountAndAds();
    }
}
