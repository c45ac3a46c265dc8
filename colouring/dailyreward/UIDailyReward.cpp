/*
 * Runs the daily reward from the date check to the closing of its window. CheckDailyReward stamps
 * the day in the user data, draws the reward and passes it to Grant, which adds it to the stored
 * boosters, saves them and opens the window with the matching rows. The claim button then only
 * turns the texts or closes the banner, as the boosters are already the player's. The banner's
 * open and close events drive the dimming overlay and the background tween.
 */
#include "colouring/dailyreward/UIDailyReward.h"

#include "ads_analytics/AnalyticsManager.h"
#include "colouring/dailyreward/DailyRewardRules.h"
#include "colouring/dailyreward/UIDailyRewardItem.h"
#include "core/config/GameConfig.h"
#include "core/prefs/UserPrefsManager.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/base/Random.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "gallery/sound/AudioManager.h"
#include "ui_toolkit/overlay/UIBlackoutImage.h"

#include <algorithm>
#include <limits>

void UIDailyReward::Construct(engine::Container& container) {
    UIScrollSnapBanner::Construct(container);
    // Each of these may be null: without either config CheckDailyReward does nothing, and without
    // the overlay the window opens undimmed.
    _gameConfig = container.TryResolve<GameConfig>();
    _runtimeGameConfig = container.TryResolve<RuntimeGameConfig>();
    _blur = container.TryResolve<UIBlackoutImage>();
}

void UIDailyReward::Awake() {
    UIScrollSnapBanner::Awake();
    // The click is subscribed only here, so a button set after Awake would stay without a handler.
    if (engine::Button* button = _getButton.Get()) {
        _getClick = button->onClick().Subscribe(this, [this] { OnGetButtonClick(); });
    }
    _openHook = OnOpenBanner().Subscribe(this, [this] { OnOpen(); });
    _closeHook = OnCloseBanner().Subscribe(this, [this] { OnClose(); });
}

void UIDailyReward::CheckDailyReward() {
    // Before the start-up load the models are defaults: stamping one would lose the player's day.
    if (!_runtimeGameConfig || !_gameConfig || !_runtimeGameConfig->ModelsLoaded()) {
        return;
    }
    UserDataModel& user = _runtimeGameConfig->UserData();
    const engine::DateTime todayUtc = engine::DateTime::Now().Date().ToUniversalTime();
    // LastDailyRewardTime goes in by reference, so a due day is already stamped in the user data
    // before anything is drawn.
    const DailyRewardRules::Due due = DailyRewardRules::CheckDue(
        user.LastDailyRewardTime, todayUtc, engine::DateTime::UtcNow(), _gameConfig->GetDailyRewardTime());
    if (due != DailyRewardRules::Due::Yes) {
        return;
    }
    const engine::OrderedMap<GameEnums::Symboltems, int> weights = _gameConfig->GetDailyRewardBoosters();
    if (!weights.Empty()) {
        const DailyRewardRules::DrawLimits limits{
            _gameConfig->GetDailyRewardMinBoosters(), _gameConfig->GetDailyRewardMaxBoosters(),
            _gameConfig->GetDailyRewardMinBoostersCount(), _gameConfig->GetDailyRewardMaxBoostersCount()};
        const auto rewards =
            DailyRewardRules::Draw(weights, limits, _random ? *_random : engine::Random::Default());
        if (!rewards.Empty()) {
            Grant(rewards);
        }
    }
    // Reached even when no weights are configured or the draw came out empty, so the day counts as
    // used and a later check today finds nothing due.
    _runtimeGameConfig->SaveUserData(true);
}

void UIDailyReward::Grant(const engine::OrderedMap<GameEnums::Symboltems, std::uint32_t>& rewards) {
    AnalyticsManager::Parameters parameters;
    UserDataModel::BoosterCounts& counts = _runtimeGameConfig->Boosters();
    for (const auto& [kind, amount] : rewards) {
        const std::uint32_t* held = counts.Find(kind);
        // Added in 64 bits and capped, so a full count stays at the maximum instead of wrapping
        // round to a small one. A kind not held yet starts from 0.
        const std::uint64_t sum = static_cast<std::uint64_t>(held ? *held : 0u) + amount;
        const auto total = static_cast<std::uint32_t>(
            std::min<std::uint64_t>(sum, std::numeric_limits<std::uint32_t>::max()));
        counts.Set(kind, total);
        const std::string name = GameEnums::ToString(kind);
        // With 5 held and 2 granted, "_count" reports 7 and "_get" reports 2.
        parameters.Set(name + "_count", total);
        parameters.Set(name + "_get", amount);
        AnalyticsManager::LogSSRewardedBoostDailyGet(name, amount);
    }
    // Saved before the window opens, so the boosters do not depend on the player pressing the
    // button.
    _runtimeGameConfig->SaveMagicItems(true);
    Open(rewards);
    AnalyticsManager::LogDailyRewards(parameters);
}

void UIDailyReward::Open(const engine::OrderedMap<GameEnums::Symboltems, std::uint32_t>& rewards) {
    // Rows of an earlier reward in this scene would show amounts not granted now.
    for (const engine::Ref<UIDailyRewardItem>& row : _rewardItems) {
        if (UIDailyRewardItem* item = row.Get()) {
            item->GetGameObject()->SetActive(false);
        }
    }
    for (const auto& [kind, amount] : rewards) {
        for (const engine::Ref<UIDailyRewardItem>& row : _rewardItems) {
            UIDailyRewardItem* item = row.Get();
            if (item && item->Symbol() == kind) {
                item->SetCount(amount);
                item->GetGameObject()->SetActive(true);
                break;
            }
        }
    }
    OpenBanner();
}

void UIDailyReward::OnGetButtonClick() {
    AudioManager::PlayOneShot(GameEnums::Sounds::Button);
    engine::ScrollSnap* text = _textScrollSnap.Get();
    engine::ScrollSnap* buttonText = _buttonTextScrollSnap.Get();
    const int shown = UserPrefsManager::GetInt(GameEnums::UserPrefsKeys::daily_reward_count, 0);
    // While the stored count is below SecondPageShows, the first click turns both texts to page 1
    // and the second one closes. Once the count is reached, or when a snapper is missing, the
    // first click closes.
    if (!_nextStep && text && buttonText && shown < SecondPageShows) {
        UserPrefsManager::SetInt(GameEnums::UserPrefsKeys::daily_reward_count, shown + 1, true);
        text->GoToScreen(1);
        buttonText->GoToScreen(1);
        _nextStep = true;
        return;
    }
    CloseBanner();
    // Back to page 0, so the next opening in this scene starts with the first texts again.
    for (engine::ScrollSnap* snap : {text, buttonText}) {
        if (snap) {
            snap->GoToScreen(0);
        }
    }
    _nextStep = false;
}

void UIDailyReward::OnOpen() {
    if (_blur) {
        _blur->Activate();
    }
    if (IUITweener* background = _backgroundTeener.Get()) {
        background->Play(true, _coroutineManager.Get());
    }
}

void UIDailyReward::OnClose() {
    if (_blur) {
        _blur->Deactivate();
    }
    if (IUITweener* background = _backgroundTeener.Get()) {
        background->Play(false, _coroutineManager.Get());
    }
}
