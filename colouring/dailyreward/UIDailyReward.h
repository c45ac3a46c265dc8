#pragma once

#include "core/enums/GameEnums.h"
#include "engine/base/OrderedMap.h"
#include "engine/scene/EventSubscription.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollSnap.h"
#include "ui_toolkit/tweens/IUITweener.h"
#include "ui_toolkit/windows/UIScrollSnapBanner.h"

#include <cstdint>
#include <vector>

namespace engine {
class Random;
}
class GameConfig;
class RuntimeGameConfig;
class UIBlackoutImage;
class UIDailyRewardItem;

// The daily reward: once a local day, from the configured time of day on, a few boosters drawn by
// weight are added to the player's counts and shown, one row per kind. The first three rewards show a
// second page before the window closes.
//
// The screen that holds it calls CheckDailyReward once it has loaded (the main menu).
class UIDailyReward : public UIScrollSnapBanner {
public:
    // The second page shows at most this many times.
    static constexpr int SecondPageShows = 3;

    // The window's services, and GameConfig, RuntimeGameConfig, UIBlackoutImage (all optional).
    void Construct(engine::Container& container) override;

    // The due check and the draw; grants and opens the window when something was drawn.
    void CheckDailyReward();
    // Shows exactly the rows of `rewards` and opens the window.
    void Open(const engine::OrderedMap<GameEnums::Symboltems, std::uint32_t>& rewards);
    void OnGetButtonClick();

    bool nextStep() const { return _nextStep; }
    const std::vector<engine::Ref<UIDailyRewardItem>>& rewardItems() const { return _rewardItems; }

    // Configuration (set before the object wakes).
    void SetGetButton(engine::Button* button) { _getButton = button; }
    void SetRewardItems(std::vector<engine::Ref<UIDailyRewardItem>> items) {
        _rewardItems = std::move(items);
    }
    void SetTextScrollSnaps(engine::ScrollSnap* text, engine::ScrollSnap* buttonText) {
        _textScrollSnap = text;
        _buttonTextScrollSnap = buttonText;
    }
    void SetBackgroundTweener(IUITweener* tweener) { _backgroundTeener = tweener; }
    void SetRandom(engine::Random* random) { _random = random; }

    engine::Button* getButton() const { return _getButton.Get(); }
    engine::ScrollSnap* textScrollSnap() const { return _textScrollSnap.Get(); }

protected:
    void Awake() override;

private:
    void Grant(const engine::OrderedMap<GameEnums::Symboltems, std::uint32_t>& rewards);
    void OnOpen();
    void OnClose();

    engine::Ref<engine::Button> _getButton;
    std::vector<engine::Ref<UIDailyRewardItem>> _rewardItems;
    engine::Ref<engine::ScrollSnap> _textScrollSnap;
    engine::Ref<engine::ScrollSnap> _buttonTextScrollSnap;
    engine::Ref<IUITweener> _backgroundTeener;
    GameConfig* _gameConfig = nullptr;
    RuntimeGameConfig* _runtimeGameConfig = nullptr;
    UIBlackoutImage* _blur = nullptr;
    engine::Random* _random = nullptr;
    bool _nextStep = false;

    engine::EventSubscription _getClick;
    engine::EventSubscription _openHook;
    engine::EventSubscription _closeHook;
};
