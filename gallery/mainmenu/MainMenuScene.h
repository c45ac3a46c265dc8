#pragma once

#include "engine/scene/Ref.h"
#include "gallery/sharing/OfferWindowsBuilder.h"

#include <functional>

namespace engine {
class SceneContext;
}
class GameConfig;
class UIMainMenu;
class PreviewViewerLoader;
class UIBlackoutImage;
class UIDailyReward;
class UISettingsMenu;
class UITopBannersManager;
class ListSharingMenu;

// The main menu's scene (ProjectList): its context (the run's installers, then the lists' and the
// menu's) and its content built in code: the vertical page with the header, the popular, new and
// work-history rows, one row per category, the collection strip and the settings block, with the
// top-banner carousel at its head and the settings and daily-reward windows over it.
void RegisterMainMenuScene(const GameConfig& gameConfig,
                           std::function<void(engine::SceneContext&)> installSceneServices);

struct MainMenuSceneContent {
    engine::Ref<PreviewViewerLoader> previewLoader;
    engine::Ref<UIMainMenu> menu;
    // The windows over the page and the carousel at its top.
    engine::Ref<UIBlackoutImage> blackout;
    engine::Ref<UISettingsMenu> settingsMenu;
    engine::Ref<UIDailyReward> dailyReward;
    engine::Ref<UITopBannersManager> topBanners;
    engine::Ref<ListSharingMenu> sharing;
    // The premium offer of its tiles, the unlocked-picture announcement and the share-the-app window.
    GalleryOfferWindows offers;
};

MainMenuSceneContent
BuildMainMenuScene(const std::function<void(engine::SceneContext&)>& installSceneServices);
const MainMenuSceneContent& CurrentMainMenuScene();
