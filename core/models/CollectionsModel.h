#pragma once

#include "core/models/CategoryModel.h"
#include "core/models/DBModel.h"
#include "engine/base/OrderedMap.h"

#include <string>
#include <string_view>

// The collections by key, kept by the store in descending priority order.
struct CollectionsModel : DBModel {
    static constexpr std::string_view TypeName = "CollectionsModel";
    static constexpr std::string_view FileName = "Collections.save";

    // The collections do not depend on the app version.
    bool NeedUpdate(int64_t version) const override { return NeedUpdateIgnoringAppVersion(version); }
    bool NeedWaiting() const override { return false; }

    // nullptr when there is no entry of that key.
    CategoryModel* GetItem(const std::string& key) { return Collections.Find(key); }
    const CategoryModel* GetItem(const std::string& key) const { return Collections.Find(key); }

    template <class V>
    void Visit(V& v) {
        v("Collections", Collections);
        DBModel::Visit(v);
    }

    bool operator==(const CollectionsModel&) const = default;

    engine::OrderedMap<std::string, CategoryModel> Collections;
};
