/*
 * Runs as a loop driven by signals: a picture's set-up stores a summary, and the full intro that
 * follows writes it as JSON and loads the next catalogue picture, whose own set-up and intro
 * repeat the cycle. The position in the catalogue is a static index, so exporters share it and it
 * outlasts each of them. Initialize uses the bus that Construct or Use has set, so it has to come
 * after them.
 */
#include "colouring/devtools/AssetImagesExporter.h"

#include "colouring/picture/AssetImage.h"
#include "colouring/picture/LayerSymbolItem.h"
#include "colouring/signals/ViewerSignals.h"
#include "core/debug/DebugManager.h"
#include "core/scenes/SceneLoader.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/base/HtmlColor.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/platform/Files.h"

#include <nlohmann/json.hpp>

namespace {
constexpr const char* ExportFolder = "export_path";
constexpr const char* InfoSuffix = ".info.json";
} // namespace

// ordered_json keeps insertion order, so the order of these assignments is the order in the file.
std::string AssetImagesExporter::LayerImageInfoModel::ToJson() const {
    nlohmann::ordered_json properties = nlohmann::ordered_json::object();
    for (const auto& [colour, count] : Properties) {
        properties[colour] = count;
    }
    nlohmann::ordered_json json;
    json["Id"] = Id;
    json["Colors"] = Colors;
    json["Elements"] = Elements;
    json["Properties"] = std::move(properties);
    // Indent -1 writes a single line; the replace handler puts U+FFFD for invalid UTF-8 in a key,
    // where the default handler would throw.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void AssetImagesExporter::Construct(engine::Container& container) {
    Use(container.Resolve<RuntimeGameConfig>(), container.Resolve<engine::SignalBus>());
}

void AssetImagesExporter::Use(RuntimeGameConfig* runtimeGameConfig, engine::SignalBus* signalBus) {
    _runtimeGameConfig = runtimeGameConfig;
    _signalBus = signalBus;
}

void AssetImagesExporter::Initialize() {
    if (!_signalBus) {
        return;
    }
    _initializeAssetImage =
        _signalBus->Subscribe<InitializeAssetImageSignal>([this](const InitializeAssetImageSignal& signal) {
            if (signal.AssetImage) {
                OnInitializeAssetImage(*signal.AssetImage);
            }
        });
    _playViewerTween = _signalBus->Subscribe<PlayViewerTweenSignal>(
        [this](const PlayViewerTweenSignal& signal) { OnPlayViewerTween(signal.Full); });
}

// Copies what the file needs, so the picture may be gone by the time the intro arrives. Null
// symbols are skipped and so do not count as colours.
AssetImagesExporter::PictureSummary AssetImagesExporter::Summarize(const AssetImage& picture) {
    PictureSummary summary;
    summary.Id = picture.fileName;
    for (const LayerSymbolItem* symbol : picture.GetSymbols()) {
        if (symbol != nullptr) {
            summary.Palette.push_back({symbol->Color, static_cast<int>(symbol->GetImageItems().size())});
        }
    }
    summary.Elements = static_cast<int>(picture.GetImageElements().size());
    return summary;
}

AssetImagesExporter::LayerImageInfoModel AssetImagesExporter::BuildInfo(const PictureSummary& picture) {
    LayerImageInfoModel info;
    info.Id = picture.Id;
    info.Colors = static_cast<int>(picture.Palette.size());
    info.Elements = picture.Elements;
    for (const PaletteEntry& entry : picture.Palette) {
        // Two entries of opaque red with 3 and 4 areas give "FF0000FF": 7, while Colors still
        // counts both entries.
        info.Properties[engine::HtmlColor::ToHtmlStringRGBA(engine::Color32(entry.Color))] += entry.Areas;
    }
    return info;
}

bool AssetImagesExporter::WriteInfo(const LayerImageInfoModel& info) {
    const std::string fileName = info.Id + InfoSuffix;
    // The key comes from the catalogue: it may only name a file inside the export folder.
    if (!engine::Files::IsSinglePathComponent(info.Id) || !engine::Files::IsSinglePathComponent(fileName)) {
        DebugManager::LogErrorFormat("AssetImagesExporter: refused picture key \"{0}\"", info.Id);
        return false;
    }
    return RuntimeGameConfig::SaveText(fileName, info.ToJson(), true, ExportFolder);
}

void AssetImagesExporter::OnPlayViewerTween(bool full) {
    if (!full) {
        return;
    }
    if (_assetImage) {
        WriteInfo(BuildInfo(*_assetImage));
    }
    RuntimeGameConfig& store = _runtimeGameConfig ? *_runtimeGameConfig : RuntimeGameConfig::Instance();
    const auto& images = store.Images().Images;
    // The index equals the count once the last picture has been opened; from then on an intro
    // writes its file and the walk stops here.
    if (_currentIndex < 0 || static_cast<size_t>(_currentIndex) >= images.Count()) {
        return;
    }
    auto it = images.begin();
    std::advance(it, _currentIndex);
    // The key is copied and the index advanced before loading, so a loader that raises the next
    // intro at once already finds the following picture.
    const std::string key = it->first;
    ++_currentIndex;
    if (_loadViewer) {
        _loadViewer(key);
    } else {
        SceneLoader::Instance().LoadViewer(key, false, false);
    }
}
