#pragma once

#include "colouring/boosters/IViewerClickAction.h"
#include "colouring/signals/ViewerSignals.h"
#include "core/models/ImageModel.h"
#include "core/models/NumbersModel.h"
#include "engine/base/Color.h"
#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"
#include "engine/base/WeakHandleSource.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ITickable.h"
#include "engine/di/SignalSubscription.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Container;
class GameObject;
class SignalBus;
class Transform;
} // namespace engine
class AdsManager;
class AssetImage;
class CoroutineManager;
class FileManager;
class GameConfig;
class ISymbolsPanel;
class LayerImageItem;
class LayerSymbolItem;
class NativePopupManager;
class RuntimeGameConfig;
class TutorialManager;
class UIHardModeInfo;
class UISplashScreen;
class VibroManager;
class ViewerCameraManager;

// The colouring screen's controller: loads the current picture's archive and number file, reconciles
// hard mode, sets the picture up and starts the screen, and turns a release on the picture into a
// fill by colour, magic wand or all-in. It keeps the current tool and answers number placements.
class ViewerManager : public engine::IInitializable,
                      public engine::ITickable,
                      public engine::IDisposable,
                      public IViewerClickAction {
public:
    // The tap ray: from the camera plane along the camera's forward.
    struct TapRay {
        engine::Vector3 origin;
        engine::Vector3 direction;
    };

    ViewerManager() = default;
    ~ViewerManager() override;
    ViewerManager(const ViewerManager&) = delete;
    ViewerManager& operator=(const ViewerManager&) = delete;

    void Construct(engine::Container& container);
    void Initialize() override;
    void Tick() override;
    void Dispose() override;

    // The archive's answer: the picture's root, or null when it failed to load.
    void LoadAssetImage(engine::GameObject* image);
    void LoadAssetImage(AssetImage* image, std::optional<NumbersModel> numbers);
    void InitializeAssetImage();

    void CheckClick(LayerSymbolItem* symbolItem, LayerImageItem* item, engine::Vector3 clickPosition,
                    engine::Transform* targetTransform);
    bool ClickChecked(LayerSymbolItem* symbolItem, LayerImageItem* item, engine::Transform* targetTransform);

    void SetSymbol(const SetSymbolSignal& signal);
    void SetSymbol(LayerSymbolItem* symbol, CanUseCheckerCallback canUseChecker);
    void SetCurrentColor();

    // The development all-in: every open area at once, as the all-in tool would.
    void UseAllInTest();
    // Uses `symbolItem` on `item`; the all-in tool needs no area.
    void ClickAction(LayerSymbolItem* symbolItem, LayerImageItem* item, engine::Vector3 position,
                     engine::Transform* target) override;

    void OnSharingZoomin();
    void OnSharingZoomout();
    void OnGetNumberModel(const GetNumberModelSignal& signal);
    void OnSwitchNumberView(const SwitchNumberViewSignal& signal);
    void OnContinueColoringImage(const ContinueColoringImageSignal& signal);
    void OnInitializeAssetImage(const InitializeAssetImageSignal& signal);

    // --- Inspection ---
    LayerSymbolItem* currentSymbol() const;
    AssetImage* assetImage() const;
    bool assetImageInitialized() const { return _assetImageInitialized; }
    const std::vector<LayerImageItem*>& actionItems() const { return _actionItems; }
    engine::Color symbolEnabledColor() const { return _symbolEnabledColor; }
    engine::Color numberEnabledColor() const { return _numberEnabledColor; }

private:
    engine::Task LoadingTask(engine::Ref<engine::Object> image, std::optional<NumbersModel> numbers,
                             std::function<void()> next);
    engine::Task InitializeTask();
    engine::Task TutorialInitializeTask();
    void ShowLoadFailure();
    void HitAction();
    // Every open area of the picture within two seconds, then every colour counted as used.
    void FillAll();
    bool TutorialActive() const;
    bool TutorialCheck(GameEnums::TutorialAction action) const;
    int PalettePosition(const std::string& key) const;
    void PlayWrong();
    void PlayRight();
    ISymbolsPanel* SymbolPanel() const;
    void SendStartEvents();

    engine::Container* _container = nullptr;
    RuntimeGameConfig* _runtimeGameConfig = nullptr;
    GameConfig* _gameConfig = nullptr;
    engine::Ref<CoroutineManager> _coroutineManager;
    FileManager* _fileManager = nullptr;
    ISymbolsPanel* _symbolPanel = nullptr;
    // The panel is a scene component: its pointer is used only while this reads alive.
    engine::Ref<engine::Object> _symbolPanelObject;
    bool _symbolPanelIsObject = false;
    ViewerCameraManager* _pinchZoom = nullptr;
    NativePopupManager* _nativePopupManager = nullptr;
    TutorialManager* _tutorialManager = nullptr;
    VibroManager* _vibroManager = nullptr;
    engine::Ref<UISplashScreen> _splashScreen;
    UIHardModeInfo* _hardModeInfo = nullptr;
    AdsManager* _adsManager = nullptr;
    engine::SignalBus* _signalBus = nullptr;

    engine::Ref<LayerSymbolItem> _currentSymbol;
    CanUseCheckerCallback _canUseChecker;
    engine::Ref<LayerSymbolItem> _saveCurrentSymbol;
    std::optional<ImageModel> _imageItem;
    std::optional<NumbersModel> _numbers;
    engine::Ref<engine::Object> _assetImage;
    int _layerMask = 0;
    engine::Color _symbolEnabledColor;
    engine::Color _numberEnabledColor;
    bool _assetImageInitialized = false;
    engine::Vector2 _mousePos;
    std::vector<LayerImageItem*> _layerImages;
    std::vector<LayerImageItem*> _actionItems;
    TapRay _ray;
    // Whether the press that the next release ends began over the interface: a drag from the palette
    // onto the picture is not a tap.
    bool _pressBeganOverUI = false;
    bool _pressing = false;
    // Scene time when the screen started, for the leave event.
    float _startTime = 0.0f;

    std::vector<engine::SignalSubscription> _subscriptions;
    // Answers of loads and the splash may come after the scene ended: they hold a handle from this
    // and act only while it has not expired (revoked when the scene's context ends).
    engine::WeakHandleSource<ViewerManager> _self{this};
};
