#include "colouring/viewer/ViewerScene.h"

#include "ads_analytics/UIAdsBanner.h"
#include "colouring/boosters/BoosterBuilder.h"
#include "colouring/boosters/BoosterWindowsBuilder.h"
#include "colouring/boosters/UIAllInDialog.h"
#include "colouring/boosters/UIBoosterCooldownPopup.h"
#include "colouring/boosters/UIBusterAddMenu.h"
#include "colouring/boosters/UIMagicAllInItem.h"
#include "colouring/boosters/UIMagicCountItem.h"
#include "colouring/boosters/UIUnlimBoostersMenu.h"
#include "colouring/camera/CameraManager.h"
#include "colouring/camera/UICamera.h"
#include "colouring/camera/UIZoomingPanel.h"
#include "colouring/camera/ZoomingPanelBuilder.h"
#include "colouring/capture/ScreenshotCamera.h"
#include "colouring/palette/PaletteBuilder.h"
#include "colouring/palette/UINumberSwitcher.h"
#include "colouring/palette/UISymbolItem.h"
#include "colouring/palette/UISymbolsPanel.h"
#include "colouring/picture/AssetImage.h"
#include "colouring/picture/ISymbolsPanel.h"
#include "colouring/picture/LayerImageItem.h"
#include "colouring/picture/LayerSymbolItem.h"
#include "colouring/picture/PictureArchiveKinds.h"
#include "colouring/picture/PictureOpener.h"
#include "colouring/result/CelebrationBuilder.h"
#include "colouring/result/ResultManager.h"
#include "colouring/signals/ViewerSignals.h"
#include "colouring/tutorial/UITutorialMenu.h"
#include "colouring/viewer/UIHardModeInfo.h"
#include "colouring/viewer/UIViewerMenu.h"
#include "colouring/viewer/ViewerInstaller.h"
#include "colouring/viewer/ViewerManager.h"
#include "colouring/viewer/ViewerMenuBinding.h"
#include "colouring/viewer/ViewerMenuBuilder.h"
#include "colouring/viewer/ViewerScreenSpots.h"
#include "core/config/GameConfig.h"
#include "core/debug/DebugModeManager.h"
#include "engine/base/AnimationCurve.h"
#include "engine/base/Color32.h"
#include "engine/base/Log.h"
#include "engine/di/Container.h"
#include "engine/di/SceneContext.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/MeshCollider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gallery/music/MusicMenuBuilder.h"
#include "gallery/music/UIMusicMenu.h"
#include "gallery/sharing/OfferWindowsBuilder.h"
#include "gallery/sharing/SharingInstaller.h"
#include "gallery/sharing/SharingMenuBuilder.h"
#include "gallery/sharing/UIRateDialog.h"
#include "gallery/sharing/UISharingMenu.h"
#include "gallery/sharing/VideoCamera.h"
#include "ui_toolkit/offers/UIPremiumImageBanner.h"
#include "ui_toolkit/overlay/BlackoutBuilder.h"
#include "ui_toolkit/overlay/UIBlackoutImage.h"
#include "ui_toolkit/windows/BannersInstaller.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <sstream>

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {

// The picture camera sits this far in front of the picture plane (it looks along +z).
constexpr float CameraDistance = 10.0f;
// Paper white behind the art: the covers are drawn over it, so the unpainted picture reads as a
// colouring page.
const engine::Color ClearColour{0.97f, 0.96f, 0.93f, 1.0f};
// The interface is laid out for a 1080 x 1920 phone and scales with the screen's width.
const Vector2 ReferenceResolution{1080.0f, 1920.0f};
// World units across the screen when fully zoomed out: the packaged pictures are at most 15.36 units
// on their longer side (1536 pixels at 0.01), so this leaves a margin on both sides. The camera's
// largest size is CameraMinMaxOrthoZoom.y x the scale coefficient, whose divisor makes that width the
// same on every screen shape.
constexpr float VisibleWidthAtFullZoomOut = 17.0f;
// The celebration is laid out for an orthographic size of 5.
constexpr float CelebrationOrthographicSize = 5.0f;
// Seconds after the screen's slide-in before the palette's places are reported (its items have landed).
constexpr float ReportDelay = 2.0f;

ViewerSceneContent g_current;

// Keeps the celebration in front of the picture camera at the camera's scale, so it fills the view at
// whatever zoom the last fill happened.
class FollowCameraScale : public engine::Component {
public:
    explicit FollowCameraScale(engine::Camera* camera) : _camera(camera) {}

protected:
    void LateUpdate() override {
        if (engine::Camera* camera = _camera.Get()) {
            const float scale = camera->orthographicSize() / CelebrationOrthographicSize;
            GetGameObject()->GetTransform()->SetLocalScale({scale, scale, 1.0f});
        }
    }

private:
    engine::Ref<engine::Camera> _camera;
};

// Frames the capture camera on the picture once it is set up, and reports the screen once it is ready
// to colour: one line always, and in debug mode where every palette item and every area lies in window
// pixels (origin top left), which is what a desktop test needs to click them.
class ViewerSceneReport : public engine::Component {
public:
    void Construct(engine::Container& container) {
        _signalBus = container.Resolve<engine::SignalBus>();
        _subscriptions.clear();
        if (!_signalBus) {
            return;
        }
        _subscriptions.push_back(_signalBus->Subscribe<InitializeAssetImageSignal>(
            [this](const InitializeAssetImageSignal& signal) { OnInitializeAssetImage(signal); }));
        // In debug mode each colour's fill share, so that a desktop test sees what a tap filled.
        _subscriptions.push_back(
            _signalBus->Subscribe<ProgressSymbolSignal>([](const ProgressSymbolSignal& signal) {
                if (DebugModeManager::isDebugBuild() && signal.SymbolItem) {
                    std::ostringstream line;
                    line << "[ViewerScene] colour " << signal.SymbolItem->Key << " progress "
                         << signal.Progress;
                    engine::Log::Info(line.str());
                }
            }));
        _subscriptions.push_back(
            _signalBus->Subscribe<PlayViewerTweenSignal>([this](const PlayViewerTweenSignal& signal) {
                if (signal.Full && _readyAt < 0.0) {
                    _readyAt = engine::Time::timeAsDouble() + ReportDelay;
                }
            }));
    }

protected:
    void Update() override {
        if (_reported) {
            ReportCameraMoves();
            ReportAllInReveal();
            return;
        }
        if (_readyAt < 0.0 || engine::Time::timeAsDouble() < _readyAt) {
            return;
        }
        AssetImage* image = _image.Get();
        UISymbolsPanel* panel = g_current.symbolsPanel.Get();
        engine::Camera* camera = g_current.pictureCamera.Get();
        if (!image || !panel || !camera) {
            return;
        }
        _reported = true;
        engine::Log::Info("[ViewerScene] ready " + image->fileName + ": " +
                          std::to_string(panel->symbolItems().size()) + " palette items, " +
                          std::to_string(image->GetImageElements().size()) + " areas");
        if (!DebugModeManager::isDebugBuild()) {
            return;
        }
        const float height = static_cast<float>(engine::Screen::height());
        const auto palette = PaletteScreenSpots(*panel);
        for (std::size_t i = 0; i < palette.size(); ++i) {
            std::ostringstream line;
            const engine::Color32 colour(palette[i].colour);
            line << "[ViewerScene] palette " << i << " " << palette[i].key << " colour " << int(colour.r)
                 << " " << int(colour.g) << " " << int(colour.b) << " window "
                 << std::lround(palette[i].screen.x) << " " << std::lround(height - palette[i].screen.y);
            engine::Log::Info(line.str());
        }
        _lastCameraSize = camera->orthographicSize();
        _lastCameraPosition = camera->GetTransform()->position();
        engine::Log::Info("[ViewerScene] camera start size " + std::to_string(_lastCameraSize));
        for (UIMagicCountItem* booster : {g_current.wandItem.Get(), g_current.hintItem.Get()}) {
            ReportBooster(booster);
        }
        for (const AreaScreenSpot& spot : AreaScreenSpots(*image, *camera)) {
            std::ostringstream line;
            line << "[ViewerScene] area " << spot.index << " " << spot.key << " window "
                 << std::lround(spot.screen.x) << " " << std::lround(height - spot.screen.y) << " radius "
                 << static_cast<int>(spot.radius) << (spot.complete ? " complete" : "");
            engine::Log::Info(line.str());
        }
    }

private:
    static void ReportBooster(UIMagicItem* booster) {
        auto* rect = booster ? dynamic_cast<RectTransform*>(booster->GetTransform()) : nullptr;
        if (!rect) {
            return;
        }
        const float height = static_cast<float>(engine::Screen::height());
        const Vector2 centre = rect->worldRect().center();
        std::ostringstream line;
        line << "[ViewerScene] booster " << GameEnums::ToString(booster->magicItem()) << " count "
             << booster->CurrentCount() << " window " << std::lround(centre.x) << " "
             << std::lround(height - centre.y);
        engine::Log::Info(line.str());
    }

    // In debug mode, "all in" once it has grown in (it is hidden until the picture's progress reveals
    // it, and its neighbours move aside for it).
    void ReportAllInReveal() {
        UIMagicAllInItem* allIn = g_current.allInItem.Get();
        if (_allInReported || !allIn || allIn->deactivated() || allIn->scaling() ||
            !DebugModeManager::isDebugBuild()) {
            return;
        }
        // One frame after the grow for the row to lay out.
        if (++_allInSettledFrames < 2) {
            return;
        }
        _allInReported = true;
        ReportBooster(allIn);
    }

    // In debug mode, each settled zoom of the picture camera (a hint's, a gesture's): its size and where
    // it looks, so that a desktop test sees the camera move.
    void ReportCameraMoves() {
        engine::Camera* camera = g_current.pictureCamera.Get();
        if (!camera || !DebugModeManager::isDebugBuild()) {
            return;
        }
        const float size = camera->orthographicSize();
        const Vector3 position = camera->GetTransform()->position();
        const bool moved = std::abs(size - _lastCameraSize) > _lastCameraSize * 0.01f ||
                           Vector3::Distance(position, _lastCameraPosition) > 0.05f;
        if (!moved) {
            _cameraSettledFrames = 0;
            return;
        }
        // Reported once it has stopped changing for a few frames.
        if (std::abs(size - _pendingCameraSize) > 0.001f ||
            Vector3::Distance(position, _pendingCameraPosition) > 0.001f) {
            _pendingCameraSize = size;
            _pendingCameraPosition = position;
            _cameraSettledFrames = 0;
            return;
        }
        if (++_cameraSettledFrames < 10) {
            return;
        }
        _lastCameraSize = size;
        _lastCameraPosition = position;
        std::ostringstream line;
        line << "[ViewerScene] camera size " << size << " at " << position.x << " " << position.y;
        engine::Log::Info(line.str());
    }

    void OnInitializeAssetImage(const InitializeAssetImageSignal& signal) {
        _image = signal.AssetImage;
        ScreenshotCamera* holder = g_current.screenshotCamera.Get();
        engine::Camera* capture = holder ? holder->Camera.Get() : nullptr;
        if (capture && signal.AssetImage) {
            // Thumbnails are square.
            FramePicture(*capture, *signal.AssetImage, 1.0f);
        }
    }

    engine::SignalBus* _signalBus = nullptr;
    std::vector<engine::SignalSubscription> _subscriptions;
    engine::Ref<AssetImage> _image;
    double _readyAt = -1.0;
    bool _reported = false;
    float _lastCameraSize = -1.0f;
    float _pendingCameraSize = -1.0f;
    Vector3 _lastCameraPosition;
    Vector3 _pendingCameraPosition;
    int _cameraSettledFrames = 0;
    bool _allInReported = false;
    int _allInSettledFrames = 0;
};

engine::Camera* BuildPictureCamera(Vector2 picturePosition) {
    GameObject* object = GameObject::Create("Main Camera");
    object->GetTransform()->SetPosition({picturePosition.x, picturePosition.y, -CameraDistance});
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(ClearColour);
    camera->SetFarClipPlane(CameraDistance * 10.0f);
    camera->SetDepth(0.0f);
    engine::Camera::SetMain(camera);
    return camera;
}

// The camera set aside for thumbnails: it renders only when asked, so it stays disabled.
ScreenshotCamera* BuildScreenshotCamera(Vector2 picturePosition) {
    GameObject* object = GameObject::Create("ScreenshotCamera");
    object->GetTransform()->SetPosition({picturePosition.x, picturePosition.y, -CameraDistance});
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(engine::Color::White());
    camera->SetFarClipPlane(CameraDistance * 10.0f);
    camera->SetEnabled(false);
    auto* holder = object->AddComponent<ScreenshotCamera>();
    holder->Camera = camera;
    return holder;
}

// The interface's camera draws nothing itself (the canvases are drawn over the framebuffer); windows
// made from templates take it as their canvas's camera.
UICamera* BuildUICamera() {
    GameObject* object = GameObject::Create("UICamera");
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetClearFlags(engine::CameraClearFlags::Nothing);
    camera->SetCullingMask(0);
    camera->SetDepth(10.0f);
    auto* holder = object->AddComponent<UICamera>();
    holder->SetCamera(camera);
    return holder;
}

RectTransform* BuildCanvas() {
    GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    auto* object = GameObject::Create<RectTransform>("Canvas");
    object->AddComponent<engine::Canvas>();
    auto* scaler = object->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(ReferenceResolution);
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    scaler->SetMatchWidthOrHeight(0.0f);
    return dynamic_cast<RectTransform*>(object->GetTransform());
}

// The bottom strip the ad banner covers; the content above it is raised by the banner's height.
UIAdsBanner* BuildAdsBannerSpace(RectTransform* canvas, RectTransform* raised) {
    RectTransform* rect = RectTransform::CreateChild("UIAdsBanner", canvas);
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 0.0f});
    rect->SetPivot({0.5f, 0.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    auto* banner = rect->GetGameObject()->AddComponent<UIAdsBanner>();
    banner->Configure(nullptr, rect, nullptr, false);
    banner->SetRaisedContent(raised);
    return banner;
}

CameraManager* BuildCameraManager(engine::Camera* pictureCamera) {
    auto* manager = GameObject::Create("CameraManager")->AddComponent<CameraManager>();
    manager->SetCamera(pictureCamera);
    // GetScaleCoef = horizontalResolution / aspect / t, and the largest size is 3 of those by default:
    // the visible width at full zoom-out, 2 x size x aspect, is then 6 x horizontalResolution / t.
    constexpr float HorizontalResolution = 1920.0f;
    constexpr float LargestSizeFactor = 3.0f;
    manager->SetHorizontalResolution(HorizontalResolution);
    manager->SetScaleDivisor(2.0f * LargestSizeFactor * HorizontalResolution / VisibleWidthAtFullZoomOut);
    return manager;
}

ResultManager* BuildCelebrationInFront(engine::Camera* pictureCamera) {
    GameObject* holder = GameObject::Create("Celebration", pictureCamera->GetGameObject()->GetTransform());
    holder->GetTransform()->SetLocalPosition({0.0f, 0.0f, CameraDistance * 0.5f});
    holder->AddComponent<FollowCameraScale>(pictureCamera);
    return BuildCelebration(holder->GetTransform());
}

} // namespace

