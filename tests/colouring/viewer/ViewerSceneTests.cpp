/*
 * Loads the viewer scene through its real registration and compares what the scene's container
 * resolves with the objects the scene content points to. No picture key is set, so these tests are
 * about the wiring, the start state and the camera framing. Values the scene depends on, such as
 * the view mode and the screen size, have to be in place before it is loaded, and the content and
 * container are fetched again after each load.
 */
#include "app/startup/SceneServices.h"
#include "colouring/camera/CameraManager.h"
#include "colouring/camera/ViewerCameraManager.h"
#include "colouring/capture/ScreenshotCamera.h"
#include "colouring/palette/UISymbolsPanel.h"
#include "colouring/picture/ISymbolsPanel.h"
#include "colouring/result/ResultManager.h"
#include "colouring/tutorial/ITutorialMenu.h"
#include "colouring/tutorial/TutorialManager.h"
#include "colouring/tutorial/UITutorialMenu.h"
#include "colouring/viewer/UIHardModeInfo.h"
#include "colouring/viewer/UIViewerMenu.h"
#include "colouring/viewer/ViewerManager.h"
#include "colouring/viewer/ViewerScene.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/di/Container.h"
#include "engine/di/SceneContext.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineHarness.h"
#include "tests/core/GameTestEnvironment.h"
#include "ui_toolkit/overlay/UIBlackoutImage.h"

#include <gtest/gtest.h>

namespace {

// The screen opened with no picture key (nothing loads), on a given screen size.
class ViewerSceneTest : public ::testing::Test {
protected:
    // May be called more than once in a test, and each call loads the scene anew at the given
    // size. The size comes first, so that the scene is built for it. Loading is asynchronous, and
    // the three frames give it time to finish.
    void Open(int width, int height) {
        engine::Screen::SetSize(width, height);
        RuntimeGameConfig::ImageItemKey.clear();
        RegisterViewerScene(*environment.gameConfig, InstallSceneServices);
        engine::SceneManager::LoadSceneAsync(environment.SceneName(GameEnums::Scenes::Viewer));
        harness.RunFrames(3);
    }
    // Returns null when the active scene has no context, so callers assert on the result before
    // they resolve anything.
    engine::Container* SceneContainer() {
        engine::SceneContext* context = engine::SceneContext::Find(&engine::SceneManager::GetActiveScene());
        return context ? context->container() : nullptr;
    }

