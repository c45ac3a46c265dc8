#pragma once

#include "core/config/GameDictionaries.h"
#include "core/config/LinkModel.h"
#include "core/localization/ILocalizationWrapper.h"

#include <memory>
#include <vector>

class GameConfig;

// The run's localisation source: language codes, locale entries and aliases from the configuration
// asset, texts from the model store, token values from the asset's live remote values.
class LocalizationWrapper : public ILocalizationWrapper {
public:
    // Copied from the asset by Init; before that, the default code is "en" and the tables are empty.
    static inline std::string DefaultLocalizationKey = "en";
    static inline std::vector<LocalizationItem> LocalizationLocales;
    static inline LanguageDictionary Languages;
    static inline LocalizationDictionary Localization;
    static inline std::vector<LinkModel> PlatformLinks;

    LocalizationWrapper();
    ~LocalizationWrapper() override;

    // Registers this object as the source, loads the asset "GameConfig" from the resources and copies
    // its localisation tables into the static properties.
    void Init();
    // The same over the run's shared asset, which remote configuration updates in place, so that
    // tokens show the values fetched later in the run. gameConfig must outlive this object.
    void Init(GameConfig& gameConfig);

    // The code of the system language in the asset's Languages, else the default code; read anew on
    // every call.
    std::string getLocalizationKey() override;
    std::string getDefaultLocalizationKey() override;
    std::optional<std::string> getLocalLocalizationValue(GameEnums::LocalizationKey key) override;
    const LocalizationModel* getLocalization() override;
    const LocalizationModel* getDefaultLocalization() override;
    // Tokens replaced by the asset's current remote values (empty when a key holds none); unchanged
    // before Init.
    std::string replaceRemoteConfigValues(std::string_view text) override;
    // The first entry of LocalizationLocales that lists code, else the first entry listing no code
    // (the catch-all), else nullopt.
    std::optional<LocalizationItem> getLocalizationItem(std::string_view code) override;

    // Back to the values before any Init (tests).
    static void ResetStaticState();

private:
    void CopyTables(const GameConfig& gameConfig);

    std::shared_ptr<GameConfig> _ownedGameConfig;
    GameConfig* _gameConfig = nullptr;
};
