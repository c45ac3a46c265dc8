#pragma once

#include "core/config/LocalizationItem.h"
#include "core/enums/GameEnums.h"

#include <optional>
#include <string>
#include <string_view>

struct LocalizationModel;

// The source of everything the text lookup needs: language codes, the alias table, the saved and the
// packaged text models, remote-value tokens and the locale entries. One source is registered for the
// run; the static forwarders ask it. Without a registered source the forwarders answer as if nothing
// were loaded (empty codes, no models, texts unchanged, no locale entry), so a lookup ends in the key.
// Main thread only.
class ILocalizationWrapper {
public:
    virtual ~ILocalizationWrapper();

    virtual std::string getLocalizationKey() = 0;
    virtual std::string getDefaultLocalizationKey() = 0;
    // The alias text key of a LocalizationKey member; nullopt when it has none.
    virtual std::optional<std::string> getLocalLocalizationValue(GameEnums::LocalizationKey key) = 0;
    // The saved model; null while there is none. Valid until the model store replaces it.
    virtual const LocalizationModel* getLocalization() = 0;
    // The packaged default model; null while it is not loaded.
    virtual const LocalizationModel* getDefaultLocalization() = 0;
    virtual std::string replaceRemoteConfigValues(std::string_view text) = 0;
    virtual std::optional<LocalizationItem> getLocalizationItem(std::string_view code) = 0;

    static std::string GetLocalizationKey();
    static std::string GetDefaultLocalizationKey();
    static std::optional<std::string> GetLocalLocalizationValue(GameEnums::LocalizationKey key);
    static const LocalizationModel* GetLocalization();
    static const LocalizationModel* GetDefaultLocalization();
    static std::string ReplaceRemoteConfigValues(std::string_view text);
    static std::optional<LocalizationItem> GetLocalizationItem(std::string_view code);

    // The registered source (null: none). A source that is destroyed unregisters itself.
    static ILocalizationWrapper* Instance() { return _instance; }
    static void SetInstance(ILocalizationWrapper* instance) { _instance = instance; }

protected:
    ILocalizationWrapper() = default;
    ILocalizationWrapper(const ILocalizationWrapper&) = delete;
    ILocalizationWrapper& operator=(const ILocalizationWrapper&) = delete;

private:
    static inline ILocalizationWrapper* _instance = nullptr;
};
