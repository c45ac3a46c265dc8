#pragma once

#include "colouring/picture/IUnlimBoostersMenu.h"
#include "engine/base/DateTime.h"
#include "engine/base/TimeSpan.h"
#include "engine/scene/EventSubscription.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "ui_toolkit/windows/UIScrollSnapBanner.h"

#include <functional>
#include <string>

namespace engine {
class Random;
}
class GameConfig;
class RuntimeGameConfig;
class UIBlackoutImage;

// The unlimited-booster window: counts completed pictures towards a free unlimited period, and grants
// one (random kinds for a random time) with a countdown of it. The picture's completion asks
// CheckUnlimBoosters; nothing in the game opens the window yet.
class UIUnlimBoostersMenu : public UIScrollSnapBanner, public IUnlimBoostersMenu {
public:
    // The window's services, and UIBlackoutImage, RuntimeGameConfig, GameConfig (all optional).
    void Construct(engine::Container& container) override;

    // One completed picture counted (and its file saved); true when it earned a period.
    bool CheckUnlimBoosters() override;
    // Grants a period and opens the window, or runs `callback` at once when nothing was granted.
    void Open(std::function<void()> callback);
    bool ActivateUnlimBoosters();
    void OnCloseClick() override;

    // The countdown's text: total hours (also past a day), minutes and seconds.
    static std::string FormatRemaining(engine::TimeSpan remaining);

    int minutes() const { return _minutes; }

    // Configuration (set before the object wakes).
    void SetTimerText(engine::Text* text) { _timerText = text; }
    void SetElements(engine::GameObject* magicWand, engine::GameObject* magicHint) {
        _magicWandElement = magicWand;
        _magicHintElement = magicHint;
    }
    void SetRandom(engine::Random* random) { _random = random; }

    engine::Text* timerText() const { return _timerText.Get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    void OnOpen();
    void OnClose();
    engine::Random& Draws() const;

    engine::Ref<engine::Text> _timerText;
    engine::Ref<engine::GameObject> _magicWandElement;
    engine::Ref<engine::GameObject> _magicHintElement;
    UIBlackoutImage* _blur = nullptr;
    RuntimeGameConfig* _runtimeGameConfig = nullptr;
    GameConfig* _gameConfig = nullptr;
    engine::Random* _random = nullptr;

    std::function<void()> _closeCallback;
    // Kept in UTC: compared with the UTC clock it ends at the same moment as in local time.
    engine::DateTime _unlimBoostersTime;
    int _minutes = 0;

    engine::EventSubscription _openHook;
    engine::EventSubscription _closeHook;
};
