/*
 * Takes the screen from a chosen picture key to a picture ready for tapping, and ends it again.
 * Construct must run first, because Initialize uses the configs and services it resolves.
 * Initialize starts the archive load, and its answer passes through the two LoadAssetImage
 * overloads into LoadingTask and then InitializeTask; a picture that can't be found or loaded goes
 * to ShowLoadFailure instead. InitializeTask waits for a flag set by InitializeAssetImageSignal,
 * so nothing after that wait happens until the signal arrives. Answers from loads and the splash
 * carry a weak handle that Dispose revokes.
 */
#include "colouring/viewer/ViewerManager.h"

#include "ads_analytics/AdsManager.h"
#include "ads_analytics/AnalyticsManager.h"
#include "colouring/camera/ViewerCameraManager.h"
#include "colouring/palette/UINumberSwitcher.h"
#include "colouring/picture/AssetImage.h"
#include "colouring/picture/ISymbolsPanel.h"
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
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Time.h"
#include "gallery/NativePopupManager.h"
#include "gallery/UISplashScreen.h"
#include "gallery/vibration/VibroManager.h"

namespace {

// The category of the history list, which is not a new start.
constexpr std::string_view WorkHistoryCategory = "WorkHistory";

} // namespace

ViewerManager::~ViewerManager() = default;

// Services fetched with TryResolve are optional. The load, popup, splash, hard mode and banner
// steps below test for them and have a path without them.
void ViewerManager::Construct(engine::Container& container) {
    _container = &container;
    _runtimeGameConfig = container.Resolve<RuntimeGameConfig>();
    // Both configs are used below without a null test, so a container that does not bind them
    // falls back on the shared instances.
    if (!_runtimeGameConfig) {
        _runtimeGameConfig = &RuntimeGameConfig::Instance();
    }
    _gameConfig = container.Resolve<GameConfig>();
    if (!_gameConfig) {
        _gameConfig = GameConfigLoader::Shared().get();
    }
    _coroutineManager = container.Resolve<CoroutineManager>();
    _fileManager = container.TryResolve<FileManager>();
    _symbolPanel = container.TryResolve<ISymbolsPanel>();
    // The interface alone cannot tell whether the panel still exists. If the implementation is an
    // engine object, the Ref follows its life; the flag separates "not an engine object" from
    // "object destroyed", since the Ref is empty in both cases.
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
    _signalBus = container.Resolve<engine::SignalBus>();
}

// --- Start ---

void ViewerManager::Initialize() {
    // Taken before the load starts, so the time reported on leaving includes loading.
    _startTime = engine::Time::time();
    const std::string key = RuntimeGameConfig::ImageItemKey;
    // Stays false when the key is empty, no record matches, the record names no archive or there
    // is no file manager. All four end in the failure path at the bottom.
    bool loading = false;
    if (!key.empty()) {
        if (ImageModel* record = _runtimeGameConfig->CurrentImageItem()) {
            // A copy, because the numbers file name is read from it later, when the archive has
            // answered.
            _imageItem = *record;
            if (!record->Android.empty() && _fileManager) {
                RuntimeGameConfig::ImageColoringAlgorithm = record->ImageColoringAlgorithm();
                std::weak_ptr<ViewerManager> alive = _self.Handle();
                _fileManager->LoadImageAsset(record->Android, _gameConfig->AssetImagePosition,
                                             [this, alive](engine::GameObject* image) {
                                                 if (!alive.expired()) {
                                                     LoadAssetImage(image);
                                                 }
                                             });
                loading = true;
            }
        }
    }

    // These lambdas hold a bare this, so they depend on Dispose clearing _subscriptions and not on
    // the weak handle.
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

    // Written whether or not a load was started, so a picture that failed to open is still
    // recorded as the last one.
    _runtimeGameConfig->UserData().LastColoringImageId = key;

    if (!loading) {
        // Nothing to load: the player must not stay under the splash.
        engine::Log::Warning("[ViewerManager] no picture to open for key \"" + key + "\"");
        ShowLoadFailure();
    }
}

