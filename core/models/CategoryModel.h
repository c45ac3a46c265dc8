#pragma once

#include "engine/platform/nrbf/MaybeNull.h"

#include <string>
#include <string_view>
#include <vector>

// One category or collection: its tile, its pictures in order and its title's text key.
struct CategoryModel {
    static constexpr std::string_view TypeName = "CategoryModel";

    // Prior read as a decimal 32-bit number; 0 when it is missing or not a number.
    int Priority() const;

    template <class V>
    void Visit(V& v) {
        v("Image", Image);
        v("Prior", Prior);
        v("Icon", Icon);
        v("Color", Color);
        v("Items", Items);
        v("Localization", Localization);
    }

    bool operator==(const CategoryModel&) const = default;

    engine::nrbf::Text Image = engine::nrbf::Text::Null();
    engine::nrbf::Text Prior = engine::nrbf::Text::Null();
    engine::nrbf::Text Icon = engine::nrbf::Text::Null();
    // An HTML colour text; the tile shows white when it does not parse.
    engine::nrbf::Text Color = engine::nrbf::Text::Null();
    engine::nrbf::MaybeNull<std::vector<std::string>> Items;
    engine::nrbf::Text Localization = engine::nrbf::Text::Null();
};
