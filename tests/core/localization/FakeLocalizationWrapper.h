/*
 * Provides a localisation source whose answers are plain public members, so that a test can change
 * language, texts, aliases or locales between two lookups. Building one makes it the registered
 * instance, through which LocalizationManager then reaches it. The getters read the members at
 * each call and keep nothing back.
 */
#pragma once

#include "core/localization/ILocalizationWrapper.h"
#include "core/models/LocalizationModel.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

// A scripted source: codes, models and locale entries set by the test; registers itself while alive.
class FakeLocalizationWrapper : public ILocalizationWrapper {
public:
    FakeLocalizationWrapper() { SetInstance(this); }

    std::string current = "en";
    std::string fallback = "en";
    // Null stands for a model that is not loaded. The object owns both models and its getters hand
    // out bare pointers, which become invalid when a test assigns a new model.
    std::unique_ptr<LocalizationModel> saved;
    std::unique_ptr<LocalizationModel> packaged;
    std::map<GameEnums::LocalizationKey, std::string> aliases;
    std::vector<LocalizationItem> locales;

    std::string getLocalizationKey() override { return current; }
    std::string getDefaultLocalizationKey() override { return fallback; }
    std::optional<std::string> getLocalLocalizationValue(GameEnums::LocalizationKey key) override {
        const auto it = aliases.find(key);
        return it == aliases.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    const LocalizationModel* getLocalization() override { return saved.get(); }
    const LocalizationModel* getDefaultLocalization() override { return packaged.get(); }
    // The angle brackets leave a visible mark, which proves that a text passed through here.
    std::string replaceRemoteConfigValues(std::string_view text) override {
        return "<" + std::string(text) + ">";
    }
    // The first entry listing the code wins. An entry with an empty Keys list matches nothing
    // here, so it does not act as a catch-all.
    std::optional<LocalizationItem> getLocalizationItem(std::string_view code) override {
        for (const LocalizationItem& item : locales) {
            for (const std::string& key : item.Keys) {
                if (key == code) {
                    return item;
                }
            }
        }
        return std::nullopt;
    }

    // The model with one text per (code, key, text) triple.
    using Texts = std::vector<std::tuple<std::string, std::string, std::string>>;
    static std::unique_ptr<LocalizationModel> Model(const Texts& texts) {
        auto model = std::make_unique<LocalizationModel>();
        for (const auto& [code, key, text] : texts) {
            model->Localization[code].Set(key, text);
        }
        return model;
    }
};
