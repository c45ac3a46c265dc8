#pragma once

#include "core/enums/GameEnums.h"
#include "core/models/ModelEnumInfo.h"
#include "core/models/UserDataModel.h"
#include "engine/platform/nrbf/MaybeNull.h"

#include <string_view>

// The boosters held by tool kind and the unlimited-booster windows. A new player starts with three
// magic wands and three hints; all-in boosters only come as grants.
struct MagicItemsModel {
    static constexpr std::string_view TypeName = "MagicItemsModel";
    static constexpr std::string_view FileName = "MagicItems.save";

    template <class V>
    void Visit(V& v) {
        v("MagicItems", MagicItems);
        v("MagicItemsUnlim", MagicItemsUnlim);
    }

    bool operator==(const MagicItemsModel&) const = default;

    UserDataModel::BoosterCounts MagicItems = {
        {GameEnums::Symboltems::MagicWand, 3},
        {GameEnums::Symboltems::Hint, 3},
    };
    engine::nrbf::MaybeNull<UserDataModel::MagicItemsUnlimModel> MagicItemsUnlim;
};
