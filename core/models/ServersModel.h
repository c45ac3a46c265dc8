#pragma once

#include "core/models/DBModel.h"
#include "engine/platform/nrbf/MaybeNull.h"

#include <string>
#include <string_view>
#include <vector>

// The content servers' base addresses, tried in this order.
struct ServersModel : DBModel {
    static constexpr std::string_view TypeName = "ServersModel";
    static constexpr std::string_view FileName = "Servers.save";

    // A server list stays valid across app versions.
    bool NeedUpdate(int64_t version) const override { return NeedUpdateIgnoringAppVersion(version); }

    template <class V>
    void Visit(V& v) {
        v("Servers", Servers);
        DBModel::Visit(v);
    }

    bool operator==(const ServersModel&) const = default;

    engine::nrbf::MaybeNull<std::vector<std::string>> Servers;
};
