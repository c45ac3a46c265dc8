#include "colouring/viewer/ViewerManager.h"

#include "ads_analytics/AdsManager.h"
#include "ads_analytics/AnalyticsManager.h"
#include "colouring/camera/ViewerCameraManager.h"
#include "colouring/palette/UINumberSwitcher.h"
#include "colouring/picture/AssetImage.h"
#include "colouring/picture/ISymbolsPanel.h"
#include "colouring/picture/LayerImageItem.h"
#include "colouring/picture/LayerSymbolItem.h"
#include "colouring/tutorial/TutorialManager.h"
#include "colouring/viewer/UIHardModeInfo.h"
#include "core/config/GameConfig.h"
#include "core/config/GameConfigLoader.h"
#include "core/files/FileManager.h"
#include "core/prefs/UserPrefsManager.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/base/HtmlColor.h"
#include "engine/base/Log.h"
#include "engine/di/Container.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Time.h"
#include "gallery/NativePopupManager.h"
#include "gallery/UISplashScreen.h"
#include "gallery/sound/AudioManager.h"
#include "gallery/vibration/VibroManager.h"

#include <cmath>

namespace {

// The category of the history list, which is not a new start.
constexpr std::string_view WorkHistoryCategory = "WorkHistory";

bool IsZero(engine::Vector3 v) {
    return std::fabs(v.x) < 0.00001f && std::fabs(v.y) < 0.00001f;
}

// The release of the primary button or of the first finger this frame, with its position.
bool ReleasedThisFrame(engine::Vector2& position) {
    if (engine::Input::GetMouseButtonUp(0)) {
        const engine::Vector3 mouse = engine::Input::mousePosition();
        position = {mouse.x, mouse.y};
        return true;
    }
    if (engine::Input::touchCount() > 0) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        if (touch.phase == engine::TouchPhase::Ended) {
            position = touch.position;
            return true;
        }
    }
    return false;
}

// The controller still runs (its scene has not ended).
bool Alive(const std::weak_ptr<bool>& alive) {
    const std::shared_ptr<bool> flag = alive.lock();
    return flag && *flag;
}

bool PressedThisFrame() {
    if (engine::Input::GetMouseButtonDown(0)) {
        return true;
    }
    return engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
}

} // namespace

ViewerManager::~ViewerManager() {
    *_alive = false;
}

void ViewerManager::Construct(engine::Container& container) {
    _container = &container;
    _runtimeGameConfig = container.TryResolve<RuntimeGameConfig>();
    if (!_runtimeGameConfig) {
        _runtimeGameConfig = &RuntimeGameConfig::Instance();
    }
    _gameConfig = container.TryResolve<GameConfig>();
    if (!_gameConfig) {
        _gameConfig = GameConfigLoader::Shared().get();
    }
    _coroutineManager = container.TryResolve<CoroutineManager>();
    _fileManager = container.TryResolve<FileManager>();
    _symbolPanel = container.TryResolve<ISymbolsPanel>();
    auto* panelObject = dynamic_cast<engine::Object*>(_symbolPanel);
    _symbolPanelObject = panelObject;
    _symbolPanelIsObject = panelObject != nullptr;
    _pinchZoom = container.TryResolve<ViewerCameraManager>();
    _nativePopupManager = container.TryResolve<NativePopupManager>();
    _tutorialManager = container.TryResolve<TutorialManager>();
    _vibroManager = container.TryResolve<VibroManager>();
    _splashScreen = container.TryResolve<UISplashScreen>();
    _hardModeInfo = container.TryResolve<UIHardModeInfo>();
    _adsManager = container.TryResolve<AdsManager>();
    _signalBus = container.TryResolve<engine::SignalBus>();
}

// --- Start ---

