#include "colouring/picture/AssetImage.h"

#include "colouring/capture/ScreenCaptureManager.h"
#include "colouring/capture/ScreenshotCamera.h"
#include "colouring/picture/ISymbolsPanel.h"
#include "colouring/picture/IUnlimBoostersMenu.h"
#include "colouring/picture/LayerImageItem.h"
#include "colouring/picture/LayerSymbolItem.h"
#include "colouring/picture/PictureLooks.h"
#include "colouring/tutorial/TutorialManager.h"
#include "core/config/GameConfig.h"
#include "core/files/FileManager.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/render/AreaLayer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace {

// The areas are drawn as one layer, on a grid of the artwork's pixels (a hundredth of a unit without
// artwork). `layer` is the one an earlier set-up made (only this function makes them), else null.
engine::AreaLayer* BuildAreaLayer(engine::GameObject& root, const std::vector<LayerImageItem*>& images,
                                  engine::AreaLayer* layer) {
    if (images.empty() || !images.front()->meshRenderer()) {
        return nullptr;
    }
    float cellSize = 0.01f;
    const auto pixelsPerUnit = [](const engine::SpriteRenderer* sprite) {
        return sprite->sprite() ? sprite->sprite()->pixelsPerUnit() : 0.0f;
    };
    // The artwork comes before the areas in the tree: the first renderer found is nearly always it,
    // and the walk past thousands of areas is needed only when it is not.
    engine::SpriteRenderer* first = root.GetComponentInChildren<engine::SpriteRenderer>(true);
    if (first && pixelsPerUnit(first) > 0) {
        cellSize = 1.0f / pixelsPerUnit(first);
    } else if (first) {
        for (engine::SpriteRenderer* sprite : root.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            if (pixelsPerUnit(sprite) > 0) {
                cellSize = 1.0f / pixelsPerUnit(sprite);
                break;
            }
        }
    }
    engine::Transform* parent = images.front()->meshRenderer()->GetTransform()->parent();
    if (!layer) {
        auto* object = engine::GameObject::Create("AreaLayer", parent);
        object->SetLayer(parent ? parent->GetGameObject()->layer() : 0);
        layer = object->AddComponent<engine::AreaLayer>();
    }
    std::vector<engine::MeshRenderer*> members;
    members.reserve(images.size());
    for (LayerImageItem* item : images) {
        members.push_back(item->meshRenderer());
    }
    layer->Build(members, cellSize);
    return layer;
}

} // namespace

void AssetImage::Construct(engine::Container& container) {
    _coroutineManager = container.Resolve<CoroutineManager>();
    _runtimeGameConfig = container.Resolve<RuntimeGameConfig>();
    _gameConfig = container.Resolve<GameConfig>();
    _signalBus = container.Resolve<engine::SignalBus>();
    _fileManager = container.TryResolve<FileManager>();
    _screenCaptureManager = container.TryResolve<ScreenCaptureManager>();
    _screenshotCamera = container.TryResolve<ScreenshotCamera>();
    _symbolPanel = container.TryResolve<ISymbolsPanel>();
    _symbolPanelObject = dynamic_cast<engine::Object*>(_symbolPanel);
    _symbolPanelIsObject = _symbolPanelObject.Get() != nullptr;
    _unlimBoosters = container.TryResolve<IUnlimBoostersMenu>();
    _unlimBoostersObject = dynamic_cast<engine::Object*>(_unlimBoosters);
    _unlimBoostersIsObject = _unlimBoostersObject.Get() != nullptr;
    _tutorialManager = container.TryResolve<TutorialManager>();
    _constructed = true;
}

void AssetImage::SubscribeSignals() {
    _subscriptions.clear();
    engine::SignalBus* bus = _signalBus;
    if (bus == nullptr) {
        return;
    }
    _subscriptions.push_back(
        bus->Subscribe<SaveDataSignal>(this, [this](const SaveDataSignal& s) { SaveAssetImageData(s); }));
    _subscriptions.push_back(bus->Subscribe<PlayViewerTweenSignal>(
        this, [this](const PlayViewerTweenSignal& s) { OnInitializeAssetImage(s); }));
    _subscriptions.push_back(bus->Subscribe<ContinueColoringImageSignal>(
        this, [this](const ContinueColoringImageSignal& s) { ContinueMenuShowResult(s); }));
    _subscriptions.push_back(bus->Subscribe<FindLayerImageBySymbolSignal>(
        this, [this](const FindLayerImageBySymbolSignal& s) { OnFindLayerImageBySymbol(s); }));
    _subscriptions.push_back(bus->Subscribe<GetNextSymbolSignal>(
        this, [this](const GetNextSymbolSignal& s) { GetNextSymbol(s); }));
    _subscriptions.push_back(
        bus->Subscribe<UseSymbolSignal>(this, [this](const UseSymbolSignal& s) { OnUseSymbol(s); }));
    _subscriptions.push_back(bus->Subscribe<ActionLayerImageSignal>(
        this, [this](const ActionLayerImageSignal& s) { OnActionLayerImage(s); }));
    _subscriptions.push_back(bus->Subscribe<ColoringReplayPlaySignal>(
        this, [this](const ColoringReplayPlaySignal& s) { ColoringReplayPlay(s); }));
    _subscriptions.push_back(
        bus->Subscribe<ColoringReplayStopSignal>(this, [this] { ColoringReplayStop(); }));
}

