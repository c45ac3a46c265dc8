#pragma once

#include "core/models/UserDataModel.h"

#include <optional>
#include <string_view>

// The file that holds the progress index. The store creates the index on first use.
struct ProgressImagesModel {
    static constexpr std::string_view TypeName = "ProgressImagesModel";
    static constexpr std::string_view FileName = "ProgressImages.save";

    template <class V>
    void Visit(V& v) {
        v("ProgressImagesGlobal", ProgressImagesGlobal);
    }

    bool operator==(const ProgressImagesModel&) const = default;

    std::optional<UserDataModel::ProgressImagesGlobalModel> ProgressImagesGlobal;
};
