#include "colouring/picture/AssetImage.h"

#include "colouring/picture/LayerImageItem.h"
#include "colouring/picture/LayerSymbolItem.h"
#include "colouring/picture/PictureLooks.h"
#include "core/store/RuntimeGameConfig.h"

#include <algorithm>

void AssetImage::Init() {
    // Every active area under the root, depth first.
    _images.clear();
    for (LayerImageItem* item : GetGameObject()->GetComponentsInChildren<LayerImageItem>(false)) {
        item->Index = static_cast<int>(_images.size());
        _images.push_back(item);
        item->Initialize();
    }
    fileName = RuntimeGameConfig::ImageItemKey;

    const bool tutorial = RuntimeGameConfig::TutorialActive();
    _setUpDone = false;
    _recordArrived = tutorial;
    if (!tutorial) {
        ProgressLoader loader = _progressLoader;
        if (!loader) {
            loader = [](const std::string& key, std::function<void(std::unique_ptr<SavedImageModel>)> done) {
                if (RuntimeGameConfig* runtime = PictureLooks::Runtime()) {
                    runtime->LoadProgressImage(key, std::move(done));
                } else {
                    done(nullptr);
                }
            };
        }
        std::weak_ptr<bool> alive = _alive;
        loader(fileName, [this, alive](std::unique_ptr<SavedImageModel> record) {
            auto guard = alive.lock();
            if (!guard || !*guard) {
                return;
            }
            ApplyProgress(std::shared_ptr<SavedImageModel>(std::move(record)));
            _recordArrived = true;
            // A loader that answers at once must not announce a picture whose palette is not set up.
            if (_setUpDone) {
                FinishInitialization();
            }
        });
    }

    // Colours no area uses leave the palette.
    std::vector<LayerSymbolItem*> kept;
    for (LayerSymbolItem* symbol : _generateSymbols) {
        if (symbol == nullptr) {
            continue;
        }
        if (symbol->HasMaterial()) {
            kept.push_back(symbol);
        } else {
            engine::Object::DestroyImmediate(symbol->GetGameObject());
        }
    }
    _generateSymbols = std::move(kept);
    if (!tutorial) {
        std::stable_sort(
            _generateSymbols.begin(), _generateSymbols.end(),
            [](const LayerSymbolItem* a, const LayerSymbolItem* b) { return a->MaxSize() > b->MaxSize(); });
    }
    for (std::size_t i = 0; i < _generateSymbols.size(); ++i) {
        _generateSymbols[i]->Index = static_cast<int>(i);
    }
    for (std::size_t i = 0; i < _images.size(); ++i) {
        _images[i]->Index = static_cast<int>(i);
    }
    MaxLayerNumber = static_cast<int>(_images.size()) + 11;
    // Numbers view starts on.
    RuntimeGameConfig::Numbers = true;
    for (LayerSymbolItem* symbol : _generateSymbols) {
        symbol->EnableNumbers();
    }
    _setUpDone = true;
    if (_recordArrived) {
        FinishInitialization();
    }
}

void AssetImage::ApplyProgress(std::shared_ptr<SavedImageModel> record) {
    _imageProgress = std::move(record);
    if (!_imageProgress) {
        return;
    }
    for (LayerImageItem* item : _images) {
        if (_imageProgress->Mask.ContainsKey(item->Index)) {
            item->IsComplete = true;
            item->Hide();
        }
    }
}

void AssetImage::FinishInitialization() {
    if (_initialized) {
        return;
    }
    _initialized = true;
    if (OnInitialized) {
        OnInitialized(*this);
    }
}
