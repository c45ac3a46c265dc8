#pragma once

#include "core/models/DBModel.h"
#include "engine/base/OrderedMap.h"

#include <string>
#include <string_view>

// Interface texts per language code, by text key.
struct LocalizationModel : DBModel {
    static constexpr std::string_view TypeName = "LocalizationModel";
    static constexpr std::string_view FileName = "Localization.save";

    using Texts = engine::OrderedMap<std::string, std::string>;

    // Texts do not depend on the app version, and the start-up never waits for them.
    bool NeedUpdate(int64_t version) const override { return NeedUpdateIgnoringAppVersion(version); }
    bool NeedWaiting() const override { return false; }

    // The texts of one language; nullptr when the model has none for that code.
    const Texts* GetLocalization(const std::string& code) const { return Localization.Find(code); }

    template <class V>
    void Visit(V& v) {
        v("Localization", Localization);
        DBModel::Visit(v);
    }

    bool operator==(const LocalizationModel&) const = default;

    engine::OrderedMap<std::string, Texts> Localization;
};
