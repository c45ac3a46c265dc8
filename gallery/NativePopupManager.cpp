#include "gallery/NativePopupManager.h"

#include "core/localization/LocalizationManager.h"
#include "engine/services/NativeAlertService.h"

void NativePopupManager::ShowPopup(GameEnums::LocalizationKey title, GameEnums::LocalizationKey text,
                                   GameEnums::LocalizationKey buttonText, Action buttonCallback,
                                   Action dismissCallback) {
    KeyButtons buttons;
    if (buttonCallback) {
        buttons.emplace_back(buttonText, std::move(buttonCallback));
    }
    ShowPopup(title, text, buttons, std::move(dismissCallback));
}

void NativePopupManager::ShowPopup(GameEnums::LocalizationKey title, GameEnums::LocalizationKey text,
                                   const KeyButtons& callbacks, Action dismissCallback) {
    Buttons buttons;
    for (const auto& [key, action] : callbacks) {
        buttons.Set(LocalizationManager::GetValue(key), action);
    }
    ShowPopup(LocalizationManager::GetValue(title), LocalizationManager::GetValue(text), false, buttons,
              std::move(dismissCallback));
}

void NativePopupManager::ShowPopup(const std::string& title, const std::string& text, bool localize,
                                   const Buttons& callbacks, Action dismissCallback) {
    auto look = [localize](const std::string& value) {
        return localize ? LocalizationManager::GetValue(std::string_view(value)) : value;
    };
    std::vector<engine::NativeAlertService::Button> buttons;
    for (const auto& [caption, action] : callbacks) {
        buttons.push_back({look(caption), action});
    }
    if (buttons.empty()) {
        // An alert always has a way to close it.
        buttons.push_back({LocalizationManager::GetValue(GameEnums::LocalizationKey::Ok), {}});
    }
    engine::NativeAlertService::Shared().Show(look(title), look(text), std::move(buttons),
                                              std::move(dismissCallback));
}
