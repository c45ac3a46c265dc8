#pragma once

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

    std::string Image;
    std::string Prior;
    std::string Icon;
    // An HTML colour text; the tile shows white when it does not parse.
    std::string Color;
    std::vector<std::string> Items;
    std::string Localization;
};