// Ends the screen when there is no picture to show. EndViewerSignal is handed to the popup as its
// callback, or fired at once when there is no popup manager.
void ViewerManager::ShowLoadFailure() {
    if (UISplashScreen* splash = _splashScreen.Get()) {
        splash->Hide(true);
    }
    // The lambda captures the bus pointer and not this, so the popup's answer does not touch the
    // controller.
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
    // A null image and an image without an AssetImage both count as a failed load, but only the
    // second leaves an object that has to be destroyed.
    AssetImage* asset = image ? image->GetComponent<AssetImage>() : nullptr;
    if (!asset) {
        if (image) {
            engine::Log::Error("[ViewerManager] the archive holds no picture root");
            engine::Object::Destroy(image);
        }
        ShowLoadFailure();
        return;
    }
    // Numbers are fetched only when the config, the record and the file manager all allow it.
    // Otherwise the set-up goes on with nullopt, which makes LoadingTask send the number switcher
    // a false.
    if (_gameConfig->EnableNumbersColoring() && _imageItem && _imageItem->NumbersEnable() && _fileManager) {
        // The picture may be destroyed while its numbers load. The Ref then yields null, and the
        // second overload shows the failure instead of using a dead pointer.
        engine::Ref<AssetImage> ref(asset);
        std::weak_ptr<ViewerManager> alive = _self.Handle();
        _fileManager->LoadNumbers(_imageItem->NumbersFile,
                                  [this, alive, ref](std::optional<NumbersModel> numbers) {
                                      if (!alive.expired()) {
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
    // Must come before HardMode() is asked below, so that a picture saved in normal mode is not
    // sent through the hard mode introduction.
    if (RuntimeGameConfig::ImageColoringMode == GameEnums::ImageColoringMode::Continue &&
        !_runtimeGameConfig->Settings().HardMode) {
        const auto* entry = _runtimeGameConfig->ProgressImagesGlobal().Images.Find(key);
        if (entry && !entry->HardMode) {
            // Started in normal mode: it continues so even when the catalogue forces hard mode.
            _runtimeGameConfig->DisableHardMode = true;
        }
    }

    std::function<void()> next;
    // The introduction appears only when hard mode is on and hard_mode_start is not yet stored as
    // true. A missing preference reads as false, so it is shown.
    if (!_runtimeGameConfig->HardMode() ||
        UserPrefsManager::GetBoolean(GameEnums::UserPrefsKeys::hard_mode_start, false)) {
        next = [this] {
            InitializeAssetImage();
        };
    } else {
        std::weak_ptr<ViewerManager> alive = _self.Handle();
        next = [this, alive] {
            // Order here: the splash hides, the hard mode panel opens over the screen, and its
            // callback starts the picture. InitializeTask asks the splash to hide again later and
            // hangs its last step on that second call.
            auto open = [this, alive] {
                if (alive.expired()) {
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

// The parameters are taken by value because the task outlives the call that started it; references
// to the caller's locals would dangle after the first wait.
engine::Task ViewerManager::LoadingTask(engine::Ref<engine::Object> image,
                                        std::optional<NumbersModel> numbers, std::function<void()> next) {
    _assetImage = image;
    _numbers = std::move(numbers);
    co_await engine::EndOfFrame{};

    // Looked up again after the wait, since the picture may have been destroyed within that frame.
    // In that case the task stops and next is not run.
    auto* asset = dynamic_cast<AssetImage*>(_assetImage.Get());
    if (!asset) {
        co_return;
    }
    if (_signalBus) {
        _signalBus->Fire(EnableNumberSwitcherSignal{_numbers.has_value()});
    }

    if (_container) {
        // Injection comes before Init, so the picture has its dependencies when its set-up runs.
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
    // Reserves a slot for every area, which is what the all-in fill needs.
    _actionItems.clear();
    _actionItems.reserve(areaCount);

    // A number file that does not fit the picture withdraws the switch enabled above. With 120
    // numbers for 118 areas, the switcher first gets true and then false.
    if (_numbers && _numbers->Numbers.Count() != areaCount && _signalBus) {
        _signalBus->Fire(EnableNumberSwitcherSignal{false});
    }
    // Runs last, when the picture is set up: it leads to InitializeTask either directly or through
    // the hard mode introduction.
    if (next) {
        next();
    }
}

// --- Start-up ---

void ViewerManager::InitializeAssetImage() {
    // Reached from LoadingTask or from the hard mode panel's callback, so any amount of time may
    // have passed since the picture was set up.
    CoroutineManager* runner = _coroutineManager.Get();
    if (!runner) {
        runner = CoroutineManager::Instance();
    }
    if (runner) {
        runner->StartTask(InitializeTask());
    }
}

engine::Task ViewerManager::TutorialInitializeTask() {
    // Runs beside InitializeTask, which does not wait for it, so this half second does not delay
    // the start.
    co_await engine::WaitForSeconds{0.5f};
    TutorialCheck(GameEnums::TutorialAction::Initialize);
}

engine::Task ViewerManager::InitializeTask() {
    co_await engine::EndOfFrame{};
    AssetImage* asset = assetImage();
    if (!asset) {
        co_return;
    }
    // The palette is filled before the wait for the signal below, so it does not depend on that
    // signal.
    if (ISymbolsPanel* panel = SymbolPanel()) {
        panel->SetSymbols(asset->GetSymbols());
    }
    // Read once and kept over the waits, so a tutorial that ends in the meantime does not cause
    // start events to be sent for this opening.
    const bool tutorial = TutorialActive();
    if (tutorial) {
        if (CoroutineManager* runner = _coroutineManager.Get()) {
            runner->StartTask(TutorialInitializeTask());
        }
    }

    // There is no time limit. The flag stays set once raised, so a signal that came before this
    // line is not missed and the wait ends at once.
    co_await engine::WaitUntil{[this] {
        return _assetImageInitialized;
    }};
    // Sent only now: the try count comes from the saved record, which has just been applied.
    if (!tutorial) {
        SendStartEvents();
    }

    // The tween signal goes out twice: with false here, and with true from shown, after the pause
    // and the splash.
    if (_signalBus) {
        _signalBus->Fire(PlayViewerTweenSignal{false});
    }
    co_await engine::WaitForSeconds{1.0f};

    std::weak_ptr<ViewerManager> alive = _self.Handle();
    // The banner and the second tween wait for the splash to finish hiding. That answer may come
    // after Dispose, hence the handle test.
    auto shown = [this, alive] {
        if (alive.expired()) {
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
    // The events above go out for every source; only this one is held back for the history list.
    // With 7 completed pictures it carries the text "7".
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
    // Revoked before anything else, so late answers from loads or the splash find the handle
    // expired.
    _self.Revoke();
    _subscriptions.clear();
    const std::string& key = RuntimeGameConfig::ImageItemKey;
    const auto* entry = _runtimeGameConfig->ProgressImagesGlobal().Images.Find(key);
    // A finished picture sends no leave event, while one with no progress entry counts as left
    // unfinished. Clean-up that must happen every time belongs above this return.
    if (entry && entry->Completed) {
        return;
    }
    // The duration is in scene time: a screen started at 12.0 and left at 95.5 reports 83.5.
    AnalyticsManager::LogColoringLeave(key, RuntimeGameConfig::CategoryItemKey,
                                       engine::Time::time() - _startTime, _runtimeGameConfig->HardMode(),
                                       RuntimeGameConfig::Numbers);
}
