#pragma once

#include "core/models/CategoryModel.h"
#include "core/models/DBModel.h"
#include "engine/base/OrderedMap.h"

#include <string>
#include <string_view>

// The categories by key, kept by the store in descending priority order.
struct CategoriesModel : DBModel {
    static constexpr std::string_view TypeName = "CategoriesModel";
    static constexpr std::string_view FileName = "Categories.save";

    // The categories do not depend on the app version.
    bool NeedUpdate(int64_t version) const override { return NeedUpdateIgnoringAppVersion(version); }

    // nullptr when there is no entry of that key.
    CategoryModel* GetItem(const std::string& key) { return Categories.Find(key); }
    const CategoryModel* GetItem(const std::string& key) const { return Categories.Find(key); }

    template <class V>
    void Visit(V& v) {
        v("Categories", Categories);
        DBModel::Visit(v);
    }

    bool operator==(const CategoriesModel&) const = default;

    engine::OrderedMap<std::string, CategoryModel> Categories;
};
