#pragma once

#include "core/models/CategoriesModel.h"
#include "core/models/CollectionsModel.h"
#include "core/models/EventsModel.h"
#include "core/models/ImagesModel.h"
#include "core/models/LocalizationModel.h"
#include "core/models/MusicsModel.h"
#include "core/models/OurGamesModel.h"
#include "core/models/ServersModel.h"
#include "core/models/VersionsModel.h"
#include "core/store/TopBannersModel.h"

#include <string_view>

// The member a server answer must carry to count as the table. A 200 answer such as {"error":"..."}
// parses leniently into a table of defaults; without this check it would replace a good table.
template <class T>
struct ContentTable {
    static constexpr std::string_view MainMember{};
};

template <>
struct ContentTable<VersionsModel> {
    static constexpr std::string_view MainMember = "Images";
};
template <>
struct ContentTable<ServersModel> {
    static constexpr std::string_view MainMember = "Servers";
};
template <>
struct ContentTable<CategoriesModel> {
    static constexpr std::string_view MainMember = "Categories";
};
template <>
struct ContentTable<CollectionsModel> {
    static constexpr std::string_view MainMember = "Collections";
};
template <>
struct ContentTable<ImagesModel> {
    static constexpr std::string_view MainMember = "Images";
};
template <>
struct ContentTable<LocalizationModel> {
    static constexpr std::string_view MainMember = "Localization";
};
template <>
struct ContentTable<MusicsModel> {
    static constexpr std::string_view MainMember = "Items";
};
template <>
struct ContentTable<OurGamesModel> {
    static constexpr std::string_view MainMember = "Items";
};
template <>
struct ContentTable<EventsModel> {
    static constexpr std::string_view MainMember = "Events";
};
template <>
struct ContentTable<TopBannersModel> {
    static constexpr std::string_view MainMember = "Banners";
};