void ViewerManager::Initialize() {
    _startTime = engine::Time::time();
    const std::string key = RuntimeGameConfig::ImageItemKey;
    bool loading = false;
    if (!key.empty()) {
        if (ImageModel* record = _runtimeGameConfig->CurrentImageItem()) {
            _imageItem = *record;
            if (!record->Android.empty() && _fileManager) {
                RuntimeGameConfig::ImageColoringAlgorithm = record->ImageColoringAlgorithm();
                std::weak_ptr<bool> alive = _alive;
                _fileManager->LoadImageAsset(record->Android, _gameConfig->AssetImagePosition,
                                             [this, alive](engine::GameObject* image) {
                                                 if (Alive(alive)) {
                                                     LoadAssetImage(image);
                                                 }
                                             });
                loading = true;
            }
        }
    }

    if (_signalBus) {
        _subscriptions.push_back(
            _signalBus->Subscribe<SetSymbolSignal>([this](const SetSymbolSignal& s) { SetSymbol(s); }));
        _subscriptions.push_back(_signalBus->Subscribe<OnSharingZoominSignal>([this] { OnSharingZoomin(); }));
        _subscriptions.push_back(
            _signalBus->Subscribe<OnSharingZoomoutSignal>([this] { OnSharingZoomout(); }));
        _subscriptions.push_back(_signalBus->Subscribe<GetNumberModelSignal>(
            [this](const GetNumberModelSignal& s) { OnGetNumberModel(s); }));
        _subscriptions.push_back(_signalBus->Subscribe<ContinueColoringImageSignal>(
            [this](const ContinueColoringImageSignal& s) { OnContinueColoringImage(s); }));
        _subscriptions.push_back(_signalBus->Subscribe<SwitchNumberViewSignal>(
            [this](const SwitchNumberViewSignal& s) { OnSwitchNumberView(s); }));
        _subscriptions.push_back(_signalBus->Subscribe<InitializeAssetImageSignal>(
            [this](const InitializeAssetImageSignal& s) { OnInitializeAssetImage(s); }));
    }

    // A remote colour that is empty or no colour keeps the asset's colour.
    _symbolEnabledColor = _gameConfig->SymbolEnabledColor;
    if (auto parsed = engine::HtmlColor::TryParse(
            _gameConfig->GetRemoteConfigValue(GameEnums::RemoteConfigs::symbol_enabled_color, ""))) {
        _symbolEnabledColor = *parsed;
    }
    _numberEnabledColor = _gameConfig->NumbersEnabledColor;
    if (auto parsed = engine::HtmlColor::TryParse(
            _gameConfig->GetRemoteConfigValue(GameEnums::RemoteConfigs::number_enabled_color, ""))) {
        _numberEnabledColor = *parsed;
    }

    _runtimeGameConfig->UserData().LastColoringImageId = key;

    if (!loading) {
        // Nothing to load: the player must not stay under the splash.
        engine::Log::Warning("[ViewerManager] no picture to open for key \"" + key + "\"");
        ShowLoadFailure();
    }
}

void ViewerManager::ShowLoadFailure() {
    if (UISplashScreen* splash = _splashScreen.Get()) {
        splash->Hide(true);
    }
    engine::SignalBus* bus = _signalBus;
    auto leave = [bus] {
        if (bus) {
            bus->Fire(EndViewerSignal{});
        }
    };
    if (_nativePopupManager) {
        _nativePopupManager->ShowPopup(GameEnums::LocalizationKey::error_message_title,
                                       GameEnums::LocalizationKey::error_message_cantload,
                                       GameEnums::LocalizationKey::Ok, leave);
    } else {
        leave();
    }
}

// --- Archive loaded ---

void ViewerManager::LoadAssetImage(engine::GameObject* image) {
    AssetImage* asset = image ? image->GetComponent<AssetImage>() : nullptr;
    if (!asset) {
        if (image) {
            engine::Log::Error("[ViewerManager] the archive holds no picture root");
            engine::Object::Destroy(image);
        }
        ShowLoadFailure();
        return;
    }
    if (_gameConfig->EnableNumbersColoring() && _imageItem && _imageItem->NumbersEnable() && _fileManager) {
        engine::Ref<AssetImage> ref(asset);
        std::weak_ptr<bool> alive = _alive;
        _fileManager->LoadNumbers(_imageItem->NumbersFile,
                                  [this, alive, ref](std::optional<NumbersModel> numbers) {
                                      if (Alive(alive)) {
                                          LoadAssetImage(ref.Get(), std::move(numbers));
                                      }
                                  });
        return;
    }
    LoadAssetImage(asset, std::nullopt);
}

