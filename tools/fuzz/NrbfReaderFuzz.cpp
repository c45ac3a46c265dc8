// libFuzzer target: the save-file reader on mutated bytes must end in a result or an error, never a
// crash, a leak or undefined behaviour, for the graph and for the reader of every model class the game
// stores. Built by tools/fuzz/build.sh, not by the CMake build.
#include "core/models/CategoriesModel.h"
#include "core/models/CollectionsModel.h"
#include "core/models/EventsModel.h"
#include "core/models/ImagesModel.h"
#include "core/models/LocalizationModel.h"
#include "core/models/MagicItemsModel.h"
#include "core/models/MusicsModel.h"
#include "core/models/NumbersModel.h"
#include "core/models/OurGamesModel.h"
#include "core/models/ProgressImagesModel.h"
#include "core/models/RemoteConfigModel.h"
#include "core/models/ServersModel.h"
#include "core/models/SettingsModel.h"
#include "core/models/UserDataModel.h"
#include "core/models/VersionsModel.h"
#include "core/store/TopBannersModel.h"
#include "engine/platform/nrbf/Reader.h"
#include "engine/platform/nrbf/Serialization.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace {

// Every model file, progress record and numbers file class; the graph is read once and handed to each.
template <class... Models>
void ReadAs(const engine::nrbf::Document& document) {
    ((void)engine::nrbf::FromDocument<Models>(document), ...);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    const engine::nrbf::Result<engine::nrbf::Document> document = engine::nrbf::Reader::Read(bytes);
    if (!document) {
        return 0;
    }
    ReadAs<VersionsModel, VersionsModel::ConfigModel, ServersModel, LocalizationModel, UserDataModel,
           CategoriesModel, ProgressImagesModel, ImagesModel, MusicsModel, SettingsModel, RemoteConfigModel,
           MagicItemsModel, OurGamesModel, CollectionsModel, EventsModel, TopBannersModel,
           UserDataModel::ProgressImagesModel::SavedImageModel, NumbersModel>(document.value());
    return 0;
}
