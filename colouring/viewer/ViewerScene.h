#pragma once

#include "engine/base/Vector2.h"
#include "engine/scene/Ref.h"

#include <functional>

namespace engine {
class Camera;
class SceneContext;
} // namespace engine
class CameraManager;
class GameConfig;
class ResultManager;
class ScreenshotCamera;
class UIAdsBanner;
class UIBlackoutImage;
class UICamera;
class UIAllInDialog;
class UIBoosterCooldownPopup;
class UIBusterAddMenu;
class UIMagicAllInItem;
class UIHardModeInfo;
class UITutorialMenu;
class UIViewerMenu;
class UIMagicCountItem;
class UIMusicMenu;
class UINumberSwitcher;
class UIPremiumImageBanner;
class UIRateDialog;
class UISharingMenu;
class UISymbolsPanel;
class UIUnlimBoostersMenu;
class UIZoomingPanel;
class VideoCamera;
class ViewerManager;

// Adds the run's installers (global, content, analytics, files, sound) to a scene's context; the
// composition root supplies it, since those installers sit above the screen.
using SceneServices = std::function<void(engine::SceneContext&)>;

// The colouring screen's scene: its context (the run's installers, then the viewer's) and its content, built
// in code: the picture camera at the picture's position, the capture camera, the interface canvas with its
// camera, the dimming overlay, the palette strip, the number switch, the zoom panel, the camera animation and
// the celebration. Scene components are bound from their instances, so the screen's services find them.
void RegisterViewerScene(const GameConfig& gameConfig, SceneServices installSceneServices);

// What the builder made, for tests and tools (handles read null once the scene is left).
struct ViewerSceneContent {
    engine::Ref<engine::Camera> pictureCamera;
    engine::Ref<ScreenshotCamera> screenshotCamera;
    engine::Ref<UICamera> uiCamera;
    engine::Ref<UIBlackoutImage> blackout;
    engine::Ref<UISymbolsPanel> symbolsPanel;
    engine::Ref<UINumberSwitcher> numberSwitcher;
    engine::Ref<UIZoomingPanel> zoomingPanel;
    engine::Ref<CameraManager> cameraManager;
    engine::Ref<ResultManager> celebration;
    engine::Ref<UIAdsBanner> adsBanner;
    // The booster buttons beside the palette.
    engine::Ref<UIMagicCountItem> wandItem;
    engine::Ref<UIMagicCountItem> hintItem;
    engine::Ref<UIMagicAllInItem> allInItem;
    engine::Ref<UIBusterAddMenu> busterAddMenu;
    engine::Ref<UIAllInDialog> allInDialog;
    // Counts completed pictures towards an unlimited period (the picture's completion asks it).
    engine::Ref<UIUnlimBoostersMenu> unlimBoostersMenu;
    engine::Ref<UIBoosterCooldownPopup> cooldownPopup;
    // The result menu, its rate dialog and the camera of the replay video.
    engine::Ref<UISharingMenu> sharingMenu;
    engine::Ref<UIRateDialog> rateDialog;
    engine::Ref<VideoCamera> videoCamera;
    // The music menu and the screen's music button that opens it.
    engine::Ref<UIMusicMenu> musicMenu;
    // The top bar, the hard-mode window and, only while the tutorial runs, its overlay.
    engine::Ref<UIViewerMenu> viewerMenu;
    engine::Ref<UIHardModeInfo> hardModeInfo;
    engine::Ref<UITutorialMenu> tutorialMenu;
    // The premium-picture offer of the result menu's restart and next picture.
    engine::Ref<UIPremiumImageBanner> premiumImageBanner;
};

// Builds the scene's context and content into the active scene (the scene's build function).
ViewerSceneContent BuildViewerScene(engine::Vector2 picturePosition,
                                    const SceneServices& installSceneServices);
// The content of the viewer scene last built (empty handles when none is alive).
const ViewerSceneContent& CurrentViewerScene();

// The viewer controller of the active scene, or null when the active scene is not the colouring screen.
ViewerManager* ActiveViewerManager();

// The colouring screen is ready to colour: its picture is set up (with its saved record) and the
// palette holds one item per colour.
bool ViewerColourReady();
