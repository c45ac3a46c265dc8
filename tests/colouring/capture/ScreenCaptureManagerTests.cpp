/*
 * Renders a scene with a known colour edge through ScreenCaptureManager and checks which part of
 * the camera's view ends up in the texture. A capture enlarges the requested size, renders into a
 * target of at least 512 pixels a side, and reads back a window that starts at one seventh of the
 * enlarged size. The window is not centred, so the tests find the edge in the middle of the view
 * at a computed column and row of the result. The render target outlives the capture and is
 * destroyed by a later Tick.
 */
#include "colouring/capture/ScreenCaptureManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineHarness.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>

using namespace engine;

namespace {

const Color32 Red(255, 0, 0, 255);
const Color32 Blue(0, 0, 255, 255);

// A camera looking at the z = 0 plane with a red square over the lower left quadrant of its view (world
// x and y below 0) on a blue background. Its view is 2 x 2 world units around the origin.
struct QuadrantScene {
    // Declared first, so it exists before the constructor creates objects and is destroyed after
    // the mesh and material below.
    engine::testing::EngineHarness harness;
    Camera* camera = nullptr;

    QuadrantScene() {
        GameObject* cameraObject = GameObject::Create("capture camera");
        cameraObject->GetTransform()->SetPosition(Vector3(0, 0, -10));
        camera = cameraObject->AddComponent<Camera>();
        // The orthographic size is half the view height, so 1 gives the 2 unit view. The square
        // below reaches out to -5, well past the view, so its only visible edges are the two that
        // meet at the origin.
        camera->SetOrthographicSize(1);
        camera->SetBackgroundColor(Color(0, 0, 1, 1));

        auto mesh = Object::Create<Mesh>();
        mesh->SetVertices({{-5, -5, 0}, {0, -5, 0}, {0, 0, 0}, {-5, 0, 0}});
        mesh->SetTriangles({0, 1, 2, 2, 3, 0});
        auto material = Object::Create<Material>(Shader::Get(ShaderKind::UnlitColor));
        material->SetColor(Color(1, 0, 0, 1));
        GameObject* quad = GameObject::Create("red quadrant");
        quad->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        quad->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        _mesh = mesh;
        _material = material;
    }

private:
    std::shared_ptr<Mesh> _mesh;
    std::shared_ptr<Material> _material;
};

} // namespace

TEST(ScreenCaptureManager, LayoutEnlargesByOneOverSevenTenthsAndReadsFromOneSeventh) {
    struct Case {
        int width, height;
        int sizeX, sizeY;
        int targetX, targetY;
    };
    // Sizes are divided by 0.7 and cut down to whole numbers: 300 / 0.7 = 428.57 becomes 428. The
    // target then raises each side on its own to at least 512, so 256 x 512 gives 365 x 731 but
    // renders into 512 x 731.
    const std::array<Case, 5> cases = {{
        {1080, 1080, 1542, 1542, 1542, 1542},
        {300, 300, 428, 428, 512, 512},
        {1024, 768, 1462, 1097, 1462, 1097},
        {256, 512, 365, 731, 512, 731},
        {1, 1, 1, 1, 512, 512},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        const auto layout = ScreenCaptureManager::GetLayout(c.width, c.height);
        EXPECT_EQ(ScreenCaptureManager::GetSize(c.width, c.height), std::make_pair(c.sizeX, c.sizeY));
        EXPECT_EQ(layout.size, std::make_pair(c.sizeX, c.sizeY));
        EXPECT_EQ(layout.target, std::make_pair(c.targetX, c.targetY));
        EXPECT_NEAR(layout.offset.x, c.sizeX / 7.0f, 1e-3f);
        EXPECT_NEAR(layout.offset.y, c.sizeY / 7.0f, 1e-3f);
        EXPECT_FLOAT_EQ(layout.window.x, layout.offset.x);
        EXPECT_FLOAT_EQ(layout.window.y, layout.offset.y);
        EXPECT_FLOAT_EQ(layout.window.width, static_cast<float>(c.width));
        EXPECT_FLOAT_EQ(layout.window.height, static_cast<float>(c.height));
    }
    // 1542 / 7 = 220.29: the offset comes from the size after rounding down, not from 1080 / 0.7.
    EXPECT_NEAR(ScreenCaptureManager::GetLayout(1080, 1080).offset.x, 220.29f, 0.01f);
}

// 300 x 300 renders into 512 x 512, is copied down to 428 x 428, and the window starts at 61.14: the
// view's centre (428 / 2 = 214) lands on column and row 214 - 61 = 153 of the result.
TEST(ScreenCaptureManager, CaptureIsTheWindowOfTheEnlargedViewAndLeavesNoStateChanged) {
    QuadrantScene scene;
    ScreenCaptureManager manager;
    auto previousTarget = Object::Create<RenderTexture>(4, 4);
    RenderTexture::SetActive(previousTarget.get());
    // The camera is disabled and another target is active on purpose, so the checks at the end can
    // tell restored state from mere defaults.
    scene.camera->SetEnabled(false);

    std::shared_ptr<Texture2D> shot =
        manager.OnScreenCaptureFromCamera(300, 300, TextureFormat::RGB24, scene.camera, false);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 300);
    EXPECT_EQ(shot->height(), 300);
    EXPECT_EQ(shot->format(), TextureFormat::RGB24);
    EXPECT_EQ(shot->GetPixel32(0, 0), Red);
    // The edge is expected at 153. Samples three pixels to either side leave room for colours
    // blended when 512 is scaled down to 428.
    EXPECT_EQ(shot->GetPixel32(150, 150), Red);
    EXPECT_EQ(shot->GetPixel32(156, 150), Blue);
    EXPECT_EQ(shot->GetPixel32(150, 156), Blue);
    EXPECT_EQ(shot->GetPixel32(299, 299), Blue);
    EXPECT_EQ(shot->GetPixel32(299, 0), Blue);

    EXPECT_FALSE(scene.camera->enabled());
    EXPECT_EQ(scene.camera->targetTexture(), nullptr);
    EXPECT_EQ(RenderTexture::active(), previousTarget.get());
    ASSERT_TRUE(manager.renderTexture());
    // The manager keeps the 512 target rather than the 428 copy, and it now waits for its delayed
    // destruction.
    EXPECT_EQ(manager.renderTexture()->width(), 512);
    EXPECT_EQ(manager.pendingDestroyCount(), 1);
}