void ViewerManager::LoadAssetImage(AssetImage* image, std::optional<NumbersModel> numbers) {
    if (!image) {
        ShowLoadFailure();
        return;
    }
    const std::string& key = RuntimeGameConfig::ImageItemKey;
    if (RuntimeGameConfig::ImageColoringMode == GameEnums::ImageColoringMode::Continue &&
        !_runtimeGameConfig->Settings().HardMode) {
        const auto* entry = _runtimeGameConfig->ProgressImagesGlobal().Images.Find(key);
        if (entry && !entry->HardMode) {
            // Started in normal mode: it continues so even when the catalogue forces hard mode.
            _runtimeGameConfig->DisableHardMode = true;
        }
    }

    std::function<void()> next;
    if (!_runtimeGameConfig->HardMode() ||
        UserPrefsManager::GetBoolean(GameEnums::UserPrefsKeys::hard_mode_start, false)) {
        next = [this] {
            InitializeAssetImage();
        };
    } else {
        std::weak_ptr<bool> alive = _alive;
        next = [this, alive] {
            auto open = [this, alive] {
                if (!Alive(alive)) {
                    return;
                }
                if (_hardModeInfo) {
                    _hardModeInfo->Open([this] { InitializeAssetImage(); });
                } else {
                    InitializeAssetImage();
                }
            };
            if (UISplashScreen* splash = _splashScreen.Get()) {
                splash->Hide(std::function<void()>(open));
            } else {
                open();
            }
        };
    }

    CoroutineManager* runner = _coroutineManager.Get();
    if (!runner) {
        runner = CoroutineManager::Instance();
    }
    if (!runner) {
        engine::Log::Error("[ViewerManager] no task runner for the picture set-up");
        return;
    }
    runner->StartTask(LoadingTask(engine::Ref<engine::Object>(image), std::move(numbers), std::move(next)));
}

engine::Task ViewerManager::LoadingTask(engine::Ref<engine::Object> image,
                                        std::optional<NumbersModel> numbers, std::function<void()> next) {
    _assetImage = image;
    _numbers = std::move(numbers);
    co_await engine::EndOfFrame{};

    auto* asset = dynamic_cast<AssetImage*>(_assetImage.Get());
    if (!asset) {
        co_return;
    }
    if (_signalBus) {
        _signalBus->Fire(EnableNumberSwitcherSignal{_numbers.has_value()});
    }

    if (_container) {
        _container->Inject(asset);
    }
    // The switch goes to numbers view before the set-up turns the picture's colours to it, so the
    // switch's look and the saved choice follow the view (after the set-up the flag is already on and
    // the switch would see nothing to do).
    if (UINumberSwitcher* switcher = _runtimeGameConfig->iNumberSwitcher.Get()) {
        switcher->Set();
    }
    asset->Init();

    const std::size_t areaCount = asset->GetImageElements().size();
    _actionItems.clear();
    _actionItems.reserve(areaCount);

    if (_numbers && _numbers->Numbers.Count() != areaCount && _signalBus) {
        _signalBus->Fire(EnableNumberSwitcherSignal{false});
    }
    if (next) {
        next();
    }
}

// --- Start-up ---

void ViewerManager::InitializeAssetImage() {
    CoroutineManager* runner = _coroutineManager.Get();
    if (!runner) {
        runner = CoroutineManager::Instance();
    }
    if (runner) {
        runner->StartTask(InitializeTask());
    }
}

engine::Task ViewerManager::TutorialInitializeTask() {
    co_await engine::WaitForSeconds{0.5f};
    TutorialCheck(GameEnums::TutorialAction::Initialize);
}

engine::Task ViewerManager::InitializeTask() {
    co_await engine::EndOfFrame{};
    AssetImage* asset = assetImage();
    if (!asset) {
        co_return;
    }
    if (ISymbolsPanel* panel = SymbolPanel()) {
        panel->SetSymbols(asset->GetSymbols());
    }
    const bool tutorial = TutorialActive();
    if (tutorial) {
        if (CoroutineManager* runner = _coroutineManager.Get()) {
            runner->StartTask(TutorialInitializeTask());
        }
    }

    co_await engine::WaitUntil{[this] {
        return _assetImageInitialized;
    }};
    // Sent only now: the try count comes from the saved record, which has just been applied.
    if (!tutorial) {
        SendStartEvents();
    }

    if (_signalBus) {
        _signalBus->Fire(PlayViewerTweenSignal{false});
    }
    co_await engine::WaitForSeconds{1.0f};

    std::weak_ptr<bool> alive = _alive;
    auto shown = [this, alive] {
        if (!Alive(alive)) {
            return;
        }
        if (_adsManager) {
            _adsManager->ShowBanner();
        }
        if (_signalBus) {
            _signalBus->Fire(PlayViewerTweenSignal{true});
        }
    };
    if (UISplashScreen* splash = _splashScreen.Get()) {
        splash->Hide(std::function<void()>(shown));
    } else {
        shown();
    }
}

