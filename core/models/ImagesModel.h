#pragma once

#include "core/models/DBModel.h"
#include "core/models/ImageModel.h"
#include "engine/base/OrderedMap.h"

#include <string>
#include <string_view>

// The picture catalogue by picture key.
struct ImagesModel : DBModel {
    static constexpr std::string_view TypeName = "ImagesModel";
    static constexpr std::string_view FileName = "Images.save";

    // nullptr when the catalogue has no picture of that key.
    ImageModel* GetImage(const std::string& key) { return Images.Find(key); }
    const ImageModel* GetImage(const std::string& key) const { return Images.Find(key); }

    template <class V>
    void Visit(V& v) {
        v("Images", Images);
        DBModel::Visit(v);
    }

    bool operator==(const ImagesModel&) const = default;

    engine::OrderedMap<std::string, ImageModel> Images;
};
