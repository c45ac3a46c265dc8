#pragma once

#include "core/enums/GameEnums.h"
#include "engine/base/OrderedMap.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// The operating system's own alert dialogs with localised texts, one service per scene. Alerts are
// fire-and-forget: the native side answers later with the pressed button, and only that button's
// action runs (once).
class NativePopupManager {
public:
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
};
