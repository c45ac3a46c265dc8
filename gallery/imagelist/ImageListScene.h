#pragma once

#include "engine/scene/Ref.h"
#include "gallery/sharing/OfferWindowsBuilder.h"

#include <functional>

namespace engine {
class SceneContext;
}
class GameConfig;
class UIImageList;
class PreviewViewerLoader;
class UIImagesMenu;
class ListSharingMenu;

// Adds the run's installers to a scene's context (the composition root supplies them).
using GallerySceneServices = std::function<void(engine::SceneContext&)>;

// The picture list screen's scene (ImageList): its context (the run's installers, then the lists' and
// the screen's) and its content built in code: the header with the back button, the icon and the title,
// the floating back button and the full-height grid of picture tiles.
void RegisterImageListScene(const GameConfig& gameConfig, GallerySceneServices installSceneServices);

struct ImageListSceneContent {
    engine::Ref<PreviewViewerLoader> previewLoader;
    engine::Ref<UIImagesMenu> menu;
    engine::Ref<UIImageList> list;
    engine::Ref<ListSharingMenu> sharing;
    // The premium offer its tiles open.
    GalleryOfferWindows offers;
};

// Builds the scene's context and content into the active scene.
ImageListSceneContent BuildImageListScene(const GallerySceneServices& installSceneServices);
// The content of the list scene last built (empty handles when none is alive).
const ImageListSceneContent& CurrentImageListScene();