void ViewerManager::SendStartEvents() {
    const std::string& category = RuntimeGameConfig::CategoryItemKey;
    const std::string& key = RuntimeGameConfig::ImageItemKey;
    const bool hardMode = _runtimeGameConfig->HardMode();
    AssetImage* asset = assetImage();
    const int countTry = asset ? asset->CountTry() : 0;
    AnalyticsManager::LogOnboardingGame1Start(category, key);
    AnalyticsManager::LogGameStart(category, countTry, key, hardMode);
    AnalyticsManager::LogColoringStart(key, category, hardMode, RuntimeGameConfig::Numbers);
    if (category != WorkHistoryCategory) {
        AnalyticsManager::NewImageStarted(category, key, "regular", category,
                                          std::to_string(_runtimeGameConfig->CompletedImages().Count()), "");
    }
}

void ViewerManager::OnInitializeAssetImage(const InitializeAssetImageSignal&) {
    _assetImageInitialized = true;
}

// --- Leaving ---

void ViewerManager::Dispose() {
    *_alive = false;
    _subscriptions.clear();
    const std::string& key = RuntimeGameConfig::ImageItemKey;
    const auto* entry = _runtimeGameConfig->ProgressImagesGlobal().Images.Find(key);
    if (entry && entry->Completed) {
        return;
    }
    AnalyticsManager::LogColoringLeave(key, RuntimeGameConfig::CategoryItemKey,
                                       engine::Time::time() - _startTime, _runtimeGameConfig->HardMode(),
                                       RuntimeGameConfig::Numbers);
}

// --- Tap ---

void ViewerManager::Tick() {
    if (!_pinchZoom) {
        return;
    }
    if (PressedThisFrame()) {
        _pressBeganOverUI = _pinchZoom->IsPointerOverUIObject();
    }
    engine::Vector2 pointer;
    if (!ReleasedThisFrame(pointer)) {
        return;
    }
    const bool beganOverUI = _pressBeganOverUI;
    _pressBeganOverUI = false;
    const engine::TouchPhase phase = _pinchZoom->TouchPhase();
    if (phase != engine::TouchPhase::Began && phase != engine::TouchPhase::Canceled) {
        return;
    }
    if (beganOverUI || _pinchZoom->IsPointerOverUIObject() || !_currentSymbol) {
        return;
    }
    if (pointer.x < 0 || pointer.x >= static_cast<float>(engine::Screen::width()) || pointer.y < 0 ||
        pointer.y >= static_cast<float>(engine::Screen::height())) {
        return;
    }
    engine::Camera* camera = _pinchZoom->camera();
    if (!camera) {
        camera = engine::Camera::main();
    }
    AssetImage* asset = assetImage();
    if (!camera || !asset) {
        return;
    }
    const engine::Vector3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0.0f});
    _ray = {world, camera->GetTransform()->forward()};
    _mousePos = {world.x, world.y};

    if (_layerMask == 0) {
        const int layer = _gameConfig->GetLayer(GameEnums::Layers::Default);
        _layerMask = layer >= 0 ? (1 << layer) : 0;
    }
    const float radius = _gameConfig->GetTapZoneSize() * _pinchZoom->ZoomCoef();
    std::vector<engine::RaycastHit> hits = engine::Physics::SphereCastAll(
        _ray.origin, radius, _ray.direction, static_cast<float>(asset->MaxLayerNumber), _layerMask);
    if (hits.empty()) {
        return;
    }
    _layerImages.clear();
    for (const engine::RaycastHit& hit : hits) {
        if (engine::MeshCollider* collider = hit.collider.Get()) {
            if (auto* item = collider->GetGameObject()->GetComponentInParent<LayerImageItem>(true)) {
                _layerImages.push_back(item);
            }
        }
    }
    if (_canUseChecker) {
        CanUseCheckerCallback checker = _canUseChecker;
        std::weak_ptr<bool> alive = _alive;
        checker([this, alive] {
            if (Alive(alive)) {
                HitAction();
            }
        });
    }
}

