#pragma once

#include "core/models/UserDataModel.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class LayerImageItem;
class LayerSymbolItem;

// The root of a loaded picture: its areas, its palette and its art layers, and the set-up that turns
// the archive's tree into a picture ready for colouring.
class AssetImage : public engine::Component {
public:
    using SavedImageModel = UserDataModel::ProgressImagesModel::SavedImageModel;
    // Reads a picture's saved record; the callback may come at once or in a later frame.
    using ProgressLoader = std::function<void(const std::string& fileName,
                                              std::function<void(std::unique_ptr<SavedImageModel>)>)>;

    std::string fileName;
    int MaxLayerNumber = 0;

    // Runs once the saved progress has been applied (the picture's "initialised" moment).
    std::function<void(AssetImage&)> OnInitialized;

    // Replaces the model store's LoadProgressImage (tests, tools).
    void SetProgressLoader(ProgressLoader loader) { _progressLoader = std::move(loader); }
    void Init();
    const std::vector<LayerImageItem*>& GetImageElements() const { return _images; }
    const std::vector<LayerSymbolItem*>& GetSymbols() const { return _generateSymbols; }
    void AddSymbol(LayerSymbolItem* item) { _generateSymbols.push_back(item); }
    void SetGenerateSymbols(std::vector<LayerSymbolItem*> symbols) { _generateSymbols = std::move(symbols); }
    void SetBorders(std::vector<engine::Ref<engine::GameObject>> borders) { _borders = std::move(borders); }
    const std::vector<engine::Ref<engine::GameObject>>& borders() const { return _borders; }
    const std::shared_ptr<SavedImageModel>& imageProgress() const { return _imageProgress; }
    bool initialized() const { return _initialized; }

    // Applies a saved mask: every area whose index is a key is complete and hidden; unknown keys are
    // ignored.
    void ApplyProgress(std::shared_ptr<SavedImageModel> record);

private:
    std::vector<LayerImageItem*> _images;
    std::vector<LayerSymbolItem*> _generateSymbols;
    std::vector<engine::Ref<engine::GameObject>> _borders;
    std::shared_ptr<SavedImageModel> _imageProgress;
    bool _initialized = false;
    bool _setUpDone = false;
    bool _recordArrived = false;
    ProgressLoader _progressLoader;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

    void OnDestroy() override { *_alive = false; }
    void FinishInitialization();
};
