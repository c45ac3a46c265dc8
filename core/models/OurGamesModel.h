/*
 * Describes one saved table: store links for the table as a whole, plus app entries by key, each
 * with optional links of its own. Visit passes the stored fields to a visitor by name, with the
 * inherited version fields last.
 */
#pragma once

#include "core/models/DBModel.h"
#include "engine/base/OrderedMap.h"
#include "engine/platform/nrbf/MaybeNull.h"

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

        engine::nrbf::Text Android = engine::nrbf::Text::Null();
        engine::nrbf::Text Ios = engine::nrbf::Text::Null();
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
        engine::nrbf::Text Image = engine::nrbf::Text::Null();
        engine::nrbf::Text Name = engine::nrbf::Text::Null();
        // Empty means the app has no links record, which differs from a record whose two texts are
        // null.
        std::optional<LinksModel> Links;
    };

    // An app update alone does not make the table due: outside debug mode, Timestamp 7 against
    // version 7 needs no fetch.
    bool NeedUpdate(int64_t version) const override { return NeedUpdateIgnoringAppVersion(version); }
    bool NeedWaiting() const override { return false; }

    template <class V>
    void Visit(V& v) {
        v("Links", Links);
        v("Items", Items);
        DBModel::Visit(v);
    }

    // The comparison includes the DBModel base, so tables with equal items but different
    // Timestamps are unequal.
    bool operator==(const OurGamesModel&) const = default;

    std::optional<LinksModel> Links;
    engine::OrderedMap<std::string, OurGameModel> Items;
};