void ViewerManager::HitAction() {
    LayerSymbolItem* tool = _currentSymbol.Get();
    for (LayerImageItem* item : _layerImages) {
        if (!item->IsComplete && ClickChecked(tool, item, item->GetTransform())) {
            CheckClick(tool, item, {_mousePos.x, _mousePos.y, 0.0f}, item->GetTransform());
            return;
        }
    }
    PlayWrong();
}

bool ViewerManager::ClickChecked(LayerSymbolItem* symbolItem, LayerImageItem* item, engine::Transform*) {
    if (!symbolItem || !item) {
        return false;
    }
    switch (symbolItem->ItemType) {
    case GameEnums::Symboltems::AllIn:
        if (!TutorialActive()) {
            return true;
        }
        return PalettePosition(item->Key()) == 3 && TutorialCheck(GameEnums::TutorialAction::AllInAction);
    case GameEnums::Symboltems::MagicWand:
        if (!TutorialActive()) {
            return true;
        }
        return PalettePosition(item->Key()) == 2 && TutorialCheck(GameEnums::TutorialAction::MagicWardAction);
    case GameEnums::Symboltems::Symbol:
        if (item->Key() != symbolItem->Key) {
            return false;
        }
        return !TutorialActive() || TutorialCheck(GameEnums::TutorialAction::SymbolAction);
    default:
        return false;
    }
}

void ViewerManager::CheckClick(LayerSymbolItem* symbolItem, LayerImageItem* item,
                               engine::Vector3 clickPosition, engine::Transform* targetTransform) {
    ClickAction(symbolItem, item, clickPosition, targetTransform);
}

void ViewerManager::ClickAction(LayerSymbolItem* symbolItem, LayerImageItem* item, engine::Vector3 position,
                                engine::Transform* target) {
    if (!symbolItem || !item || !_signalBus) {
        return;
    }
    PlayRight();
    AssetImage* asset = assetImage();
    switch (symbolItem->ItemType) {
    case GameEnums::Symboltems::Symbol: {
        if (IsZero(position)) {
            if (engine::Camera* camera = _pinchZoom ? _pinchZoom->camera() : engine::Camera::main()) {
                const engine::Vector3 mouse = engine::Input::mousePosition();
                position = camera->ScreenToWorldPoint({mouse.x, mouse.y, 0.0f});
            }
        }
        if (target) {
            position = target->InverseTransformPoint({position.x, position.y, 0.0f});
        }
        _signalBus->Fire(ActionLayerImageSignal{item, {position.x, position.y, 0.0f}, 0.0f});
        break;
    }
    case GameEnums::Symboltems::MagicWand: {
        _actionItems.clear();
        if (LayerSymbolItem* colour = item->Symbol()) {
            for (LayerImageItem* area : colour->GetImageItems()) {
                if (!area->IsComplete) {
                    _actionItems.push_back(area);
                }
            }
        }
        const std::vector<LayerImageItem*> areas = _actionItems;
        const float n = static_cast<float>(areas.size());
        for (std::size_t i = 0; i < areas.size(); ++i) {
            _signalBus->Fire(ActionLayerImageSignal{areas[i], {}, static_cast<float>(i) / n});
        }
        if (asset) {
            for (LayerSymbolItem* entry : asset->GetSymbols()) {
                if (entry->Key == item->Key()) {
                    _signalBus->Fire(UseSymbolSignal{entry});
                    break;
                }
            }
        }
        break;
    }
    case GameEnums::Symboltems::AllIn:
        FillAll();
        break;
    default:
        break;
    }
    _signalBus->Fire(UseSymbolSignal{symbolItem});
}

void ViewerManager::UseAllInTest() {
    FillAll();
}

void ViewerManager::FillAll() {
    AssetImage* asset = assetImage();
    if (!asset || !_signalBus) {
        return;
    }
    _actionItems = asset->GetImageElements();
    const std::vector<LayerImageItem*> areas = _actionItems;
    const float n = static_cast<float>(areas.size());
    for (std::size_t i = 0; i < areas.size(); ++i) {
        if (!areas[i]->IsComplete) {
            // Filled areas keep their slots, so the fill spreads over two seconds.
            _signalBus->Fire(ActionLayerImageSignal{areas[i], {}, 2.0f * static_cast<float>(i) / n});
        }
    }
    const std::vector<LayerSymbolItem*> palette = asset->GetSymbols();
    for (LayerSymbolItem* entry : palette) {
        _signalBus->Fire(UseSymbolSignal{entry});
    }
}

