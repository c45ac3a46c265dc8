// Fuzz target: the content tables' reader (a server answer or a packaged table, read leniently into its
// model) on mutated JSON must end in a table or a refusal that says why, never a crash, a leak or
// undefined behaviour. Every table the game reads is tried on each input.
#include "core/content/ContentTable.h"
#include "engine/platform/nrbf/Serialization.h"

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

template <class T>
void ReadTable(const nlohmann::ordered_json& json) {
    std::vector<std::string> skipped;
    const auto table = engine::nrbf::ReadJson<T>(json, &skipped);
    if (!table && table.error().empty()) {
        __builtin_trap();
    }
}

template <class... T>
void ReadTables(const nlohmann::ordered_json& json) {
    (ReadTable<T>(json), ...);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto json = nlohmann::ordered_json::parse(data, data + size, nullptr, false);
    if (json.is_discarded()) {
        return 0;
    }
    ReadTables<VersionsModel, ServersModel, CategoriesModel, CollectionsModel, ImagesModel, LocalizationModel,
               MusicsModel, OurGamesModel, EventsModel, TopBannersModel>(json);
    return 0;
}
