#pragma once

#include "engine/base/Color.h"
#include "engine/base/OrderedMap.h"
#include "engine/di/IInitializable.h"
#include "engine/di/SignalSubscription.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Container;
class SignalBus;
} // namespace engine
class AssetImage;
class RuntimeGameConfig;

// A content maker's tool, bound by no installer: once started it walks through every picture of the
// catalogue and writes, for each, how many colours and areas it has and how many areas each colour
// covers, as "<key>.info.json" in the folder "export_path" of the persistent data folder.
class AssetImagesExporter : public engine::IInitializable {
public:
    // The statistics file; members are written in this order.
    struct LayerImageInfoModel {
        std::string Id;
        int Colors = 0;
        int Elements = 0;
        // Palette colour as "RRGGBBAA" -> number of its areas; one colour listed twice adds up.
        engine::OrderedMap<std::string, int> Properties;

        std::string ToJson() const;
    };

    // What the exporter needs of a set-up picture: its key, its palette in display order (each entry's
    // colour and number of areas) and its number of areas.
    struct PaletteEntry {
        engine::Color Color;
        int Areas = 0;
    };
    struct PictureSummary {
        std::string Id;
        std::vector<PaletteEntry> Palette;
        int Elements = 0;
    };

    // Resolves the store and the bus; optional ones left unbound stay null.
    void Construct(engine::Container& container);
    void Use(RuntimeGameConfig* runtimeGameConfig, engine::SignalBus* signalBus);
    // Hears the pictures' set-up (remembers the picture) and the intro (OnPlayViewerTween).
    void Initialize() override;
    // Opens a picture in the colouring screen; by default the scene loader without interstitial or black
    // splash.
    void SetViewerLoader(std::function<void(const std::string& imageKey)> loader) {
        _loadViewer = std::move(loader);
    }

    // The picture last reported as set up (the handler of the picture's initialisation).
    void OnInitializeAssetImage(const AssetImage& picture) { _assetImage = Summarize(picture); }
    void OnInitializeAssetImage(PictureSummary picture) { _assetImage = std::move(picture); }
    // Acts only on the intro after the splash (full true): writes the remembered picture's file and
    // opens the next picture of the catalogue while there is one.
    void OnPlayViewerTween(bool full);

    // Key, palette (colour and area count of each entry) and area count of a set-up picture.
    static PictureSummary Summarize(const AssetImage& picture);
    static LayerImageInfoModel BuildInfo(const PictureSummary& picture);
    // Queues the file on a worker; false when the key cannot name a file (not one path component).
    static bool WriteInfo(const LayerImageInfoModel& info);

    static int currentIndex() { return _currentIndex; }
    static void ResetForTests() { _currentIndex = 0; }

private:
    RuntimeGameConfig* _runtimeGameConfig = nullptr;
    engine::SignalBus* _signalBus = nullptr;
    std::optional<PictureSummary> _assetImage;
    std::function<void(const std::string&)> _loadViewer;
    engine::SignalSubscription _initializeAssetImage;
    engine::SignalSubscription _playViewerTween;
    static inline int _currentIndex = 0;
};