// --- Current tool ---

void ViewerManager::SetSymbol(const SetSymbolSignal& signal) {
    SetSymbol(signal.SymbolItem, signal.CanUseChecker);
}

void ViewerManager::SetSymbol(LayerSymbolItem* symbol, CanUseCheckerCallback canUseChecker) {
    LayerSymbolItem* current = _currentSymbol.Get();
    if (symbol != current) {
        if (!symbol || symbol->AutoSelect) {
            if (current && current->ItemType == GameEnums::Symboltems::Symbol) {
                current->SetColor(_gameConfig->GetSymbolDisabledColor(), false);
            }
            _currentSymbol = symbol;
            if (symbol) {
                _canUseChecker = std::move(canUseChecker);
            }
            SetCurrentColor();
        }
    } else if (symbol) {
        _canUseChecker = std::move(canUseChecker);
    }
}

void ViewerManager::SetCurrentColor() {
    LayerSymbolItem* current = _currentSymbol.Get();
    if (_runtimeGameConfig->HardMode() || !current || current->ItemType != GameEnums::Symboltems::Symbol) {
        return;
    }
    current->SetColor(RuntimeGameConfig::Numbers ? _numberEnabledColor : _symbolEnabledColor, false);
}

void ViewerManager::OnSwitchNumberView(const SwitchNumberViewSignal&) {
    SetCurrentColor();
}

// --- Sharing preview ---

void ViewerManager::OnSharingZoomin() {
    _saveCurrentSymbol = _currentSymbol;
    if (_saveCurrentSymbol && _signalBus) {
        _signalBus->Fire(SetSymbolSignal{nullptr, {}});
    }
}

void ViewerManager::OnSharingZoomout() {
    if (LayerSymbolItem* saved = _saveCurrentSymbol.Get(); saved && _signalBus) {
        _signalBus->Fire(SetSymbolSignal{saved, _canUseChecker});
    }
}

void ViewerManager::OnContinueColoringImage(const ContinueColoringImageSignal&) {
    _saveCurrentSymbol = nullptr;
}

// --- Number placement ---

void ViewerManager::OnGetNumberModel(const GetNumberModelSignal& signal) {
    if (!_numbers || !signal.Callback) {
        return;
    }
    if (const NumbersModel::NumberModel* entry = _numbers->Numbers.Find(signal.Id)) {
        signal.Callback(*entry);
    }
}

// --- Helpers ---

LayerSymbolItem* ViewerManager::currentSymbol() const {
    return _currentSymbol.Get();
}

AssetImage* ViewerManager::assetImage() const {
    return dynamic_cast<AssetImage*>(_assetImage.Get());
}

ISymbolsPanel* ViewerManager::SymbolPanel() const {
    if (!_symbolPanel) {
        return nullptr;
    }
    // A panel that is an engine object is used only while it lives.
    if (_symbolPanelIsObject && !_symbolPanelObject) {
        return nullptr;
    }
    return _symbolPanel;
}

bool ViewerManager::TutorialActive() const {
    return _tutorialManager && TutorialManager::Activate();
}

bool ViewerManager::TutorialCheck(GameEnums::TutorialAction action) const {
    return !_tutorialManager || _tutorialManager->CheckAction(action);
}

int ViewerManager::PalettePosition(const std::string& key) const {
    AssetImage* asset = assetImage();
    if (!asset) {
        return -1;
    }
    const std::vector<LayerSymbolItem*>& palette = asset->GetSymbols();
    for (std::size_t i = 0; i < palette.size(); ++i) {
        if (palette[i]->Key == key) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void ViewerManager::PlayWrong() {
    AudioManager::PlayOneShot(GameEnums::Sounds::ColoringWrong);
    if (_vibroManager) {
        _vibroManager->PlayVibroHeavy();
    }
}

void ViewerManager::PlayRight() {
    AudioManager::PlayOneShot(GameEnums::Sounds::ColoringRight);
    if (_vibroManager) {
        _vibroManager->PlayVibroLight();
    }
}
