#include "UiTestScene.h"
#include "engine/render/Camera.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

namespace {

using engine::Image;
using uitest::UiScene;

// Share of the 100x100 image's pixels that the fill painted white on black.
float Painted(const engine::UIPixelBuffer& frame) {
    int painted = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            painted += frame.At(x, y).r > 127 ? 1 : 0;
        }
    }
    return static_cast<float>(painted) / 10000.0f;
}

TEST(RasterTest, FilledImagesPaintTheirShareFromTheOrigin) {
    engine::testing::EngineHarness harness;
    UiScene scene(harness, 100, 100);
    auto* image = UiScene::Box(scene.root, "Fill", 0, 0, 100, 100);
    image->SetType(Image::Type::Filled);
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        int probeX, probeY; // a pixel (rows top-down) that must be painted
    };
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.3f, 5, 50},  {Image::FillMethod::Horizontal, 1, 0.3f, 95, 50},
        {Image::FillMethod::Vertical, 0, 0.25f, 50, 95},  {Image::FillMethod::Vertical, 1, 0.25f, 50, 5},
        {Image::FillMethod::Radial360, 2, 0.25f, 75, 25}, {Image::FillMethod::Radial360, 0, 0.5f, 25, 50},
    };
    for (const Case& c : cases) {
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillAmount(c.amount);
        engine::UIPixelBuffer frame(100, 100);
        engine::UISystem::RenderCanvases(frame);
        EXPECT_NEAR(Painted(frame), c.amount, 0.02f) << static_cast<int>(c.method) << "/" << c.origin;
        EXPECT_EQ(frame.At(c.probeX, c.probeY).r, 255) << static_cast<int>(c.method) << "/" << c.origin;
    }
    image->SetFillAmount(0.0f);
    engine::UIPixelBuffer empty(100, 100);
    engine::UISystem::RenderCanvases(empty);
    EXPECT_EQ(Painted(empty), 0.0f);
}

TEST(RasterTest, HalfPixelEdgesBlendAndHiddenMaskGraphicStillClips) {
    engine::testing::EngineHarness harness;
    UiScene scene(harness, 20, 20);
    auto* mask = UiScene::Box(scene.root, "Mask", 0, 0, 10.5f, 20, {1, 0, 0, 1});
    mask->GetGameObject()->AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
    UiScene::Box(mask->rectTransform(), "Child", 0, 0, 20, 20, {1, 1, 1, 1});
    engine::UIPixelBuffer frame(20, 20);
    engine::UISystem::RenderCanvases(frame);
    EXPECT_EQ(frame.At(5, 5), (engine::Color32{255, 255, 255, 255}));
    EXPECT_EQ(frame.At(10, 5).r, 128) << "half covered";
    EXPECT_EQ(frame.At(15, 5), (engine::Color32{0, 0, 0, 255})) << "clipped by the mask";
    // The mask's own graphic is hidden but still takes the pointer.
    EXPECT_EQ(engine::EventSystem::RaycastTop({5, 5}),
              mask->GetGameObject()->GetTransform()->GetChild(0)->GetGameObject());
    EXPECT_EQ(engine::EventSystem::RaycastTop({15, 5}), nullptr);
}

TEST(RasterTest, CanvasesCanDrawOverTheMainFramebuffer) {
    engine::testing::EngineHarness harness;
    UiScene scene(harness, 40, 30);
    UiScene::Box(scene.root, "Box", 10, 0, 10, 10, {0, 0, 1, 1});
    engine::UISystem::SetDrawToMainFramebuffer(true);
    harness.RunFrames(1);
    const auto& frame = engine::Framebuffer::Main();
    ASSERT_EQ(frame.Width(), 40);
    ASSERT_EQ(frame.Height(), 30);
    EXPECT_EQ(frame.GetPixel(15, 25), (engine::Color32{0, 0, 255, 255})); // row 25 from the top: y 4
    EXPECT_EQ(frame.GetPixel(5, 25), (engine::Color32{0, 0, 0, 255}));
}

TEST(RasterTest, ATextureRepaintedInPlaceIsDrawnAgainOverAnIdleScene) {
    engine::testing::EngineHarness harness;
    UiScene scene(harness, 16, 16);
    engine::RenderSystem::Install();
    auto* eye = engine::GameObject::Create("camera");
    eye->GetTransform()->SetPosition({0, 0, -10});
    eye->AddComponent<engine::Camera>()->SetBackgroundColor(engine::Color::Black());
    auto texture = engine::Object::Create<engine::Texture2D>(1, 1);
    texture->SetPixel32(0, 0, {255, 0, 0, 255});
    auto* raw =
        UiScene::Rect(scene.root, "Raw", 0, 0, 8, 8)->GetGameObject()->AddComponent<engine::RawImage>();
    raw->SetTexture(texture);
    engine::UISystem::SetDrawToMainFramebuffer(true);
    auto framesDrawn = [&] {
        const uint64_t before = engine::Framebuffer::Main().FrameNumber();
        harness.RunFrames(1);
        return engine::Framebuffer::Main().FrameNumber() - before;
    };
    framesDrawn();
    EXPECT_EQ(engine::Framebuffer::Main().GetPixel(4, 12), (engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ(framesDrawn(), 0u) << "nothing changed";
    texture->SetPixel32(0, 0, {0, 0, 255, 255});
    EXPECT_EQ(framesDrawn(), 1u);
    EXPECT_EQ(engine::Framebuffer::Main().GetPixel(4, 12), (engine::Color32{0, 0, 255, 255}));
    engine::RenderSystem::Uninstall();
    engine::Screen::ResetToDefaults();
}

} // namespace