TEST(ScreenCaptureManager, LargeSquareCaptureSplitsTheViewLeftOfCentre) {
    QuadrantScene scene;
    ScreenCaptureManager manager;
    // Passing no camera selects the main one, which here is the only camera in the scene. The last
    // argument asks for mipmaps.
    std::shared_ptr<Texture2D> shot = manager.OnScreenCaptureFromCamera(std::array<int, 2>{1080, 1080},
                                                                        TextureFormat::RGBA32, nullptr, true);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(shot->mipChain());
    // The main camera rendered 1542 x 1542; its centre (771) is column 771 - 220 = 551 of the result.
    EXPECT_EQ(shot->GetPixel32(549, 549), Red);
    EXPECT_EQ(shot->GetPixel32(553, 549), Blue);
    EXPECT_EQ(shot->GetPixel32(549, 553), Blue);
    // 1542 is above the minimum of 512, so the target has the enlarged size itself.
    EXPECT_EQ(manager.renderTexture()->width(), 1542);
}

TEST(ScreenCaptureManager, TheTargetIsDestroyedAQuarterSecondAfterTheCapture) {
    QuadrantScene scene;
    ScreenCaptureManager manager;
    ASSERT_TRUE(manager.OnScreenCaptureFromCamera(600, 600, TextureFormat::RGB24, scene.camera, false));
    // Holding a reference lets the test ask whether the texture was destroyed, since that state is
    // separate from the lifetime of the C++ object. It also keeps the address in use, so the
    // comparison with the next target is reliable.
    std::shared_ptr<RenderTexture> target = manager.renderTexture();
    manager.Tick();
    EXPECT_TRUE(target->IsAlive());
    // One frame of 0.3 s passes the quarter second. Tick does the destruction, so the manager has
    // to be ticked after the time has advanced.
    scene.harness.SetDelta(0.3f);
    scene.harness.RunFrames(1);
    manager.Tick();
    EXPECT_FALSE(target->IsAlive());
    EXPECT_EQ(manager.pendingDestroyCount(), 0);

    // The next capture makes a new target rather than drawing into the destroyed one.
    ASSERT_TRUE(manager.OnScreenCaptureFromCamera(600, 600, TextureFormat::RGB24, scene.camera, false));
    EXPECT_TRUE(manager.renderTexture()->IsAlive());
    EXPECT_NE(manager.renderTexture(), target);
}

TEST(ScreenCaptureManager, NoCameraBadSizeOrShortResolutionGiveNoTexture) {
    engine::testing::EngineHarness harness;
    ScreenCaptureManager manager;
    // No camera is passed and the scene has none yet, so there is no main camera to fall back on.
    EXPECT_EQ(manager.OnScreenCaptureFromCamera(64, 64, TextureFormat::RGB24, nullptr, false), nullptr);
    EXPECT_EQ(manager.OnScreenCaptureFromCamera(std::array<int, 1>{64}, TextureFormat::RGB24, nullptr, false),
              nullptr);

    GameObject* object = GameObject::Create("camera");
    Camera* camera = object->AddComponent<Camera>();
    EXPECT_EQ(manager.OnScreenCaptureFromCamera(0, 64, TextureFormat::RGB24, camera, false), nullptr);
    EXPECT_EQ(manager.OnScreenCaptureFromCamera(64, -1, TextureFormat::RGB24, camera, false), nullptr);
    // Its enlarged view would exceed the engine's largest texture.
    EXPECT_EQ(manager.OnScreenCaptureFromCamera(12000, 64, TextureFormat::RGB24, camera, false), nullptr);
    EXPECT_TRUE(camera->enabled());
    // Refused calls must return before a target is created or the camera is touched, so there is
    // nothing to clean up afterwards.
    EXPECT_EQ(manager.renderTexture(), nullptr);
}