    // Members are built in this order and destroyed in reverse, so the engine exists before the
    // environment touches it and outlives the environment's final reset.
    engine::testing::EngineHarness harness;
    GameTestEnvironment environment;
};

TEST_F(ViewerSceneTest, TheTopBarAndTheHardModeWindowAreBoundAndTheTutorialOverlayOnlyInTheTutorial) {
    for (const bool tutorial : {false, true}) {
        SCOPED_TRACE(tutorial);
        // The mode is chosen before the scene loads, because the overlay exists only if the scene
        // was built in tutorial mode.
        RuntimeGameConfig::ViewMode =
            tutorial ? GameEnums::ImageListMode::Tutorial : GameEnums::ImageListMode::Images;
        Open(540, 960);
        const ViewerSceneContent& content = CurrentViewerScene();
        engine::Container* container = SceneContainer();
        ASSERT_NE(container, nullptr);
        ASSERT_NE(content.viewerMenu.Get(), nullptr);
        // The container hands out the interface, so the menu is cast to it and the two pointers
        // can be compared as the same type.
        EXPECT_EQ(container->TryResolve<IViewerLeave>(),
                  static_cast<IViewerLeave*>(content.viewerMenu.Get()));
        EXPECT_EQ(container->TryResolve<UIHardModeInfo>(), content.hardModeInfo.Get());
        EXPECT_EQ(content.tutorialMenu.Get() != nullptr, tutorial);
        auto* gate = container->TryResolve<TutorialManager>();
        // The tutorial manager is bound in both modes; only its active state follows the mode.
        ASSERT_NE(gate, nullptr);
        // The shipped list starts the gate, with the overlay the scene built.
        EXPECT_EQ(gate->active(), tutorial);
        if (tutorial) {
            EXPECT_EQ(container->TryResolve<ITutorialMenu>(),
                      static_cast<ITutorialMenu*>(content.tutorialMenu.Get()));
            EXPECT_TRUE(content.tutorialMenu->GetGameObject()->activeSelf());
        }
    }
    // The mode is a static value and would otherwise stay on Tutorial after this test.
    RuntimeGameConfig::ViewMode = {};
}

TEST_F(ViewerSceneTest, TheScreensServicesFindTheSceneContent) {
    Open(540, 960);
    const ViewerSceneContent& content = CurrentViewerScene();
    engine::Container* container = SceneContainer();
    ASSERT_NE(container, nullptr);
    ASSERT_NE(ActiveViewerManager(), nullptr);

    EXPECT_EQ(container->TryResolve<ISymbolsPanel>(),
              static_cast<ISymbolsPanel*>(content.symbolsPanel.Get()));
    EXPECT_EQ(container->TryResolve<CameraManager>(), content.cameraManager.Get());
    EXPECT_EQ(container->TryResolve<UIBlackoutImage>(), content.blackout.Get());
    EXPECT_EQ(container->TryResolve<ResultManager>(), content.celebration.Get());
    EXPECT_EQ(container->TryResolve<ScreenshotCamera>(), content.screenshotCamera.Get());
    ASSERT_NE(content.symbolsPanel.Get(), nullptr);
    // The panel needs its base symbol item from the scene.
    EXPECT_NE(content.symbolsPanel->baseSymbolItem(), nullptr);

    // The picture camera is the main one, in front of the picture's position; the gestures drive it.
    engine::Camera* camera = content.pictureCamera.Get();
    ASSERT_NE(camera, nullptr);
    // The main camera has to be the scene's own one, and the gesture manager checked below has to
    // hold the same pointer, or gestures would move a camera that does not show the picture.
    EXPECT_EQ(engine::Camera::main(), camera);
    const engine::Vector3 position = camera->GetTransform()->position();
    EXPECT_FLOAT_EQ(position.x, environment.gameConfig->AssetImagePosition.x);
    EXPECT_FLOAT_EQ(position.y, environment.gameConfig->AssetImagePosition.y);
    EXPECT_LT(position.z, 0.0f);
    auto* gestures = container->TryResolve<ViewerCameraManager>();
    ASSERT_NE(gestures, nullptr);
    EXPECT_EQ(gestures->camera(), camera);

    // Thumbnails render only when asked; the overlay starts hidden and the celebration off.
    ASSERT_NE(content.screenshotCamera.Get(), nullptr);
    ASSERT_NE(content.screenshotCamera->Camera.Get(), nullptr);
    // The camera object is there but disabled, so it adds no rendering to ordinary frames.
    EXPECT_FALSE(content.screenshotCamera->Camera->enabled());
    EXPECT_EQ(content.blackout->countActivates(), 0);
    EXPECT_FALSE(content.celebration->GetGameObject()->activeSelf());
}

// Fully zoomed out, the picture camera shows the same world width on every screen shape, wide enough
// for the packaged pictures (15.36 units on their longer side) with a margin.
TEST_F(ViewerSceneTest, FullZoomOutShowsTheSameWidthOnEveryScreen) {
    struct Case {
        int width, height;
    };
    // The first and third screens have the same shape at different pixel counts, which shows that
    // resolution does not matter; the second is wider in proportion and needs a smaller
    // orthographic size for the same width.
    for (const Case screen : {Case{540, 960}, Case{768, 1024}, Case{1080, 1920}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        Open(screen.width, screen.height);
        engine::Camera* camera = CurrentViewerScene().pictureCamera.Get();
        ASSERT_NE(camera, nullptr);
        // The orthographic size is half the visible height, so doubling it and multiplying by the
        // aspect gives the width. At 540x960 the aspect is 0.5625 and 17 units need a size of
        // about 15.1; at 768x1024 it is 0.75 and about 11.3 is enough. The 17 units leave 1.64
        // beyond a 15.36 picture, or 0.82 on each side.
        const float visibleWidth = 2.0f * camera->orthographicSize() * camera->aspect();
        EXPECT_NEAR(visibleWidth, 17.0f, 0.05f);
    }
}

} // namespace