bool AssetImage::TutorialRunning() const {
    // Injected without a tutorial manager: no tutorial. Not injected (tools): the model store's answer.
    if (_constructed && _tutorialManager == nullptr) {
        return false;
    }
    return TutorialManager::Activate();
}

// A service that is an engine object is used while it lives; any other lives as long as the container
// that bound it.
ISymbolsPanel* AssetImage::SymbolPanel() const {
    return _symbolPanel != nullptr && (_symbolPanelObject || !_symbolPanelIsObject) ? _symbolPanel : nullptr;
}

IUnlimBoostersMenu* AssetImage::UnlimBoosters() const {
    return _unlimBoosters != nullptr && (_unlimBoostersObject || !_unlimBoostersIsObject) ? _unlimBoosters
                                                                                          : nullptr;
}

engine::TaskHandle AssetImage::Run(engine::Task task) {
    CoroutineManager* runner = _coroutineManager.Get();
    engine::TaskHandle handle = runner != nullptr && runner->GetGameObject()->activeInHierarchy()
                                    ? runner->StartTask(std::move(task))
                                    : StartTask(std::move(task));
    if (handle.IsRunning()) {
        std::erase_if(_ownTasks, [](const engine::TaskHandle& h) { return !h.IsRunning(); });
        _ownTasks.push_back(handle);
    }
    return handle;
}

void AssetImage::OnDisable() {
    // Leaving the screen: what was filled since the picture opened (or restarted) is kept.
    WriteRecordOnLeave();
}

void AssetImage::OnDestroy() {
    // Tasks on the scene's runner must not outlive the picture they point at.
    for (engine::TaskHandle& handle : _ownTasks) {
        handle.Stop();
    }
    _ownTasks.clear();
    _subscriptions.clear();
}

void AssetImage::Init() {
    SubscribeSignals();
    // Every active area under the root, depth first.
    _images.clear();
    for (LayerImageItem* item : GetGameObject()->GetComponentsInChildren<LayerImageItem>(false)) {
        item->Index = static_cast<int>(_images.size());
        _images.push_back(item);
        item->Initialize();
    }
    fileName = RuntimeGameConfig::ImageItemKey;
    _areaLayer = BuildAreaLayer(*GetGameObject(), _images, _areaLayer.Get());

    const bool tutorial = TutorialRunning();
    _setUpDone = false;
    _recordArrived = tutorial;
    if (!tutorial) {
        ProgressLoader loader = _progressLoader;
        if (!loader) {
            RuntimeGameConfig* injected = _runtimeGameConfig;
            loader = [injected](const std::string& key,
                                std::function<void(std::unique_ptr<SavedImageModel>)> done) {
                if (RuntimeGameConfig* runtime = injected != nullptr ? injected : PictureLooks::Runtime()) {
                    runtime->LoadProgressImage(key, std::move(done));
                } else {
                    done(nullptr);
                }
            };
        }
        loader(fileName,
               [this, self = engine::Ref<AssetImage>(this)](std::unique_ptr<SavedImageModel> record) {
                   if (!self) {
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
    // Numbers view starts on. The picture sits below the palette, so it switches its colours itself
    // rather than through the screen's number switcher.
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
    std::vector<int> keys;
    keys.reserve(_imageProgress->Mask.Count());
    for (const auto& [index, point] : _imageProgress->Mask) {
        keys.push_back(index);
    }
    SetImageResultMask(keys);
}

void AssetImage::FinishInitialization() {
    if (_initialized) {
        return;
    }
    _initialized = true;
    if (OnInitialized) {
        OnInitialized(*this);
    }
    if (_signalBus != nullptr) {
        _signalBus->Fire(InitializeAssetImageSignal{this});
    }
}
