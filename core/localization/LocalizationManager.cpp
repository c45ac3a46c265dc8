/*
 * Finds interface texts by key and flips horizontal layout values for mirrored languages. A lookup
 * takes the current and default language codes from ILocalizationWrapper, then tries both in the
 * saved model before the packaged one. The layout methods share IsMirrored as their switch.
 * Nothing is cached here, so each call asks the registered source again.
 */
#include "core/localization/LocalizationManager.h"

#include "core/localization/ILocalizationWrapper.h"
#include "core/models/LocalizationModel.h"

#include <optional>

namespace {

// The non-empty text of key in one language of one model; null when there is none.
const std::string* FindText(const LocalizationModel& model, const std::string& code, const std::string& key) {
    const LocalizationModel::Texts* texts = model.GetLocalization(code);
    if (texts == nullptr) {
        return nullptr;
    }
    // An empty text counts as missing, so the search goes on to the next language or model instead
    // of showing a blank.
    const std::string* text = texts->Find(key);
    return text != nullptr && !text->empty() ? text : nullptr;
}

const std::string* FindText(const LocalizationModel* model, const std::string& current,
                            const std::string& fallback, const std::string& key) {
    if (model == nullptr) {
        return nullptr;
    }
    if (const std::string* text = FindText(*model, current, key)) {
        return text;
    }
    // Both languages are tried within one model before the caller moves on, so a saved text in the
    // default language wins over a packaged one in the current language.
    return FindText(*model, fallback, key);
}

} // namespace

std::string LocalizationManager::GetKey(GameEnums::LocalizationKey key) {
    return GameEnums::ToString(key);
}

std::string LocalizationManager::GetValue(GameEnums::LocalizationKey key) {
    return GetValue(std::string_view(GetKey(key)));
}

std::string LocalizationManager::GetValue(std::string_view key) {
    const std::string current = ILocalizationWrapper::GetLocalizationKey();
    const std::string fallback = ILocalizationWrapper::GetDefaultLocalizationKey();
    const std::string keyText(key);
    for (const LocalizationModel* model :
         {ILocalizationWrapper::GetLocalization(), ILocalizationWrapper::GetDefaultLocalization()}) {
        if (const std::string* text = FindText(model, current, fallback, keyText)) {
            // Returned as a copy, because the pointer leads into a model that the store may
            // replace later.
            return *text;
        }
    }
    return keyText;
}

std::string LocalizationManager::GetLocalLocalizationValue(GameEnums::LocalizationKey key) {
    const std::optional<std::string> alias = ILocalizationWrapper::GetLocalLocalizationValue(key);
    // Once a non-empty alias is found the member's own name is no longer tried: if the alias has
    // no text, the result is the alias key itself.
    if (alias && !alias->empty()) {
        return GetValue(std::string_view(*alias));
    }
    return GetValue(key);
}

std::string LocalizationManager::ProcessResult(std::string_view value) {
    return ILocalizationWrapper::ReplaceRemoteConfigValues(value);
}

bool LocalizationManager::IsMirrored() {
    const std::optional<LocalizationItem> item =
        ILocalizationWrapper::GetLocalizationItem(ILocalizationWrapper::GetLocalizationKey());
    return item && item->InverseAnchor;
}

engine::TextAnchor LocalizationManager::GetTextAnchor(engine::TextAnchor anchor) {
    if (!IsMirrored()) {
        return anchor;
    }
    using engine::TextAnchor;
    switch (anchor) {
    case TextAnchor::UpperLeft:
        return TextAnchor::UpperRight;
    case TextAnchor::UpperRight:
        return TextAnchor::UpperLeft;
    case TextAnchor::MiddleLeft:
        return TextAnchor::MiddleRight;
    case TextAnchor::MiddleRight:
        return TextAnchor::MiddleLeft;
    case TextAnchor::LowerLeft:
        return TextAnchor::LowerRight;
    case TextAnchor::LowerRight:
        return TextAnchor::LowerLeft;
    default:
        // Anchors without a left or right side stay as they are.
        return anchor;
    }
}

engine::Vector2 LocalizationManager::GetRectAnchor(engine::Vector2 anchor) {
    // The anchor is a fraction of the width, so it mirrors around 0.5: 0.25 becomes 0.75, and 0.5
    // stays.
    return IsMirrored() ? engine::Vector2(1.0f - anchor.x, anchor.y) : anchor;
}

engine::Vector2 LocalizationManager::GetRectAnchoredPosition(engine::Vector2 position) {
    // An offset mirrors around zero instead: 30 becomes -30.
    return IsMirrored() ? engine::Vector2(-position.x, position.y) : position;
}

engine::Vector2 LocalizationManager::GetRectScale(engine::Vector2 scale) {
    // Pass the unmirrored scale each time; feeding a result back in turns -1 into 1 again and
    // undoes the flip.
    return IsMirrored() ? engine::Vector2(-scale.x, scale.y) : scale;
}