ViewerSceneContent BuildViewerScene(Vector2 picturePosition, const SceneServices& installSceneServices) {
    // The screen loads a picture archive; its component kinds must be known before.
    RegisterPictureArchiveKinds();
    ViewerSceneContent content;
    auto bindings = std::make_shared<ViewerSceneContent>();
    auto report = std::make_shared<engine::Ref<ViewerSceneReport>>();
    auto baseItem = std::make_shared<engine::Ref<UISymbolItem>>();

    // First, so that it wakes (and starts) before the content below: the content is bound from its
    // instances and injected before its own Awake.
    engine::SceneContext::Create(
        [bindings, report, baseItem, installSceneServices](engine::SceneContext& context) {
            if (installSceneServices) {
                installSceneServices(context);
            }
            context.AddInstaller([bindings, report, baseItem](engine::Container& container) {
                if (engine::Camera* camera = bindings->pictureCamera.Get()) {
                    container.Bind<engine::Camera>().FromInstance(camera);
                }
                if (CameraManager* manager = bindings->cameraManager.Get()) {
                    container.Bind<CameraManager>().FromInstance(manager);
                }
                if (UIBlackoutImage* blackout = bindings->blackout.Get()) {
                    container.Bind<UIBlackoutImage>().FromInstance(blackout);
                }
                if (UISymbolsPanel* panel = bindings->symbolsPanel.Get()) {
                    container.Bind<UISymbolsPanel>().FromInstance(panel).As<ISymbolsPanel>();
                }
                if (UINumberSwitcher* switcher = bindings->numberSwitcher.Get()) {
                    container.Bind<UINumberSwitcher>().FromInstance(switcher);
                }
                if (UIZoomingPanel* zoom = bindings->zoomingPanel.Get()) {
                    container.Bind<UIZoomingPanel>().FromInstance(zoom);
                }
                if (ScreenshotCamera* capture = bindings->screenshotCamera.Get()) {
                    container.Bind<ScreenshotCamera>().FromInstance(capture);
                }
                if (UICamera* uiCamera = bindings->uiCamera.Get()) {
                    container.Bind<UICamera>().FromInstance(uiCamera);
                }
                if (UIAdsBanner* adsBanner = bindings->adsBanner.Get()) {
                    container.QueueForInject(adsBanner);
                }
                if (ResultManager* celebration = bindings->celebration.Get()) {
                    container.Bind<ResultManager>().FromInstance(celebration);
                }
                if (UIBoosterCooldownPopup* toast = bindings->cooldownPopup.Get()) {
                    container.Bind<UIBoosterCooldownPopup>().FromInstance(toast).As<IBoosterCooldownPopup>();
                }
                if (UIBusterAddMenu* menu = bindings->busterAddMenu.Get()) {
                    container.Bind<UIBusterAddMenu>().FromInstance(menu).As<IBusterAddMenu>();
                }
                if (UIUnlimBoostersMenu* unlim = bindings->unlimBoostersMenu.Get()) {
                    container.Bind<UIUnlimBoostersMenu>().FromInstance(unlim).As<IUnlimBoostersMenu>();
                }
                if (UIAllInDialog* dialog = bindings->allInDialog.Get()) {
                    container.Bind<UIAllInDialog>().FromInstance(dialog).As<IAllInDialog>();
                }
                if (UIMusicMenu* music = bindings->musicMenu.Get()) {
                    container.Bind<UIMusicMenu>().FromInstance(music).As<IMusicMenu>();
                }
                for (UIMagicItem* booster : std::initializer_list<UIMagicItem*>{
                         bindings->wandItem.Get(), bindings->hintItem.Get(), bindings->allInItem.Get()}) {
                    if (booster) {
                        container.QueueForInject(booster);
                    }
                }
                if (UISymbolItem* item = baseItem->Get()) {
                    container.QueueForInject(item);
                }
                BindViewerMenus(container, bindings->viewerMenu.Get(), bindings->hardModeInfo.Get(),
                                bindings->tutorialMenu.Get());
                if (ViewerSceneReport* reporter = report->Get()) {
                    container.QueueForInject(reporter);
                }
                if (VideoCamera* videoCamera = bindings->videoCamera.Get()) {
                    container.Bind<VideoCamera>().FromInstance(videoCamera);
                }
                if (UISharingMenu* menu = bindings->sharingMenu.Get()) {
                    container.Bind<UISharingMenu>()
                        .FromInstance(menu)
                        .As<ISharingMenu, ISceneLoaderSharingMenu>();
                }
                if (UIRateDialog* dialog = bindings->rateDialog.Get()) {
                    container.QueueForInject(dialog);
                }
                if (UIPremiumImageBanner* offer = bindings->premiumImageBanner.Get()) {
                    container.Bind<UIPremiumImageBanner>().FromInstance(offer).As<IPremiumImageOffer>();
                }
            });
            context.AddInstaller<ViewerInstaller>();
            // The modal windows' signal, heard by the booster buttons.
            context.AddInstaller<BannersInstaller>();
            context.AddInstaller<SharingInstaller>();
        });

    engine::Camera* pictureCamera = BuildPictureCamera(picturePosition);
    content.pictureCamera = pictureCamera;
    content.screenshotCamera = BuildScreenshotCamera(picturePosition);
    content.uiCamera = BuildUICamera();
    RectTransform* canvas = BuildCanvas();
    // The palette stands above the ad banner, which the screen keeps free at the bottom.
    RectTransform* bottomArea = RectTransform::CreateChild("BottomArea", canvas);
    bottomArea->Stretch();
    content.adsBanner = BuildAdsBannerSpace(canvas, bottomArea);
    content.symbolsPanel = BuildSymbolsPanel(bottomArea);
    const BoosterButtons boosters = BuildBoosterButtons(content.symbolsPanel.Get());
    content.wandItem = boosters.wand;
    content.allInItem = boosters.allIn;
    content.hintItem = boosters.hint;
    content.numberSwitcher = BuildNumberSwitcher(bottomArea);
    content.cooldownPopup = BuildBoosterCooldownPopup(bottomArea);
    content.zoomingPanel = BuildZoomingPanel(canvas);
    BuildViewerMenus(canvas, content.viewerMenu, content.tutorialMenu);
    // Over the rest of the interface.
    content.blackout = BuildBlackoutOverlay(canvas);
    content.hardModeInfo = BuildHardModeInfo(canvas);
    // The booster windows over the dimming.
    content.busterAddMenu = BuildBusterAddMenu(canvas);
    content.allInDialog = BuildAllInDialog(canvas);
    content.unlimBoostersMenu = BuildUnlimBoostersMenu(canvas);
    content.musicMenu = BuildMusicMenu(canvas).menu;
    // The result menu and its rate dialog over the rest.
    const SharingScreen sharing = BuildSharingScreen(canvas);
    content.sharingMenu = sharing.menu;
    content.rateDialog = sharing.rateDialog;
    // Over the result menu, which opens it.
    content.premiumImageBanner = BuildPremiumImageBanner(canvas);
    // The replay video films what the capture camera frames.
    if (ScreenshotCamera* capture = content.screenshotCamera.Get()) {
        auto* videoCamera = capture->GetGameObject()->AddComponent<VideoCamera>();
        videoCamera->Camera = capture->Camera;
        content.videoCamera = videoCamera;
    }
    content.cameraManager = BuildCameraManager(pictureCamera);
    content.celebration = BuildCelebrationInFront(pictureCamera);

    *bindings = content;
    if (UISymbolsPanel* panel = content.symbolsPanel.Get()) {
        *baseItem = panel->baseSymbolItem();
    }
    *report = GameObject::Create("ViewerSceneReport")->AddComponent<ViewerSceneReport>();
    g_current = content;
    return content;
}

