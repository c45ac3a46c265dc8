/*
 * Answers localisation queries from three places: static tables copied from a configuration asset,
 * the asset itself, and the RuntimeGameConfig store. Either Init registers the object through
 * SetInstance, points _gameConfig at the asset and copies the tables. From then on the
 * system-language code and the token values are read from the asset on each call, while the
 * default code, aliases and locale entries stay as copied. The tables are static, so a later Init
 * on another object replaces them for both.
 */
#include "core/localization/LocalizationWrapper.h"

#include "core/config/GameConfig.h"
#include "core/config/GameConfigLoader.h"
#include "core/localization/RemoteTokens.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/platform/SystemLanguage.h"

#include <algorithm>

LocalizationWrapper::LocalizationWrapper() = default;
LocalizationWrapper::~LocalizationWrapper() = default;

void LocalizationWrapper::Init() {
    // The run's one asset: it receives the remote values that the text tokens show.
    SetInstance(this);
    // The shared pointer keeps the asset alive for as long as the raw _gameConfig points into it.
    _ownedGameConfig = GameConfigLoader::Shared();
    _gameConfig = _ownedGameConfig.get();
    CopyTables(*_gameConfig);
}

void LocalizationWrapper::Init(GameConfig& gameConfig) {
    SetInstance(this);
    // Releases the asset held by an earlier Init(); _gameConfig is repointed straight after, since
    // it may still refer to that one.
    _ownedGameConfig.reset();
    _gameConfig = &gameConfig;
    CopyTables(gameConfig);
}

void LocalizationWrapper::CopyTables(const GameConfig& gameConfig) {
    DefaultLocalizationKey = gameConfig.DefaultLocalizationKey;
    LocalizationLocales = gameConfig.LocalizationLocales;
    Languages = gameConfig.Languages;
    Localization = gameConfig.Localization;
    PlatformLinks = gameConfig.PlatformLinks;
}

std::string LocalizationWrapper::getLocalizationKey() {
    if (_gameConfig == nullptr) {
        return DefaultLocalizationKey;
    }
    return _gameConfig->GetLocalizationKey(engine::SystemLanguage::Current());
}

std::string LocalizationWrapper::getDefaultLocalizationKey() {
    return DefaultLocalizationKey;
}

std::optional<std::string> LocalizationWrapper::getLocalLocalizationValue(GameEnums::LocalizationKey key) {
    // The alias is copied out, so the result stays valid when a later Init replaces the table.
    if (const std::string* alias = Localization.Find(key)) {
        return *alias;
    }
    return std::nullopt;
}

const LocalizationModel* LocalizationWrapper::getLocalization() {
    return &RuntimeGameConfig::Instance().Localization();
}

const LocalizationModel* LocalizationWrapper::getDefaultLocalization() {
    return RuntimeGameConfig::Instance().DefaultLocalization();
}

std::string LocalizationWrapper::replaceRemoteConfigValues(std::string_view text) {
    if (_gameConfig == nullptr) {
        return std::string(text);
    }
    const GameConfig& gameConfig = *_gameConfig;
    return RemoteTokens::Replace(text, [&gameConfig](GameEnums::RemoteConfigs key) {
        return gameConfig.GetRemoteConfigValue(key, "");
    });
}

std::optional<LocalizationItem> LocalizationWrapper::getLocalizationItem(std::string_view code) {
    // The match is exact and case-sensitive. Two passes keep a catch-all from winning by position:
    // with entries {} and {"fr"}, "fr" gets the second entry and "de" the first.
    const auto lists = [code](const LocalizationItem& item) {
        return std::find(item.Keys.begin(), item.Keys.end(), code) != item.Keys.end();
    };
    if (auto it = std::find_if(LocalizationLocales.begin(), LocalizationLocales.end(), lists);
        it != LocalizationLocales.end()) {
        return *it;
    }
    const auto catchAll = [](const LocalizationItem& item) {
        return item.Keys.empty();
    };
    if (auto it = std::find_if(LocalizationLocales.begin(), LocalizationLocales.end(), catchAll);
        it != LocalizationLocales.end()) {
        return *it;
    }
    return std::nullopt;
}

// Touches the tables only: an initialised object keeps its _gameConfig and still takes the
// language code from it.
void LocalizationWrapper::ResetStaticState() {
    DefaultLocalizationKey = "en";
    LocalizationLocales.clear();
    Languages.Clear();
    Localization.Clear();
    PlatformLinks.clear();
}
