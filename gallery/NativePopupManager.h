#pragma once

#include "core/enums/GameEnums.h"
#include "engine/base/OrderedMap.h"
#include "engine/tasks/TaskHandle.h"
#include "gallery/IRateDialog.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Container;
}
class CoroutineManager;
class GameConfig;

// The operating system's own alert dialogs with localised texts, one service per scene. Alerts are
// fire-and-forget: the native side answers later with the pressed button, and only that button's
// action runs (once).
class NativePopupManager {
public:
    static constexpr const char* StoreLinkPrefix = "market://details?id=";

    // GameConfig (the store id) and CoroutineManager (the preloader's timer), both optional.
    void Construct(engine::Container& container);

    using Action = std::function<void()>;
    using KeyButtons = std::vector<std::pair<GameEnums::LocalizationKey, Action>>;
    // Caption to action, in button order; captions are unique within one alert.
    using Buttons = engine::OrderedMap<std::string, Action>;

    // One button `buttonText` with `buttonCallback`; without a callback the alert gets the default
    // "Ok" button that does nothing.
    void ShowPopup(GameEnums::LocalizationKey title, GameEnums::LocalizationKey text,
                   GameEnums::LocalizationKey buttonText, Action buttonCallback, Action dismissCallback = {});
    // One button per entry, captioned with the entry key's localised text, in the given order.
    void ShowPopup(GameEnums::LocalizationKey title, GameEnums::LocalizationKey text,
                   const KeyButtons& callbacks, Action dismissCallback = {});
    // The general form: with `localize` the title, text and captions are localisation key names.
    void ShowPopup(const std::string& title, const std::string& text, bool localize, const Buttons& callbacks,
                   Action dismissCallback = {});

    // The rate-the-app dialog: drawn by the screen's dialog when one is registered, else a native alert
    // with the same three buttons. Every answer clears RuntimeGameConfig::RateUsShow (once); rate and
    // decline also store disable_rateus, and rate opens the store page first.
    void ShowRate();
    // What one answer of the rate dialog does.
    void OnRateAnswer(RateAnswer answer);
    // The screen's rate dialog (null: the native alert); the dialog clears it when it goes.
    static void SetRateDialog(IRateDialog* dialog);
    static IRateDialog* rateDialog();

    // A timer that shows nothing: waits `time` seconds (none when negative) on the task runner; a second
    // call replaces the first.
    void ShowPreloader(float time);
    void HidePreloader();
    bool preloaderRunning() const { return _showPreloaderCoroutine.IsRunning(); }

private:
    GameConfig* _gameConfig = nullptr;
    CoroutineManager* _coroutineManager = nullptr;
    engine::TaskHandle _showPreloaderCoroutine;
};