void RegisterViewerScene(const GameConfig& gameConfig, SceneServices installSceneServices) {
    const std::string* name = gameConfig.Scenes.Find(GameEnums::Scenes::Viewer);
    if (!name) {
        return;
    }
    const Vector2 picturePosition = gameConfig.AssetImagePosition;
    engine::SceneManager::RegisterScene(
        *name, [picturePosition, installSceneServices = std::move(installSceneServices)](engine::Scene&) {
            BuildViewerScene(picturePosition, installSceneServices);
        });
}

const ViewerSceneContent& CurrentViewerScene() {
    return g_current;
}

ViewerManager* ActiveViewerManager() {
    engine::SceneContext* context = engine::SceneContext::Find(&engine::SceneManager::GetActiveScene());
    engine::Container* container = context ? context->container() : nullptr;
    return container ? container->TryResolve<ViewerManager>() : nullptr;
}

bool ViewerColourReady() {
    ViewerManager* viewer = ActiveViewerManager();
    AssetImage* image = viewer ? viewer->assetImage() : nullptr;
    UISymbolsPanel* panel = CurrentViewerScene().symbolsPanel.Get();
    if (!image || !viewer->assetImageInitialized() || !panel || image->GetSymbols().empty()) {
        return false;
    }
    return panel->symbolItems().size() == image->GetSymbols().size();
}
