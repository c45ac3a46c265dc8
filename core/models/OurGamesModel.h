#pragma once

#include "core/models/DBModel.h"
#include "engine/base/OrderedMap.h"

#include <optional>
#include <string>
#include <string_view>

// The cross-promoted apps by key.
struct OurGamesModel : DBModel {
    static constexpr std::string_view TypeName = "OurGamesModel";
    static constexpr std::string_view FileName = "OurGames.save";

    // Store links of an app, per platform.
    struct LinksModel {
        static constexpr std::string_view TypeName = "OurGamesModel+LinksModel";

        template <class V>
        void Visit(V& v) {
            v("Android", Android);
            v("Ios", Ios);
        }

        bool operator==(const LinksModel&) const = default;

        std::string Android;
        std::string Ios;
    };

    struct OurGameModel {
        static constexpr std::string_view TypeName = "OurGamesModel+OurGameModel";

        template <class V>
        void Visit(V& v) {
            v("Image", Image);
            v("Name", Name);
            v("Links", Links);
        }

        bool operator==(const OurGameModel&) const = default;

        // File name of the icon and the app's name.
        std::string Image;
        std::string Name;
        std::optional<LinksModel> Links;
    };

    bool NeedUpdate(int64_t version) const override { return NeedUpdateIgnoringAppVersion(version); }
    bool NeedWaiting() const override { return false; }

    template <class V>
    void Visit(V& v) {
        v("Links", Links);
        v("Items", Items);
        DBModel::Visit(v);
    }

    bool operator==(const OurGamesModel&) const = default;

    std::optional<LinksModel> Links;
    engine::OrderedMap<std::string, OurGameModel> Items;
};
