#pragma once

#include "core/enums/GameEnums.h"
#include "core/models/DBModel.h"
#include "core/models/ModelEnumInfo.h"
#include "engine/base/OrderedMap.h"

#include <string>
#include <string_view>

// The remote values of the last fetch as raw texts, applied early at the next start.
struct RemoteConfigModel : DBModel {
    static constexpr std::string_view TypeName = "RemoteConfigModel";
    static constexpr std::string_view FileName = "RemoteConfig.save";

    template <class V>
    void Visit(V& v) {
        v("Configs", Configs);
        DBModel::Visit(v);
    }

    bool operator==(const RemoteConfigModel&) const = default;

    engine::OrderedMap<GameEnums::RemoteConfigs, std::string> Configs;
};
