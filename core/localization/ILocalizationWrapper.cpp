/*
 * Passes each static query to the matching virtual method of the registered source, testing the
 * pointer first so that callers such as LocalizationManager need no check of their own. The source
 * is not owned: SetInstance only stores its address, and the destructor here clears it.
 */
#include "core/localization/ILocalizationWrapper.h"

ILocalizationWrapper::~ILocalizationWrapper() {
    // If B has replaced A through SetInstance, destroying A afterwards must leave B registered.
    if (_instance == this) {
        _instance = nullptr;
    }
}

std::string ILocalizationWrapper::GetLocalizationKey() {
    return _instance != nullptr ? _instance->getLocalizationKey() : std::string();
}

std::string ILocalizationWrapper::GetDefaultLocalizationKey() {
    return _instance != nullptr ? _instance->getDefaultLocalizationKey() : std::string();
}

std::optional<std::string> ILocalizationWrapper::GetLocalLocalizationValue(GameEnums::LocalizationKey key) {
    return _instance != nullptr ? _instance->getLocalLocalizationValue(key) : std::nullopt;
}

const LocalizationModel* ILocalizationWrapper::GetLocalization() {
    return _instance != nullptr ? _instance->getLocalization() : nullptr;
}

const LocalizationModel* ILocalizationWrapper::GetDefaultLocalization() {
    return _instance != nullptr ? _instance->getDefaultLocalization() : nullptr;
}

std::string ILocalizationWrapper::ReplaceRemoteConfigValues(std::string_view text) {
    return _instance != nullptr ? _instance->replaceRemoteConfigValues(text) : std::string(text);
}

std::optional<LocalizationItem> ILocalizationWrapper::GetLocalizationItem(std::string_view code) {
    return _instance != nullptr ? _instance->getLocalizationItem(code) : std::nullopt;
}
