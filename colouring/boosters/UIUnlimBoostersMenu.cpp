/*
 * Connects the unlimited-period rules to the saved data and to a banner with a countdown.
 * CheckUnlimBoosters counts a picture, while Open asks ActivateUnlimBoosters for a grant and shows
 * the banner only if one came. The close callback is kept until the banner closes, and the grant's
 * length and end time feed the text and the analytics. Without the runtime data or the
 * configuration, nothing is counted or granted.
 */
#include "colouring/boosters/UIUnlimBoostersMenu.h"

#include "ads_analytics/AnalyticsManager.h"
#include "colouring/boosters/UnlimBoostersRules.h"
#include "core/config/GameConfig.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/base/Random.h"
#include "engine/di/Container.h"
#include "ui_toolkit/overlay/UIBlackoutImage.h"

#include <algorithm>
#include <cstdio>

void UIUnlimBoostersMenu::Construct(engine::Container& container) {
    UIScrollSnapBanner::Construct(container);
    _blur = container.TryResolve<UIBlackoutImage>();
    _runtimeGameConfig = container.TryResolve<RuntimeGameConfig>();
    _gameConfig = container.TryResolve<GameConfig>();
}

void UIUnlimBoostersMenu::Awake() {
    UIScrollSnapBanner::Awake();
    // The base banner's open and close events drive the blur and the stored callback, so these
    // also follow when the banner is opened or closed by other code.
    _openHook = OnOpenBanner().Subscribe(this, [this] { OnOpen(); });
    _closeHook = OnCloseBanner().Subscribe(this, [this] { OnClose(); });
}

// A generator set through SetRandom replaces the shared one, which makes the draws repeatable with
// a known seed.
engine::Random& UIUnlimBoostersMenu::Draws() const {
    return _random ? *_random : engine::Random::Default();
}

bool UIUnlimBoostersMenu::CheckUnlimBoosters() {
    if (!_runtimeGameConfig || !_gameConfig) {
        return false;
    }
    const UnlimBoostersRules::Eligibility result =
        UnlimBoostersRules::Check(_runtimeGameConfig->MagicItemsUnlim(), *_gameConfig, Draws());
    // The counter lives in the boosters' file, which the completion's save of the user data leaves out.
    if (result.counted) {
        _runtimeGameConfig->SaveMagicItems(true);
    }
    return result.eligible;
}

void UIUnlimBoostersMenu::Open(std::function<void()> callback) {
    // Stored before the grant is tried, so both outcomes find it: OnClose runs it after a shown
    // banner, and the lines below run it when there was no grant.
    _closeCallback = std::move(callback);
    if (ActivateUnlimBoosters()) {
        OpenBanner();
        return;
    }
    if (std::function<void()> run = std::exchange(_closeCallback, nullptr)) {
        run();
    }
}

bool UIUnlimBoostersMenu::ActivateUnlimBoosters() {
    if (!_runtimeGameConfig || !_gameConfig) {
        return false;
    }
    const std::optional<UnlimBoostersRules::Grant> grant = UnlimBoostersRules::Activate(
        _runtimeGameConfig->MagicItemsUnlim(), *_gameConfig, Draws(), engine::DateTime::UtcNow());
    // The counter started again either way.
    _runtimeGameConfig->SaveMagicItems(true);
    if (!grant) {
        return false;
    }
    const auto granted = [&grant](GameEnums::Symboltems kind) {
        return std::find(grant->kinds.begin(), grant->kinds.end(), kind) != grant->kinds.end();
    };
    if (engine::GameObject* wand = _magicWandElement.Get()) {
        // Both elements are set either way, so a kind shown by an earlier grant is hidden if this
        // one leaves it out.
        wand->SetActive(granted(GameEnums::Symboltems::MagicWand));
    }
    if (engine::GameObject* hint = _magicHintElement.Get()) {
        hint->SetActive(granted(GameEnums::Symboltems::Hint));
    }
    AnalyticsManager::LogUnlimBoosterActivate(grant->kinds, grant->minutes);
    _minutes = grant->minutes;
    // This end time serves only the window's countdown; the periods themselves were written to the
    // model by the rules.
    _unlimBoostersTime = engine::DateTime::UtcNow() + engine::TimeSpan::FromMinutes(grant->minutes);
    if (engine::Text* text = _timerText.Get()) {
        text->SetText(FormatRemaining(engine::TimeSpan::FromMinutes(grant->minutes)));
    }
    return true;
}

std::string UIUnlimBoostersMenu::FormatRemaining(engine::TimeSpan remaining) {
    // Fractions of a second are dropped and a negative span shows as zero. 90061 seconds give
    // 25:01:01, since hours are not wrapped at a day.
    const std::int64_t seconds =
        std::max<std::int64_t>(remaining.Ticks() / engine::TimeSpan::TicksPerSecond, 0);
    char text[40];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

void UIUnlimBoostersMenu::Update() {
    const engine::DateTime now = engine::DateTime::UtcNow();
    // Once the end is reached the text is no longer written and keeps its last value.
    if (_unlimBoostersTime > now) {
        if (engine::Text* text = _timerText.Get()) {
            text->SetText(FormatRemaining(_unlimBoostersTime - now));
        }
    }
}

void UIUnlimBoostersMenu::OnCloseClick() {
    UIScrollSnapBanner::OnCloseClick();
    // The minutes come from the last grant, and are 0 if there has been none.
    AnalyticsManager::LogUnlimBoosterGet(_minutes);
    AnalyticsManager::LogSSRewardedBoostUnlimGet(_minutes);
}

void UIUnlimBoostersMenu::OnOpen() {
    if (_blur) {
        _blur->Activate();
    }
}

void UIUnlimBoostersMenu::OnClose() {
    // The member is emptied before the call, so the callback runs once, and a new one stored by a
    // nested Open is not wiped out afterwards.
    if (std::function<void()> run = std::exchange(_closeCallback, nullptr)) {
        run();
    }
    if (_blur) {
        _blur->Deactivate();
    }
}
